// The whole profile: the file, the items and the progress parts together,
// through the contract view the level uses.
#include <gtest/gtest.h>

#include <string>

#include <json/json.h>

#include "game/profile/PlayerProfile.h"
#include "tests/profile/file/ProfileFileFixture.h"
#include "tests/support/TestSupport.h"

namespace profiletest {
namespace {

// The real profile; only the developer-mode switch is the test's.
class WholeProfile : public GamePlay::PlayerProfile {
 protected:
  bool DeveloperMode() override { return false; }
};

class WholeProfileTest : public ProfileFileTest {
 protected:
  static Json::Value playedDocument(const std::string& version);
};

// A saved game a player could have: a level won, some of every group.
Json::Value WholeProfileTest::playedDocument(const std::string& version) {
  Json::Value doc = document(120, version);
  Json::Value& d = doc["Device"][1];
  Json::Value& p = doc["Progress"][1];
  d["Hearts"] = 3;
  p["MaxHearts"] = 5;
  d["Powerups"]["hammer"].append(2);
  d["Powerups"]["hammer"].append(false);
  p["CarriageLevel"] = 5;
  p["Buildings"].append("mill");
  // The castles in the form of the older versions: [id, state, count].
  p["Castles"]["1"].append(1);
  p["Castles"]["1"].append(2);
  p["Castles"]["1"].append(0);
  p["Castles"]["2"].append(2);
  p["Castles"]["2"].append(1);
  p["Castles"]["2"].append(3);
  return doc;
}

TEST_F(WholeProfileTest, EveryGroupSavedOnceLoadsBackInAnotherProcess) {
  writeSave(playedDocument("1.5.1"));
  WholeProfile p;
  p.LoadProfile(Json::Value());
  GamePlay::TProfile& view = p;
  ASSERT_EQ(view.GetCoins(), 120);
  ASSERT_EQ(view.GetHearts(), 3);
  ASSERT_EQ(view.GetPowerup(1), 2);
  ASSERT_NE(view.GetMatch3Level(1), nullptr);
  EXPECT_EQ(view.GetMatch3Level(1)->stars, 3);
  EXPECT_FALSE(view.GetFirstLaunchMatch3());

  // Lives and coins, boosters, power-ups, sales, offers, wheel, versions.
  view.AddCoins(30, false);
  view.AddHearts(1);
  p.AddBooster("ingredients", 0, 2);
  view.AddPowerup(1, 3);
  view.SetFirstPowerup(false, 1);
  p.SetActionFinishLevel(7);
  p.SetOfferStartTime("starter", 1767225000u);
  p.SetStepFreeRotateWheelOfFortune(3);
  p.SetNewsVersion(4);
  // Levels, tutorial, awards, bonuses, map state.
  EXPECT_EQ(view.SaveLevel(2, 2, 3000), 1);
  p.SetTutorial(true, 4);
  view.AddAwardMission("collect", 6);
  p.AddBonusToLevel(3, 2);
  p.AddBuild("bakery");
  p.SetCurrentChapter(2);
  view.SetLoseCount(2, 3);
  ASSERT_TRUE(p.SaveProfile());

  testsupport::inChild([] {
    WholeProfile q;
    q.LoadProfile(Json::Value());
    GamePlay::TProfile& back = q;
    EXPECT_EQ(back.GetCoins(), 150);
    EXPECT_EQ(back.GetHearts(), 4);
    EXPECT_TRUE(back.ValidateBoosterCount("ingredients"));
    EXPECT_EQ(back.GetBoosters()["ingredients"].count, 2);
    EXPECT_EQ(back.GetPowerup(1), 5);
    EXPECT_FALSE(back.GetFirstPowerup(1));
    EXPECT_EQ(q.GetActionFinishLevel(), 7);
    EXPECT_EQ(q.GetOfferStartTime("starter"), 1767225000u);
    EXPECT_EQ(q.GetStepFreeRotateWheelOfFortune(), 3);
    EXPECT_EQ(q.GetNewsVersion(), 4u);
    ASSERT_NE(back.GetMatch3Level(2), nullptr);
    EXPECT_EQ(back.GetMatch3Level(2)->stars, 2);
    EXPECT_EQ(back.GetScoreOnLevel(2), 3000);
    EXPECT_EQ(back.GetMatch3Level(1)->stars, 3);
    EXPECT_TRUE(back.IsTutorialOn());
    EXPECT_EQ(back.GetTutorialStep(), 4);
    EXPECT_EQ(back.GetMissions("collect"), 6);
    EXPECT_EQ(q.GetBonusForLevel(3), 2);
    EXPECT_TRUE(q.IsBuilded("mill"));
    EXPECT_TRUE(q.IsBuilded("bakery"));
    EXPECT_EQ(q.GetCurrentChapter(), 2);
    EXPECT_EQ(back.GetLoseCount(), std::make_pair(2, 3));
    EXPECT_FALSE(back.GetFirstLaunchMatch3());
  });
}

TEST_F(WholeProfileTest, FirstLaunchStartsFromTheStartProfileAndSavesIt) {
  WholeProfile p;
  EXPECT_TRUE(p.LoadProfile(Json::Value()));
  EXPECT_TRUE(p.GetFirstLaunchMatch3());
  EXPECT_FALSE(p.GetFirstRateIt());
  EXPECT_EQ(p.GetFirstMatch3Level(), 0);
  EXPECT_EQ(p.GetCurrentMatch3Level(), 1);
  EXPECT_TRUE(p.GetBoolValue("just_installed", false));
  ASSERT_TRUE(testsupport::fileExists(saveFile()));
  const int coins = p.GetCoins();
  testsupport::inChild([coins] {
    WholeProfile q;
    q.LoadProfile(Json::Value());
    EXPECT_EQ(q.GetCoins(), coins);
    EXPECT_FALSE(q.GetBoolValue("just_installed", false));
  });
}

// What the load of a document of each age does besides applying it.
TEST_F(WholeProfileTest, OlderDocumentsAreUpgradedAsTheyLoad) {
  struct Case {
    const char* version;  // null: the device record has none
    bool savedOnServer;
    // Cleared record flags let the stars come again from the score, which
    // this test's empty level table rates 0.
    bool starsKept;
    bool castlesConverted;
    bool buildingsKept;
  };
  const Case cases[] = {
      {"1.5.1", false, true, false, true},
      {"1.5.0", true, true, false, true},
      {nullptr, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version ? c.version : "no version");
    Json::Value doc = playedDocument(c.version ? c.version : "");
    if (!c.version) {
      doc["Device"][1].removeMember("GameVersion");
      doc["Progress"][1].removeMember("Version");
    }
    writeSave(doc);
    testsupport::LogCapture log;
    WholeProfile p;
    p.LoadProfile(Json::Value());
    EXPECT_EQ(log.contains("TProfile::SaveOnServer()"), c.savedOnServer);
    ASSERT_NE(p.GetMatch3Level(1), nullptr);
    EXPECT_EQ(p.GetMatch3Level(1)->stars, c.starsKept ? 3 : 0);
    EXPECT_EQ(p.IsBuilded("mill"), c.buildingsKept);
    const Json::Value& castles = p.GetDocument()["Progress"][1]["Castles"];
    // [id, count, state] once converted.
    EXPECT_EQ(castles["1"][1].asInt(), c.castlesConverted ? 0 : 2);
    EXPECT_EQ(castles["2"][2].asInt(), c.castlesConverted ? 1 : 3);
    EXPECT_EQ(p.GetDocument()["Device"][1]["GameVersion"].asString(), "1.5.1");
    // The upgraded form is what the file keeps.
    Json::Value saved;
    ASSERT_TRUE(GamePlay::PlayerProfile::ReadSaveFile(saveFile(), saved));
    EXPECT_EQ(saved["Progress"][1]["Castles"], castles);
  }
}

}  // namespace
}  // namespace profiletest
