// The in-memory profile the level reaches until the profile installs its
// own: clamped coins and lives, power-ups and boosters, best level results,
// in-memory flags, the first match-3 launch told by the app-data folder,
// and the tutorial switch and step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/shell/Neighbours.h"
#include "game/shell/ProfileStandIn.h"
#include "host/FileUtils.h"
#include "tests/support/TestSupport.h"

namespace {

// Each assertion follows a change that overshoots a limit, so the clamp is what gets read back.
// Coins would be 100 - 250 = -150 and read 0; lives stop at 0 and then, 12 added, at 5.
TEST(ProfileStandInTest, CoinsLivesAndPowerUpsStayInTheirRanges) {
  Kivo::ProfileStandIn p;
  p.AddCoins(100, true);
  p.AddCoins(-250, false);
  EXPECT_EQ(p.GetCoins(), 0);
  p.AddHearts(-9);
  EXPECT_EQ(p.GetHearts(), 0);
  p.AddHearts(12);
  EXPECT_EQ(p.GetHearts(), 5);
  p.AddPowerup("hammer", 3);
  // SetPowerup adds its number to the count, it doesn't replace it. "hammer" is kind 1, so 3 - 5 =
  // -2 is held at 0.
  p.SetPowerup(1, -5);
  p.AddPowerup(3, 2);
  p.SetPowerup(9, 4);  // no such kind
  EXPECT_EQ(p.GetPowerup(1), 0);
  EXPECT_EQ(p.GetPowerup(3), 2);
  EXPECT_EQ(p.GetPowerup(9), 0);
  // The flag is true until cleared, and owning two of the kind hasn't changed it.
  EXPECT_TRUE(p.GetFirstPowerup(3));
  p.SetFirstPowerup(false, 3);
  EXPECT_FALSE(p.GetFirstPowerup(3));
}

TEST(ProfileStandInTest, BoostersCountDownAndTimedOnesRetire) {
  Kivo::ProfileStandIn p;
  p.GetBoosters()["gems"].count = 1;
  // timeEnd is a moment on the ServerTime clock, not a duration: "disco" has yet to reach its end
  // and "old" has just passed it.
  p.GetBoosters()["disco"].timeEnd = static_cast<int>(ServerTime::GetTime() + 60);
  p.GetBoosters()["old"].timeEnd = static_cast<int>(ServerTime::GetTime() - 1);
  EXPECT_TRUE(p.ValidateBoosterCount("gems"));
  p.UseBooster("gems");
  EXPECT_FALSE(p.ValidateBoosterCount("gems"));
  EXPECT_TRUE(p.ValidateBoosterTime("disco"));
  EXPECT_FALSE(p.ValidateBoosterTime("old"));
  // ValidateBoosterTime writes as well as reads: finding "old" expired, it set timeEnd to 0. This
  // check therefore has to follow that call.
  EXPECT_EQ(p.GetBoosters()["old"].timeEnd, 0);
  p.AddBoosterStat("gems", true);
  p.AddBoosterStat("gems", false);
  // The bool picks which half of the pair is raised, so one call with each value gives (1, 1).
  EXPECT_EQ(p.boosterStats["gems"], std::make_pair(1, 1));
}

// Stars and score are kept as separate bests: saving (2, 900) and then (1, 1200) leaves 2 stars
// and a score of 1200, a pair no single save held.
TEST(ProfileStandInTest, LevelResultsKeepTheBestAndTheNextLevelFollowsThem) {
  Kivo::ProfileStandIn p;
  EXPECT_EQ(p.GetMatch3Level(1), nullptr);
  EXPECT_EQ(p.GetCurrentMatch3Level(), 1);
  p.SaveLevel(1, 2, 900);
  p.SaveLevel(1, 1, 1200);
  // The pointer is null for a level without a result, so this must stop the test before the
  // dereference below.
  ASSERT_NE(p.GetMatch3Level(1), nullptr);
  EXPECT_EQ(p.GetMatch3Level(1)->stars, 2);
  EXPECT_EQ(p.GetScoreOnLevel(1), 1200);
  EXPECT_EQ(p.GetCurrentMatch3Level(), 2);
  p.SetBoolValue("bBooster", true);
  EXPECT_TRUE(p.GetBoolValue("bBooster", false));
  p.RemoveBoolValue("bBooster");
  // After the removal the read is false even though true is passed, so the second argument is no
  // fallback here. GetIntegerValue does hand back its 7.
  EXPECT_FALSE(p.GetBoolValue("bBooster", true));
  EXPECT_EQ(p.GetIntegerValue("LastLevel", 7), 7);
}

TEST(ProfileStandInTest, AFreshAppDataFolderIsAFirstLaunch) {
  for (bool settings : {false, true}) {
    SCOPED_TRACE(settings);
    testsupport::TempDir dir;
    Kivo::gAppDataFolder = Kivo::StringToKivoString(dir.path() + "/");
    if (settings) {
      ASSERT_TRUE(testsupport::writeFile(dir.file("settings_reg.xml"), "<Properties/>"));
    }
    Kivo::ProfileStandIn p;
    EXPECT_EQ(p.GetFirstLaunchMatch3(), !settings);
    // Asked once: a settings file written later changes nothing.
    testsupport::writeFile(dir.file("settings_reg.xml"), "<Properties/>");
    EXPECT_EQ(p.GetFirstLaunchMatch3(), !settings);
    // The folder is a global, so it is cleared before the next pass or test can see this pass's
    // directory.
    Kivo::gAppDataFolder.clear();
  }
}

TEST(ProfileStandInTest, TutorialsAreOnlyOnWhenTheRunAsksAndTheStepStays) {
  const struct {
    const char* env;  // null: unset
    bool on;
  } cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"", false}, {"yes", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env ? c.env : "(unset)");
    if (c.env) setenv("HALVEX_TUTORIALS", c.env, 1);
    else unsetenv("HALVEX_TUTORIALS");
    // Each case needs its own profile, because the answer sticks to the object after the first
    // question.
    Kivo::ProfileStandIn p;
    EXPECT_EQ(p.IsTutorialOn(), c.on);
    // Read once: a later change of the environment changes nothing.
    setenv("HALVEX_TUTORIALS", c.on ? "0" : "1", 1);
    EXPECT_EQ(p.IsTutorialOn(), c.on);
    // The setter still wins over the remembered answer.
    p.SetTutorialOn(!c.on);
    EXPECT_EQ(p.IsTutorialOn(), !c.on);
    EXPECT_EQ(p.GetTutorialStep(), 0);
    p.SetTutorialStep(102);
    EXPECT_EQ(p.GetTutorialStep(), 102);
  }
  unsetenv("HALVEX_TUTORIALS");
}

