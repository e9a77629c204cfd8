// Weeding duplicate backend records: which one stays, which go, and that no
// record holding a level the survivor lacks is ever deleted.
#include <gtest/gtest.h>

#include "game/profile/ProgressMerge.h"
#include "tests/profile/progress/ProgressFixture.h"

namespace {

using progresstest::Parse;
using Ids = std::vector<std::string>;

// Rows of small JSON record arrays go through the weeding functions, and each row states which
// record must survive and which ids must come back for deletion. Check parses a row afresh, lets
// the weeder shrink the array in place, then compares the returned ids and the one record left, so
// rows share no state. The last test covers the query built from such a list of ids.
struct Case {
  const char* what;
  const char* records;
  const char* survivor;
  // Compared as a vector, so order counts: {"c", "a"} puts the record dropped for fewer coins
  // before the one dropped for its date. An id in neither this list nor survivor is a record that
  // leaves the array but must stay in the backend.
  Ids deleted;
};

void Check(const Case& c, Ids (*weed)(Json::Value&)) {
  SCOPED_TRACE(c.what);
  Json::Value records = Parse(c.records);
  const Ids deleted = weed(records);
  EXPECT_EQ(deleted, c.deleted);
  // Must stop here on failure, because the next line reads element 0. It ends only this Check, so
  // the remaining rows still run.
  ASSERT_EQ(records.size(), 1u);
  // A survivor that is a bare number, such as the 5 in the damaged row, has no members to look up;
  // the null value turns it into an ordinary mismatch.
  EXPECT_EQ(records[0].isObject() ? records[0]["objectId"] : Json::Value(), Json::Value(c.survivor));
}

TEST(WeedingTest, DeviceRecordsKeepTheMostCoinsThenTheLatest) {
  // Coins decide before dates: 120 coins from 2025 beat 80 from 2026. In the row with levels, b
  // wins with 300 coins; c holds only level 1, which b has too, so it is deleted, while a also
  // holds level 2 and is spared. With -5 and -1 the first record stays, not the larger number. In
  // the damaged row neither loser has a string id, so nothing is listed.
  const Case cases[] = {
      {"more coins, whatever the date",
       R"([{"objectId": "a", "Coins": 80, "updatedAt": "2026-01-02T00:00:00.000Z"},
           {"objectId": "b", "Coins": 120, "updatedAt": "2025-01-01T00:00:00.000Z"}])",
       "b", {"a"}},
      {"equal coins, the later date",
       R"([{"objectId": "a", "Coins": 5, "updatedAt": "2026-01-01T10:00:00.000Z"},
           {"objectId": "b", "Coins": 5, "updatedAt": "2026-01-01T10:00:00.001Z"},
           {"objectId": "c", "Coins": 1}])",
       "b", {"c", "a"}},
      {"equal coins and dates, the first",
       R"([{"objectId": "a", "Coins": 5, "updatedAt": "2026-01-01T10:00:00.000Z"},
           {"objectId": "b", "Coins": 5, "updatedAt": "2026-01-01T10:00:00.000Z"}])",
       "a", {"b"}},
      {"date objects and missing coins",
       R"([{"objectId": "a"}, {"objectId": "b", "updatedAt": {"__type": "Date", "iso": "2026-03-01T00:00:00.000Z"}}])",
       "b", {"a"}},
      {"a record holding levels is never deleted for coins",
       R"([{"objectId": "a", "Coins": 10, "Progress": {"p": [[1, 900], [2, 800]]}},
           {"objectId": "b", "Coins": 300, "Progress": {"p": [[1, 900]]}},
           {"objectId": "c", "Coins": 20, "Progress": {"l1": [1, 1, 900]}}])",
       "b", {"c"}},
      {"negative coins everywhere keep the first",
       R"([{"objectId": "a", "Coins": -5}, {"objectId": "b", "Coins": -1}])", "a", {"b"}},
      {"damaged members", R"([5, {"objectId": "b", "Coins": "lots"}, {"objectId": 7, "Coins": 0}])", "b", {}},
  };
  for (const Case& c : cases) Check(c, GamePlay::WeedDeviceRecords);
}

