// Support grants on the loopback backend: records for this device reach the
// profile and are deleted in one request; failures grant nothing; and a
// start stopped at any step of a grant, or a delete the backend fails,
// grants nothing twice and loses nothing at the next start on the same
// folder.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/backend/SupportData.h"
#include "game/profile/contract/BackendClient.h"
#include "halvex/network/KSocket.h"
#include "tests/profile/backend/QueueFixture.h"
#include "tests/support/AppDataFolder.h"

namespace queuetest {
namespace {

using GamePlay::PlayerProfile;

// Lets a test play whole starts of the game on a temporary data folder: savePlayer() writes the
// file, start() loads it, CheckSupportData() sends the query, and answeredAll() runs frames until
// the replies are in.
class SupportTest : public QueueTest {
 protected:
  testsupport::TempDir dir_;
  std::string appData_;

  void SetUp() override {
    QueueTest::SetUp();
    appData_ = testsupport::useAppDataFolder(dir_.file("data"));
    Kivo::TInstances::GetTInst().mGameVersion = L"1.5.1";
  }
  // The hook and the folder source are not part of the two singletons, so shutting those down does
  // not clear them; without the resets they would carry over into the next test.
  void TearDown() override {
    SupportData::Shutdown();
    PlayerProfile::Shutdown();
    SupportData::SetStepHook(nullptr);
    Kivo::SetAppDataFolderSource(nullptr);
    QueueTest::TearDown();
  }

