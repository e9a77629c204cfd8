/*
 * Runs the server-side cleanup of duplicate device and progress records against the test backend
 * and checks which records survive. Each case seeds records, tells the profile through own() which
 * ids are its own, starts the cleanup and runs frames until nothing is outstanding. The survivors
 * are then read back from the backend, and the log and the recorded calls show why a record stayed
 * or why nothing was asked. Since own() also logs the player in and sets the Facebook id, a case
 * that wants other values must set them after it.
 */
#include <algorithm>
#include <set>

#include "tests/profile/cloud/CloudFixture.h"

namespace cloudtest {
namespace {

class CleanupTest : public CloudTest {
 protected:
  // Seeds the records; their ids in the order given.
  std::vector<std::string> seed(const std::string& className, const std::vector<std::string>& texts) {
    Json::Value list(Json::arrayValue);
    for (const std::string& t : texts) list.append(parse(t));
    // The backend hands back the created records with their ids. If seeding fails, the loop below
    // finds nothing and the count check reports the reason.
    const Json::Value made = rig().seed(className, list);
    std::vector<std::string> ids;
    for (const Json::Value& r : made) ids.push_back(r["objectId"].asString());
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_EQ(ids.size(), texts.size()) << rig().why();
    return ids;
  }

  // The profile now knows its own records, is logged in and has level 1.
  void own(const std::string& device, const std::string& progress) {
    // `doc` is the test's own copy, so the edits reach the profile only through LoadProfile.
    Json::Value doc = profile()->GetDocument();
    doc["Device"][0] = device;
    doc["Progress"][0] = progress;
    doc["LoginStatus"] = true;
    profile()->LoadProfile(doc);
    profile()->SaveLevel(1, 3, 5000);
    // The client asks for this id through a callback that reads the member, so setting it here is
    // enough.
    facebookId_ = "fb-1";
  }

