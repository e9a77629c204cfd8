// The merge of a backend progress record into the local one, section by
// section: what is taken from the server, what makes the local record
// worth pushing, and which of the two the caller gets back. Level 7 has
// the star limits 1000, 3000 and 6000; server entries carry their stars so
// no score is raised by the generator.
#include <gtest/gtest.h>

#include "game/profile/ProgressMerge.h"
#include "tests/profile/progress/ProgressFixture.h"

namespace {

using GamePlay::CheckChangesInProfileData;
using progresstest::Parse;

// Both sides hold these unless a case says otherwise, so that only the
// case's own members make a difference.
Json::Value Record(const char* members) {
  // A member missing on one side alone already counts as a difference, as the lives and castles
  // cases show, so both sides start out with the same two. A case that says nothing about them
  // then gets no flag from them.
  Json::Value r = Parse(R"({"MaxHearts": 5, "Castles": {}})");
  // The text must hold an object or null, because the member names of another kind cannot be
  // listed. "{}" adds nothing and leaves the two defaults.
  const Json::Value extra = Parse(members);
  // A member replaces its default whole and is not merged into it: {"Castles": {"1": [1, 2, 1,
  // []]}} puts that castle where the empty object was.
  for (const std::string& key : extra.getMemberNames()) {
    // The marker string takes a default out again: {"MaxHearts": "<absent>"} leaves just
    // {"Castles": {}}. The kind is asked first because asString throws on an object or array,
    // which most sections are.
    if (extra[key].isString() && extra[key].asString() == "<absent>")
      r.removeMember(key);
    else
      r[key] = extra[key];
  }
  return r;
}

// One row: two records and what the merge makes of them. The flags are independent, so a row can
// have both, one or neither. With neither flag both results must be null, and the row then checks
// no more than that.
struct Case {
  // Goes into the failure trace, so it should tell the row from its neighbours.
  const char* what;
  // Only the members that matter to the row; Record adds the defaults. The same holds for the
  // local text.
  const char* server;
  const char* local;
  // A single top-level member is looked at per row. Differences elsewhere in the record show only
  // through the two flags.
  const char* member;    // what the result holds then
  // JSON text, so the marker needs its own quotes inside the raw string: R"("<absent>")". The
  // comparison is strict about kinds: 1 and true are different values here.
  const char* expected;  // its value there ("<absent>": not a member)
  // Expected to match whether the call with true gives a record back.
  bool changed;          // something was taken: the synchronise flow gets the result
  // Expected to match whether the call with false gives a record back.
  bool ahead;            // the local record has more: the backup flow gets it
};

// Server level entries read level, score, stars; local ones read level, stars, score and an
// optional merge mark. The mark shows where an entry came from: [7, 5400, 2] taken whole becomes
// [7, 2, 5400, 1], while an untouched local entry keeps its true, or its missing mark. Where each
// side is better in one value the entry is combined: 2 stars at 5400 against 3 stars at 1200 give
// [7, 3, 5400, true], and both flags are set, since each side lacks something the other has.
const Case kCases[] = {
    // Levels: the union, each at its best.
    {"server score higher", R"({"Progress": {"p": [[7, 5400, 2]]}})", R"({"Progress": {"l7": [7, 1, 1200, true]}})",
     "Progress", R"({"l7": [7, 2, 5400, 1]})", true, false},
    {"local score higher", R"({"Progress": {"p": [[7, 900, 1]]}})", R"({"Progress": {"l7": [7, 1, 1200, true]}})",
     "Progress", R"({"l7": [7, 1, 1200, true]})", false, true},
    {"same entry", R"({"Progress": {"p": [[7, 1200, 1]]}})", R"({"Progress": {"l7": [7, 1, 1200, true]}})",
     "Progress", R"({"l7": [7, 1, 1200, true]})", false, false},
    {"server lacks levels", "{}", R"({"Progress": {"l7": [7, 1, 1200]}})", "Progress", R"({"l7": [7, 1, 1200]})",
     false, true},
    {"local lacks levels", R"({"Progress": {"p": [[7, 5400, 2], [8, 1000, 1]]}})", "{}", "Progress",
     R"({"l7": [7, 2, 5400, 1], "l8": [8, 1, 1000, 1]})", true, false},
    {"disjoint levels at equal counts", R"({"Progress": {"p": [[7, 5400, 2]]}})",
     R"({"Progress": {"l8": [8, 1, 1200, true]}})", "Progress",
     R"({"l7": [7, 2, 5400, 1], "l8": [8, 1, 1200, true]})", true, true},
    {"server-only level under more local ones", R"({"Progress": {"p": [[7, 5400, 2]]}})",
     R"({"Progress": {"l8": [8, 1, 1200, true], "l9": [9, 3, 900, true]}})", "Progress",
     R"({"l7": [7, 2, 5400, 1], "l8": [8, 1, 1200, true], "l9": [9, 3, 900, true]})", true, true},
    {"more stars never lost to a higher score", R"({"Progress": {"p": [[7, 5400, 2]]}})",
     R"({"Progress": {"l7": [7, 3, 1200, false]}})", "Progress", R"({"l7": [7, 3, 5400, true]})", true, true},
    {"more server stars on a lower score", R"({"Progress": {"p": [[7, 1200, 3]]}})",
     R"({"Progress": {"l7": [7, 2, 5400]}})", "Progress", R"({"l7": [7, 3, 5400, true]})", true, true},
    {"damaged server levels", R"({"Progress": {"p": "junk"}})", R"({"Progress": {"l7": [7, 1, 1200]}})", "Progress",
     R"({"l7": [7, 1, 1200]})", false, true},
    {"damaged local entry", R"({"Progress": {"p": [[7, 5400, 2]]}})", R"({"Progress": {"l7": "junk"}})", "Progress",
     R"({"l7": [7, 2, 5400, 1]})", true, false},
    {"local levels in server form", R"({"Progress": {"p": [[7, 5400, 2]]}})",
     R"({"Progress": {"p": [[7, 5400, 2], [8, 1000, 1]]}})", "Progress",
     R"({"l7": [7, 2, 5400, 1], "l8": [8, 1, 1000, 1]})", false, true},

    // Buildings: the union, in local order, of the game's buildings only.
    {"server has more buildings", R"({"Buildings": ["well", "mill"]})", R"({"Buildings": ["well"]})", "Buildings",
     R"(["well", "mill"])", true, false},
    {"local has more buildings", R"({"Buildings": ["well"]})", R"({"Buildings": ["mill", "well"]})", "Buildings",
     R"(["mill", "well"])", false, true},
    {"server lacks buildings", "{}", R"({"Buildings": ["well"]})", "Buildings", R"(["well"])", false, true},
    {"unknown, doubled and null names go", R"({"Buildings": [null, "well"]})",
     R"({"Buildings": ["well", "ruin", "well", null]})", "Buildings", R"(["well"])", false, true},

    // Carriage level with its time.
    {"server carriage newer", R"({"CarriageLevel": 4, "CT": 20})", R"({"CarriageLevel": 2, "CT": 10})",
     "CarriageLevel", "4", true, false},
    {"local carriage newer", R"({"CarriageLevel": 4, "CT": 20})", R"({"CarriageLevel": 2, "CT": 30})",
     "CarriageLevel", "2", false, true},
    {"local lacks the carriage", R"({"CarriageLevel": 4, "CT": 20})", "{}", "CT", "20", true, false},
    {"server lacks the carriage", "{}", R"({"CarriageLevel": 2, "CT": 30})", "CarriageLevel", "2", false, true},

    // Tutorial step and events.
    {"server tutorial further", R"({"Tutorial": {"step": 4, "events": ["a", "b"]}})",
     R"({"Tutorial": {"step": 2, "events": ["a"], "isTutorial": true}})", "Tutorial",
     R"({"step": 4, "events": ["a", "b"], "isTutorial": true})", true, false},
    {"local tutorial further", R"({"Tutorial": {"step": 2, "events": ["a"]}})",
     R"({"Tutorial": {"step": 4, "events": ["a", "c"]}})", "Tutorial", R"({"step": 4, "events": ["a", "c"]})",
     false, true},
    {"a null server event", R"({"Tutorial": {"step": 2, "events": [null, "a"]}})",
     R"({"Tutorial": {"step": 2, "events": ["a"]}})", "Tutorial", R"({"step": 2, "events": ["a"]})", false, true},
    {"server lacks the tutorial", "{}", R"({"Tutorial": {"step": 2}})", "Tutorial", R"({"step": 2})", false, true},

    // Plain numbers.
    {"server won later", R"({"LastWinYear": 3000000000})", R"({"LastWinYear": 100})", "LastWinYear", "3000000000",
     true, false},
    {"local won later", R"({"LastWinYear": 100})", R"({"LastWinYear": 3000000000})", "LastWinYear", "3000000000",
     false, true},
    {"server lacks the win time", "{}", R"({"LastWinYear": 100})", "LastWinYear", "100", false, true},
    {"server chapter further", R"({"CurrentChapter": 3})", R"({"CurrentChapter": 2})", "CurrentChapter", "3", true,
     false},
    {"local chapter further", R"({"CurrentChapter": 1})", R"({"CurrentChapter": 2})", "CurrentChapter", "2", false,
     true},
    {"local lacks the chapter", R"({"CurrentChapter": 2})", "{}", "CurrentChapter", "2", true, false},

    {"server reward later", R"({"DailyReward": {"lastrun": 50, "day": 3}})", R"({"DailyReward": {"lastrun": 40}})",
     "DailyReward", R"({"lastrun": 50, "day": 3})", true, false},
    {"local reward later", R"({"DailyReward": {"lastrun": 50}})", R"({"DailyReward": {"lastrun": 60}})",
     "DailyReward", R"({"lastrun": 60})", false, true},
    {"server lacks the reward", "{}", R"({"DailyReward": {"lastrun": 60}})", "DailyReward", R"({"lastrun": 60})",
     false, false},

    {"server played match-3 already", R"({"FirstLaunchMatch3": false})", R"({"FirstLaunchMatch3": true})",
     "FirstLaunchMatch3", "false", true, false},
    {"local played match-3 already", R"({"FirstLaunchMatch3": true})", R"({"FirstLaunchMatch3": false})",
     "FirstLaunchMatch3", "false", false, true},
    {"server lacks the match-3 flag", "{}", R"({"FirstLaunchMatch3": true})", "FirstLaunchMatch3", "true", false,
     true},

    {"server wheel further", R"({"WheelOfFortune": {"SBR": 3, "SFR": 1, "ID": [1, 2]}})",
     R"({"WheelOfFortune": {"SBR": 1, "SFR": 1}})", "WheelOfFortune", R"({"SBR": 3, "SFR": 1, "ID": [1, 2]})", true,
     false},
    {"local wheel further", R"({"WheelOfFortune": {"SBR": 1, "SFR": 1, "ID": [1, 2]}})",
     R"({"WheelOfFortune": {"SBR": 1, "SFR": 4, "ID": [1, 3]}})", "WheelOfFortune",
     R"({"SBR": 1, "SFR": 4, "ID": [1, 3]})", false, true},
    {"server lacks the wheel", "{}", R"({"WheelOfFortune": {"SBR": 1}})", "WheelOfFortune", R"({"SBR": 1})", false,
     true},

    // Members the device keeps to itself are cleared and pushed.
    {"local comics", "{}", R"({"Comixes": {"a": 1}})", "Comixes", "null", false, true},
    {"server power-ups", R"({"Powerups": {"hammer": [2, true]}})", "{}", "Powerups", "null", false, true},
    {"server offers", R"({"OfferSystem": {"x": 1}})", R"({"OfferSystem": {"y": 2}})", "OfferSystem", "null", false,
     true},

    {"server award further", R"({"Awards": {"Levels": {"#1": [3, false], "#2": [1, true]}}})",
     R"({"Awards": {"Levels": {"#1": [2, true], "#2": [1, false]}}})", "Awards",
     R"({"Levels": {"#1": [3, false], "#2": [1, true]}})", true, false},
    {"local award further", R"({"Awards": {"Levels": {"#1": [2, false]}, "Missions": {"m": 1}}})",
     R"({"Awards": {"Levels": {"#1": [3, false]}, "Missions": {"m": 4}}})", "Awards",
     R"({"Levels": {"#1": [3, false]}, "Missions": {"m": 4}})", false, true},
    {"server missions taken", R"({"Awards": {"Missions": {"m": 4, "n": 2}}})", R"({"Awards": {"Missions": {"m": 1}}})",
     "Awards", R"({"Missions": {"m": 4, "n": 2}})", true, false},
    {"no local missions, none taken", R"({"Awards": {"Missions": {"m": 4}}})", R"({"Awards": {"Levels": {}}})",
     "Awards", R"({"Levels": {}})", false, false},
    {"server lacks awards", "{}", R"({"Awards": {"Levels": {}}})", "Awards", R"({"Levels": {}})", false, true},

    {"server trigger newer", R"({"TriggerData": {"t": {"lastUpdate": 9}, "u": {"lastUpdate": 1}}})",
     R"({"TriggerData": {"t": {"lastUpdate": 5}}})", "TriggerData",
     R"({"t": {"lastUpdate": 9}, "u": {"lastUpdate": 1}})", true, false},
    {"local trigger newer", R"({"TriggerData": {"t": {"lastUpdate": 5}}})",
     R"({"TriggerData": {"t": {"lastUpdate": 9}}})", "TriggerData", R"({"t": {"lastUpdate": 9}})", false, true},
    {"server lacks triggers", "{}", R"({"TriggerData": {}})", "TriggerData", "{}", false, true},

    // The order buildings were opened in, over the merged buildings.
    {"two valid orders differ", R"({"Buildings": ["well", "mill"], "Chronology": {"OpenBuild": {"0": "mill", "1": "well"}}})",
     R"({"Buildings": ["well", "mill"], "Chronology": {"OpenBuild": {"0": "well", "1": "mill"}}})", "Chronology",
     R"({"OpenBuild": {"0": "mill", "1": "well"}})", true, false},
    {"a valid server order fills a missing one", R"({"Buildings": ["well"], "Chronology": {"OpenBuild": {"0": "well"}}})",
     R"({"Buildings": ["well"]})", "Chronology", R"({"OpenBuild": {"0": "well"}})", false, false},
    {"a broken server order", R"({"Buildings": ["well"], "Chronology": {"OpenBuild": {"0": "ruin"}}})",
     R"({"Buildings": ["well"], "Chronology": {"OpenBuild": {"0": "well"}}})", "Chronology",
     R"({"OpenBuild": {"0": "well"}})", false, true},
    {"both orders broken", R"({"Buildings": ["well"], "Chronology": {"OpenBuild": {"0": null}}})",
     R"({"Buildings": ["well"], "Chronology": {"OpenBuild": {}}})", "Chronology", R"({"OpenBuild": {"0": "well"}})",
     true, false},
    {"no buildings, no order", R"({"Chronology": {"OpenBuild": {"0": "well"}}})",
     R"({"Chronology": {"OpenBuild": {"0": "well"}}})", "Chronology", R"({"OpenBuild": null})", true, true},

    {"a sale changed here", R"({"Action": {"active": true, "endTime": 5}})",
     R"({"Action": {"active": true, "endTime": 6}})", "Action", R"({"active": true, "endTime": 6})", false, true},
    {"the same sale", R"({"Action": {"active": true, "Store": {"type": "a"}}})",
     R"({"Action": {"active": true, "Store": {"type": "a"}}})", "Action", R"({"active": true, "Store": {"type": "a"}})",
     false, false},
    {"a sale store the server lacks", R"({"Action": {"active": true}})",
     R"({"Action": {"active": true, "Store": {"type": "a"}}})", "Action", R"({"active": true, "Store": {"type": "a"}})",
     false, true},
    {"a server sale is never taken", R"({"Action": {"active": true}})", "{}", "Action", R"("<absent>")", false, false},

    {"server lives further", R"({"MaxHearts": 7})", R"({"MaxHearts": 5})", "MaxHearts", "7", true, false},
    {"local lives further", R"({"MaxHearts": 5})", R"({"MaxHearts": 7})", "MaxHearts", "7", false, true},
    {"local lacks the lives", R"({"MaxHearts": 5})", R"({"MaxHearts": "<absent>"})", "MaxHearts", "5", true, false},
    {"server lacks the lives", R"({"MaxHearts": "<absent>"})", R"({"MaxHearts": 5})", "MaxHearts", "5", false, true},

    {"server event further", R"({"Events": [[1, {"n": 5, "f": false}]]})", R"({"Events": [[1, {"n": 3, "f": true}]]})",
     "Events", R"([[1, {"n": 5, "f": false}]])", true, false},
    {"local event further", R"({"Events": [[1, {"n": 3, "f": true}]]})",
     R"({"Events": [[1, {"n": 5, "f": false, "new": 1}]]})", "Events", R"([[1, {"n": 5, "f": false, "new": 1}]])",
     false, true},
    {"local lacks events", R"({"Events": [[1, {"n": 3}]]})", "{}", "Events", R"([[1, {"n": 3}]])", true, false},
    {"server lacks events", "{}", R"({"Events": [[1, {"n": 3}]]})", "Events", R"([[1, {"n": 3}]])", false, true},

    {"server castle further", R"({"Castles": {"1": [1, 2, 1, []], "2": [2, 0, 0, []]}})",
     R"({"Castles": {"1": [1, 4, 0, []]}})", "Castles", R"({"1": [1, 2, 1, []], "2": [2, 0, 0, []]})", true, false},
    {"local castle further", R"({"Castles": {"1": [1, 2, 1, []]}})",
     R"({"Castles": {"1": [1, 3, 1, []], "3": [3, 0, 0, []]}})", "Castles",
     R"({"1": [1, 3, 1, []], "3": [3, 0, 0, []]})", false, true},
    {"local lacks castles", R"({"Castles": {"1": [1, 2, 1, []]}})", R"({"Castles": "<absent>"})", "Castles",
     R"({"1": [1, 2, 1, []]})", true, false},
    {"server lacks castles", R"({"Castles": "<absent>"})", R"({"Castles": {"1": [1, 2, 1, []]}})", "Castles",
     R"({"1": [1, 2, 1, []]})", false, true},
};

// Each row is merged twice from the same two records, once per value of the flag. The flag decides
// on which grounds a record is given back, not what is in it, so both results are held against the
// same expected value.
TEST(ProgressMergeTest, EachSectionTakesWhatIsNewerAndNotesWhatIsAhead) {
  // The merge needs the fixture's tables for star limits and building names, so the whole loop
  // runs inside them. The lambda captures nothing, because kCases has static storage.
  progresstest::WithTables(progresstest::kTables, [] {
    for (const Case& c : kCases) {
      // Without the trace a failure would give only the line of the check, which is the same for
      // all the rows.
      SCOPED_TRACE(c.what);
      // Both are const, so the second call starts from the same input as the first and the order
      // of the two does not matter.
      const Json::Value server = Record(c.server), local = Record(c.local);
      // With true the caller asks for a record to adopt, and gets one if something was taken from
      // the server.
      const Json::Value adopt = CheckChangesInProfileData(server, local, true);
      // With false the caller asks for a record to push, and gets one if the local side has more.
      const Json::Value push = CheckChangesInProfileData(server, local, false);
      // Null is the answer for "nothing to do", so the flags are compared with whether a record
      // came back at all.
      EXPECT_EQ(!adopt.isNull(), c.changed);
      EXPECT_EQ(!push.isNull(), c.ahead);
      // Parsed once per row and shared by the checks on both results.
      const Json::Value expected = Parse(c.expected);
      // In a row with both flags, such as the disjoint levels, both records are checked and must
      // hold the same merged member.
      for (const Json::Value* result : {&adopt, &push}) {
        // A null result has no members to compare. Reading one from it would give null and fail
        // against nearly every expected value, though null was the right answer.
        if (result->isNull()) continue;
        // As in Record, the kind comes before asString, because expected is an object or array in
        // many rows. In the other branch a missing member reads as null through the const
        // operator[], so the rows that expect null accept a cleared member and a missing one
        // alike.
        if (expected.isString() && expected.asString() == "<absent>")
          EXPECT_FALSE(result->isMember(c.member));
        else
          EXPECT_EQ((*result)[c.member], expected) << *result;
      }
    }
  });
}

// The server holds levels 1 to 12 and the local record 1 to 10 with the same stars and scores. The
// two extra levels are a reason to adopt the merge, but none to push it.
TEST(ProgressMergeTest, MoreServerLevelsAreTakenAndTheMergeComesBack) {
  progresstest::WithTables(progresstest::kTables, [] {
    // Apart from the levels both sides hold only the defaults, so nothing but the levels can set a
    // flag.
    Json::Value server = Record("{}"), local = Record("{}");
    server["Progress"]["p"] = Json::Value(Json::arrayValue);
    // Each turn adds a level to the server and, up to level 10, the matching entry to the local
    // record.
    for (int level = 1; level <= 12; ++level) {
      Json::Value entry(Json::arrayValue);
      entry.append(level);
      // Level 9 reaches its third star at 900 and level 7 at 6000, so the score goes with the 3
      // stars sent here. Both sides use the same number, and neither is ahead by score.
      const int score = level == 9 ? 900 : 6000;
      entry.append(score);
      entry.append(3);
      server["Progress"]["p"].append(entry);
      // It has to stand after the server's append and before the local entry: levels 11 and 12
      // then exist on the server alone.
      if (level > 10) continue;
      Json::Value mine(Json::arrayValue);
      // The local order is level, stars, score, mark, with stars and score the other way round
      // than in the server entry above. The values are wrapped one by one because the elements of
      // a braced list must share one type.
      for (const Json::Value& v : {Json::Value(level), Json::Value(3), Json::Value(score), Json::Value(true)})
        mine.append(v);
      // Local levels are members named "l" and the number, whereas the server's are elements of
      // the array "p".
      local["Progress"]["l" + std::to_string(level)] = mine;
    }
    const Json::Value adopt = CheckChangesInProfileData(server, local, true);
    // The checks below index into the result, so the lambda is left here if there is no object.
    ASSERT_TRUE(adopt.isObject());
    // Ten shared levels and two taken ones; a shared level must not show up twice.
    EXPECT_EQ(adopt["Progress"].size(), 12u);
    // The last value is 1 and not true, the mark of an entry taken over from the server form.
    EXPECT_EQ(adopt["Progress"]["l11"], Parse("[11, 3, 6000, 1]"));
    // An equal entry stays as the local side wrote it, with true at its end. A copy taken from the
    // server would end in 1 and fail this comparison.
    EXPECT_EQ(adopt["Progress"]["l3"], local["Progress"]["l3"]);
    // Nothing of the local side is missing on the server: no push.
    EXPECT_TRUE(CheckChangesInProfileData(server, local, false).isNull());
  });
}

// Sections of the wrong kind on either side may be dropped or kept, but must not stop the merge.
// The one good local level has to come through in any record that is given back.
TEST(ProgressMergeTest, DamagedRecordsNeitherThrowNorLoseLevels) {
  progresstest::WithTables(progresstest::kTables, [] {
    // Level 7 is the only sound section beside the defaults; the other four have a kind the merge
    // cannot use. The local damage thus meets each of the damaged servers below.
    const Json::Value local = Record(R"({"Progress": {"l7": [7, 2, 5400]}, "Tutorial": 5, "Awards": [1],
                                          "WheelOfFortune": "x", "Events": {"a": 1}})");
    // The first three texts are not objects at all. The last is an object whose sections, or the
    // members inside them, are of the wrong kind, so the merge gets further before it meets the
    // damage.
    const char* servers[] = {
        "null", "[1, 2]", "\"text\"",
        R"({"Progress": 5, "Buildings": "x", "Tutorial": {"events": "x", "step": "y"}, "Awards": {"Levels": [1],
            "Missions": 3}, "TriggerData": [1], "Chronology": {"OpenBuild": 4}, "Castles": [1], "Events": 7,
            "WheelOfFortune": {"ID": 3}, "DailyReward": 2, "CarriageLevel": "x", "MaxHearts": "x"})",
    };
    for (const char* text : servers) {
      SCOPED_TRACE(text);
      // The two flag values may leave the merge by different ways, so each server text is tried
      // with both.
      for (bool flag : {true, false}) {
        const Json::Value merged = CheckChangesInProfileData(Parse(text), local, flag);
        // Whether a record comes back is left open here. What counts is what it holds if there is
        // one.
        if (!merged.isNull()) {
          // The entry keeps its three values. With no usable server level to merge with, it gets
          // no mark either.
          EXPECT_EQ(merged["Progress"]["l7"], Parse("[7, 2, 5400]"));
        }
      }
    }
    // A local record that is not an object comes back as the server's
    // levels, not as an exception.
    const Json::Value taken =
        CheckChangesInProfileData(Record(R"({"Progress": {"p": [[7, 5400, 2]]}})"), Parse("[3]"), true);
    // Level 7 arrives converted: [7, 5400, 2] becomes stars before score, with the mark 1 at the
    // end.
    EXPECT_EQ(taken["Progress"]["l7"], Parse("[7, 2, 5400, 1]"));
  });
}