  // Saves a player of this device with 100 coins, 1 life of 5 and 3 hammers.
  void savePlayer(const std::string& deviceId = "dev-1") {
    // The names are appended directly, so appData_ has to end in a separator. Both files go, so no
    // player of an earlier case can be loaded again.
    std::remove((appData_ + "player.prf").c_str());
    std::remove((appData_ + "player.prf.last").c_str());
    Json::Value doc;
    // "Device" is a pair, the id at index 0 and the values at index 1; "Progress" below has the
    // same shape.
    doc["Device"].append(deviceId);
    Json::Value& d = doc["Device"][1];
    d["Coins"] = 100;
    d["Hearts"] = 1;
    d["GameVersion"] = "1.5.1";
    d["Powerups"]["hammer"].append(3);
    d["Powerups"]["hammer"].append(false);
    doc["Progress"].append("prog-1");
    doc["Progress"][1]["MaxHearts"] = 5;
    doc["Progress"][1]["Version"] = "1.5.1";
    doc["LoginStatus"] = false;
    PlayerProfile::GetProfile()->LoadProfile(doc);
    ASSERT_TRUE(PlayerProfile::GetProfile()->SaveProfile());
    // Dropping the singleton makes start() read the file instead of finding this player still in
    // memory.
    PlayerProfile::Shutdown();
  }
  // The profile a start loads from the folder.
  static PlayerProfile& start() {
    // The reference returned is to the singleton, so it must not be used after
    // PlayerProfile::Shutdown().
    PlayerProfile* p = PlayerProfile::GetProfile();
    p->LoadProfile(Json::Value());
    return *p;
  }
  Json::Value savedDocument() {
    Json::Value doc;
    EXPECT_TRUE(PlayerProfile::ReadSaveFile(appData_ + "player.prf", doc));
    return doc;
  }
  // Runs frames until every query has been answered.
  bool answeredAll() {
    // Both counts must be zero in the same frame. Tests look at the delete as well as the query
    // afterwards, so the wait has to cover the request that follows the first answer.
    return frames([] {
      return QueryManager::GetInstance()->PendingCount() == 0 &&
             ParseManager::GetInstance()->RequestCount() == 0;
    });
  }
  // The "Support" records addressed to the device, as the game finds them.
  Json::Value recordsFor(const std::string& user) {
    // This sends a "getObjects" of its own through the game's queue. It needs the connection on
    // and shows up in rig().calls(), so tests check the recorded queries before they use it.
    Recorder listener;
    Json::Value q = getObjects("Support");
    q["settings"]["constraint"].append(parse(R"(["user","equalTo",""])"))[2] = user;
    QueryManager::GetInstance()->Push_query(q, &listener, listener.callback());
    if (!frames([&] { return !listener.answers.empty(); })) return Json::Value("no answer");
    return parse(listener.answers[0].second)["result"]["result"];
  }
  static Json::Value grants() {
    // For dev-1 the records add up to 50 coins, 3 lives and 2 hammers. The 1000 coins for dev-2
    // would stand out at once if the device were not matched.
    return parse(R"([
      {"user":"dev-1","Coins":50,"Hearts":2,"Powerups":{"hammer":2,"shuffle":1},
       "Boosters":{"disco":{"dur":0,"count":2},"bomb":{"dur":3600,"count":1}}},
      {"user":"dev-1","Hearts":1},
      {"user":"dev-2","Coins":1000}])");
  }
  static std::vector<Json::Value> callsOf(const std::string& function) {
    std::vector<Json::Value> out;
    for (const Json::Value& c : rig().calls())
      if (c["function"].asString() == function) out.push_back(c["body"]);
    return out;
  }
  // What both grants for dev-1 make of the saved player.
  static void expectGrantedOnce(PlayerProfile& p) {
    // From the saved player: 100 + 50 coins, 1 + 2 + 1 lives, 3 + 2 hammers. A second grant of the
    // first record would give 200 coins. The bomb lasts 3600 seconds from the grant, so the grant
    // must happen while the clock stands at kStart.
    EXPECT_EQ(p.GetCoins(), 150);
    EXPECT_EQ(p.GetHearts(), 4);
    EXPECT_EQ(p.GetPowerup(1), 5);  // the hammer
    EXPECT_EQ(p.GetBoosters()["disco"].count, 2);
    EXPECT_EQ(p.GetBoosters()["bomb"].timeEnd, kStart + 3600);
    EXPECT_TRUE(p.GetSupportGrantIds().empty());
  }
};

TEST_F(SupportTest, TwoRecordsAreGrantedAndDeletedInOneRequest) {
  savePlayer();
  const Json::Value seeded = rig().seed("Support", grants());
  ASSERT_EQ(seeded.size(), 3u) << rig().why();
  PlayerProfile& p = start();
  // The game's start-up check.
  GamePlay::OwnBackendClient()->CheckSupportData();
  ASSERT_TRUE(answeredAll());
  expectGrantedOnce(p);
  EXPECT_EQ(p.GetPowerup(2), 1);  // the shuffle
  // Saved as granted, with no id left waiting.
  const Json::Value saved = savedDocument();
  EXPECT_EQ(saved["Device"][1]["Coins"].asInt(), 150);
  EXPECT_FALSE(saved.isMember("SupportGrants")) << saved;

  const std::vector<Json::Value> asked = callsOf("getObjects");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["settings"], parse(R"({"ClassName":"Support",
                                           "constraint":[["user","equalTo","dev-1"]]})"));
  const std::vector<Json::Value> deletes = callsOf("deleteObjects2");
  ASSERT_EQ(deletes.size(), 1u);
  // Builds the expected list from the ids the backend gave the first two seeded records, which are
  // dev-1's. The comparison is exact: ids alone, in that order, without the dev-2 record.
  Json::Value both(Json::arrayValue);
  for (int i : {0, 1}) both.append(parse("{}"))["objectId"] = seeded[i]["objectId"];
  EXPECT_EQ(deletes[0]["data"], both);
  EXPECT_EQ(deletes[0]["settings"]["ClassName"].asString(), "Support");
  EXPECT_EQ(recordsFor("dev-1").size(), 0u);
  EXPECT_EQ(recordsFor("dev-2").size(), 1u);  // another device's stays
}

