// The shell's profile services over the player's own profile, as the running
// game reaches it: the start-up load, a new player, the tutorial switch.
#include <gtest/gtest.h>

#include <cstdlib>

#include <json/json.h>

#include "game/profile/PlayerProfile.h"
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

}  // namespace
}  // namespace profiletest
