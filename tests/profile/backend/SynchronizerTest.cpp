// The profile's two request channels on the loopback backend: forced and
// unforced sends, offline answers, the weeding hook, the server time from
// device answers, the backend's faults and the time-out as error documents,
// and the last-result states.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/profile/backend/ProfileSyncCallbacks.h"
#include "game/profile/backend/ProfileSynchronizer.h"
#include "game/profile/backend/ServerTime.h"
#include "game/profile/contract/BackendClient.h"
#include "game/shell/Neighbours.h"
#include "halvex/network/KSocket.h"
#include "tests/profile/backend/QueueFixture.h"

namespace queuetest {
namespace {

// Keeps what each profile operation was handed, in order.
struct SyncRecorder : ProfileSyncCallbacks {
  // Each entry pairs the label given by the callback with the document it received. Tests clear
  // the list between cases and then count from zero.
  std::vector<std::pair<std::string, Json::Value>> got;
  std::vector<std::pair<std::string, Json::Value>> weeded;  // the lists as weeding saw them
  std::function<void(const std::string&)> after;            // runs after each callback

  // The entry is stored before the hook runs, and the hook runs inside the callback itself, so a
  // test can send a new request from there.
  void Got(const std::string& op, const Json::Value& answer) {
    got.emplace_back(op, answer);
    if (after) after(op);
  }
  void LoginCallback(Json::Value a, bool device) override {
    Got(device ? "device login" : "progress login", a);
  }
  void SynchCallback(Json::Value a) override { Got("synchronize", a); }
  void ObjectWasSavedOnServer(Json::Value a) override { Got("saved", a); }
  void BackupCallback(Json::Value a) override { Got("backup", a); }
  void FirstLaunch(Json::Value a) override { Got("first launch", a); }
  void BackupDeviceCallback(Json::Value a) override { Got("device backup", a); }
  // Keeps the last record, so the callback shows it ran after the weeding.
  void Keep(const char* what, Json::Value* records) {
    weeded.emplace_back(what, *records);
    // Copied before the list is emptied, since the record lives in that list. With Coins 1 and 2
    // in it, the callback later gets the record with 2; without weeding it gets the first one.
    Json::Value last = (*records)[records->size() - 1];
    *records = Json::Value(Json::arrayValue);
    records->append(last);
  }
  void WeedDevice(Json::Value* records) override { Keep("device", records); }
  void WeedProgress(Json::Value* records) override { Keep("progress", records); }
  std::vector<std::string> ops() const {
    std::vector<std::string> out;
    for (const auto& g : got) out.push_back(g.first);
    return out;
  }
};

// Connects the synchronizer singleton to the rig's backend and to a recorder. Tests send requests
// straight to sync(), then poll through syncFrames() until the recorder or the channel states show
// what they wait for.
class SyncTest : public QueueTest {
 protected:
  SyncRecorder recorder;

  static ProfileSynchronizer& sync() { return *ProfileSynchronizer::GetInstance(); }

  void SetUp() override {
    QueueTest::SetUp();
    sync().Configure(testsupport::BackendRig::kAppId, testsupport::BackendRig::kRestKey,
                     rig().functionsUrl());
    // The check reads sInternet whenever it is called, so a test goes offline just by assigning
    // the flag.
    sync().SetInternetCheck([] { return sInternet; });
    sync().SetCallbacks(&recorder);
  }
  void TearDown() override {
    // The synchronizer holds a pointer to the recorder, a member of this fixture, so it has to go
    // before the fixture does.
    ProfileSynchronizer::Shutdown();
    QueueTest::TearDown();
  }

  // Runs frames (both channels' poll, as the game's frame makes it) until
  // `done` holds.
  bool syncFrames(const std::function<bool()>& done) {
    // The poll comes before the condition, so an answer delivered in a frame is seen in that same
    // frame.
    return frames([&] {
      GamePlay::OwnBackendClient()->SyncUpdate();
      return done();
    });
  }
  bool answered(size_t n) {
    // True with n or more callbacks. Tests that must rule out an extra one compare the exact size
    // or the list of operations afterwards.
    return syncFrames([&] { return recorder.got.size() >= n; });
  }
  bool idle() {
    // For requests that end without a callback, such as a device delete, where answered() would
    // have nothing to count.
    return syncFrames([] { return !sync().ProgressRunning() && !sync().DeviceRunning(); });
  }