TEST_F(SupportTest, WhatGrantsNothingChangesNothing) {
  struct Case {
    const char* name;
    Json::Value records;  // seeded for dev-1
    const char* fault;    // planned for the query, or null
    const char* logged;
    int coins, hearts;
  } cases[] = {
      {"no records", parse("[]"), nullptr, nullptr, 100, 1},
      {"only lives", parse(R"([{"user":"dev-1","Hearts":3}])"), nullptr, nullptr, 100, 4},
      {"an HTTP error", grants(), R"({"kind":"status","status":500,"reason":"Down"})",
       "SupportData::CheckCallback() error in answer. Code: '500', description: ' Down'", 100, 1},
      {"an answer that does not parse", grants(), R"({"kind":"unparsable"})",
       "ERROR parse support answer", 100, 1},
      {"records that are no list", grants(),
       R"({"kind":"status","status":200,"body":"{\"result\":{\"result\":{}}}"})",
       "ERROR parse support answer", 100, 1},
      {"error true", grants(), R"({"kind":"error","form":"true"})",
       "SupportData::CheckCallback() error in answer", 100, 1},
      {"error timeout", grants(), R"({"kind":"error","form":"timeout"})",
       "SupportData::CheckCallback() timeout for request", 100, 1},
      {"the function failed", grants(), R"({"kind":"error","form":"result"})",
       "SupportData::CheckCallback() error in answer", 100, 1},
  };
  // The cases share one SupportData but each gets an emptied backend, a newly saved player and a
  // cleared log, so a message must come from its own case even where two cases expect the same
  // text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(rig().reset());
    savePlayer();
    const size_t seeded = rig().seed("Support", c.records).size();
    if (c.fault) {
      ASSERT_TRUE(rig().fault("getObjects", parse(c.fault)));
    }
    log.clear();
    PlayerProfile& p = start();
    SupportData::GetInstance()->CheckSupportData();
    ASSERT_TRUE(answeredAll());
    EXPECT_EQ(p.GetCoins(), c.coins);
    EXPECT_EQ(p.GetHearts(), c.hearts);
    EXPECT_EQ(p.GetPowerup(1), 3);
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged));
    }
    // Deleted only what was granted; a failure leaves the records.
    EXPECT_EQ(callsOf("deleteObjects2").size(), c.fault || seeded == 0 ? 0u : 1u);
    EXPECT_TRUE(p.GetSupportGrantIds().empty());
    PlayerProfile::Shutdown();
  }
}

TEST_F(SupportTest, NoDeviceIdOrNoConnectionAsksNothing) {
  ASSERT_EQ(rig().seed("Support", grants()).size(), 3u);
  for (bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "offline" : "no device id");
    savePlayer(offline ? "dev-1" : "");
    sInternet = !offline;
    PlayerProfile& p = start();
    SupportData::GetInstance()->CheckSupportData();
    ASSERT_TRUE(answeredAll());
    EXPECT_EQ(p.GetCoins(), 100);
    PlayerProfile::Shutdown();
  }
  // Checked before recordsFor(), which makes a call itself. The connection also has to be back on
  // for that query.
  EXPECT_TRUE(rig().calls().empty());
  sInternet = true;
  EXPECT_EQ(recordsFor("dev-1").size(), 2u);
}

TEST_F(SupportTest, AnAnswerThatComesAgainBeforeTheDeleteIsNotGrantedTwice) {
  savePlayer();
  ASSERT_EQ(rig().seed("Support", grants()).size(), 3u);
  // Two deletes are held because each check sends one. While the first waits, the records are
  // still on the backend, so the second check is answered with the same two.
  ASSERT_TRUE(rig().fault("deleteObjects2", parse(R"({"kind":"hold"})"), 2));
  PlayerProfile& p = start();
  SupportData::GetInstance()->CheckSupportData();
  ASSERT_TRUE(frames([] { return rig().held() == 1; }));
  SupportData::GetInstance()->CheckSupportData();
  ASSERT_TRUE(frames([] { return rig().held() == 2; }));
  EXPECT_EQ(p.GetCoins(), 150);
  // Still two ids, not four: the repeated records are recognised by their ids, which also keeps
  // the coins at 150 instead of 200.
  EXPECT_EQ(p.GetSupportGrantIds().size(), 2u);
  EXPECT_EQ(rig().release("deleteObjects2"), 2);
  ASSERT_TRUE(answeredAll());
  expectGrantedOnce(p);
  EXPECT_EQ(recordsFor("dev-1").size(), 0u);
}

