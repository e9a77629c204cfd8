// The tutorial events, the award counters, friends' bonus moves per level
// and the small level values, in memory and in the document.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/map/contract/MapScene.h"
#include "game/shell/RoraduManager.h"
#include "tests/profile/progress/ProgressFixture.h"
#include "tests/support/TestSupport.h"

namespace {
// The levels the map scene was asked to show wings on, in order.
std::vector<std::pair<Kivo::Scene*, int>> gWings;
}  // namespace

namespace Kivo {
// It only notes the call, so a test can check the scene, the levels and their order without a map.
// The scene pointer is stored and not followed.
void SetWingsToLevel(Scene* scene, int level) { gWings.emplace_back(scene, level); }
}  // namespace Kivo

namespace {

using progresstest::DocProfile;
using progresstest::Parse;

// The setters tell by their result whether something changed, and the refused empty names are told
// apart by whether they leave a log line.
TEST(ProfileTutorialTest, EventsStayOrderedWithoutDuplicatesAndEmptyNamesAreRefused) {
  testsupport::LogCapture log;
  DocProfile p;
  EXPECT_TRUE(p.SetTutorial(true, 3));
  EXPECT_FALSE(p.SetTutorial(true, 3));
  p.SetTutorialStep(5);
  EXPECT_EQ(p.P()["Tutorial"], Parse(R"({"isTutorial": true, "step": 5})"));
  EXPECT_TRUE(p.SetTutorialEvents(Parse(R"(["castle", "bank"])")));
  // The result is false, yet the list is replaced: castle and bank are gone in the check below.
  // Both lists have two names, so the result says nothing about which names were stored.
  EXPECT_FALSE(p.SetTutorialEvents(Parse(R"(["map", "shop"])")));
  // "map" is in the list already and must not be added again; "chest" is new and goes to the end.
  p.AddTutorialEvenet("map");
  p.AddTutorialEvenet("chest");
  EXPECT_EQ(p.P()["Tutorial"]["events"], Parse(R"(["map", "shop", "chest"])"));
  p.AddTutorialEvenet("");
  EXPECT_TRUE(log.contains("ERROR!!!! TUTORIAL EVENT NAME EMPTY!!!!"));
  EXPECT_EQ(p.GetTutorialEvents().size(), 3u);
  // The refused name above has left the same message in the log. Without clearing, the next check
  // for its absence would fail.
  log.clear();
  EXPECT_FALSE(p.IsTutorialEventPassed(""));
  EXPECT_FALSE(log.contains("TUTORIAL EVENT NAME EMPTY"));
  // Unlike IsTutorialEventPassed, this query does log an empty name.
  EXPECT_FALSE(p.IsTutorialEvent(""));
  EXPECT_TRUE(log.contains("TUTORIAL EVENT NAME EMPTY"));
  EXPECT_TRUE(p.IsTutorialEvent("shop"));
  EXPECT_FALSE(p.IsTutorialEvent("castle"));
  EXPECT_TRUE(p.SetTutorial(Parse(R"({"isTutorial": false, "step": "7"})")));
  EXPECT_FALSE(p.IsTutorialOn());
  EXPECT_EQ(p.GetTutorialStep(), 0);  // a step of another type reads as none
}

// Awards set before the first building are ignored, so the same levels are set once before and
// once after it.
TEST(ProfileAwardsTest, AwardsNeedABuildingAndMissionsAreSetNotSummed) {
  DocProfile p;
  const Json::Value levels = Parse(R"({"#3": [2, false], "#9": [1, true]})");
  p.SetAwardLevel(levels);
  // A count of 0 with true is what a level without an entry gives, as level 4 shows further down.
  EXPECT_EQ(p.GetAwardLevel(3), std::make_pair(0, true));  // no building yet
  p.SetAwardMissions(Parse(R"({"stars": 40})"));
  EXPECT_EQ(p.GetMissions("stars"), 0);
  p.AddBuild("well");
  // Adding the building alone has brought this counter to 1. The check must come before
  // SetAwardMissions, which empties the map.
  EXPECT_EQ(p.GetMissions("chest"), 1);
  p.SetAwardLevel(levels);
  EXPECT_EQ(p.GetAwardLevel(3), std::make_pair(2, false));
  EXPECT_EQ(p.GetAwardLevel(4), std::make_pair(0, true));
  EXPECT_EQ(p.P()["Awards"]["Levels"], levels);
  p.SetAwardMissions(Parse(R"({"stars": 40, "odd": -2, "text": "x"})"));
  EXPECT_EQ(p.GetMissions("stars"), 40);
  EXPECT_EQ(p.GetMissions("chest"), 0);  // the map was emptied
  EXPECT_EQ(p.GetMissions("text"), 0);
  // The value replaces the 40 set above, and the second call changes nothing: the counter is 12,
  // not 24 or 64.
  p.AddAwardMission("stars", 12);
  p.AddAwardMission("stars", 12);
  EXPECT_EQ(p.GetMissions("stars"), 12);
  EXPECT_EQ(p.P()["Awards"]["Missions"]["stars"], 12);
}

TEST(ProfileBonusesTest, BonusesGrowPerLevelAndTheMapSceneShowsTheirWings) {
  DocProfile p;
  p.AddBonusToLevel(5, 2);
  // Bonuses for one level add up, 2 and 2 to 4, whereas SetBonuses below replaces the whole set.
  p.AddBonusToLevel(5, 2);
  EXPECT_EQ(p.GetBonusForLevel(5), 4);
  EXPECT_EQ(p.P()["Bonuses"]["5"], 4);
  p.RemoveBonusAtLevel(5);
  // Level 6 has no bonus; removing it must do no harm.
  p.RemoveBonusAtLevel(6);
  EXPECT_EQ(p.GetBonusForLevel(5), 0);
  EXPECT_FALSE(p.P()["Bonuses"].isMember("5"));

  struct Case {
    const char* value;
    bool changed;
  } cases[] = {
      {R"({"4": 1, "9": 2})", true}, {R"({"4": 1, "9": 2})", false}, {R"({"4": 1, "9": 3})", true},
      {R"({"4": 1})", true},         {R"({"4": 1, "x": 1})", true},  {R"({"4": 1})", false},
  };
  // The rows build on each other, since each is compared with what the row before left. Their
  // order is part of the test: the second is unchanged only because it follows the first.
  for (const Case& c : cases) EXPECT_EQ(p.SetBonuses(Parse(c.value)), c.changed) << c.value;
  EXPECT_EQ(p.GetBonusForLevel(4), 1);
  // The last sets no longer name level 9, so its bonus is gone rather than left at 3.
  EXPECT_EQ(p.GetBonusForLevel(9), 0);

  // The scene is set in a singleton shared by the whole process, so this part is kept apart from
  // the other tests.
  testsupport::inChild([] {
    DocProfile q;
    gWings.clear();
    q.SetBonuses(Parse(R"({"4": 1, "12": 2})"));
    EXPECT_TRUE(gWings.empty());  // no map scene
    int marker = 0;
    // The address of a local int is only a recognisable pointer value. It may be compared but
    // never followed as a scene.
    auto* scene = reinterpret_cast<Kivo::Scene*>(&marker);
    Kivo::RoraduManager::GetInstance()->SetScene(scene);
    // The same bonuses as before, so the wings are shown again even when nothing has changed.
    q.SetBonuses(Parse(R"({"4": 1, "12": 2})"));
    // Level 4 comes before 12, in number order; as text keys "12" would come first.
    EXPECT_EQ(gWings, (std::vector<std::pair<Kivo::Scene*, int>>{{scene, 4}, {scene, 12}}));
  });
}

TEST(ProfileLevelValuesTest, LastWinLossStreakAndFirstLaunchWriteTheirPlaces) {
  DocProfile p;
  unsigned long when = 0;
  EXPECT_FALSE(p.GetLastWinYear(when));
  // Without a win the pointer's value stays as it was.
  unsigned long untouched = 42;
  EXPECT_FALSE(p.GetLastWinYear(&untouched));
  EXPECT_EQ(untouched, 42ul);
  // Null is no win time: the call reports no change, and the next value still counts as new.
  EXPECT_FALSE(p.SetLastWinYear(Json::Value()));
  EXPECT_TRUE(p.SetLastWinYear(Json::Value(1700000123u)));
  EXPECT_FALSE(p.SetLastWinYear(1700000123ul));
  ASSERT_TRUE(p.GetLastWinYear(when));
  EXPECT_EQ(when, 1700000123ul);
  unsigned long through = 7;
  ASSERT_TRUE(p.GetLastWinYear(&through));
  EXPECT_EQ(through, 1700000123ul);
  // A null pointer only asks whether there was a win. The cast picks the pointer overload.
  EXPECT_TRUE(p.GetLastWinYear(static_cast<unsigned long*>(nullptr)));
  EXPECT_EQ(p.P()["LastWinYear"].asUInt64(), 1700000123u);
  p.SetLoseCount(8, 3);
  EXPECT_EQ(p.GetLoseCount(), std::make_pair(8, 3));
  EXPECT_EQ(p.P()["losecount_lvl"], 8);
  EXPECT_EQ(p.P()["losecount_cnt"], 3);
  EXPECT_TRUE(p.SetFirstLaunchMatch3(true));
  EXPECT_FALSE(p.SetFirstLaunchMatch3(true));
  EXPECT_EQ(p.P()["FirstLaunchMatch3"], true);
  p.SetFirstMatch3Level(4);
  EXPECT_EQ(p.P()["FirstMatch3Level"], 4);
  EXPECT_FALSE(p.GetFirstRateIt());
  p.SetFirstRateIt(true);
  EXPECT_TRUE(p.GetFirstRateIt());
}

}  // namespace
