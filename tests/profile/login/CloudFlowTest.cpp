// The main roads between devices and the backend: registration at a first
// launch, a Facebook login that adopts or merges, backups at level exits
// and the synchronisation at a level start, with no level ever lost.
#include "tests/profile/login/LoginFixture.h"

#include "game/profile/ProgressJson.h"

namespace cloudtest {
namespace {

using Levels = std::vector<int>;

TEST_F(CloudTest, TwoDevicesOfOneUserEndWithEveryLevelOnBothSides) {
  auto a = device("a", "ad-a", "vendor-a");
  install(*a);
  // A new device registers one record that holds its progress too.
  ASSERT_FALSE(a->GetDeviceId().empty());
  EXPECT_EQ(a->GetDeviceId(), a->GetProgressId());
  EXPECT_EQ(records("Devices").size(), 1u);

  login(*a, "1001");
  EXPECT_EQ(a->Relation(), 3);
  EXPECT_TRUE(a->GetLoginStatus());
  ASSERT_FALSE(a->GetProgressId().empty());
  EXPECT_NE(a->GetDeviceId(), a->GetProgressId());
  play(*a, 1, 10);
  Json::Value progress = records("Progress");
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0]["Facebook_ID"], "1001");
  EXPECT_EQ(LevelsOf(progress[0]), Range(1, 10));

  auto b = device("b", "ad-b", "vendor-b");
  install(*b);
  login(*b, "1001");
  EXPECT_EQ(b->GetProgressId(), a->GetProgressId());
  EXPECT_EQ(b->Levels(), Range(1, 10));
  play(*b, 11, 12);
  progress = records("Progress");
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(LevelsOf(progress[0]), Range(1, 12));
  EXPECT_EQ(progress[0]["AdId"], "ad-b");

  // A's next level start takes B's levels and writes the union back.
  sync().SetCallbacks(&a->answers);
  a->Synchronize(Json::Value());
  ASSERT_TRUE(pump(*a));
  EXPECT_EQ(a->Levels(), Range(1, 12));
  ASSERT_NE(a->GetMatch3Level(12), nullptr);
  EXPECT_EQ(a->GetMatch3Level(12)->stars, 3);
  EXPECT_EQ(LevelsOf(records("Progress")[0]), Range(1, 12));
  // And keeps them in its file.
  auto again = device("a", "ad-a", "vendor-a");
  again->LoadProfile(Json::Value());
  EXPECT_EQ(again->Levels(), Range(1, 12));
}

