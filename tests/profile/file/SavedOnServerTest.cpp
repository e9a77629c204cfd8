// A save confirmation from the backend: the record's id becomes the
// profile's, in memory and in the document, and errors change nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/FileUtils.h"
#include "host/JniHelper.h"
#include "tests/profile/file/ProfileFileFixture.h"

namespace {

using profiletest::ProfileFileTest;
using profiletest::TestProfile;

// A Devices answer replaces the device id. On a fresh profile it fills the progress id too: two
// empty ids and "d1" give "d1" twice, while "d0", "p0" and "d2" give "d2" and "p0". A Progress
// answer changes only the progress id, and one cleanup follows when that id is new.
TEST_F(ProfileFileTest, SaveConfirmationsSetTheRecordIds) {
  struct Case {
    const char* what;
    const char* deviceId;
    const char* progressId;
    const char* answer;
    const char* deviceAfter;
    const char* progressAfter;
    int cleanups;
    // Null means the row makes no claim about the log.
    const char* log;
  } cases[] = {
      {"first device record of a fresh profile", "", "", R"({"className": "Devices", "objectId": "d1"})", "d1", "d1",
       0, "Device was saved on server"},
      {"device record beside a progress record", "d0", "p0", R"({"className": "Devices", "objectId": "d2"})", "d2",
       "p0", 0, "Device was saved on server"},
      {"single record saved again", "d0", "d0", R"({"className": "Devices", "objectId": "d0"})", "d0", "d0", 0,
       "Device was saved on server"},
      {"a new progress record", "d0", "p0", R"({"className": "Progress", "objectId": "p2"})", "d0", "p2", 1, nullptr},
      {"the same progress record", "d0", "p0", R"({"className": "Progress", "objectId": "p0"})", "d0", "p0", 0,
       nullptr},
      {"a time-out", "d0", "p0", R"({"error": "timeout", "className": "Devices"})", "d0", "p0", 0,
       "time out for response to table Devices"},
      {"a refusal", "d0", "p0", R"({"error": true, "className": "Progress", "objectId": "x"})", "d0", "p0", 0,
       "ERROR for response to table Progress"},
      {"an HTTP error", "d0", "p0", R"({"error": {"code": "500", "description": "x"}, "className": "Devices",
                                        "objectId": "x"})", "d0", "p0", 0, nullptr},
      {"no id", "d0", "p0", R"({"className": "Devices", "objectId": ""})", "d0", "p0", 0, nullptr},
      {"another class", "d0", "p0", R"({"className": "Support", "objectId": "s"})", "d0", "p0", 0, nullptr},
      {"no answer", "d0", "p0", "null", "d0", "p0", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::inChild([&] {
      // The held instance goes before the path changes, so the next getInstance() does not answer
      // with values an earlier user left in memory.
      host::UserDefault::destroyInstance();
      host::FileUtils::getInstance()->setWritablePath(dir_.file("data") + "/");
      TestProfile p;
      Json::Value doc = document(5);
      doc["Device"][0] = c.deviceId;
      doc["Progress"][0] = c.progressId;
      p.LoadProfile(doc);
      // A login's snapshot follows the progress record's id.
      Json::Value answer;
      // For the row "null" the answer stays a null value, which the profile has to accept.
      Json::Reader().parse(c.answer, answer);
      // Capture starts after the load, so a matching line can only come from the confirmation.
      testsupport::LogCapture log;
      p.ObjectWasSavedOnServer(answer);
      EXPECT_EQ(p.GetDeviceId(), c.deviceAfter);
      EXPECT_EQ(p.GetProgressId(), c.progressAfter);
      EXPECT_EQ(p.GetDocument()["Device"][0], c.deviceAfter);
      EXPECT_EQ(p.GetDocument()["Progress"][0], c.progressAfter);
      EXPECT_EQ(p.cloudCleanups, c.cleanups);
      if (c.log) {
        EXPECT_TRUE(log.contains(c.log));
      }
      const std::string support = host::UserDefault::getInstance()->getStringForKey("SUPPORT_ID", "");
      // The null test must come first, since a std::string cannot be built from a null pointer.
      // For "d1" the stored support id is "dev_d1".
      if (c.log && std::string(c.log) == "Device was saved on server") {
        EXPECT_EQ(support, std::string("dev_") + c.deviceAfter);
      }
    });
  }
}

TEST_F(ProfileFileTest, WeedingSendsOneDeleteQueryOnlyWhenSomethingGoes) {
  TestProfile p;
  p.LoadProfile(document(5));
  Json::Value records;
  Json::Reader().parse(R"([{"objectId": "a", "Coins": 1}, {"objectId": "b", "Coins": 9}])", records);
  // The array is changed in place: "a" with 1 coin goes into the delete query, and "b" with 9
  // coins is left at index 0.
  p.WeedDevice(&records);
  ASSERT_EQ(p.queries.size(), 1u);
  EXPECT_EQ(p.queries[0]["Method"], "deleteObjects2");
  EXPECT_EQ(p.queries[0]["settings"]["ClassName"], "Devices");
  EXPECT_EQ(p.queries[0]["data"][0]["objectId"], "a");
  EXPECT_EQ(records[0]["objectId"], "b");
  // One record, or one that holds levels the survivor lacks: nothing goes.
  Json::Reader().parse(R"([{"objectId": "c", "MaxHearts": 5, "Progress": {"l1": [1, 1, 900]}},
                           {"objectId": "d", "MaxHearts": 5, "Progress": {"l3": [3, 1, 900], "l4": [4, 1, 900]}}])",
                       records);
  // Neither record covers the other's levels: "c" has l1, "d" has l3 and l4. The query count stays
  // at the 1 left by the device weeding, yet "d" still ends up in front.
  p.WeedProgress(&records);
  p.WeedProgress(nullptr);
  EXPECT_EQ(p.queries.size(), 1u);
  EXPECT_EQ(records[0]["objectId"], "d");
}

