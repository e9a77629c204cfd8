// Applying a stored document's progress and map state, and the upgrade of
// an older profile, over the fixture's tables.
#include <gtest/gtest.h>

#include "game/foundation/data/TInstances.h"
#include "tests/profile/progress/ProgressFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using GamePlay::ProfileProgress;
using progresstest::DocProfile;
using progresstest::Parse;

// An older entry has its second and third values swapped: [2, 1, 3] becomes [2, 3, 1]. The
// carriage loses one level per converted castle but stays at 1 or above, so two castles turn 5
// into 3 and 2 into 1. A single entry with a fourth value marks the whole set as current, and
// nothing is touched. An empty set gives null and leaves the carriage alone.
TEST(ProfileUpgradeTest, OlderCastlesTurnIntoTheCurrentFormAndLowerTheCarriage) {
  struct Case {
    const char* castles;
    int carriage;
    const char* converted;
    int carriageAfter;
  } cases[] = {
      {R"({"1": [1, 2, 0], "2": [2, 1, 3]})", 5, R"({"1": [1, 0, 2], "2": [2, 3, 1]})", 3},
      {R"({"1": [1, 2, 0], "2": [2, 1, 3]})", 2, R"({"1": [1, 0, 2], "2": [2, 3, 1]})", 1},
      {R"({"1": [1, 2, 0]})", 1, R"({"1": [1, 0, 2]})", 1},
      {R"({"1": [1, 0, 2], "2": [2, 1, 0, [9]]})", 5, R"({"1": [1, 0, 2], "2": [2, 1, 0, [9]]})", 5},
      {"{}", 5, "null", 5},
      {"null", 5, "null", 5},
  };
  for (const Case& c : cases) {
    // CheckCastles changes this value in place, so each row needs a fresh one.
    Json::Value carriage(c.carriage);
    EXPECT_EQ(ProfileProgress::CheckCastles(Parse(c.castles), carriage), Parse(c.converted)) << c.castles;
    EXPECT_EQ(carriage, c.carriageAfter) << c.castles;
  }
}

// Results of stage 1 (levels 1-3: 3 stars), stage 2 (levels 4-5: 5 stars)
// and stage 3 (level 8: 2 stars), all merging records.
const char kResults[] = R"({"l1": [1, 1, 1500, true], "l2": [2, 1, 1500, true], "l3": [3, 1, 1500, true],
    "l4": [4, 3, 6500, true], "l5": [5, 2, 3500, true], "l8": [8, 2, 3500, true]})";