TEST_F(CloudTest, AFirstLoginKeepsTheGuestsLevelsAndALoginAgainMerges) {
  auto a = device("a", "ad-a", "vendor-a");
  install(*a);
  login(*a, "6006");
  play(*a, 1, 3);
  // A guest on another device with levels of its own: its first login
  // adopts the user's record with the guest's levels merged in.
  auto b = device("b", "ad-b", "vendor-b");
  install(*b);
  play(*b, 5, 6);
  login(*b, "6006");
  EXPECT_EQ(b->Relation(), 3);
  EXPECT_EQ(b->Levels(), (Levels{1, 2, 3, 5, 6}));
  EXPECT_EQ(LevelsOf(records("Progress")[0]), (Levels{1, 2, 3, 5, 6}));
  // B's old single record was deleted; A's and B's device records stay.
  EXPECT_EQ(records("Devices").size(), 2u);
  // The same user again on A: a merge, not a replacement.
  a->SaveLevel(4, 1, 1500);
  login(*a, "6006");
  EXPECT_EQ(a->Relation(), 2);
  EXPECT_EQ(a->Levels(), (Levels{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(a->GetMatch3Level(4)->score, 1500);
}

TEST_F(CloudTest, ACheckLoginAndTheDeviceBackupFollowTheirRecords) {
  auto a = device("a", "ad-a", "vendor-a");
  install(*a);
  // One record for both: a check by ids cannot run and becomes a login.
  a->facebookId = "7007";
  sync().SetCallbacks(&a->answers);
  a->Login(true);
  ASSERT_TRUE(pump(*a));
  EXPECT_TRUE(log.contains("ERROR!!! Call login for check with empty deviceObjectId or progressObjectId"));
  if (a->BothAnswersCame()) a->CompareWithTemp();
  ASSERT_TRUE(pump(*a));
  EXPECT_NE(a->GetDeviceId(), a->GetProgressId());
  // Now the check finds both records by their ids and relates them as the
  // same user's.
  a->Login(true);
  ASSERT_TRUE(pump(*a));
  EXPECT_TRUE(a->BothAnswersCame());
  EXPECT_EQ(a->Relation(), 2);

  // A level start with nothing newer on the server writes nothing.
  const size_t calls = rig().calls().size();
  a->Synchronize(Json::Value());
  ASSERT_TRUE(pump(*a));
  Json::Value log = rig().calls();
  ASSERT_EQ(log.size(), calls + 1);
  EXPECT_EQ(log[static_cast<Json::ArrayIndex>(calls)]["function"], "getObjects");

  // The device record changed elsewhere later: a coin purchase's backup
  // takes its values and writes the record back.
  Json::Value device;
  device["objectId"] = a->GetDeviceId();
  device["Coins"] = 999;
  device["lastGameTime"] = 500;
  Json::Value save;
  save["Method"] = "save";
  save["settings"]["ClassName"] = "Devices";
  save["data"].append(device);
  sync().SendDeviceRequest(save, true);
  ASSERT_TRUE(pump(*a));
  a->BackupDevice();
  ASSERT_TRUE(pump(*a));
  EXPECT_EQ(a->GetDocument()["Device"][1]["Coins"], 999);
  // Our records carry no "time": the last game time stays 0.
  EXPECT_EQ(a->GetLastGameTime(), 0);
  for (const Json::Value& r : records("Devices"))
    if (r["objectId"] == a->GetDeviceId()) {
      EXPECT_EQ(r["lastGameTime"], 0);
    }
}

TEST_F(CloudTest, TheProgressDiffersOnlyWhenTheServerKnowsSomethingElse) {
  auto a = device("a", "ad-a", "vendor-a");
  install(*a);
  login(*a, "9009");
  play(*a, 1, 3);
  struct Case {
    const char* what;
    bool winExit;
    bool differs;
  } cases[] = {{"the same levels", false, false}, {"one more level here", false, true},
               {"one more level just won", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) != "the same levels") a->SaveLevel(4, 3, 6000);
    if (c.winExit) a->SetBoolValue("win_exit", true);
    a->Login(false);
    ASSERT_TRUE(pump(*a));
    EXPECT_TRUE(a->BothAnswersCame());
    EXPECT_EQ(a->IsProgressDiffers(), c.differs);
    a->RemoveBoolValue("win_exit");
  }
}

TEST_F(CloudTest, ABackupPushesLocalLevelsWithoutDroppingTheServersOwn) {
  auto a = device("a", "ad-a", "vendor-a");
  install(*a);
  login(*a, "2002");
  play(*a, 1, 3);
  // Another device of the user stored level 7 only, with more levels in
  // count than nothing but fewer than here.
  Json::Value seeded = records("Progress")[0];
  auto b = device("b", "ad-b", "vendor-b");
  install(*b);
  login(*b, "2002");
  b->SaveLevel(7, 2, 3500);
  play(*b, 8, 8);
  EXPECT_EQ(LevelsOf(records("Progress")[0]), (Levels{1, 2, 3, 7, 8}));
  // A knows nothing of 7 and 8 and plays 4 and 5: its backup merges, since
  // the server's record came from B, and both sides' levels stay.
  play(*a, 4, 5);
  EXPECT_EQ(LevelsOf(records("Progress")[0]), (Levels{1, 2, 3, 4, 5, 7, 8}));
  (void)seeded;
}

TEST_F(CloudTest, AFirstLaunchOffersTheProgressFoundForThisDevice) {
  auto a = device("a", "ad-a", "vendor-a");
  install(*a);
  play(*a, 1, 4);
  EXPECT_EQ(LevelsOf(records("Devices")[0]), Range(1, 4));
  // A reinstall: the same ids, no save file.
  auto again = device("a2", "ad-a", "vendor-a");
  install(*again);
  ASSERT_EQ(again->questions.size(), 1u);
  const Json::Value& server = again->questions[0];
  EXPECT_EQ(LevelsOf(server["Progress"][1]), Range(1, 4));
  EXPECT_EQ(server["Device"][0], a->GetDeviceId());
  EXPECT_TRUE(again->GetBoolValue("UpdWindowPush", false));
  EXPECT_TRUE(again->IsLoadQuestionShown());
  EXPECT_EQ(records("Devices").size(), 1u);

  // A record without levels asks nothing and takes this device's data.
  auto other = device("c", "ad-c", "vendor-c");
  Json::Value empty;
  empty["AdId"] = "ad-c";
  empty["VendorId"] = "vendor-c";
  empty["Facebook_ID"] = "";
  empty["Coins"] = 999;
  empty["Progress"]["p"] = Json::Value(Json::arrayValue);
  rig().seed("Devices", Json::Value(Json::arrayValue).append(empty));
  install(*other);
  EXPECT_TRUE(other->questions.empty());
  EXPECT_FALSE(other->HaveBoolValue("load_question_window"));
  for (const Json::Value& r : records("Devices"))
    if (r["AdId"] == "ad-c") {
      EXPECT_EQ(r["Coins"], 0);
    }
}

TEST_F(CloudTest, DuplicateRecordsAreWeededOnTheBackendKeepingEveryLevel) {
  auto rec = [](const char* ad, int coins, const char* levels) {
    Json::Value r;
    r["AdId"] = ad;
    r["VendorId"] = std::string("vendor-") + ad;
    r["Facebook_ID"] = "";
    r["Coins"] = coins;
    r["MaxHearts"] = 5;
    r["Progress"] = queuetest::parse(levels);
    return r;
  };
  Json::Value seeded(Json::arrayValue);
  seeded.append(rec("x", 120, R"({"p": [[1, 900]]})"));
  seeded.append(rec("x", 80, R"({"p": [[1, 900]]})"));
  // Fewer coins, but levels the survivor lacks: it stays on the backend.
  seeded.append(rec("x", 10, R"({"p": [[1, 900], [2, 900], [3, 900]]})"));
  rig().seed("Devices", seeded);
  auto a = device("a", "x", "vendor-x");
  install(*a);
  const Json::Value left = records("Devices");
  ASSERT_EQ(left.size(), 2u);
  std::vector<int> coins;
  for (const Json::Value& r : left) coins.push_back(r["Coins"].asInt());
  std::sort(coins.begin(), coins.end());
  EXPECT_EQ(coins, (std::vector<int>{10, 120}));
  ASSERT_EQ(a->questions.size(), 1u);
  EXPECT_EQ(a->questions[0]["Device"][1]["Coins"], 120);
}

}  // namespace
}  // namespace cloudtest