// The id becomes the file name, so "100200300" gives "100200300.bkp", while an empty id or one
// with any character besides digits writes nothing.
TEST_F(ProfileFileTest, LogoutKeepsABackupOnlyAfterAFailedSyncAndOnlyUnderANumber) {
  struct Case {
    const char* id;
    bool failed;
    bool plain;
    const char* file;  // what is written, null for nothing
  } cases[] = {
      {"100200300", true, false, "100200300.bkp"},
      {"100200300", true, true, "100200300.bkp"},
      {"100200300", false, false, nullptr},
      {"", true, false, nullptr},
      {"../player", true, false, nullptr},
      {"12/34", true, false, nullptr},
      {"12a", true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + (c.failed ? " failed" : " good") + (c.plain ? " plain" : ""));
    // Emptying the folder keeps a backup from an earlier row out of the search below.
    std::filesystem::remove_all(appData());
    std::filesystem::create_directories(appData());
    TestProfile p;
    p.LoadProfile(document(42));
    // With the save file gone, the backup has to come from the profile in memory, not from a copy
    // of that file.
    std::filesystem::remove(saveFile());
    p.connectionFailed = c.failed;
    // Set after the load, so the switch decides only the form in which Logout() writes.
    p.developerMode = c.plain;
    p.Logout(c.id);
    EXPECT_TRUE(p.GetTempJson().isNull());
    std::vector<std::string> files;
    // The search covers the whole temporary folder, not just app-data, so a file that "../player"
    // placed one level up would be found as well.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path()))
      if (entry.path().extension() == ".bkp") files.push_back(entry.path().filename().string());
    if (!c.file) {
      EXPECT_TRUE(files.empty()) << files.size();
      continue;
    }
    ASSERT_EQ(files, std::vector<std::string>{c.file});
    const std::string bytes = testsupport::readFile(appData() + c.file);
    ASSERT_FALSE(bytes.empty());
    // The cast matters where char is signed: byte 0xFF would otherwise compare as -1 and never
    // match the marker.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]) == GamePlay::PlayerProfile::kScrambleMarker, !c.plain);
    Json::Value kept;
    ASSERT_TRUE(GamePlay::PlayerProfile::ReadSaveFile(appData() + c.file, kept));
    EXPECT_EQ(coins(kept), 42);
  }
}

}  // namespace