// The recorded version chooses the way: the same version does nothing, another one takes the
// levels through the server form, and none at all also rebuilds the buildings and the carriage.
TEST(ProfileUpgradeTest, UpgradeByTheRecordedGameVersion) {
  struct Case {
    const char* what;
    const char* gameVersion;  // null: none recorded
    const char* progress;
    const char* buildings;
    const char* openBuild;
    int carriage;
    // The result of UpgradeProfile. It can be false although the version is written, as in the
    // last row.
    bool changed;
    const char* buildingsAfter;
    int carriageAfter;
    // Null where no message is looked for.
    const char* logLine;
  } cases[] = {
      {"same version: nothing", "1.5.1", R"({"l4": [4, 3, 1500, false]})", R"(["mill"])", "null", 1, false,
       R"(["mill"])", 1, nullptr},
      {"older version: levels through the server form, buildings kept", "1.5.0",
       R"({"l4": [4, 3, 1500, false], "l5": [5, 2, 3500, true]})", R"(["mill"])", "null", 1, true,
       R"(["mill"])", 1, nullptr},
      {"no version: buildings from the stars, carriage from the last one", nullptr, kResults,
       R"(["well", "old"])", R"({"0": "well", "1": "gate", "2": "tower"})", 1, true,
       R"(["well", "tower", "gate"])", 4, "stars = 3 / (*it)->stars = 3"},
      {"no version, all as it was", nullptr, kResults, R"(["well", "tower", "gate"])",
       R"({"0": "well", "1": "tower", "2": "gate"})", 5, false, R"(["well", "tower", "gate"])", 5,
       "Builds are not changed by upgrade profile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    progresstest::WithTables(progresstest::kTables, [&c] {
      // UpgradeProfile compares the recorded version with this one, so it is set before the
      // profile is used.
      Kivo::TInstances::GetTInst().mGameVersion = L"1.5.1";
      testsupport::LogCapture log;
      DocProfile p;
      // Left out for null, because a missing version takes another way than an older one.
      if (c.gameVersion) p.D()["GameVersion"] = c.gameVersion;
      p.SetProgress(Parse(c.progress));
      p.SetOpenBuildings(Parse(c.buildings));
      p.SetChronology(Parse(c.openBuild));
      // Written directly as well, so that the order stands here exactly as in the row, null
      // included, whatever SetChronology makes of it.
      p.P()["Chronology"]["OpenBuild"] = Parse(c.openBuild);
      p.SetCarriageLevel(c.carriage, false);
      // Set just before the upgrade, so that a carriage time equal to it can only come from there.
      p.now = 1700005000;
      // Taken after all the setup, for the row in which nothing may change.
      const Json::Value before = p.doc;
      EXPECT_EQ(p.UpgradeProfile(), c.changed);
      if (c.gameVersion && std::string(c.gameVersion) == "1.5.1") {
        EXPECT_EQ(p.doc, before);
        // Leaves only the lambda; the loop goes on with the next row. The checks below expect the
        // current version to have been written by an upgrade.
        return;
      }
      EXPECT_EQ(p.D()["GameVersion"], "1.5.1");
      EXPECT_EQ(p.P()["Buildings"], Parse(c.buildingsAfter));
      EXPECT_EQ(p.GetCarriageLevel(), c.carriageAfter);
      // Only the rows without a version have a line here, so the log also shows that they went
      // through the buildings.
      if (c.logLine) {
        EXPECT_TRUE(log.contains(c.logLine));
      }
      if (c.gameVersion) {
        // An unmerged record's stars come again from its score; a merging
        // one keeps them.
        EXPECT_EQ(p.P()["Progress"]["l4"], Parse("[4, 1, 1500, true]"));
        EXPECT_EQ(p.P()["Progress"]["l5"], Parse("[5, 2, 3500, 1]"));
        EXPECT_EQ(p.GetMatch3Level(4)->stars, 1);
      } else {
        // Both rows without a version get the current time, even the one whose carriage level
        // stays at 5.
        EXPECT_EQ(p.GetCarriageTime(), 1700005000u);
        EXPECT_EQ(p.GetMatch3Level(4)->stars, 3);
      }
    });
  }
}

// The profile is first consistent with the limits and must be left alone. Then one level claims
// too many stars, which starts the upgrade and one save of each kind.
TEST(ProfileUpgradeTest, StarsAreComparedWithTheLimitsAndAMismatchUpgrades) {
  progresstest::WithTables(progresstest::kTables, [] {
    Kivo::TInstances::GetTInst().mGameVersion = L"1.5.1";
    DocProfile p;
    // An older version is needed here, because UpgradeProfile does nothing when the versions are
    // equal.
    p.D()["GameVersion"] = "1.5.0";
    // 1500 is worth 1 star and 6000 on level 7 is worth 3, so both agree. Level 99 is not in the
    // tables and causes no upgrade, although 3 stars for a score of 1 could not be right
    // elsewhere.
    p.SetProgress(Parse(R"({"l1": [1, 1, 1500, false], "l7": [7, 3, 6000, false], "l99": [99, 3, 1, false]})"));
    const Json::Value before = p.doc;
    p.CompareProfileWithBalance();
    EXPECT_EQ(p.doc, before);
    EXPECT_EQ(p.serverSaves, 0);
    EXPECT_EQ(p.saves, 0);

    // Level 1 now claims 3 stars for a score worth 1.
    p.SetProgress(Parse(R"({"l1": [1, 3, 1500, false], "l7": [7, 3, 6000, false]})"));
    p.CompareProfileWithBalance();
    EXPECT_EQ(p.serverSaves, 1);
    EXPECT_EQ(p.saves, 1);
    // The upgrade has worked the stars out again from the score.
    EXPECT_EQ(p.GetMatch3Level(1)->stars, 1);
    EXPECT_EQ(p.D()["GameVersion"], "1.5.1");

    DocProfile empty;
    empty.doc = Json::Value();
    empty.CompareProfileWithBalance();
    // With a null document there is nothing to compare, and a single load with null is asked for
    // instead. The size is asserted because the next line reads the first element.
    ASSERT_EQ(empty.loads.size(), 1u);
    EXPECT_TRUE(empty.loads[0].isNull());
  });
}

