// The running game's frame loop, focus handlers and shut-down driving the
// backend client: answers come on a frame, are held while the game is away
// and handed out one a frame after, time away moves the pending time-outs,
// a long absence asks the server its time, and a shut-down drops what is
// pending without a call.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "game/profile/backend/QueryManager.h"
#include "game/profile/backend/ServerTime.h"
#include "game/profile/contract/BackendClient.h"
#include "game/profile/contract/BoardProfile.h"
#include "halvex/core/MMainThreadQueue.h"
#include "halvex/network/KSocket.h"
#include "host/Clock.h"
#include "tests/profile/backend/QueueFixture.h"
#include "tests/shell/app/ClientHarness.h"

namespace {

using queuetest::parse;
using testsupport::BackendRig;

class BackendWiringTest : public shelltest::ClientTest {
 protected:
  static constexpr long long kStart = 1800000000;
  static BackendRig& rig() { return BackendRig::shared(); }

  void SetUp() override {
    ClientTest::SetUp();
    ASSERT_TRUE(rig().running()) << rig().why();
    ASSERT_TRUE(rig().reset()) << rig().why();
    // The game's own profile stand-in, which hands the backend work to the
    // profile library's client; the rest stays recorded.
    Kivo::Neighbours n = rec_.neighbours();
    n.profile = Kivo::StandInNeighbours().profile;
    Kivo::SetNeighbours(n);
    ASSERT_NE(GamePlay::OwnBackendClient(), nullptr);
    host::Clock::setWallTime(kStart);
    writeContent();
    start();
    ASSERT_FALSE(app_->StartFailed());
    QueryManager::GetInstance()->SetInternetCheck([] { return true; });
    queuetest::connectToRig(rig());
  }
  void TearDown() override {
    stop();
    queuetest::disconnectFromRig(rig());
    ClientTest::TearDown();
  }

