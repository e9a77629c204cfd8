// Profile sections made from backend records: the settings' key lists say
// which members each section takes.
#include <gtest/gtest.h>

#include "game/profile/ServerRecords.h"
#include "tests/profile/progress/ProgressFixture.h"

namespace {

using progresstest::Parse;

TEST(ServerRecordsTest, SectionsTakeExactlyTheListedMembers) {
  std::map<std::string, std::string> files = progresstest::kTables;
  files["properties/settings.xml"] =
      "<Settings><ProfileKeys><k value='Progress'/><k value='MaxHearts'/><k value='Coins' forDevice='true'/>"
      "<k value='Hearts' forDevice='1'/><k value='GPLogin' forDevice='false'/></ProfileKeys></Settings>";
  progresstest::WithTables(files, [] {
    const Json::Value record = Parse(R"({"objectId": "r1", "Progress": {"l1": [1, 2, 1500]}, "Coins": 30,
                                         "Hearts": 0, "className": "Devices", "AdId": "x"})");
    EXPECT_EQ(GamePlay::ParseProgressJsonDataToProfileFormat(record),
              Parse(R"(["r1", {"Progress": {"l1": [1, 2, 1500]}, "MaxHearts": null, "GPLogin": null}])"));
    EXPECT_EQ(GamePlay::ParseDeviceJsonDataToProfileFormat(record),
              Parse(R"(["r1", {"Coins": 30, "Hearts": 0}])"));
    // A record without an id, or no record at all, still gives a section.
    EXPECT_EQ(GamePlay::ParseDeviceJsonDataToProfileFormat(Parse(R"({"objectId": 5})")),
              Parse(R"(["", {"Coins": null, "Hearts": null}])"));
    EXPECT_EQ(GamePlay::ParseDeviceJsonDataToProfileFormat(Json::Value()),
              Parse(R"(["", {"Coins": null, "Hearts": null}])"));
  });
}

}  // namespace