// The hook is handed just the step, so the step to stop at has to be kept outside it.
SupportData::Step gStopAt;
void StopHere(SupportData::Step step) {
  // SIGKILL cannot be caught, so no destructor or exit handler runs and the save file stays
  // exactly as it was at that step.
  if (step == gStopAt) ::raise(SIGKILL);
}

TEST_F(SupportTest, AStartStoppedAtAnyStepGrantsOnceAtTheNext) {
  using Step = SupportData::Step;
  struct Case {
    const char* name;
    bool kill;
    Step step;
    const char* deleteFault;  // planned for the first start's delete
    // The three numbers show how far the first start got. Before the save the file still has 100
    // coins and no ids, so the next start grants. After it the file has 150 coins and both ids, so
    // the next start only deletes. Once the delete is confirmed, no records are left and the next
    // start just has to drop the ids.
    int savedCoins;           // in the file the first start left
    size_t waiting;           // ids it left waiting for their delete
    size_t left;              // records of dev-1 still on the backend
  } cases[] = {
      {"killed once granted, before the save", true, Step::Granted, nullptr, 100, 0, 2},
      {"killed after the save, before the delete", true, Step::Saved, nullptr, 150, 2, 2},
      {"the backend fails the delete", false, Step::Saved,
       R"({"kind":"status","status":500,"reason":"Down"})", 150, 2, 2},
      {"killed once the delete was confirmed", true, Step::Deleted, nullptr, 150, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(rig().reset());
    savePlayer();
    ASSERT_EQ(rig().seed("Support", grants()).size(), 3u);
    if (c.deleteFault) {
      ASSERT_TRUE(rig().fault("deleteObjects2", parse(c.deleteFault)));
    }
    // fork() copies only the calling thread, so a lock held by a network thread at that moment
    // would stay locked in the child for good.
    ASSERT_TRUE(KNetwork::KSocket::waitForThreads(20000));
    // Text still buffered would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The first start; only the game's own calls reach the backend here.
      if (c.kill) {
        // Set after the fork, so it takes effect in the child and the parent's later start runs
        // through.
        gStopAt = c.step;
        SupportData::SetStepHook(StopHere);
      }
      start();
      SupportData::GetInstance()->CheckSupportData();
      answeredAll();
      // _exit() keeps the child from returning into the test runner and going on with the other
      // tests. Status 3 means the step was never reached, which the parent's signal check then
      // reports.
      _exit(c.kill ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (c.kill) {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    } else {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const Json::Value saved = savedDocument();
    EXPECT_EQ(saved["Device"][1]["Coins"].asInt(), c.savedCoins);
    // With no "SupportGrants" in the file this reads a null value, whose size is 0.
    EXPECT_EQ(saved["SupportGrants"].size(), c.waiting) << saved;
    EXPECT_EQ(recordsFor("dev-1").size(), c.left);

    // The next start on the same folder.
    PlayerProfile& p = start();
    SupportData::GetInstance()->CheckSupportData();
    ASSERT_TRUE(answeredAll());
    expectGrantedOnce(p);
    EXPECT_EQ(savedDocument()["Device"][1]["Coins"].asInt(), 150);
    EXPECT_FALSE(savedDocument().isMember("SupportGrants"));
    EXPECT_EQ(recordsFor("dev-1").size(), 0u);
    // Both singletons go before the next case, because the next fork would copy them and its child
    // would not be a first start.
    SupportData::Shutdown();
    PlayerProfile::Shutdown();
  }
}

}  // namespace
}  // namespace queuetest
