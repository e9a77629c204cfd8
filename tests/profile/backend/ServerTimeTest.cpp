// The server clock: learnt from answers, kept across pauses of the
// application, and asked again after a long one; the pause also moves the
// queue's time-outs.
#include "game/profile/backend/ServerTime.h"
#include "tests/profile/backend/QueueFixture.h"

namespace queuetest {
namespace {

class ServerTimeTest : public QueueTest {
 protected:
  ServerTime& clock() { return *ServerTime::GetInstance(); }
  // Focus lost at the current time, regained `away` seconds later.
  void away(long long from, long long seconds) {
    setClock(from);
    clock().LostFocus();
    setClock(from + seconds);
    clock().GotFocus();
  }
  size_t timeCalls() {
    size_t n = 0;
    for (const Json::Value& c : rig().calls()) n += c["function"].asString() == "getServerTime";
    return n;
  }
};

TEST_F(ServerTimeTest, PausesKeepTheClockAndOnlyALongOneAsksTheServer) {
  sInternet = false;  // any request would be refused, so only the clock's own state shows
  struct Case {
    const char* name;
    long long away;
    long long time;    // GetTime() right after the focus returns
    bool waiting;      // a "getServerTime" request is waited for
  } cases[] = {
      {"short", 100, kStart + 100, false},
      {"exactly the long limit", 2400, kStart + 2400, false},
      {"one more second", 2401, kStart, true},
      {"clock went backwards", -50, kStart, false},
  };
  for (const Case& c : cases) {
    ServerTime::Shutdown();
    away(kStart, c.away);
    EXPECT_EQ(clock().GetTime(), c.time) << c.name;
    EXPECT_EQ(clock().IsWaiting(), c.waiting) << c.name;
  }

  // A gain without a loss changes nothing.
  ServerTime::Shutdown();
  setClock(kStart);
  clock().GotFocus();
  EXPECT_EQ(clock().GetTime(), kStart);
  EXPECT_FALSE(clock().IsWaiting());
}

TEST_F(ServerTimeTest, ALongAbsenceAsksOnceAndTheAnswerReplacesTheOffset) {
  ASSERT_TRUE(rig().freezeClock(kStart + 10000));
  ASSERT_TRUE(rig().fault("getServerTime", parse(R"({"kind":"hold"})")));
  EXPECT_EQ(clock().GetTime(), kStart);  // nothing learnt yet: the local clock
  away(kStart, 2401);
  EXPECT_EQ(clock().GetTime(), kStart);
  ASSERT_TRUE(frames([&] { return rig().held() == 1; }));
  // A second long absence while the first question waits adds to the
  // correction and asks nothing more.
  away(kStart + 2401, 3000);
  EXPECT_EQ(clock().Correction(), -5401);
  EXPECT_EQ(clock().GetTime(), kStart);
  EXPECT_EQ(rig().release("getServerTime"), 1);
  ASSERT_TRUE(frames([&] { return !clock().IsWaiting(); }));
  EXPECT_EQ(clock().GetTime(), kStart + 10000);
  EXPECT_EQ(clock().Correction(), 0);
  EXPECT_TRUE(clock().IsGameTimeSet());
  EXPECT_EQ(timeCalls(), 1u);
  EXPECT_TRUE(log.contains("ServerTime:: Got Time from server! New timeOffset = 4599"));
}

TEST_F(ServerTimeTest, WithoutAnAnswerInThreeSecondsTheOldOffsetComesBack) {
  clock().CalculateTimeOffset(kStart + 60);  // offset 60
  ASSERT_TRUE(rig().fault("getServerTime", parse(R"({"kind":"hold"})")));
  away(kStart, 3000);
  ASSERT_TRUE(frames([&] { return rig().held() == 1; }));
  const long long back = kStart + 3000;
  EXPECT_EQ(clock().GetTime(), kStart + 60);
  setClock(back + 2);
  clock().Update();
  EXPECT_TRUE(clock().IsWaiting());
  setClock(back + 3);
  clock().Update();
  EXPECT_FALSE(clock().IsWaiting());
  EXPECT_EQ(clock().GetTime(), back + 3 + 60);
  EXPECT_TRUE(log.contains("Timeout! New timeOffset = 60"));
  // The late answer is still taken when it comes.
  ASSERT_TRUE(rig().freezeClock(back + 500));
  EXPECT_EQ(rig().release("getServerTime"), 1);
  ASSERT_TRUE(settle());
  EXPECT_EQ(clock().GetTime(), back + 500);
}

TEST_F(ServerTimeTest, ServerTimesFromAnswers) {
  clock().CalculateTimeOffset(0);
  EXPECT_EQ(clock().Offset(), 0);
  EXPECT_FALSE(clock().IsGameTimeSet());
  // Past 2038: the seconds stay whole.
  const unsigned long long late = 4102444800ull;
  clock().CalculateTimeOffset(late);
  EXPECT_EQ(clock().GetTime(), static_cast<long long>(late));
  clock().SetUseServer(false);
  EXPECT_EQ(clock().GetTime(), kStart);
  clock().CalculateTimeOffset(kStart + 7);
  EXPECT_EQ(clock().Offset(), 7);
  EXPECT_EQ(clock().GetTime(), kStart);

  // Error answers teach nothing.
  clock().SetUseServer(true);
  for (const char* answer : {"{", R"({"error":true})", R"({"error":"timeout"})",
                             R"({"error":{"code":"1","description":"x"}})", R"({"result":0})"}) {
    clock().TimeCallback(0, answer);
    EXPECT_EQ(clock().Offset(), 7) << answer;
  }
  EXPECT_TRUE(log.contains("Error! Can't parse server time"));
  EXPECT_TRUE(log.contains("ServerTime::TimeCallback() error in answer. Code: '1', description: 'x'"));
  EXPECT_TRUE(log.contains("ServerTime::TimeCallback() timeout for request"));
}

TEST_F(ServerTimeTest, TimeAwayMovesThePendingTimeOuts) {
  Recorder listener;
  ASSERT_EQ(pushHeld(listener), 0);
  away(kStart, 100);
  EXPECT_TRUE(log.contains("ServerTime::DelayTimeouts 100"));
  setClock(kStart + 120);
  QueryManager::GetInstance()->CheckQueue();
  EXPECT_TRUE(listener.answers.empty());
  setClock(kStart + 121);
  QueryManager::GetInstance()->CheckQueue();
  ASSERT_EQ(listener.answers.size(), 1u);
  EXPECT_EQ(listener.answers[0].second, ParseManager::TimeoutAnswer());
}

}  // namespace
}  // namespace queuetest
