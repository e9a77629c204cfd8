// Buildings and their chronology, the carriage and the chapter.
#include <gtest/gtest.h>

#include "tests/profile/progress/ProgressFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using progresstest::DocProfile;
using progresstest::Parse;

// The second list replaces the first, so "mill" is no longer built and the chest mission counts 2,
// not 4. Setting a list leaves the chronology alone, which is why "tower", the first building
// added singly, gets number "0" there.
TEST(ProfileBuildingsTest, BuildingsOpenOnceInOrderAndCountTheChestMission) {
  testsupport::LogCapture log;
  DocProfile p;
  EXPECT_TRUE(p.SetOpenBuildings(Parse(R"(["well", "mill"])")));
  EXPECT_FALSE(p.SetOpenBuildings(Parse(R"(["well", "gate"])")));
  EXPECT_EQ(p.GetMissions("chest"), 2);
  EXPECT_TRUE(p.IsBuilded("gate"));
  EXPECT_FALSE(p.IsBuilded("mill"));
  p.AddBuild("tower");
  EXPECT_EQ(p.P()["Buildings"], Parse(R"(["well", "gate", "tower"])"));
  EXPECT_EQ(p.P()["Chronology"]["OpenBuild"], Parse(R"({"0": "tower"})"));
  EXPECT_EQ(p.GetLastBuildName(), "tower");
  EXPECT_EQ(p.GetMissions("chest"), 3);
  // The whole record is compared, so neither a building already present nor an empty name may
  // touch the buildings, the chronology or anything else in it.
  const Json::Value before = p.P();
  p.AddBuild("gate");
  EXPECT_EQ(p.P(), before);
  p.AddBuild("");
  EXPECT_EQ(p.P(), before);
  EXPECT_TRUE(log.contains("ERROR!!!! BUILDING NAME EMPTY!!!!"));
}

// The order may differ from the buildings' own, and a surplus entry is tolerated: with two built
// and three listed, the document stays as it is, but the last name is "mill", not "gate". A null
// or unbuilt name makes the check log a failure and number the buildings anew in their own order.
// A missing chronology is filled in the same way without a log line.
TEST(ProfileBuildingsTest, AChronologyThatDisagreesWithTheBuildingsIsRewrittenFromThem) {
  struct Case {
    const char* what;
    const char* built;
    const char* openBuild;
    const char* log;  // null: nothing logged
    const char* last;
    const char* stored;
  } cases[] = {
      {"consistent", R"(["well", "mill"])", R"({"0": "mill", "1": "well"})", nullptr, "well",
       R"({"0": "mill", "1": "well"})"},
      {"one more than built", R"(["well", "mill"])", R"({"0": "well", "1": "mill", "2": "gate"})", nullptr,
       "mill", R"({"0": "well", "1": "mill", "2": "gate"})"},
      {"a null member", R"(["well", "mill"])", R"({"0": "well", "1": null})", "CheckChronology FAIL 2 ", "mill",
       R"({"0": "well", "1": "mill"})"},
      {"a name not built", R"(["well", "mill"])", R"({"0": "tower", "1": "well"})",
       "CheckChronology FAIL 1 ", "mill", R"({"0": "well", "1": "mill"})"},
      {"none stored", R"(["well"])", "null", nullptr, "well", R"({"0": "well"})"},
      {"nothing built", "[]", R"({"0": "well"})", nullptr, "", "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::LogCapture log;
    DocProfile p;
    // The buildings go in first because the chronology is checked against them. The document is
    // seeded as well as the argument, so that a case expecting no rewrite finds its entries there.
    p.SetOpenBuildings(Parse(c.built));
    p.P()["Chronology"]["OpenBuild"] = Parse(c.openBuild);
    p.SetChronology(Parse(c.openBuild));
    EXPECT_EQ(p.GetLastBuildName(), c.last);
    EXPECT_EQ(p.P()["Chronology"]["OpenBuild"], Parse(c.stored));
    EXPECT_EQ(log.contains("CheckChronology"), c.log != nullptr);
    if (c.log) {
      EXPECT_TRUE(log.contains(c.log));
    }
  }
}

// The second argument decides whether the time is stamped: the move to level 4 comes 50 seconds
// later with false, and the old time stays. Setting the level or chapter already held returns
// false.
TEST(ProfileCarriageTest, TheCarriageKeepsItsPreviousLevelAndItsTimeUnlessAllBitsAreSet) {
  DocProfile p;
  EXPECT_TRUE(p.SetCarriageLevel(3, true));
  EXPECT_FALSE(p.SetCarriageLevel(3, false));
  EXPECT_EQ(p.GetPrevCarriageLevel(), 3);
  EXPECT_EQ(p.GetCarriageTime(), 1700000000u);
  EXPECT_EQ(p.P()["CarriageLevel"], 3);
  p.now += 50;
  EXPECT_TRUE(p.SetCarriageLevel(4, false));
  EXPECT_EQ(p.GetPrevCarriageLevel(), 3);
  EXPECT_EQ(p.GetCarriageTime(), 1700000000u);
  // With the member gone, the next call has to write it again: all bits set keeps the time held by
  // the profile and stores that in the document.
  p.P().removeMember("CT");
  p.SetCarriageTime(0xFFFFFFFFu);
  EXPECT_EQ(p.GetCarriageTime(), 1700000000u);
  EXPECT_EQ(p.P()["CT"].asUInt(), 1700000000u);
  p.SetCarriageTime(1700000900u);
  EXPECT_EQ(p.P()["CT"].asUInt(), 1700000900u);
  EXPECT_TRUE(p.SetCurrentChapter(2));
  EXPECT_FALSE(p.SetCurrentChapter(2));
  EXPECT_EQ(p.P()["CurrentChapter"], 2);
}

}  // namespace