TEST(WeedingTest, ProgressRecordsKeepTheMostLevelsThenBuildingsStarsAndDate) {
  progresstest::WithTables(progresstest::kTables, [] {
    // Each later criterion is reached only on a tie in the ones before it. Levels are matched by
    // number, not score: in the row without lives, c has levels 2 and 1 like b, ties with it on
    // count, and goes because b comes first. In the disjoint row b wins by two levels to one, but
    // a holds level 5, which b lacks, so no id is returned.
    const Case cases[] = {
        {"no levels at all: the first",
         R"([{"objectId": "a"}, {"objectId": "b", "MaxHearts": 5}])", "a", {"b"}},
        {"one without levels goes, the one with more levels stays",
         R"([{"objectId": "a", "MaxHearts": 5},
             {"objectId": "b", "MaxHearts": 5, "Progress": {"p": [[1, 900, 1]]}},
             {"objectId": "c", "MaxHearts": 5, "Progress": {"p": [[1, 900, 1], [2, 900, 1]]}}])",
         "c", {"a", "b"}},
        {"more buildings",
         R"([{"objectId": "a", "MaxHearts": 5, "Progress": {"p": [[1, 900, 1]]}, "Buildings": ["well"]},
             {"objectId": "b", "MaxHearts": 5, "Progress": {"p": [[1, 900, 1]]}, "Buildings": ["well", "mill"]}])",
         "b", {"a"}},
        {"more stars",
         R"([{"objectId": "a", "MaxHearts": 5, "Progress": {"p": [[1, 900, 3]]}},
             {"objectId": "b", "MaxHearts": 5, "Progress": {"p": [[1, 900, 1]]}}])",
         "a", {"b"}},
        {"the same levels, buildings and stars: the later",
         R"([{"objectId": "a", "MaxHearts": 5, "Progress": {"p": [[1, 900, 1]]}, "updatedAt": "2026-05-01T00:00:00.000Z"},
             {"objectId": "b", "MaxHearts": 5, "Progress": {"p": [[1, 900, 1]]}, "updatedAt": "2026-06-01T00:00:00.000Z"}])",
         "b", {"a"}},
        {"without lives none would stay: the first with the most levels",
         R"([{"objectId": "a", "Progress": {"p": [[1, 900, 1]]}},
             {"objectId": "b", "Progress": {"p": [[1, 900, 1], [2, 900, 1]]}},
             {"objectId": "c", "Progress": {"p": [[2, 900, 1], [1, 700, 1]]}}])",
         "b", {"a", "c"}},
        {"disjoint levels: the smaller record is not deleted",
         R"([{"objectId": "a", "MaxHearts": 5, "Progress": {"p": [[5, 900, 1]]}},
             {"objectId": "b", "MaxHearts": 5, "Progress": {"p": [[1, 900, 1], [2, 900, 1]]}}])",
         "b", {}},
    };
    for (const Case& c : cases) Check(c, GamePlay::WeedProgressRecords);

    // The survivor's levels are in profile form for the caller.
    Json::Value records = Parse(R"([{"objectId": "a", "MaxHearts": 5, "Progress": {"p": [[1, 900, 1]]}},
                                    {"objectId": "b", "Progress": {"p": [[1, 900, 1]]}}])");
    EXPECT_EQ(GamePlay::WeedProgressRecords(records), Ids{"b"});
    // Reads the array the call above has changed, so it must come after it. The whole object is
    // compared: the "p" list has to be gone, not just joined by "l1".
    EXPECT_EQ(records[0]["Progress"], Parse(R"({"l1": [1, 1, 900, 1]})"));
  });
}

TEST(WeedingTest, DeletionsGoAsOneQuery) {
  // No ids gives null instead of a query with an empty "data" list, so a caller can tell that
  // there is nothing to send.
  EXPECT_TRUE(GamePlay::DeleteRecordsQuery("Devices", {}).isNull());
  EXPECT_EQ(GamePlay::DeleteRecordsQuery("Progress", {"a", "b"}),
            Parse(R"({"Method": "deleteObjects2", "settings": {"ClassName": "Progress"},
                      "data": [{"objectId": "a"}, {"objectId": "b"}]})"));
}

}  // namespace
