// The items as the level reaches them: a profile of the contract whose
// item operations are the items group's, installed, answers the board's
// booster questions and the windows' coin and power-up calls, and one
// override of the shared document operations serves both.
#include <gtest/gtest.h>

#include <string>

#include "game/profile/contract/BoardProfile.h"
#include "game/profile/contract/Profile.h"
#include "tests/profile/items/ItemsProfile.h"

namespace {

using itemstest::ItemsProfile;
using itemstest::Reports;

// Several operations here are declared by both bases with the same signature, so each override
// below replaces the virtual of both at once. The forwarding bodies name ItemsProfile explicitly:
// a qualified call skips virtual dispatch, while the bare name would find the override itself and
// recurse without end.
class ContractProfile final : public GamePlay::TProfile, public ItemsProfile {
 public:
  void AddCoins(int amount, bool report) override { ItemsProfile::AddCoins(amount, report); }
  int GetCoins() override { return ItemsProfile::GetCoins(); }
  void AddHearts(int delta) override { ItemsProfile::AddHearts(delta); }
  int GetHearts() override { return ItemsProfile::GetHearts(); }
  int GetPowerup(int kind) override { return ItemsProfile::GetPowerup(kind); }
  void SetPowerup(int kind, int delta) override { ItemsProfile::SetPowerup(kind, delta); }
  void AddPowerup(int kind, int count) override { ItemsProfile::AddPowerup(kind, count); }
  void AddPowerup(const std::string& name, int count) override {
    ItemsProfile::AddPowerup(name, count);
  }
  void SendPowerUpForVanteoStat() override { ItemsProfile::SendPowerUpForVanteoStat(); }
  bool GetFirstPowerup(int kind) override { return ItemsProfile::GetFirstPowerup(kind); }
  void SetFirstPowerup(bool first, int kind) override {
    ItemsProfile::SetFirstPowerup(first, kind);
  }
  int GetMissions(const std::string&) override { return 0; }
  void AddAwardMission(const std::string&, int) override {}
  bool ValidateBoosterCount(const std::string& name) override {
    return ItemsProfile::ValidateBoosterCount(name);
  }
  bool ValidateBoosterTime(const std::string& name) override {
    return ItemsProfile::ValidateBoosterTime(name);
  }
  void UseBooster(const std::string& name) override { ItemsProfile::UseBooster(name); }
  void AddBoosterStat(const std::string& name, bool run) override {
    ItemsProfile::AddBoosterStat(name, run);
  }
  std::map<std::string, sBooster>& GetBoosters() override { return ItemsProfile::GetBoosters(); }
  // The fallback argument is ignored, and an unset key reads false. The map's operator[] also
  // inserts that key, so a check that counts entries in flags must come before a read through
  // here.
  bool GetBoolValue(const std::string& key, bool) override { return flags[key]; }
  void SetBoolValue(const std::string& key, bool value) override { flags[key] = value; }
  void RemoveBoolValue(const std::string& key) override { flags.erase(key); }
  int GetIntegerValue(const std::string& key, int fallback) override {
    return ItemsProfile::GetIntegerValue(key, fallback);
  }
  // Writes the same map that ItemsProfile::GetIntegerValue searches, so a stored value is seen
  // through both bases.
  void SetIntegerValue(const std::string& key, int value) override { integers[key] = value; }
  // From here to the end, the level and tutorial operations give fixed answers and drop what is
  // written, so a value set through them can't be read back.
  int SaveLevel(int, int, int) override { return 0; }
  const sLevelResult* GetMatch3Level(int) override { return nullptr; }
  int GetScoreOnLevel(int) override { return 0; }
  // This also overrides the version in ItemsProfile, so changing nextLevel has no effect on the
  // chapter named in this profile's reports.
  int GetCurrentMatch3Level() override { return 31; }
  bool GetFirstLaunchMatch3() override { return false; }
  void SetFirstLaunchMatch3(bool) override {}
  std::pair<int, int> GetLoseCount() override { return {0, 0}; }
  void SetLoseCount(int, int) override {}
  bool GetFirstRateIt() override { return false; }
  int GetTutorialStep() override { return 0; }
  void SetTutorialStep(int) override {}
  bool IsTutorialOn() override { return false; }
  int GetCarriageLevel() override { return 0; }
  void DoBackup() override {}
};

class ContractProfileTest : public ::testing::Test {
 protected:
  // The fixture is built before SetUp and destroyed after TearDown, so the installed pointer stays
  // valid for the whole test. Clearing it in TearDown keeps the next test from reaching a
  // destroyed profile.
  void SetUp() override { GamePlay::TProfile::SetProfile(&profile_); }
  void TearDown() override { GamePlay::TProfile::SetProfile(nullptr); }
  ContractProfile profile_;
};

TEST_F(ContractProfileTest, TheBoardsBoosterQuestionsReachTheItems) {
  profile_.now = 1700000000;
  // A duration with count 0 makes a purely timed booster, ending at 1700000600. The gems below are
  // the opposite: one counted use and no run.
  profile_.AddBooster("add_moves", 600, 0);
  profile_.AddBooster("gems", 0, 1);
  EXPECT_TRUE(GamePlay::IsBooster("add_moves"));
  EXPECT_TRUE(GamePlay::ValidateBoosterTime("add_moves"));
  GamePlay::AddBoosterStat("add_moves", true);
  EXPECT_EQ(profile_.Device()["Boosters"]["add_moves"]["statRunCount"], 1);
  // The two checks are independent: gems have no run, so the time check is false while the count
  // check is true. One use takes the count from 1 to 0.
  EXPECT_FALSE(GamePlay::ValidateBoosterTime("gems"));
  EXPECT_TRUE(GamePlay::ValidateBoosterCount("gems"));
  GamePlay::UseBooster("gems");
  EXPECT_FALSE(GamePlay::ValidateBoosterCount("gems"));
  // The run ends; its reports name the chapter of the next level.
  profile_.now += 600;
  // The clock now equals the end of the run exactly, which already counts as over. Clearing here
  // leaves just the reports sent by the next time check.
  Reports().clear();
  EXPECT_FALSE(GamePlay::ValidateBoosterTime("add_moves"));
  ASSERT_EQ(Reports().size(), 4u);
  EXPECT_NE(Reports()[0].find("Chapters "), std::string::npos);
  EXPECT_FALSE(GamePlay::IsBooster("add_moves"));
}

TEST_F(ContractProfileTest, SpendingThroughTheContractSetsTheSharedFlag) {
  GamePlay::TProfile* p = GamePlay::TProfile::GetProfile();
  ASSERT_EQ(p, &profile_);
  // 40 coins less 15 leave 25. The spend sets use_coins through the virtual SetBoolValue, which
  // lands in the flags map that the contract's GetBoolValue reads.
  profile_.SetCoins(40);
  p->AddCoins(-15, true);
  EXPECT_EQ(p->GetCoins(), 25);
  EXPECT_TRUE(p->GetBoolValue("use_coins", false));
  p->AddPowerup(2, 3);
  p->SetFirstPowerup(false, 2);
  EXPECT_EQ(p->GetPowerup(2), 3);
  EXPECT_FALSE(p->GetFirstPowerup(2));
  // Kind 2 is stored under the name shuffle as a pair: the count at index 0 and the first-use flag
  // at index 1.
  EXPECT_EQ(profile_.Device()["Powerups"]["shuffle"][1], false);
}

}  // namespace
