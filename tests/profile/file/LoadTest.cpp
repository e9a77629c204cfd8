// Loading: a first launch, the steps of applying a document, the power-ups
// of the older place, and the version check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/FileUtils.h"
#include "host/JniHelper.h"
#include "tests/profile/file/ProfileFileFixture.h"

namespace {

using GamePlay::PlayerProfile;
using profiletest::ProfileFileTest;
using profiletest::TestProfile;
using Calls = std::vector<std::string>;

// The reader's success flag is dropped, so a malformed text would show up only in the checks that
// use the value.
Json::Value parse(const std::string& text) {
  Json::Value v;
  Json::Reader().parse(text, v);
  return v;
}

TEST_F(ProfileFileTest, FirstLaunchLoadsTheStartProfileAndAsksForTheDevice) {
  testsupport::LogCapture log;
  TestProfile p;
  // A null value asks for the save file; as there is none here, the load falls through to the
  // start profile and returns true.
  EXPECT_TRUE(p.LoadProfile(Json::Value()));
  EXPECT_TRUE(log.contains("No player's profile detected. Loading startProfile.prf"));
  const Json::Value& doc = p.GetDocument();
  EXPECT_EQ(doc["Device"][1]["Hearts"].asInt(), 5);
  EXPECT_EQ(doc["Device"][1]["Coins"].asInt(), 0);
  EXPECT_EQ(doc["Progress"][1]["Tutorial"]["isTutorial"], false);
  EXPECT_EQ(p.GetDeviceId(), "");
  EXPECT_EQ(p.GetDeviceObjectId(), "");
  EXPECT_EQ(p.GetProgressId(), "");
  EXPECT_TRUE(p.FirstLaunchOn());
  EXPECT_EQ(doc["Progress"][1]["FirstRateIt"], false);
  EXPECT_TRUE(p.GetBoolValue("just_installed", false));
  // This machine has no advertising or vendor id: nothing is looked up, the
  // answer "not found" clears the question flag at once and the device
  // registers a record of its own.
  ASSERT_EQ(p.deviceRequests.size(), 1u);
  // The method is "save", not the "firstLaunch" lookup, and the empty Facebook_ID is sent along
  // with the new record.
  EXPECT_EQ(p.deviceRequests[0]["Method"], "save");
  EXPECT_EQ(p.deviceRequests[0]["data"][0]["Facebook_ID"], "");
  EXPECT_FALSE(p.HaveBoolValue("load_question_window"));
  EXPECT_TRUE(log.contains("Data for first launch NOT FOUND on server"));
  EXPECT_EQ(doc["Device"][1]["lastGameTime"].asInt(), 0);
  // The snapshot is the start profile as loaded.
  EXPECT_EQ(p.GetTempJson()["Device"][1]["Hearts"].asInt(), 5);
  // The start profile was saved, and a first launch checks no version.
  EXPECT_TRUE(testsupport::fileExists(saveFile()));
  EXPECT_EQ(p.calls, (Calls{"progress", "items"}));
}

TEST_F(ProfileFileTest, FirstLaunchWithoutAStartProfileStillKeepsWhatIsSet) {
  // The asset root now names a folder with no start profile in it, so the first launch has no
  // document to apply.
  host::FileUtils::getInstance()->setAssetRoot(dir_.file("nothing") + "/");
  TestProfile p;
  p.LoadProfile(Json::Value());
  // No recorded step means that nothing was applied, yet Device() must still give a record that
  // can be written to and saved.
  EXPECT_TRUE(p.calls.empty());
  p.Device()["Coins"] = 12;
  ASSERT_TRUE(p.SaveProfile());
  EXPECT_EQ(coins(loadedDocument()), 12);
}

TEST_F(ProfileFileTest, FirstLaunchQueryAndTheIdsThatNameADevice) {
  // Whole values are compared, so an extra member or a changed order inside the arrays fails. Both
  // ids go into the predicate, while the constraint limits the search to records with an empty
  // Facebook_ID.
  EXPECT_EQ(PlayerProfile::FirstLaunchQuery("ad-1", "v-2"),
            parse(R"({"Method": "firstLaunch", "settings": {"ClassName": "Devices",
                "predicate": [["AdId", "equalTo", "ad-1"], ["VendorId", "equalTo", "v-2"]],
                "constraint": [["Facebook_ID", "equalTo", ""]]}})"));
  // An id counts as present once it holds a character other than '0' and '-'. "0000-0001" passes
  // by its last digit alone, while the all-zero id with dashes is the same as none.
  struct Case {
    const char* id;
    bool present;
  } cases[] = {{"", false},
               {"0000", false},
               {"00000000-0000-0000-0000-000000000000", false},
               {"-", false},
               {"abc", true},
               {"0000-0001", true},
               {"38400000-8cf0-11bd-b23e-10b96e40000d", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(PlayerProfile::DeviceIdPresent(c.id), c.present);
  }
}

TEST_F(ProfileFileTest, ApplyingADocumentSetsTheTopLevelValues) {
  // The second argument is the device's GameVersion. It equals the running version here, so the
  // version check finds no older one.
  Json::Value doc = document(40, "1.5.1");
  doc["LoginStatus"] = true;
  doc["MailId"] = "mail-7";
  // A record is a pair: element 0 is its id text and element 1 the object with its values. That is
  // why the device's values are set under [1], while LoginStatus and MailId sit at the top level.
  doc["Device"][1]["GPLogin"] = false;
  doc["Device"][1]["lastGameTime"] = 1234;
  TestProfile p;
  testsupport::LogCapture log;
  p.LoadProfile(doc);
  EXPECT_TRUE(p.GetLoginStatus());
  EXPECT_FALSE(p.GetGPLogin());
  EXPECT_EQ(p.GetMailId(), "mail-7");
  EXPECT_EQ(p.GetLastGameTime(), 1234);
  EXPECT_EQ(p.GetDeviceId(), "dev-1");
  EXPECT_EQ(p.GetDeviceObjectId(), "dev-1");
  // The top-level mail id is also copied into the progress record.
  EXPECT_EQ(p.GetDocument()["Progress"][1]["MailId"], "mail-7");
  EXPECT_TRUE(log.contains("Load profile time: "));
  // The progress part, the items, the version check, the device's stats.
  EXPECT_EQ(p.calls, (Calls{"progress", "items", "upgrade", "stats dev-1"}));

  struct Case {
    const char* name;
    Json::Value mail;
    bool error;
    const char* kept;
  } mails[] = {{"absent", Json::Value(), false, ""},
               {"number", Json::Value(5), true, ""},
               {"text", Json::Value("m"), false, "m"}};
  for (const Case& c : mails) {
    SCOPED_TRACE(c.name);
    Json::Value d = document(1);
    // The absent case must leave the member out, as assigning null would create a member that
    // holds null.
    if (!c.mail.isNull()) d["MailId"] = c.mail;
    // One capture serves all three cases, so without this the error logged for the number would
    // still be found in the text case.
    log.clear();
    TestProfile q;
    q.LoadProfile(d);
    EXPECT_EQ(log.contains("TProfile::SetMailId(Json::Value) ERROR: incorrect type"), c.error);
    EXPECT_EQ(q.GetMailId(), c.kept);
    // Absent values: the platform-services login reads true.
    EXPECT_TRUE(q.GetGPLogin());
  }
}

// A document that is no object is refused and the loaded one stays. An object is applied even with
// broken records, which are then filled in until each is an id text and an object.
TEST_F(ProfileFileTest, DocumentsFromOutsideAreMadeWholeOrRefused) {
  struct Case {
    const char* name;
    const char* text;
    bool applied;
  } cases[] = {
      {"number", "5", false},
      {"array", "[[\"a\", {}], [\"b\", {}]]", false},
      {"records missing", "{\"LoginStatus\": true}", true},
      {"records of the wrong type", "{\"Device\": 3, \"Progress\": [7, \"x\"]}", true},
      {"ids missing", "{\"Device\": [], \"Progress\": [null, {\"Version\": \"1.0\"}]}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestProfile p;
    // Gives the profile a known state of 9 coins. The calls are cleared next, so that those found
    // later come from the second load only.
    p.LoadProfile(document(9));
    p.calls.clear();
    p.LoadProfile(parse(c.text));
    const Json::Value& doc = p.GetDocument();
    EXPECT_EQ(!p.calls.empty(), c.applied);
    if (!c.applied) {
      EXPECT_EQ(coins(doc), 9);
      // The checks below are for repaired documents; a refused one keeps the records and ids of
      // the first load.
      continue;
    }
    // For example, "Progress": [7, "x"] has the wrong type in both places, and neither value may
    // remain.
    for (const char* record : {"Device", "Progress"}) {
      EXPECT_TRUE(doc[record][0].isString());
      EXPECT_TRUE(doc[record][1].isObject());
    }
    // The id "dev-1" of the earlier load must not leak into a document that brings none.
    EXPECT_EQ(p.GetDeviceId(), "");
    EXPECT_TRUE(p.SaveProfile());
  }
}

// An older or absent recorded version wipes the downloaded folders, unless developer mode is on.
// The upgrade step runs in all four cases, and an absent version resets the flags just before it.
TEST_F(ProfileFileTest, LoadRecordsTheRunningVersionAndChecksTheOldOne) {
  struct Case {
    const char* name;
    const char* version;  // device "GameVersion", "" for none
    bool developer;
    bool wiped;
    Calls calls;
  } cases[] = {
      {"same version", "1.5.1", false, false, {"progress", "items", "upgrade", "stats dev-1"}},
      {"older version", "1.5.0", false, true, {"progress", "items", "upgrade", "stats dev-1"}},
      {"older, developer mode", "1.5.0", true, false,
       {"progress", "items", "upgrade", "stats dev-1"}},
      {"never recorded", "", false, true,
       {"progress", "items", "reset flags", "upgrade", "stats dev-1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folders are made anew for each case, since a case that wipes them would leave nothing
    // for the next one to check.
    for (const char* folder : {"Updates/v1.5.4", "arts_window"}) {
      std::filesystem::create_directories(appData() + folder);
      ASSERT_TRUE(testsupport::writeFile(appData() + folder + "/x.png", "x"));
    }
    Json::Value doc = document(1, c.version);
    // Takes the member out, so that the case tests a missing version and not an empty one.
    if (!*c.version) doc["Device"][1].removeMember("GameVersion");
    TestProfile p;
    // Must be set before the load, because the version check runs inside LoadProfile.
    p.developerMode = c.developer;
    p.LoadProfile(doc);
    EXPECT_EQ(p.calls, c.calls);
    EXPECT_EQ(testsupport::fileExists(appData() + "Updates/v1.5.4/x.png"), !c.wiped);
    EXPECT_EQ(testsupport::fileExists(appData() + "arts_window/x.png"), !c.wiped);
    // Both records end with the running version, under different names, whether or not anything
    // was wiped.
    EXPECT_EQ(p.GetDocument()["Device"][1]["GameVersion"], "1.5.1");
    EXPECT_EQ(p.GetDocument()["Progress"][1]["Version"], "1.5.1");
  }
}

TEST_F(ProfileFileTest, VersionCheckWaitsForALoginAndSavesAnUpgrade) {
  TestProfile p;
  p.LoadProfile(document(1));
  // A changed upgrade is saved and sent.
  p.upgradeChanges = true;
  p.calls.clear();
  testsupport::LogCapture log;
  // With the file gone, finding it again below proves that CheckVersion itself saved.
  std::remove(saveFile().c_str());
  p.CheckVersion("1.5.1");
  EXPECT_EQ(p.calls, (Calls{"upgrade"}));
  EXPECT_TRUE(testsupport::fileExists(saveFile()));
  EXPECT_TRUE(log.contains("TProfile::SaveOnServer()"));
  EXPECT_FALSE(p.IsVersionCheckPostponed());
  // While a login comparison holds the snapshot the check waits (a first
  // launch leaves it filled).
  std::remove(saveFile().c_str());
  TestProfile q;
  q.LoadProfile(Json::Value());
  // Made after the load, so that only the direct CheckVersion call below can remove it.
  std::filesystem::create_directories(appData() + "Updates");
  q.calls.clear();
  // "1.1" is not the running version, so Updates goes at once even though the upgrade step is put
  // off. A postponed check therefore holds back only part of the work.
  q.CheckVersion("1.1");
  EXPECT_TRUE(q.IsVersionCheckPostponed());
  EXPECT_TRUE(q.calls.empty());
  EXPECT_FALSE(testsupport::fileExists(appData() + "Updates"));
}

// Three places hold power-ups with different counts: 9 in Progress, 4 in Profile and 2 in Device.
// The count in the recorded call tells which place was used.
TEST_F(ProfileFileTest, PowerUpsOfTheOlderPlaceMoveToTheDevice) {
  Json::Value doc = document(1);
  doc["Progress"][1]["Powerups"]["hammer"].append(9);
  // Fills element 0, where the other records keep their id, so that the values land in element 1.
  doc["Profile"].append(Json::Value());
  doc["Profile"][1]["Powerups"]["hammer"].append(4);
  doc["Device"][1]["Powerups"]["shuffle"].append(2);
  writeSave(doc);
  TestProfile p;
  p.LoadProfile(Json::Value());
  // The count 4 shows that Profile wins over both other places. The power-ups are also the last
  // step of the load.
  EXPECT_EQ(p.calls.back(), "powerups {\"hammer\":[4]}\n");
  // The save drops the older place.
  Json::Value saved;
  ASSERT_TRUE(PlayerProfile::ReadSaveFile(saveFile(), saved));
  EXPECT_FALSE(saved["Progress"][1].isMember("Powerups"));
  // Without it the device's own are applied once more.
  TestProfile q;
  // Reads the file that the first load saved. With the older place gone, the device's own count of
  // 2 is what remains to apply.
  q.LoadProfile(Json::Value());
  EXPECT_EQ(q.calls.back(), "powerups {\"shuffle\":[2]}\n");
}

TEST_F(ProfileFileTest, SaveAndLoadKeepTheDocument) {
  TestProfile p;
  p.LoadProfile(document(77));
  p.SetGPLogin(false);
  p.SetLoginStatus(true);
  p.Device()["Boosters"]["disco"]["count"] = 2;
  p.Progress()["Buildings"].append("well");
  ASSERT_TRUE(p.SaveProfile());
  testsupport::inChild([&] {
    // Drops the instance in memory, so that SUPPORT_ID below is read through a new one.
    host::UserDefault::destroyInstance();
    host::FileUtils::getInstance()->setWritablePath(dir_.file("data") + "/");
    TestProfile again;
    again.LoadProfile(Json::Value());
    EXPECT_FALSE(again.GetGPLogin());
    EXPECT_TRUE(again.GetLoginStatus());
    // Comparing whole documents also covers the booster count and the building added before the
    // save.
    EXPECT_EQ(again.GetDocument(), p.GetDocument());
    // A device object id reaches the support parameter.
    EXPECT_EQ(host::UserDefault::getInstance()->getStringForKey("SUPPORT_ID", ""), "dev_dev-1");
  });
}

TEST_F(ProfileFileTest, LoadQuestionsEndWithTheLocalRecordsSent) {
  TestProfile p;
  p.LoadProfile(document(5));
  p.RemoveLoadQuestions();  // no question shown: nothing
  EXPECT_TRUE(p.queries.empty());
  // Both records get the same key with different values, to show which one wins when they are
  // merged for sending.
  p.Device()["Shared"] = "device";
  p.Progress()["Shared"] = "progress";
  // Without a question shown, RemoveLoadQuestions sends nothing, so this call is what makes the
  // next one act.
  p.ShowQuestion();
  p.RemoveLoadQuestions();
  ASSERT_EQ(p.queries.size(), 1u);
  const Json::Value& q = p.queries[0];
  EXPECT_EQ(q["Method"], "saveObjects");
  EXPECT_EQ(q["settings"]["ClassName"], "Devices");
  EXPECT_EQ(q["data"][0]["objectId"], "dev-1");
  // The data is one flat object: the device's id and values with the progress values laid over
  // them, so "Shared" arrives as "progress".
  EXPECT_EQ(q["data"][0]["Coins"], 5);
  EXPECT_EQ(q["data"][0]["Shared"], "progress");
  EXPECT_EQ(q["data"][0]["Progress"]["l1"][2], 5000);
  EXPECT_TRUE(p.GetBoolValue("noSynch", false));
  // Once the question is answered the snapshot equals the current document, so the local state is
  // the one kept.
  EXPECT_EQ(p.GetTempJson(), p.GetDocument());
  // The question is gone after the first call, so a repeated one must not send the records twice.
  p.RemoveLoadQuestions();
  EXPECT_EQ(p.queries.size(), 1u);
}

}  // namespace
