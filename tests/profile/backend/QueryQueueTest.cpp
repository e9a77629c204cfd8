// The query queue on the loopback backend: ids, refusals, listeners that go
// away, the backend's faults as answers, the time-out on the Unix clock and
// answers held back while the application is away.
#include <chrono>
#include <memory>
#include <thread>

#include "halvex/network/KSocket.h"

#include "tests/profile/backend/QueueFixture.h"

namespace queuetest {
namespace {

TEST_F(QueueTest, IdsCountFromZeroAndAnswersReachTheirListener) {
  Recorder listener;
  Json::Value time;
  time["Method"] = "getServerTime";
  // The backend's clock is frozen at 1900000000 while SetUp pinned the host's at 1800000000, so
  // the time checked below can only have come from the backend's reply.
  ASSERT_TRUE(rig().freezeClock(1900000000));
  Json::Value seeded = rig().seed("Support", parse(R"([{"Coins":5},{"Coins":7}])"));
  ASSERT_FALSE(seeded.isNull()) << rig().why();
  EXPECT_EQ(QueryManager::GetInstance()->Push_query(time, &listener, listener.callback()), 0);
  EXPECT_EQ(QueryManager::GetInstance()->Push_query(getObjects("Support"), &listener,
                                                    listener.callback()),
            1);
  // No frame has run since the two pushes, so neither answer can have been delivered yet and both
  // ids must still be pending.
  EXPECT_EQ(listener.PendingQueries(), (std::set<int>{0, 1}));
  ASSERT_TRUE(frames([&] { return listener.answers.size() == 2; }));
  // Both requests are out at once and may be answered in either order, so each answer is told
  // apart by its id, not its position.
  for (const auto& a : listener.answers) {
    Json::Value answer = parse(a.second);
    if (a.first == 0) {
      EXPECT_EQ(answer["result"].asUInt64(), 1900000000u) << a.second;
    } else {
      EXPECT_EQ(answer["result"]["result"].size(), 2u) << a.second;
    }
  }
  EXPECT_TRUE(listener.PendingQueries().empty());
  EXPECT_EQ(QueryManager::GetInstance()->PendingCount(), 0u);

  // "Method" names the function and leaves the body; both keys went along.
  Json::Value calls = rig().calls();
  ASSERT_EQ(calls.size(), 2u) << calls;
  for (const Json::Value& c : calls) {
    EXPECT_FALSE(c["body"].isMember("Method")) << c;
    EXPECT_TRUE(c["keys"]["appId"].asBool() && c["keys"]["restKey"].asBool()) << c;
  }
  const Json::Value& find = calls[0]["function"].asString() == "getObjects" ? calls[0] : calls[1];
  EXPECT_EQ(find["body"]["settings"]["ClassName"].asString(), "Support") << calls;
}

TEST_F(QueueTest, QueriesThatCannotGoOutAreRefusedUnsent) {
  struct Case {
    const char* name;
    bool internet;
    const char* appId;
    const char* restKey;
    bool url;
    const char* logged;  // the missing setting named in the log
  } cases[] = {
      {"offline", false, testsupport::BackendRig::kAppId, testsupport::BackendRig::kRestKey, true,
       nullptr},
      {"no key", true, testsupport::BackendRig::kAppId, "", true, "'rest_API'"},
      {"no app id", true, "", testsupport::BackendRig::kRestKey, true, "'app_ID'"},
      {"no url", true, testsupport::BackendRig::kAppId, testsupport::BackendRig::kRestKey, false,
       "'server_url'"},
  };
  for (const Case& c : cases) {
    // The check installed by SetUp reads this flag when called, so changing it here is enough to
    // take the queue offline.
    sInternet = c.internet;
    ParseManager::GetInstance()->Configure(c.appId, c.restKey, c.url ? rig().functionsUrl() : "");
    Recorder listener;
    EXPECT_EQ(QueryManager::GetInstance()->Push_query(getObjects("Support"), &listener,
                                                      listener.callback()),
              -1)
        << c.name;
    EXPECT_TRUE(listener.PendingQueries().empty()) << c.name;
    // settle polls once before it looks at the request count, so an answer queued for a refused
    // query would get its chance to arrive before the next check.
    EXPECT_TRUE(settle());
    EXPECT_TRUE(listener.answers.empty()) << c.name;
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << c.name;
    }
  }
  EXPECT_EQ(rig().calls().size(), 0u);
  // The ids refused did not use up numbers.
  sInternet = true;
  ParseManager::GetInstance()->Configure(testsupport::BackendRig::kAppId,
                                         testsupport::BackendRig::kRestKey, rig().functionsUrl());
  // A query with neither listener nor callback is accepted too; settle then lets its request end
  // before TearDown.
  EXPECT_EQ(QueryManager::GetInstance()->Push_query(getObjects("Support"), nullptr, nullptr), 0);
  EXPECT_TRUE(settle());
}

// Kept outside the listener, because a count stored in the object would be gone with it before a
// late answer could be noticed.
int gCallsOfGoneListener = 0;
// Its Answer hides Recorder's and touches no member, so a late call would raise the counter rather
// than write to a destroyed vector.
struct Gone : Recorder {
  void Answer(int, std::string) { ++gCallsOfGoneListener; }
};

TEST_F(QueueTest, AListenerThatWentAwayIsNeverCalled) {
  auto listener = std::make_unique<Gone>();
  int id = QueryManager::GetInstance()->Push_query(getObjects("Support"), listener.get(),
                                                   AsQueryCallback(&Gone::Answer));
  ASSERT_EQ(id, 0);
  // Destroyed before any frame runs, so the answer cannot have come first. The query must leave
  // the pending set at once, without a poll; settle then lets the request itself end, which is
  // when a stale callback would fire.
  listener.reset();
  EXPECT_EQ(QueryManager::GetInstance()->PendingCount(), 0u);
  ASSERT_TRUE(settle());
  EXPECT_EQ(gCallsOfGoneListener, 0);
}

TEST_F(QueueTest, BackendFaultsReachTheListenerAsAnswers) {
  // What the escaped reason in the first case decodes to. The quotes and the backslash must be
  // escaped again when the error answer is built, or that answer would not parse.
  const std::string quoted = "Bad \"gateway\" \\ here";
  struct Case {
    const char* name;
    Json::Value fault;
    std::function<void(const std::string& text)> check;
  };
  auto fault = [](const std::string& text) { return parse(text); };
  std::vector<Case> cases = {
      {"status with a quote in its reason",
       fault(R"({"kind":"status","status":500,"reason":"Bad \"gateway\" \\ here","body":"{}"})"),
       [&](const std::string& text) {
         // Starts false here, and true in the unparsable case, so that a parse that never set the
         // flag would fail the check.
         bool ok = false;
         Json::Value a = parse(text, &ok);
         ASSERT_TRUE(ok) << text;
         EXPECT_EQ(a.getMemberNames(), (std::vector<std::string>{"error"})) << text;
         EXPECT_EQ(a["error"]["code"].asString(), "500") << text;
         // The reason phrase as the HTTP layer gives it, space and all.
         EXPECT_EQ(a["error"]["description"].asString(), " " + quoted) << text;
       }},
      {"closed without a reply", fault(R"({"kind":"close"})"),
       [](const std::string& text) {
         Json::Value a = parse(text);
         EXPECT_TRUE(a["error"].isObject()) << text;
         EXPECT_TRUE(a["error"]["code"].isString()) << text;
       }},
      {"unparsable body", fault(R"({"kind":"unparsable"})"),
       [](const std::string& text) {
         bool ok = true;
         parse(text, &ok);
         EXPECT_FALSE(ok) << text;
         // The cut-off body reaches the listener unchanged, so a listener has to cope with text
         // that is not JSON.
         EXPECT_EQ(text, R"({"result": {"result": [{"objectId": ")");
       }},
      {"error true", fault(R"({"kind":"error","form":"true"})"),
       [](const std::string& text) { EXPECT_EQ(parse(text)["error"], Json::Value(true)) << text; }},
      {"error object", fault(R"({"kind":"error","form":"object"})"),
       [](const std::string& text) {
         EXPECT_EQ(parse(text)["error"]["code"].asString(), "141") << text;
       }},
      {"error timeout", fault(R"({"kind":"error","form":"timeout"})"),
       [](const std::string& text) { EXPECT_EQ(parse(text)["error"].asString(), "timeout"); }},
      {"result error", fault(R"({"kind":"error","form":"result"})"),
       [](const std::string& text) {
         Json::Value a = parse(text);
         EXPECT_TRUE(a["result"]["error"].asBool()) << text;
         EXPECT_GT(a["result"]["time"].asUInt64(), 0u) << text;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(rig().fault("getObjects", c.fault)) << rig().why();
    Recorder listener;
    ASSERT_GE(QueryManager::GetInstance()->Push_query(getObjects("Support"), &listener,
                                                      listener.callback()),
              0);
    ASSERT_TRUE(frames([&] { return !listener.answers.empty(); }));
    ASSERT_EQ(listener.answers.size(), 1u);
    c.check(listener.answers[0].second);
  }
}

TEST_F(QueueTest, AHeldCallTimesOutAfterTwentySecondsAndItsLateReplyIsDropped) {
  Recorder listener;
  ASSERT_EQ(pushHeld(listener), 0);
  // A pause moves the deadline with it.
  QueryManager::GetInstance()->ApplyLostFocusInterval(5);
  // With the 5 second pause, 20 seconds after the push count as 15 and 25 count as 20, which is
  // still within the limit. Polling 50 times under a pinned clock shows that time, not the number
  // of frames, decides.
  for (long long t : {kStart + 20, kStart + 25}) {
    setClock(t);
    for (int i = 0; i < 50; ++i) QueryManager::GetInstance()->CheckQueue();
    EXPECT_TRUE(listener.answers.empty()) << t;
  }
  // 26 less the pause is 21, the first whole second past the limit, and one poll is enough to
  // deliver the time-out.
  setClock(kStart + 26);
  QueryManager::GetInstance()->CheckQueue();
  ASSERT_EQ(listener.answers.size(), 1u);
  EXPECT_EQ(listener.answers[0].second, "{\n\"error\":\"timeout\"\n}");
  EXPECT_EQ(ParseManager::GetInstance()->RequestCount(), 0u);

  // The backend's reply, once let go, has nobody left to reach.
  // (The rig drops a held call whose client hung up.)
  rig().release("getObjects");
  // Once the request threads have ended no reply can still be on its way, so the polls that follow
  // would deliver a late one if it had been kept.
  EXPECT_TRUE(KNetwork::KSocket::waitForThreads(20000));
  for (int i = 0; i < 200; ++i) QueryManager::GetInstance()->CheckQueue();
  EXPECT_EQ(listener.answers.size(), 1u);
}

TEST_F(QueueTest, AnswersHeldWhileAwayArriveOneAFrameInOrder) {
  Recorder listener;
  QueryManager* queue = QueryManager::GetInstance();
  queue->SetFocusLost(true);
  // The frame stops polling while away; requests that end still answer,
  // one after the other here so their arrival order is known.
  auto finish = [&](size_t left) {
    // Waits until at most `left` requests remain. It gives up after 20000 rounds without reporting
    // it; the counts checked later would show that.
    for (int i = 0; i < 20000 && ParseManager::GetInstance()->RequestCount() > left; ++i) {
      queue->CheckQueue();
      ParseManager::GetInstance()->Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  // The older query is held at the backend, so the newer one answers first.
  ASSERT_TRUE(rig().fault("getObjects", parse(R"({"kind":"hold"})")));
  int older = queue->Push_query(getObjects("Support"), &listener, listener.callback());
  // Waiting until the call is held makes sure the older query takes the hold; pushed too early,
  // the newer one might take it instead.
  ASSERT_TRUE(frames([&] { return rig().held() == 1; }));
  int newer = queue->Push_query(getObjects("Devices"), &listener, listener.callback());
  // Leaves just the held request out, so the newer answer is in before the older call is released.
  finish(1);
  EXPECT_EQ(rig().release("getObjects"), 1);
  finish(0);
  EXPECT_EQ(queue->DeferredCount(), 2u);
  EXPECT_TRUE(listener.answers.empty());
  queue->SetFocusLost(false);
  queue->CheckQueue();
  ASSERT_EQ(listener.answers.size(), 1u);
  queue->CheckQueue();
  ASSERT_EQ(listener.answers.size(), 2u);
  // Arrival order, not id order.
  EXPECT_EQ(listener.answers[0].first, newer);
  EXPECT_EQ(listener.answers[1].first, older);
  EXPECT_TRUE(listener.PendingQueries().empty());
}

}  // namespace
}  // namespace queuetest