TEST(ProfileStandInTest, TheShellsLivesAreTheGameProfilesLives) {
  // The level's start takes its life through the shell's profile; the end
  // windows count and give back lives on the game profile: one count.
  Kivo::ProfileStandIn p;
  // The shell's services reach lives through this global pointer. It refers to a local, so it must
  // be reset before the test returns.
  GamePlay::TProfile::SetProfile(&p);
  Kivo::ProfileServices* shell = Kivo::StandInNeighbours().profile;
  shell->SetHearts(shell->GetHearts() - 1);
  EXPECT_EQ(p.GetHearts(), 4);
  p.AddHearts(1);
  EXPECT_EQ(shell->GetHearts(), 5);
  shell->SetHearts(9);
  EXPECT_EQ(p.GetHearts(), 5);
  shell->SetHearts(-2);
  EXPECT_EQ(p.GetHearts(), 0);
  // Lives stand at 0 here, so the 5 read next comes from the new user's refill.
  shell->CreateNewUser();
  EXPECT_EQ(p.GetHearts(), 5);
  GamePlay::TProfile::SetProfile(nullptr);
}

TEST(ProfileStandInTest, ANewPlayerHasTheStartProfilesCoinsAndPowerUps) {
  testsupport::TempDir made;
  ASSERT_EQ(testsupport::runContentScript("make_start_profile.py", made.path()), 0);
  const std::string shipped = testsupport::readFile(made.file("properties/startProfile.prf"));
  ASSERT_FALSE(shipped.empty());
  const struct {
    const char* name;
    std::string file;  // empty: none
    int coins, hammers, lines;
    bool firstHammer;
  } cases[] = {
      {"the content's", shipped, 0, 2, 1, true},
      {"coins", R"({"Device": ["", {"Coins": 25}]})", 25, 0, 0, true},
      {"none", "", 0, 0, 0, true},
      {"not JSON", "{\"Device\": [", 0, 0, 0, true},
      {"odd entries", R"({"Device": ["", {"Coins": -5, "Powerups": {"hammer": [3, false],
         "magnet": [4, true], "vert_line": "many", "shuffle": [-2, true]}}]})",
       0, 3, 0, false},
  };
  // Bad entries fall back one by one: in "odd entries" -5 coins become 0 and the text count for
  // vert_line gives 0, while hammer's [3, false] still yields 3 and a cleared first-use flag.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    // The root has to point at this case's directory before the profile first reads its start
    // values.
    host::FileUtils::getInstance()->setAssetRoot(dir.path() + "/");
    if (!c.file.empty()) {
      testsupport::run("mkdir -p " + testsupport::shellQuote(dir.file("properties")));
      ASSERT_TRUE(testsupport::writeFile(dir.file("properties/startProfile.prf"), c.file));
    }
    Kivo::ProfileStandIn p;
    EXPECT_EQ(p.GetCoins(), c.coins);
    EXPECT_EQ(p.GetPowerup(1), c.hammers);
    EXPECT_EQ(p.GetPowerup(3), c.lines);
    EXPECT_EQ(p.GetPowerup(2), c.file == shipped ? 1 : 0);
    EXPECT_EQ(p.GetFirstPowerup(1), c.firstHammer);
    // Read once: spending starts from it and a later file changes nothing.
    p.AddCoins(-1, false);
    p.SetPowerup(1, -1);
    testsupport::writeFile(dir.file("properties/startProfile.prf"), shipped);
    // With 25 coins, 24 must remain; reading the file again would lose that. With none, the clamp
    // keeps 0.
    EXPECT_EQ(p.GetCoins(), c.coins > 0 ? c.coins - 1 : 0);
    EXPECT_EQ(p.GetPowerup(1), c.hammers > 0 ? c.hammers - 1 : 0);
  }
  host::FileUtils::getInstance()->setAssetRoot("");
}

}  // namespace