  static Json::Value request(const std::string& method, const std::string& className) {
    Json::Value q;
    q["Method"] = method;
    q["settings"]["ClassName"] = className;
    return q;
  }
  static Json::Value save(const std::string& className, const Json::Value& records) {
    Json::Value q = request("save", className);
    q["data"] = records;
    return q;
  }
  // The functions the backend was called with, in order.
  static std::vector<std::string> functions() {
    std::vector<std::string> out;
    for (const Json::Value& c : rig().calls()) out.push_back(c["function"].asString());
    return out;
  }
  bool hold(const std::string& function, int count = 1) {
    // The rig keeps the next `count` calls of the function unanswered until release(), or until
    // the client hangs up. Later calls are answered at once.
    return rig().fault(function, parse(R"({"kind":"hold"})"), count);
  }
  bool heldIs(int n) {
    // Waiting for 0 is how the tests see that an aborted or timed-out call really closed its
    // connection.
    return syncFrames([&] { return rig().held() == n; });
  }
};

using Strings = std::vector<std::string>;

TEST_F(SyncTest, ABusyChannelDropsUnforcedRequestsAndAForcedOneAbortsTheRunningOne) {
  struct Case {
    const char* name;
    bool device;
    Json::Value running, next;
    bool force;
    // A forced request leaves two calls on the backend but one callback, its own. An unforced one
    // is dropped rather than queued: it is missing from both lists even after the channel is free
    // again.
    Strings ops;  // the callbacks that ran, once everything is over
    Strings sent;
  } cases[] = {
      {"a forced login aborts a backup",
       false,
       request("backup", "Progress"),
       request("login", "Progress"),
       true,
       {"progress login"},
       {"getObjects", "getObjects"}},
      {"an unforced save waits for nothing",
       false,
       request("backup", "Progress"),
       save("Progress", parse(R"([{"Coins":1}])")),
       false,
       {"backup"},
       {"getObjects"}},
      {"the device channel alike",
       true,
       request("backupSeparately", "Devices"),
       save("Devices", parse(R"([{"Coins":1}])")),
       false,
       {"device backup"},
       {"getObjects"}},
      {"a forced first launch aborts a device login",
       true,
       request("login", "Devices"),
       request("firstLaunch", "Devices"),
       true,
       {"first launch"},
       {"getObjects", "getObjects"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(rig().reset());
    recorder.got.clear();
    auto send = [&](const Json::Value& q, bool force) {
      if (c.device) {
        sync().SendDeviceRequest(q, force);
      } else {
        sync().SendProgressRequest(q, force);
      }
    };
    // Holds one call only, so the running request stays open while a forced one, also a
    // "getObjects", is answered straight away.
    ASSERT_TRUE(hold("getObjects"));
    send(c.running, false);
    // Makes sure the first request has reached the backend; otherwise the second could overtake it
    // and the list of calls would differ.
    ASSERT_TRUE(heldIs(1));
    send(c.next, c.force);
    EXPECT_TRUE(sync().IsConnecting());
    if (c.force) {
      ASSERT_TRUE(answered(1));
      // The aborted call's client hung up, so the backend holds nothing.
      EXPECT_TRUE(heldIs(0));
    } else {
      EXPECT_EQ(rig().release("getObjects"), 1);
      ASSERT_TRUE(answered(1));
    }
    ASSERT_TRUE(idle());
    // The network threads are waited for and the channels polled another 20 times, so a stray
    // answer of the aborted or dropped request would have shown up before the lists are compared.
    EXPECT_TRUE(KNetwork::KSocket::waitForThreads(20000));
    for (int i = 0; i < 20; ++i) sync().Update();
    EXPECT_EQ(recorder.ops(), c.ops);
    EXPECT_EQ(functions(), c.sent);
    EXPECT_FALSE(sync().IsConnecting());
  }
}

TEST_F(SyncTest, RequestsThatCannotGoOutAnswerInsideTheSend) {
  // One success on each channel first: the last result must stay as it was.
  sync().SendProgressRequest(request("login", "Progress"), false);
  sync().SendDeviceRequest(request("login", "Devices"), false);
  ASSERT_TRUE(answered(2));
  ASSERT_FALSE(sync().IsLastConnectionFail());
  struct Case {
    const char* name;
    bool internet;
    bool settings;
  } cases[] = {{"offline", false, true}, {"no REST key", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sInternet = c.internet;
    sync().Configure(testsupport::BackendRig::kAppId, c.settings ? "k" : "", rig().functionsUrl());
    recorder.got.clear();
    sync().SendProgressRequest(request("backup", "Progress"), false);
    sync().SendDeviceRequest(request("delete", "Devices"), false);  // calls nothing back
    sync().SendDeviceRequest(request("login", "Devices"), false);
    // No frame has run since the sends, so these callbacks can only have come from inside them.
    // The delete between the two leaves no entry.
    ASSERT_EQ(recorder.ops(), (Strings{"backup", "device login"}));
    for (const auto& g : recorder.got) EXPECT_EQ(g.second, parse(R"({"error":"lost connection"})"));
    EXPECT_FALSE(sync().IsConnecting());
    // A request that never went out does not count as a failed connection.
    EXPECT_FALSE(sync().IsLastConnectionFail());
  }
  EXPECT_TRUE(log.contains("ProfileSynchronizer: server setting 'rest_API' is missing"));
  // Just the two logins from the start of the test; neither case added a call.
  EXPECT_EQ(functions().size(), 2u);

  // A method of neither table sends nothing and calls nothing back.
  sInternet = true;
  recorder.got.clear();
  // These names belong to the device channel or to no channel at all. "backup" below is the
  // reverse: the device channel knows it as "backupSeparately".
  for (const char* method : {"delete", "firstLaunch", "", "getObjects"})
    sync().SendProgressRequest(request(method, "Progress"), false);
  sync().SendDeviceRequest(request("backup", "Devices"), false);
  sync().SendDeviceRequest(Json::Value("not a request"), false);
  EXPECT_FALSE(sync().IsConnecting());
  // An empty list also rules out the "lost connection" answer, so such requests are ignored rather
  // than refused.
  EXPECT_TRUE(recorder.got.empty());
  EXPECT_EQ(functions().size(), 2u);
}

TEST_F(SyncTest, TheLastResultIsGoodOnlyWhileBothChannelsLastSucceeded) {
  // Neither channel has a result yet, which counts as a failure.
  EXPECT_TRUE(sync().IsLastConnectionFail());
  struct Step {
    const char* name;
    bool device;
    const char* fault;  // planned for the step's call, or null
    // The steps build on each other and cannot be reordered. After the first, progress has
    // succeeded but the device channel has not, so the result is still a failure; the second turns
    // it good. From then on one failing channel is enough to spoil it, and a success on that same
    // channel repairs it.
    bool fail;          // IsLastConnectionFail afterwards
  } steps[] = {
      {"progress succeeds", false, nullptr, true},
      {"device succeeds too", true, nullptr, false},
      {"progress fails", false, R"({"kind":"status","status":503,"reason":"Busy"})", true},
      {"progress succeeds again", false, nullptr, false},
      {"device answer does not parse", true, R"({"kind":"unparsable"})", true},
      {"device succeeds again", true, nullptr, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.fault) {
      ASSERT_TRUE(rig().fault("getObjects", parse(s.fault)));
    }
    // The recorder is not cleared between steps, so the wait is for one entry more than before.
    const size_t before = recorder.got.size();
    if (s.device) {
      sync().SendDeviceRequest(request("login", "Devices"), false);
    } else {
      sync().SendProgressRequest(request("login", "Progress"), false);
    }
    // Read before any frame runs: the send itself already replaces the channel's last result.
    EXPECT_EQ(s.device ? sync().DeviceResult() : sync().ProgressResult(),
              ProfileSynchronizer::kRunning);
    ASSERT_TRUE(answered(before + 1));
    EXPECT_EQ(sync().IsLastConnectionFail(), s.fail);
  }
}

TEST_F(SyncTest, DeviceAnswersSetTheServerClockAndProgressAnswersDoNot) {
  // The local clock is at kStart, so an answer that is used gives an offset of 500. The progress
  // login goes first to show that it leaves the offset at 0.
  ASSERT_TRUE(rig().freezeClock(kStart + 500));
  sync().SendProgressRequest(request("login", "Progress"), false);
  ASSERT_TRUE(answered(1));
  EXPECT_EQ(ServerTime::GetInstance()->Offset(), 0);
  sync().SendDeviceRequest(request("login", "Devices"), false);
  ASSERT_TRUE(answered(2));
  EXPECT_EQ(ServerTime::GetInstance()->Offset(), 500);
  EXPECT_EQ(ServerTime::GetInstance()->GetTime(), kStart + 500);
  // Nothing found: a null answer.
  EXPECT_TRUE(recorder.got[1].second.isNull()) << recorder.got[1].second;
  // The backend's failure teaches the clock nothing.
  ASSERT_TRUE(rig().freezeClock(kStart + 900));
  ASSERT_TRUE(rig().fault("getObjects", parse(R"({"kind":"error","form":"true"})")));
  sync().SendDeviceRequest(request("login", "Devices"), false);
  ASSERT_TRUE(answered(3));
  // Had the error answer been used, the offset would now be 900.
  EXPECT_EQ(ServerTime::GetInstance()->Offset(), 500);
}

TEST_F(SyncTest, OnlyLoginAndFirstLaunchAnswersAreWeeded) {
  const Json::Value devices = rig().seed("Devices", parse(R"([{"AdId":"a","Coins":1},
                                                               {"AdId":"a","Coins":2}])"));
  ASSERT_EQ(devices.size(), 2u) << rig().why();
  ASSERT_EQ(rig().seed("Progress", parse(R"([{"MaxHearts":5},{"MaxHearts":6}])")).size(), 2u);
  struct Case {
    const char* name;
    bool device;
    Json::Value query;
    const char* weeded;  // which weeding saw the list, or null
    // Tells which of several records was handed on: the last one if the list was weeded (Coins 2),
    // the first one if not (Coins 1, or 7 for the save). Progress cases are checked by MaxHearts
    // instead, 6 or 5 in the same way.
    int coins;           // of the record the callback got
  } cases[] = {
      {"device login", true, request("login", "Devices"), "device", 2},
      {"first launch", true, request("firstLaunch", "Devices"), "device", 2},
      {"progress login", false, request("login", "Progress"), "progress", 0},
      {"device backup", true, request("backupSeparately", "Devices"), nullptr, 1},
      {"synchronize", false, request("synchronize", "Progress"), nullptr, 0},
      {"device save of two", true, save("Devices", parse(R"([{"Coins":7},{"Coins":8}])")), nullptr,
       7},
  };
  // The save has to stay last. It adds two device records, and a device login after it would be
  // weeded with four records instead of the two expected.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.got.clear();
    recorder.weeded.clear();
    if (c.device) {
      sync().SendDeviceRequest(c.query, false);
    } else {
      sync().SendProgressRequest(c.query, false);
    }
    ASSERT_TRUE(answered(1));
    const Json::Value& answer = recorder.got[0].second;
    if (c.weeded) {
      ASSERT_EQ(recorder.weeded.size(), 1u);
      EXPECT_EQ(recorder.weeded[0].first, c.weeded);
      EXPECT_EQ(recorder.weeded[0].second.size(), 2u);
      // The weeding compares dates: it sees them.
      EXPECT_TRUE(recorder.weeded[0].second[0].isMember("updatedAt"));
    } else {
      EXPECT_TRUE(recorder.weeded.empty());
    }
    if (c.device) {
      EXPECT_EQ(answer["Coins"].asInt(), c.coins) << answer;
    } else {
      EXPECT_EQ(answer["MaxHearts"].asInt(), c.weeded ? 6 : 5) << answer;
    }
    EXPECT_TRUE(answer["objectId"].isString()) << answer;
    // These fields are removed after the weeding, which still saw "updatedAt" above, and before
    // the callback.
    for (const char* gone : {"updatedAt", "createdAt", "__type"})
      EXPECT_FALSE(answer.isMember(gone)) << gone << " " << answer;
  }

  // A device delete calls nothing back, and the records are gone.
  recorder.got.clear();
  Json::Value erase = request("delete", "Devices");
  for (const Json::Value& d : devices)
    erase["data"].append(parse("{}"))["objectId"] = d["objectId"];
  sync().SendDeviceRequest(erase, false);
  // Nothing calls back for a delete, so the channel state is the only sign that it is over.
  ASSERT_TRUE(idle());
  EXPECT_TRUE(recorder.got.empty());
  EXPECT_FALSE(sync().IsConnecting());
  EXPECT_EQ(sync().DeviceResult(), ProfileSynchronizer::kSucceeded);
  recorder.weeded.clear();
  // A login is used to look at the result because its weeding shows the whole list, where the
  // callback gets a single record.
  sync().SendDeviceRequest(request("login", "Devices"), false);
  ASSERT_TRUE(answered(1));
  ASSERT_EQ(recorder.weeded.size(), 1u);
  // Only the two the save made are left.
  for (const Json::Value& left : recorder.weeded[0].second) {
    // The seeded records had Coins 1 and 2, those of the save 7 and 8. Two seeded and two saved
    // less two deleted leaves two.
    EXPECT_GE(left["Coins"].asInt(), 7) << left;
  }
  EXPECT_EQ(recorder.weeded[0].second.size(), 2u);

  // What went out: "Method" named the function and left the body.
  Json::Value calls = rig().calls();
  for (const Json::Value& call : calls) {
    EXPECT_FALSE(call["body"].isMember("Method")) << call;
    EXPECT_TRUE(call["keys"]["appId"].asBool() && call["keys"]["restKey"].asBool()) << call;
  }
  // The last call is the login just made, so the delete is the one before it.
  EXPECT_EQ(calls[calls.size() - 2]["function"].asString(), "deleteObjects2") << calls;
}

TEST_F(SyncTest, TheBackendsFaultsReachTheCallbackAsErrorDocuments) {
  struct Case {
    const char* name;
    bool device;
    const char* fault;
    // A function rather than a fixed document, because the code reported for a closed connection
    // is not pinned down; that case checks only the shape of the answer.
    std::function<void(const Json::Value&)> check;
    const char* logged;
  };
  auto is = [](const char* text) {
    // The expected document is parsed once and kept inside the returned function, so it outlives
    // this call.
    return [want = parse(text)](const Json::Value& a) { EXPECT_EQ(a, want); };
  };
  const std::vector<Case> cases = {
      {"500 with a quote in its reason", false,
       R"({"kind":"status","status":500,"reason":"Bad \"gateway\" \\ here","body":"{}"})",
       is(R"({"error":{"code":"500","description":" Bad \"gateway\" \\ here"}})"), nullptr},
      {"closed without a reply", true, R"({"kind":"close"})",
       [](const Json::Value& a) {
         EXPECT_TRUE(a["error"]["code"].isString()) << a;
         EXPECT_EQ(a.getMemberNames(), Strings{"error"}) << a;
       },
       nullptr},
      {"progress answer that does not parse", false, R"({"kind":"unparsable"})",
       is(R"({"error":{"code":"200","description":"unparsable answer"}})"),
       "ProfileSynchronizer::Update() - cann't parse answer for progress request"},
      {"device answer that does not parse", true, R"({"kind":"unparsable"})",
       is(R"({"error":{"code":"200","description":"unparsable answer"}})"),
       "ProfileSynchronizer::Update() - cann't parse answer for device request"},
      {"an answer that is no object", false, R"({"kind":"status","status":200,"body":"[1]"})",
       is(R"({"error":{"code":"200","description":"unparsable answer"}})"), nullptr},
      {"records that are no list", true,
       R"({"kind":"status","status":200,"body":"{\"result\":{\"result\":{\"a\":1}}}"})",
       is(R"({"error":{"code":"200","description":"malformed answer"}})"),
       "ProfileSynchronizer::Update() - answer without records for device request"},
      {"a record that is no object", false,
       R"({"kind":"status","status":200,"body":"{\"result\":{\"result\":[3]}}"})",
       is(R"({"error":{"code":"200","description":"malformed answer"}})"), nullptr},
      {"error true", false, R"({"kind":"error","form":"true"})", is(R"({"error":true})"), nullptr},
      {"error object", true, R"({"kind":"error","form":"object"})",
       is(R"({"error":{"code":"141","description":"the cloud function failed"}})"), nullptr},
      {"error timeout", false, R"({"kind":"error","form":"timeout"})", is(R"({"error":"timeout"})"),
       nullptr},
      {"the function failed", true, R"({"kind":"error","form":"result"})", is(R"({"error":true})"),
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(rig().fault("getObjects", parse(c.fault))) << rig().why();
    recorder.got.clear();
    if (c.device) {
      sync().SendDeviceRequest(request("login", "Devices"), false);
    } else {
      sync().SendProgressRequest(request("login", "Progress"), false);
    }
    ASSERT_TRUE(answered(1));
    // answered() would also accept more, so this makes sure a fault is reported once.
    ASSERT_EQ(recorder.got.size(), 1u);
    EXPECT_EQ(recorder.ops()[0], c.device ? "device login" : "progress login");
    c.check(recorder.got[0].second);
    // Answered, so nothing waits on the channel any more.
    EXPECT_FALSE(sync().IsConnecting());
    // Every row counts as a failure, including those where the HTTP status was 200 and only the
    // body was wrong.
    EXPECT_EQ(c.device ? sync().DeviceResult() : sync().ProgressResult(),
              ProfileSynchronizer::kFailed);
    if (c.logged) {
      // The log is not cleared between cases; this works because no two rows expect the same text.
      EXPECT_TRUE(log.contains(c.logged));
    }
  }
}