// One profile takes two documents in turn. The second leaves out some members of the first, which
// shows what is kept and what is reset.
TEST(ProfileApplyTest, ADocumentsProgressAndMapStateAreApplied) {
  progresstest::WithTables(progresstest::kTables, [] {
    DocProfile p;
    // Both sections have the same id, "dev", and the version is 1.4. The castle entry has three
    // values, the older form that has to be converted.
    const Json::Value d = Parse(R"({"Device": ["dev", {"GameVersion": "1.4"}], "Progress": ["dev", {
        "Progress": {"l1": [1, 3, 5000, true], "l2": [2, 1, 1200]},
        "Buildings": ["well"], "Tutorial": {"isTutorial": true, "step": 2, "events": ["a", "b"]},
        "Castles": {"1": [1, 1, 0]}, "CarriageLevel": 4, "CT": 1234, "LastWinYear": 99,
        "CurrentChapter": 1, "FirstLaunchMatch3": true,
        "Awards": {"Levels": {"#1": [1, false]}, "Missions": {"stars": 7}}, "Bonuses": {"3": 2},
        "FirstMatch3Level": 2, "losecount_lvl": 3, "losecount_cnt": 1,
        "Chronology": {"OpenBuild": {"0": "well"}}}]})");
    EXPECT_TRUE(p.Apply(d));
    EXPECT_EQ(p.GetLevels().size(), 2u);
    // The document had only [2, 1, 1200]; the mark is added on applying.
    EXPECT_EQ(p.P()["Progress"]["l2"], Parse("[2, 1, 1200, true]"));
    // The document says true, but its played levels outweigh that.
    EXPECT_FALSE(p.GetFirstLaunchMatch3());  // levels were played
    // One record for both sections of an older version: the castles are
    // converted and the carriage comes down by one.
    EXPECT_EQ(p.P()["Castles"], Parse(R"({"1": [1, 0, 1]})"));
    // From 4 down to 3, for the one converted castle.
    EXPECT_EQ(p.GetCarriageLevel(), 3);
    EXPECT_EQ(p.GetCarriageTime(), 1234u);
    EXPECT_TRUE(p.IsTutorialOn());
    EXPECT_EQ(p.GetTutorialStep(), 2);
    EXPECT_TRUE(p.IsTutorialEvent("b"));
    EXPECT_EQ(p.GetLastWinTime(), 99u);
    EXPECT_EQ(p.GetCurrentChapter(), 1);
    EXPECT_EQ(p.GetAwardLevel(1), std::make_pair(1, false));
    EXPECT_EQ(p.GetMissions("stars"), 7);
    EXPECT_EQ(p.GetBonusForLevel(3), 2);
    EXPECT_EQ(p.GetFirstMatch3Level(), 2);
    EXPECT_EQ(p.GetLoseCount(), std::make_pair(3, 1));
    EXPECT_EQ(p.GetLastBuildName(), "well");
    // Levels 1 and 2 are done, so the next is 3, the last of stage 1.
    EXPECT_TRUE(p.GetCastles().empty());  // the next level lies in stage 1

    // Separate records of the current version, levels in the server form,
    // half a loss streak, nothing new built: no change reported.
    EXPECT_FALSE(p.Apply(Parse(R"({"Device": ["dev", {}], "Progress": ["prog", {
        "Version": "1.5.1", "Progress": {"p": [[1, 5000, 3], [2, 1200], [3, 1500], [4, 100], [5, 7000]]},
        "Buildings": ["well"], "Tutorial": {"events": ["a", "b"]}, "Castles": {"1": [1, 1, 0, [5]]},
        "CarriageLevel": 4, "losecount_lvl": 3}]})")));
    EXPECT_EQ(p.GetLevels().size(), 5u);
    // 3 stars came with the entry, so they are not worked out from the score of 5000.
    EXPECT_EQ(p.GetMatch3Level(1)->stars, 3);
    // The level 3 came without its count, so the pair is reset as a whole, and the (3, 1) of the
    // first document does not stay.
    EXPECT_EQ(p.GetLoseCount(), std::make_pair(0, 0));
    // The castle entry has a fourth value and is current, so the carriage is not lowered this
    // time.
    EXPECT_EQ(p.GetCarriageLevel(), 4);
    EXPECT_EQ(p.GetCarriageTime(), 1234u);  // no "CT": the time stays
    EXPECT_EQ(p.GetBotState(1), 0);
    EXPECT_EQ(p.GetBotsCount(1, 0), 1);
    EXPECT_EQ(p.P()["Castles"]["1"], Parse("[1, 1, 0, [5]]"));
  });
}

}  // namespace