  // A set, because the order in which the backend lists records does not matter to the comparison.
  std::set<std::string> left(const std::string& className) {
    std::set<std::string> ids;
    for (const Json::Value& r : records(className)) ids.insert(r["objectId"].asString());
    return ids;
  }
};

TEST_F(CleanupTest, DuplicatesGoAndRecordsWithMoreLevelsStay) {
  // Device records match by device ids (entry 1) or by the player's Facebook id (entry 4), and
  // both of those go. Entry 2 matches too, but holds level 7 while this device has only level 1,
  // so deleting it would lose progress.
  const std::vector<std::string> dev = seed(
      "Devices",
      {R"({"AdId":"","VendorId":"","Facebook_ID":"fb-1","Coins":1})",              // own, ids lost
       R"({"AdId":"ad-1","VendorId":"vendor-1","Facebook_ID":"","Coins":2})",      // duplicate
       R"({"AdId":"ad-1","VendorId":"vendor-1","Facebook_ID":"",
           "Progress":{"p":[[1,5000],[7,900]]}})",                                 // holds level 7
       R"({"AdId":"ad-2","VendorId":"vendor-2","Facebook_ID":""})",                // another device
       R"({"AdId":"","VendorId":"","Facebook_ID":"fb-1"})",                        // stray
       R"({"AdId":"","VendorId":"","Facebook_ID":"fb-2"})"});                      // another player
  // Levels come in two forms, the list "p" and a member such as "l9"; the record with level 9 has
  // to be recognised by the second form.
  const std::vector<std::string> prog = seed(
      "Progress", {R"({"Facebook_ID":"fb-1","Progress":{"p":[[1,5000,3]]}})",      // own
                   R"({"Facebook_ID":"fb-1","Progress":{"p":[[1,10]]}})",         // duplicate
                   R"({"Facebook_ID":"fb-1","Progress":{"l9":[9,3,100]}})",       // holds level 9
                   R"({"Facebook_ID":"fb-2","Progress":{"p":[[1,10]]}})"});       // another player
  own(dev[0], prog[0]);
  cloud()->CleanupServerData();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(frames([] { return ParseManager::GetInstance()->RequestCount() == 0; }));
  EXPECT_EQ(left("Devices"), (std::set<std::string>{dev[0], dev[2], dev[3], dev[5]}));
  EXPECT_EQ(left("Progress"), (std::set<std::string>{prog[0], prog[2], prog[3]}));
  EXPECT_TRUE(log.contains("record " + dev[2] + " kept: it holds levels this device lacks"));
  EXPECT_TRUE(log.contains("record " + prog[2] + " kept: it holds levels this device lacks"));
  // The own record found without device ids gets them.
  EXPECT_TRUE(log.contains(
      "CloudData: Warning: fields AdId and VendorId not filled in server data. Try to fill..."));
  // Coins must still be 1: the ids are filled in on the own record, and nothing is taken over from
  // the duplicate with 2 coins.
  for (const Json::Value& r : records("Devices")) {
    if (r["objectId"].asString() != dev[0]) continue;
    EXPECT_EQ(r["AdId"].asString(), "ad-1");
    EXPECT_EQ(r["VendorId"].asString(), "vendor-1");
    EXPECT_EQ(r["Coins"].asInt(), 1);
  }
  // Each question asked for the ids and the progress only.
  std::vector<Json::Value> asked = calls("getObjects");
  // left() and records() send getObjects queries of their own, and those are recorded as well. The
  // cleanup ran before them, so its questions are the first three.
  ASSERT_GE(asked.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(Json::FastWriter().write(asked[i]["settings"]["select"]), "[\"objectId\",\"Progress\"]\n");
}

TEST_F(CleanupTest, NothingIsAskedWithoutIdsOrALogin) {
  struct Case {
    const char* label;
    std::string adId, vendorId;
    bool login;
    std::string facebookId;
    const char* line;
  };
  // Each row spoils one precondition and leaves the others met, so the logged line tells which
  // check stopped the cleanup. An advertising id of zeros counts as none.
  const Case cases[] = {
      {"no ad id", "", "vendor-1", true, "fb-1", "CloudData: Not found device ids"},
      {"an ad id of zeros", "00000000-0000-0000-0000-000000000000", "vendor-1", true, "fb-1",
       "CloudData: Not found device ids"},
      {"no vendor id", "ad-1", "", true, "fb-1", "CloudData: Not found device ids"},
      {"logged out", "ad-1", "vendor-1", false, "fb-1",
       "CloudData: Cleanup run only for autorized user"},
      {"no Facebook id", "ad-1", "vendor-1", true, "",
       "CloudData: Cleanup needs the player's Facebook id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(rig().reset());
    own("dev-own", "prog-own");
    // These settings follow own(), which would otherwise overwrite the login state and the
    // Facebook id of the row.
    profile()->SetLoginStatus(c.login);
    adId_ = c.adId;
    vendorId_ = c.vendorId;
    facebookId_ = c.facebookId;
    cloud()->CleanupServerData();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(log.contains(c.line)) << c.line;
    EXPECT_TRUE(rig().calls().empty());
    EXPECT_EQ(cloud()->CleanupTags(), 0u);
  }

  // Without its own record's id nothing of that kind is deleted.
  ASSERT_TRUE(rig().reset());
  adId_ = "ad-1";
  vendorId_ = "vendor-1";
  const std::vector<std::string> prog =
      seed("Progress", {R"({"Facebook_ID":"fb-1"})", R"({"Facebook_ID":"fb-1"})"});
  // The last row left the Facebook id empty; own() sets it back to "fb-1", so both seeded records
  // belong to the player. With the own progress id empty, neither can be told to be the duplicate,
  // and both must stay.
  own("dev-own", "");
  cloud()->CleanupServerData();
  ASSERT_TRUE(settle());
  EXPECT_EQ(left("Progress").size(), 2u);
  EXPECT_TRUE(log.contains("CloudData: no own record id: nothing deleted for request prog1"));
  EXPECT_TRUE(calls("deleteObjects2").empty());
}

}  // namespace
}  // namespace cloudtest