  static Json::Value getObjects() {
    Json::Value q;
    q["Method"] = "getObjects";
    q["settings"]["ClassName"] = "Support";
    return q;
  }
  int push(queuetest::Recorder& listener) {
    return QueryManager::GetInstance()->Push_query(getObjects(), &listener, listener.callback());
  }
  // Every request thread but `still` has its reply (or its end), unpolled.
  static bool repliesIn(int still = 0) {
    for (int i = 0; i < 20000; ++i) {
      if (KNetwork::KSocket::runningThreads() <= still) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The backend holds `count` calls of "getObjects" sent from here.
  bool held(int count) {
    for (int i = 0; i < 20000 && rig().held() < count; ++i) frame();
    return rig().held() == count;
  }
};

TEST_F(BackendWiringTest, AnAnswerWaitsForTheNextFrameAndGoesToItsListener) {
  rig().seed("Support", parse(R"([{"Coins":5}])"));
  queuetest::Recorder listener;
  ASSERT_EQ(push(listener), 0);
  ASSERT_TRUE(repliesIn());
  EXPECT_TRUE(listener.answers.empty());  // the reply is in, nobody polled it
  frame();
  ASSERT_EQ(listener.answers.size(), 1u);
  EXPECT_EQ(parse(listener.answers[0].second)["result"]["result"].size(), 1u)
      << listener.answers[0].second;
  EXPECT_TRUE(listener.PendingQueries().empty());
}

TEST_F(BackendWiringTest, AnswersHeldWhileAwayComeOneAFrameAfterTheReturn) {
  queuetest::Recorder platform, polled;
  ASSERT_TRUE(rig().fault("getObjects", parse(R"({"kind":"hold"})"), 2));
  const int first = push(platform), second = push(platform);
  ASSERT_TRUE(held(2));
  rig().seed("Support", parse(R"([{"Coins":1}])"));
  const int third = push(polled);
  ASSERT_GE(third, 0);

  app_->LostFocus();
  // The platform hands two answers over while the game is away; the third
  // request's reply comes in meanwhile.
  MDisplay::Query_message(first, "{\"result\":\"one\"}");
  MDisplay::Query_message(second, nullptr);
  ASSERT_TRUE(repliesIn(2));
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_TRUE(platform.answers.empty());
  EXPECT_TRUE(polled.answers.empty());

  app_->GotFocus();
  frame();
  // The reply polled on the first frame back, and the first held answer.
  ASSERT_EQ(platform.answers.size(), 1u);
  EXPECT_EQ(platform.answers[0], std::make_pair(first, std::string("{\"result\":\"one\"}")));
  EXPECT_EQ(polled.answers.size(), 1u);
  frame();
  ASSERT_EQ(platform.answers.size(), 2u);
  EXPECT_EQ(platform.answers[1], std::make_pair(second, std::string()));
  // The backend's own late replies to those two find nobody.
  EXPECT_EQ(rig().release("getObjects"), 2);
  ASSERT_TRUE(repliesIn());
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(platform.answers.size(), 2u);
  EXPECT_EQ(ParseManager::GetInstance()->RequestCount(), 0u);
}

TEST_F(BackendWiringTest, TimeAwayMovesAPendingTimeOut) {
  queuetest::Recorder listener;
  ASSERT_TRUE(rig().fault("getObjects", parse(R"({"kind":"hold"})")));
  ASSERT_GE(push(listener), 0);
  ASSERT_TRUE(held(1));
  // Sent at the start, away from +5 s to +60 s: 55 s do not count.
  struct Step {
    long long at;
    bool away;
    bool timedOut;
  } steps[] = {{5, true, false}, {60, false, false}, {75, false, false}, {76, false, true}};
  for (const Step& s : steps) {
    host::Clock::setWallTime(kStart + s.at);
    if (s.away) {
      app_->LostFocus();
    } else if (app_->FocusLost()) {
      app_->GotFocus();
    }
    frame();
    frame();
    EXPECT_EQ(listener.answers.size(), s.timedOut ? 1u : 0u) << "at +" << s.at;
  }
  ASSERT_EQ(listener.answers.size(), 1u);
  EXPECT_EQ(parse(listener.answers[0].second)["error"].asString(), "timeout");
}

TEST_F(BackendWiringTest, ALongAbsenceAsksTheServerItsTimeAndTheClockTakesIt) {
  ASSERT_TRUE(rig().freezeClock(1900000000));
  app_->LostFocus();
  host::Clock::setWallTime(kStart + 2401);
  app_->GotFocus();
  // Until the answer the clock resumes from the moment it went away.
  EXPECT_EQ(Kivo::GetNeighbours().profile->ServerTimeNow(), kStart);
  EXPECT_TRUE(ServerTime::GetInstance()->IsWaiting());
  for (int i = 0; i < 20000 && ServerTime::GetInstance()->IsWaiting(); ++i) frame();
  EXPECT_EQ(Kivo::GetNeighbours().profile->ServerTimeNow(), 1900000000);
  // The board and the profile read the same clock.
  EXPECT_EQ(GamePlay::OwnBackendClient()->ServerTimeNow(), 1900000000);
  EXPECT_EQ(GamePlay::GetServerTime(), 1900000000u);
  Json::Value calls = rig().calls();
  ASSERT_EQ(calls.size(), 1u) << calls;
  EXPECT_EQ(calls[0]["function"].asString(), "getServerTime");
}

TEST_F(BackendWiringTest, AShutDownDropsPendingQueriesWithoutACall) {
  queuetest::Recorder listener;
  ASSERT_TRUE(rig().fault("getObjects", parse(R"({"kind":"hold"})")));
  ASSERT_TRUE(rig().fault("getServerTime", parse(R"({"kind":"hold"})")));
  ASSERT_GE(push(listener), 0);
  // The clock's own request is out as well.
  app_->LostFocus();
  host::Clock::setWallTime(kStart + 3000);
  app_->GotFocus();
  for (int i = 0; i < 20000 && rig().held() < 2; ++i) frame();
  ASSERT_EQ(rig().held(), 2);
  stop();
  EXPECT_TRUE(listener.PendingQueries().empty());
  // The requests were ended with the game: their threads are gone before
  // the backend lets anything go.
  ASSERT_TRUE(repliesIn());
  rig().release();
  MMainThreadQueue::drain();
  EXPECT_TRUE(listener.answers.empty());
}

}  // namespace