TEST_F(SyncTest, ACallTimesOutOnlyPastTwentySecondsOfTimeNotSpentAway) {
  ASSERT_EQ(rig().seed("Progress", parse(R"([{"MaxHearts":5}])")).size(), 1u);
  struct Case {
    const char* name;
    long long awayAt, away;  // focus lost at start + awayAt for `away` seconds
    // The limit is passed, not reached: at 20 seconds the call still lives, at 21 it is over. With
    // 60 seconds away it moves to 80, so silence is expected at 80 and the time-out at 81.
    long long quietUntil;    // no answer up to start + this
    bool release;            // the backend answers then, else the call times out a second later
  } cases[] = {
      {"an answer at exactly 20 s counts", 0, 0, 20, true},
      {"no answer at 21 s is a time-out", 0, 0, 20, false},
      {"60 s away do not count", 5, 60, 80, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.got.clear();
    // Set back before the send, since the call's time runs from here and the previous case left
    // the clock later.
    setClock(kStart);
    ASSERT_TRUE(hold("getObjects"));
    sync().SendProgressRequest(request("backup", "Progress"), false);
    ASSERT_TRUE(heldIs(1));
    if (c.away) {
      // The focus is lost 5 seconds into the call and regained at 65. Without the correction the
      // call would time out at the first update after that.
      setClock(kStart + c.awayAt);
      ServerTime::GetInstance()->LostFocus();
      setClock(kStart + c.awayAt + c.away);
      ServerTime::GetInstance()->GotFocus();
    }
    setClock(kStart + c.quietUntil);
    // The clock stands still during these updates, so the call must survive any number of them at
    // the limit itself.
    for (int i = 0; i < 50; ++i) sync().Update();
    EXPECT_TRUE(recorder.got.empty());
    if (c.release) {
      EXPECT_EQ(rig().release("getObjects"), 1);
      ASSERT_TRUE(answered(1));
      EXPECT_EQ(recorder.got[0].second["MaxHearts"].asInt(), 5) << recorder.got[0].second;
      continue;
    }
    setClock(kStart + c.quietUntil + 1);
    // A single update is enough: the time-out is noticed and the callback run within it.
    sync().Update();
    ASSERT_EQ(recorder.got.size(), 1u);
    EXPECT_EQ(recorder.got[0].second, parse(R"({"error":"timeout"})"));
    EXPECT_EQ(sync().ProgressResult(), ProfileSynchronizer::kFailed);
    EXPECT_FALSE(sync().ProgressRunning());
    // The late reply has nobody left to reach.
    EXPECT_TRUE(heldIs(0));
  }
  EXPECT_TRUE(log.contains("ServerTime::DelayTimeouts 60"));
}

TEST_F(SyncTest, TerminateAndShutdownAbortWithoutCallingBack) {
  GamePlay::BackendClient* game = GamePlay::OwnBackendClient();
  ASSERT_NE(game, nullptr);
  struct Case {
    const char* name;
    std::function<void()> abort;
    // The shutdown comes last because what SetUp() configured goes with the synchronizer, and a
    // case after it could not send to the rig.
    bool gone;  // the synchronizer with it
  } cases[] = {
      {"terminate", [] { sync().Terminate(); }, false},
      // What a Facebook logout or the wait window giving up calls.
      {"the game's login side", [] { Kivo::StandInNeighbours().login->TerminateRequests(); },
       false},
      {"shutdown", [] { ProfileSynchronizer::Shutdown(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One held call for each channel, so the abort has to end both.
    ASSERT_TRUE(hold("getObjects", 2));
    sync().SendProgressRequest(request("backup", "Progress"), false);
    sync().SendDeviceRequest(request("login", "Devices"), false);
    ASSERT_TRUE(heldIs(2));
    // The connection indicator sees the wait.
    EXPECT_TRUE(game->SyncIsConnecting());
    c.abort();
    // Existing() looks without creating. sync() would make a new synchronizer, which is why the
    // check of the channels below is skipped once it is gone.
    EXPECT_EQ(ProfileSynchronizer::Existing() == nullptr, c.gone);
    EXPECT_FALSE(game->SyncIsConnecting());
    if (!c.gone) {
      EXPECT_FALSE(sync().ProgressRunning() || sync().DeviceRunning());
    }
    EXPECT_TRUE(heldIs(0));
    EXPECT_TRUE(KNetwork::KSocket::waitForThreads(20000));
    // Polled through the game's client, which has to work with no synchronizer as well. An answer
    // that survived the abort would reach the recorder here.
    for (int i = 0; i < 20; ++i) game->SyncUpdate();
    EXPECT_TRUE(recorder.got.empty());
  }
  // A fresh one after the shut-down starts idle, and nothing has succeeded.
  EXPECT_TRUE(game->SyncLastConnectionFailed());
  EXPECT_FALSE(sync().IsConnecting());
  EXPECT_TRUE(sync().IsLastConnectionFail());
}

TEST_F(SyncTest, ACallbackMayStartTheNextRequestOnItsOwnChannel) {
  // The save is unforced, and a busy channel drops unforced requests. It goes out only if the
  // channel is already free when the callback runs. The test on the operation keeps the save's own
  // callback from sending again.
  recorder.after = [&](const std::string& op) {
    if (op == "progress login")
      sync().SendProgressRequest(save("Progress", parse(R"([{"MaxHearts":4}])")), false);
  };
  sync().SendProgressRequest(request("login", "Progress"), false);
  ASSERT_TRUE(answered(2));
  EXPECT_EQ(recorder.ops(), (Strings{"progress login", "saved"}));
  // The second answer is the save's own and not a repeat of the login's.
  EXPECT_EQ(recorder.got[1].second["className"].asString(), "Progress") << recorder.got[1].second;
  EXPECT_EQ(functions(), (Strings{"getObjects", "saveObjects"}));
}

}  // namespace
}  // namespace queuetest
