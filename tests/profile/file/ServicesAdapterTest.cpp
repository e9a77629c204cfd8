// The shell's profile services over the player's own profile, as the running
// game reaches it: the start-up load, a new player, the tutorial switch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include <json/json.h>

#include "game/profile/PlayerProfile.h"
#include "game/profile/contract/BoardProfile.h"
#include "game/profile/contract/LevelStartProfile.h"
#include "game/profile/contract/ProfileUpdates.h"
#include "game/profile/contract/ProfileOwner.h"
#include "game/shell/Neighbours.h"
#include "tests/profile/file/ProfileFileFixture.h"
#include "tests/support/TestSupport.h"

namespace profiletest {
namespace {

using GamePlay::PlayerProfile;

class ServicesAdapterTest : public ProfileFileTest {
 protected:
  void SetUp() override {
    ProfileFileTest::SetUp();
    ::unsetenv("HALVEX_TUTORIALS");
    // These members are the profile's own: the stand-ins are never reached.
    services_ = GamePlay::OwnProfileServices(nullptr, nullptr);
    ASSERT_NE(services_, nullptr);
  }
  void TearDown() override {
    PlayerProfile::Shutdown();
    ::unsetenv("HALVEX_TUTORIALS");
    ProfileFileTest::TearDown();
  }
  Kivo::ProfileServices* services_ = nullptr;
};

TEST_F(ServicesAdapterTest, TheOwnProfileAnswersAndANewPlayerStartsFromTheStartProfile) {
  EXPECT_EQ(GamePlay::OwnProfile(), PlayerProfile::GetProfile());
  writeSave(document(250));
  services_->LoadProfile();
  EXPECT_EQ(services_->GetCoins(), 250);
  EXPECT_FALSE(services_->IsFirstLaunchMatch3());
  EXPECT_EQ(services_->GetCurrentMatch3Level(), 2);

  // A new player, asking for the tutorials: the old profile is gone from
  // memory and from disk, the new one is saved with its tutorial on.
  ::setenv("HALVEX_TUTORIALS", "1", 1);
  services_->CreateNewUser();
  EXPECT_EQ(services_->GetCoins(), 0);
  EXPECT_TRUE(services_->IsFirstLaunchMatch3());
  EXPECT_EQ(services_->GetCurrentMatch3Level(), 1);
  EXPECT_TRUE(PlayerProfile::GetProfile()->IsTutorialOn());
  // Neither the file nor its kept copy holds the old player any more.
  Json::Value last;
  ASSERT_TRUE(PlayerProfile::ReadSaveFile(appData() + "player.prf.last", last));
  EXPECT_EQ(coins(last), 0);
  const Json::Value saved = loadedDocument();
  EXPECT_EQ(coins(saved), 0);
  EXPECT_TRUE(saved["Progress"][1]["Progress"].empty());
  EXPECT_EQ(saved["Progress"][1]["Tutorial"]["isTutorial"], true);
}

TEST_F(ServicesAdapterTest, AFirstLaunchWithoutTheTutorialSwitchKeepsItOff) {
  services_->LoadProfile();
  EXPECT_TRUE(services_->IsFirstLaunchMatch3());
  EXPECT_TRUE(services_->GetBoolValue("just_installed", false));
  EXPECT_FALSE(PlayerProfile::GetProfile()->IsTutorialOn());
  EXPECT_EQ(loadedDocument()["Progress"][1]["Tutorial"]["isTutorial"], false);
}

TEST_F(ServicesAdapterTest, TheLayersBelowReachTheSameProfileByFreeFunction) {
  writeSave(document(40));
  services_->LoadProfile();
  PlayerProfile* p = PlayerProfile::GetProfile();
  EXPECT_EQ(GamePlay::GetScoreOnLevel(1), 5000);
  EXPECT_EQ(GamePlay::GetCurrentMatch3Level(), 2);
  EXPECT_EQ(GamePlay::GetCoins(), 40);
  GamePlay::SetLoseCount(2, 3);
  GamePlay::SetLastWinYear(1767225000ul);
  GamePlay::SetFirstMatch3Level(2);
  GamePlay::AddAwardMission("stars", 4);
  GamePlay::SetIntegerValue("diff", 3);
  GamePlay::SetProfileUpdateVersion(2.5);
  int diff = 0;
  EXPECT_TRUE(GamePlay::GetProfileInteger("diff", &diff));
  EXPECT_EQ(diff, 3);
  EXPECT_FALSE(GamePlay::GetProfileInteger("unset", &diff));
  unsigned long won = 0;
  EXPECT_TRUE(GamePlay::GetLastWinYear(&won));
  EXPECT_EQ(won, 1767225000ul);
  EXPECT_EQ(GamePlay::GetLoseCount(), std::make_pair(2, 3));
  EXPECT_EQ(GamePlay::GetFirstMatch3Level(), 2);
  EXPECT_EQ(p->GetMissions("stars"), 4);
  // Kept values reach the file when the layers below ask for a save.
  ASSERT_TRUE(GamePlay::SaveProfile());
  const Json::Value saved = loadedDocument();
  EXPECT_EQ(saved["Progress"][1]["losecount_lvl"], 2);
  EXPECT_EQ(saved["Progress"][1]["losecount_cnt"], 3);
  EXPECT_EQ(saved["Progress"][1]["LastWinYear"].asUInt64(), 1767225000u);
  EXPECT_EQ(saved["Progress"][1]["FirstMatch3Level"], 2);
  EXPECT_EQ(saved["Device"][1]["UpdateVersion"].asDouble(), 2.5);
}

}  // namespace
}  // namespace profiletest