namespace {

// One value of each JSON kind is put into all the listed members at once. The check is only that
// nothing throws; what the profile makes of the values is left open.
TEST(ProfileApplyTest, MembersOfAnyTypeLoadWithoutThrowing) {
  progresstest::WithTables(progresstest::kTables, [] {
    Kivo::TInstances::GetTInst().mGameVersion = L"1.5.1";
    const char* members[] = {"Progress", "Buildings", "Tutorial", "Castles", "CarriageLevel", "CT",
                             "LastWinYear", "CurrentChapter", "FirstLaunchMatch3", "Awards", "Bonuses",
                             "FirstMatch3Level", "losecount_lvl", "losecount_cnt", "Chronology", "Version"};
    // The object at the end carries names that the sections look for inside themselves, so the
    // wrong kinds are also met one level deeper.
    const char* values[] = {R"("x")", "-7", "2.5", "true", "null", "[1, [2], {}]",
                            R"({"l1": "x", "1": [1], "#1": 5, "events": 3, "OpenBuild": [1],
                               "Levels": [1], "Missions": {"m": "x"}, "p": [[1, 2, "x"]]})"};
    for (const char* value : values) {
      SCOPED_TRACE(value);
      // The frame of two pairs stays sound, so that the members are reached; broken frames have
      // their own loop below.
      Json::Value d = Parse(R"({"Device": ["", {}], "Progress": ["", {}]})");
      for (const char* m : members) d["Progress"][1][m] = Parse(value);
      d["Device"][1]["GameVersion"] = Parse(value);
      DocProfile p;
      // The calls after Apply work on whatever it left behind, which is where a badly stored value
      // would show. A throw skips the rest of the block for this value, and the loop goes on with
      // the next.
      EXPECT_NO_THROW({
        p.Apply(d);
        p.ResetFlags();
        p.SaveLevel(4, 2, 2000);
        p.AddBuild("well");
        p.AddTutorialEvenet("e");
        p.AddBonusToLevel(3, 1);
        p.AddAwardMission("m", 1);
        p.SaveCastle(5);
        p.UpgradeProfile();
        p.CompareProfileWithBalance();
        ProfileProgress::ConvertProgressToServerFormat(Parse(value));
        ProfileProgress::ConvertProgressFromServer(Parse(value));
        Json::Value carriage = Parse(value);
        ProfileProgress::CheckCastles(Parse(value), carriage);
      });
    }
    // Here the sections themselves are damaged or missing, or the document is no object. Each text
    // gets a new profile, so nothing carries over.
    for (const char* d : {R"({"Device": 5, "Progress": "x"})", "{}", "[1]", "null"}) {
      DocProfile p;
      Json::Value doc = Parse(d);
      EXPECT_NO_THROW(p.Apply(doc)) << d;
    }
  });
}

}  // namespace