// Two objects are compared at one key, read as the kind the caller names. The kind matters, since
// values stored differently can still be equal once read.
TEST(ProgressMergeTest, EqualsJsonReadsEachKind) {
  using GamePlay::IsEqualsJson;
  // 4294967295 is above 2147483647, the largest 32-bit signed value, so it can only be compared as
  // unsigned.
  const Json::Value a = Parse(R"({"n": 5, "u": 4294967295, "b": true, "s": "x", "z": null})");
  // It matches the first object though "b" is 1 instead of true and "z" is missing instead of
  // null.
  const Json::Value b = Parse(R"({"n": 5, "u": 4294967295, "b": 1, "s": "x"})");
  const Json::Value c = Parse(R"({"n": 6, "u": 1, "b": false, "s": "y"})");
  EXPECT_TRUE(IsEqualsJson(a, b, "n", GamePlay::JsonValueInt));
  EXPECT_TRUE(IsEqualsJson(a, b, "u", GamePlay::JsonValueUInt));
  // True and 1 are different JSON values, but both read as true.
  EXPECT_TRUE(IsEqualsJson(a, b, "b", GamePlay::JsonValueBool));
  EXPECT_TRUE(IsEqualsJson(a, b, "s", GamePlay::JsonValueString));
  // Null on one side and no member on the other count as equal.
  EXPECT_TRUE(IsEqualsJson(a, b, "z", GamePlay::JsonValueInt));
  // A key that neither object has is equal too, whatever kind is asked for.
  EXPECT_TRUE(IsEqualsJson(a, b, "missing", GamePlay::JsonValueString));
  for (const char* key : {"n", "u", "b", "s"}) {
    // The place of the key's letter in "nubs" serves as the kind: n gives 0, u 1, b 2 and s 3. The
    // letters must therefore stay in the order of the enum's numbers for int, unsigned, bool and
    // string.
    EXPECT_FALSE(IsEqualsJson(a, c, key, static_cast<GamePlay::JsonValueType>(std::string("nubs").find(key[0]))))
        << key;
    // A value on one side only is unequal. The kind is int even for the string "x", so the missing
    // member has to decide before the value is read as a number.
    EXPECT_FALSE(IsEqualsJson(a, Parse("{}"), key, GamePlay::JsonValueInt)) << key;
  }
  // Both sides hold 5, yet a kind the comparison does not handle gives false and not a match.
  EXPECT_FALSE(IsEqualsJson(a, b, "n", static_cast<GamePlay::JsonValueType>(7)));
}

}  // namespace
