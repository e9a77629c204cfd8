// Boosters: a timed run extends from the later of now and its end, an
// expired run sends the shop's two report pairs and goes, counted boosters
// count down, and a stored value of either form (or both) loads whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/profile/items/ItemsProfile.h"
#include "tests/support/TestSupport.h"

namespace {

using itemstest::ItemsProfile;
using itemstest::Parse;
using itemstest::Reports;

// Every test sets the clock from this constant and writes run ends as offsets from it, in seconds,
// so results don't depend on the real time.
constexpr long kNow = 1700000000;

Json::Value Entry(long timeEnd, int count, int runs = 0, int wins = 0) {
  Json::Value e(Json::objectValue);
  // The cast stores a signed int, the type parsed JSON text gives, so entries compare equal. The
  // ends used here, at most a few hours past kNow, fit an int.
  e["timeEnd"] = static_cast<int>(timeEnd);
  e["count"] = count;
  e["statRunCount"] = runs;
  e["statWinCount"] = wins;
  return e;
}

// A profile owning the booster as a stored record would give it.
void Own(ItemsProfile& p, const std::string& name, long timeEnd, int count, int runs = 0,
         int wins = 0) {
  // SetBoosters replaces the whole set, so the stored record is copied and extended first;
  // otherwise a second Own call would drop the booster added by the first. A missing record reads
  // as null and becomes an object on assignment.
  Json::Value boosters = p.Device()["Boosters"];
  boosters[name] = Entry(timeEnd, count, runs, wins);
  p.SetBoosters(boosters);
}

// The new end is the later of now and the old end, plus the duration. A run ending at kNow + 100
// that gains 3600 ends at kNow + 3700, while one that ended an hour ago restarts from now and ends
// at kNow + 3600. A duration of -20 leaves the end alone and the count is still added.
TEST(OwnedBoostersTest, AddingRunsOnFromTheLaterOfNowAndTheEnd) {
  struct Case {
    const char* name;
    bool owned;
    long end;
    int count;
    int duration;
    int add;
    long wantEnd;
    int wantCount;
  } cases[] = {
      {"new timed", false, 0, 0, 3600, 1, kNow + 3600, 1},
      {"running", true, kNow + 100, 0, 3600, 0, kNow + 3700, 0},
      {"ran out an hour ago", true, kNow - 3600, 0, 3600, 0, kNow + 3600, 0},
      {"counted one gains a run", true, 0, 2, 3600, 0, kNow + 3600, 2},
      {"counted", false, 0, 0, 0, 3, 0, 3},
      {"no time given keeps the end", true, kNow + 50, 1, -20, 1, kNow + 50, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemsProfile p;
    p.now = kNow;
    // The run and win counts start at 4 and 2 so that their reset to 0 shows.
    if (c.owned) Own(p, "disco", c.end, c.count, 4, 2);
    p.AddBooster("disco", c.duration, c.add);
    EXPECT_EQ(p.GetBoosterTime("disco"), c.wantEnd);
    EXPECT_EQ(p.GetBoosters()["disco"].count, c.wantCount);
    // The run and win counts start again; the whole entry is rewritten.
    EXPECT_EQ(p.Device()["Boosters"]["disco"], Entry(c.wantEnd, c.wantCount));
  }
}

// The second purchase comes 10 seconds into the first run, but extends from that run's end: kNow +
// 3600 + 3600, not kNow + 3610.
TEST(OwnedBoostersTest, TwoHoursBoughtOneAfterTheOtherEndTwoHoursOn) {
  ItemsProfile p;
  p.now = kNow;
  p.AddBooster("add_moves", 3600, 0);
  p.now = kNow + 10;
  p.AddBooster("add_moves", 3600, 0);
  EXPECT_EQ(p.GetBoosterTime("add_moves"), kNow + 7200);
}

TEST(OwnedBoostersTest, ANegativeCountChangesNothing) {
  testsupport::LogCapture log;
  ItemsProfile p;
  Own(p, "gems", kNow + 60, 1);
  // This has to be a copy; a reference would compare the record with itself.
  const Json::Value before = p.Device();
  p.AddBooster("gems", 3600, -1);
  EXPECT_TRUE(log.contains("Error! AddBooster: count < 0!"));
  EXPECT_EQ(p.Device(), before);
  EXPECT_EQ(p.GetBoosterTime("gems"), kNow + 60);
}

// The wins go out first and the runs second, each to Swrve and then to Upsight. With 3 runs and 1
// win the first pair carries 1 and the second 3.
TEST(OwnedBoostersTest, AnExpiredRunSendsBothReportPairsAndGoes) {
  struct Case {
    const char* booster;
    // The label the reports use for the booster. hammer_time has none, and its reports are still
    // sent with an empty label.
    const char* report;
    bool suppressed;
  } cases[] = {
      {"add_moves", "Magical_watch", false},
      {"disco", "Multicolored jelly", false},
      {"gems", "Magical jellies", true},  // sent whatever the switch says
      {"hammer_time", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.booster);
    ItemsProfile p;
    p.now = kNow;
    p.suppressed = c.suppressed;
    Own(p, c.booster, kNow - 3600, 0, 3, 1);
    // A second booster with time left shows that expiry removes just the one asked about.
    Own(p, "other", kNow + 60, 0);
    Reports().clear();
    EXPECT_FALSE(p.ValidateBoosterTime(c.booster));
    const std::string r = c.report;
    // The chapter comes from the current level: with nextLevel left at 1 it reads 1-5.
    EXPECT_EQ(Reports(), (std::vector<std::string>{
                             "SwrveSendEventPayload Chapters 1-5.Shop Winned Levels Count After "
                             "Buy [" + r + "] [1]",
                             "UpsightSendEventPayload " + r +
                                 "|Chapters 1-5|shop|Winned_Levels_Count_After_Buy||1 [] []",
                             "SwrveSendEventPayload Chapters 1-5.Shop Levels Count After Buy [" +
                                 r + "] [3]",
                             "UpsightSendEventPayload " + r +
                                 "|Chapters 1-5|shop|Levels_Count_After_Buy||3 [] []",
                         }));
    EXPECT_FALSE(p.IsBooster(c.booster));
    EXPECT_FALSE(p.Device()["Boosters"].isMember(c.booster));
    EXPECT_TRUE(p.IsBooster("other"));
    Reports().clear();
    // The entry is gone after the first check, so asking again finds nothing to report.
    EXPECT_FALSE(p.ValidateBoosterTime(c.booster));
    EXPECT_TRUE(Reports().empty()) << "reported once";
  }
}

// A run counts as running while its end is strictly later than now, so kNow + 1 is running and
// kNow is over. An end of 0 means there was no run, which is why the counted row sends no report.
TEST(OwnedBoostersTest, RunningCountedAndExpiredWithCountsLeftAnswerTheTimeCheck) {
  struct Case {
    const char* name;
    long end;
    int count;
    bool running;
    bool reported;
    bool kept;
  } cases[] = {
      {"running", kNow + 1, 0, true, false, true},
      {"ends now", kNow, 0, false, true, false},
      // A counted booster has no run: the time check leaves it to the count.
      {"counted", 0, 2, false, false, true},
      // The run is over; the counted ones bought besides stay.
      {"expired with counts left", kNow - 5, 2, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemsProfile p;
    p.now = kNow;
    Own(p, "disco", c.end, c.count);
    Reports().clear();
    EXPECT_EQ(p.ValidateBoosterTime("disco"), c.running);
    EXPECT_EQ(!Reports().empty(), c.reported);
    EXPECT_EQ(p.IsBooster("disco"), c.kept);
    // Covers the counted booster and the expired one with counts left. The latter has its end
    // reset to 0, the mark of no run, and its 2 uses remain valid.
    if (c.kept && !c.running) {
      EXPECT_EQ(p.Device()["Boosters"]["disco"], Entry(0, c.count));
      EXPECT_TRUE(p.ValidateBoosterCount("disco"));
    }
  }
  ItemsProfile p;
  EXPECT_FALSE(p.ValidateBoosterTime("unknown"));
}

// Using a booster never takes the count below 0: 2 becomes 1, 0 stays 0, and a stored -2 is
// brought up to 0.
TEST(OwnedBoostersTest, CountedBoostersValidateAndCountDown) {
  struct Case {
    const char* name;
    int count;
    bool valid;
    int afterUse;
  } cases[] = {
      {"two", 2, true, 1},
      {"none left", 0, false, 0},
      {"a broken negative count", -2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemsProfile p;
    Own(p, "gems", 0, c.count);
    EXPECT_EQ(p.ValidateBoosterCount("gems"), c.valid);
    p.UseBooster("gems");
    EXPECT_EQ(p.GetBoosters()["gems"].count, c.afterUse);
    EXPECT_EQ(p.Device()["Boosters"]["gems"]["count"], c.afterUse);
  }
  ItemsProfile p;
  EXPECT_FALSE(p.ValidateBoosterCount("gems"));
  // Using a booster that isn't owned must not create an entry for it.
  p.UseBooster("gems");
  EXPECT_FALSE(p.IsBooster("gems"));
}

TEST(OwnedBoostersTest, StatisticsCountRunsAndWinsAndNamesCanBeAbsent) {
  ItemsProfile p;
  Own(p, "gems", 0, 1);
  // True counts a run and false counts a win, so these three calls give 2 runs and 1 win.
  p.AddBoosterStat("gems", true);
  p.AddBoosterStat("gems", true);
  p.AddBoosterStat("gems", false);
  EXPECT_EQ(p.Device()["Boosters"]["gems"], Entry(0, 1, 2, 1));
  // Unlike UseBooster, a statistic for a booster not owned creates its entry.
  p.AddBoosterStat("disco", false);
  EXPECT_TRUE(p.IsBooster("disco"));
  EXPECT_EQ(p.Device()["Boosters"]["disco"]["statWinCount"], 1);
  p.RemoveBooster("gems");
  EXPECT_FALSE(p.IsBooster("gems"));
  EXPECT_FALSE(p.Device()["Boosters"].isMember("gems"));
  EXPECT_FALSE(p.IsBooster(""));
  // -1 means no such booster, as distinct from 0, which an owned booster without a run gives.
  EXPECT_EQ(p.GetBoosterTime(""), -1);
  EXPECT_EQ(p.GetBoosterTime("gems"), -1);
}

// The older form is an array of end and count, the current one an object with named members. Older
// entries are rewritten as objects with zero statistics, and an end already past becomes 0 while
// the count of 2 stays. Entries that aren't in the older form remain in the record untouched,
// including the extra member x and damaged values.
TEST(OwnedBoostersTest, StoredValuesOfEitherFormOrBothLoadWhole) {
  const std::string future = std::to_string(kNow + 600);
  const std::string past = std::to_string(kNow - 600);
  struct Case {
    const char* name;
    std::string stored;
    std::string record;  // the "Boosters" record afterwards
  } cases[] = {
      {"older form, running", R"({"disco": [)" + future + ", 2]}",
       R"({"disco": {"timeEnd": )" + future +
           R"(, "count": 2, "statRunCount": 0, "statWinCount": 0}})"},
      {"older form, ran out", R"({"disco": [)" + past + ", 2]}",
       R"({"disco": {"timeEnd": 0, "count": 2, "statRunCount": 0, "statWinCount": 0}})"},
      {"current form is kept as stored",
       R"({"gems": {"timeEnd": 0, "count": 3, "statRunCount": 1, "statWinCount": 0, "x": 1}})",
       R"({"gems": {"timeEnd": 0, "count": 3, "statRunCount": 1, "statWinCount": 0, "x": 1}})"},
      {"both forms keep every member",
       R"({"disco": [)" + future +
           R"(, 1], "gems": {"timeEnd": 0, "count": 3, "statRunCount": 1, "statWinCount": 2}})",
       R"({"disco": {"timeEnd": )" + future +
           R"(, "count": 1, "statRunCount": 0, "statWinCount": 0},
           "gems": {"timeEnd": 0, "count": 3, "statRunCount": 1, "statWinCount": 2}})"},
      {"damaged members read as 0", R"({"gems": {"count": "x", "timeEnd": -5}, "bad": 5})",
       R"({"gems": {"count": "x", "timeEnd": -5}, "bad": 5})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemsProfile p;
    p.now = kNow;
    // Added first to show that loading replaces the owned set instead of merging into it.
    p.AddBooster("leftover", 0, 1);
    p.SetBoosters(Parse(c.stored));
    EXPECT_FALSE(p.IsBooster("leftover"));
    EXPECT_EQ(p.Device()["Boosters"], Parse(c.record));
  }
  // The rows above compare the stored record; this part looks at the values in memory, where the
  // unreadable count "x" is 0 and the negative end is kept as -5.
  ItemsProfile p;
  p.SetBoosters(Parse(R"({"gems": {"count": "x", "timeEnd": -5}})"));
  EXPECT_EQ(p.GetBoosters()["gems"].count, 0);
  EXPECT_EQ(p.GetBoosterTime("gems"), -5);
  // An empty value empties the map and leaves the record as it was.
  p.SetBoosters(Json::Value(Json::objectValue));
  EXPECT_TRUE(p.GetBoosters().empty());
  EXPECT_TRUE(p.Device()["Boosters"].isMember("gems"));
}

}  // namespace
