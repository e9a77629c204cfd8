/*
 * Checks that a TClock counts only while started, and that the due times of a TAnimTask follow the
 * clock it holds, or the application clock when it holds none. Time moves by hand: wait steps the
 * host clock and reads the application clock after each step, and listed tasks run only when a
 * test makes a pass with DoAll.
 */
#include <gtest/gtest.h>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/tasks/TAnimTask.h"
#include "KivoRavez/tasks/TClock.h"
#include "KivoRavez/tasks/TTask.h"
#include "host/Clock.h"

namespace {

// An application object on the hand-stepped host clock.
class ClockFixture : public ::testing::Test {
 protected:
  ClockFixture() { host::Clock::setManual(true); }
  ~ClockFixture() override { host::Clock::setManual(false); }

  // The application clock takes at most 250 ms a reading, so long waits are
  // read in steps, as frames would.
  void wait(uint32_t ms) {
    // wait(250) reads after 100, 100 and 50 ms. GetClock is called for the reading itself: 2000 ms
    // taken in one reading would count as 250.
    while (ms > 0) {
      uint32_t step = ms > 100 ? 100 : ms;
      host::Clock::advance(step);
      app.GetClock();
      ms -= step;
    }
  }

  Kivo::KivoAppBase app;
};

TEST_F(ClockFixture, PausableClockTable) {
  enum Op { Start, Pause, Wait, Set, Reset };
  struct Step {
    Op op;
    uint32_t arg;
    uint32_t reads;
    bool paused;
  } steps[] = {
      {Wait, 300, 0, true},  // a new clock stands at 0 until its first start
      {Start, 0, 0, false},    {Wait, 500, 500, false}, {Pause, 0, 500, true},
      {Wait, 2000, 500, true}, {Start, 0, 500, false},  {Start, 0, 500, false},
      {Wait, 100, 600, false}, {Set, 50, 50, false},    {Wait, 10, 60, false},
      {Pause, 0, 60, true},    {Set, 1000, 1000, true}, {Wait, 40, 1000, true},
      {Start, 0, 1000, false}, {Wait, 5, 1005, false},  {Reset, 0, 0, true},
      {Wait, 100, 0, true},    {Start, 0, 0, false},    {Wait, 30, 30, false},
  };
  // The steps share one clock, so their order matters. Set moves the time but leaves the clock
  // running or paused as it was, a second Start changes nothing, and Reset both zeroes and pauses.
  auto clock = TClock::Create();
  int i = 0;
  for (const Step& s : steps) {
    switch (s.op) {
      case Start: clock->Start(); break;
      case Pause: EXPECT_FALSE(clock->Pause()) << "step " << i; break;
      case Wait: wait(s.arg); break;
      case Set: clock->SetTime(s.arg); break;
      case Reset: clock->Reset(); break;
    }
    EXPECT_EQ(clock->GetTime(), s.reads) << "step " << i;
    EXPECT_EQ(clock->IsPaused(), s.paused) << "step " << i;
    ++i;
  }
  clock->Pause();
  EXPECT_TRUE(clock->Pause()) << "pausing a paused clock says so";
}

class Ticker : public TAnimTask {
 public:
  Ticker(std::shared_ptr<TClock> clock, int* runs, int lives = -1)
      : TAnimTask(std::move(clock)), runs_(runs), lives_(lives) {}
  bool Animate() override {
    ++*runs_;
    // Negative lives run without end. With 2, the first run leaves 1 and stays, the second leaves
    // 0 and returns false, so the task runs exactly twice.
    return lives_ < 0 || --lives_ > 0;
  }

 private:
  int* runs_;
  int lives_;
};

TEST_F(ClockFixture, TimedTasksRunAtTheirPeriodOnTheirClock) {
  auto clock = TClock::Create();
  clock->Start();
  int everyPass = 0, periodic = 0, onClock = 0, twice = 0;
  TTaskList list;
  list.AdoptTask(new Ticker(nullptr, &everyPass));  // delay 0: once per pass
  auto* p = new Ticker(nullptr, &periodic);
  p->SetDelay(100, TAnimTask::RepeatFromLastRun);
  list.AdoptTask(p);
  auto* c = new Ticker(clock, &onClock);
  c->SetDelay(100, TAnimTask::RepeatFromLastRun);
  list.AdoptTask(c);
  list.AdoptTask(new Ticker(nullptr, &twice, 2));

  // Frames of 50 ms; the clock stands at 150 from the third frame to the tenth.
  for (int frame = 1; frame <= 12; ++frame) {
    wait(50);
    // Both switches come after the frame's wait: frame 3 still counts, frame 10 does not, so the
    // clock reads 200 at frame 11.
    if (frame == 3) clock->Pause();
    if (frame == 10) clock->Start();
    list.DoAll(TTask::ContextUpdate);
  }
  EXPECT_EQ(everyPass, 12);
  EXPECT_EQ(periodic, 6);  // due at 100, 200, ... 600
  // On the clock: due at 100 (frame 2), then at 200 of its own time, which the
  // pause holds back until frame 11.
  EXPECT_EQ(onClock, 2);
  EXPECT_EQ(twice, 2);
  EXPECT_EQ(list.GetCount(), 3u) << "a task whose Animate says false is destroyed";
}

TEST_F(ClockFixture, PausedTasksAndTimeUntilReady) {
  int runs = 0;
  Ticker t(nullptr, &runs);
  t.SetDelay(20, TAnimTask::RepeatFromLastRun);
  // Negative while the due time is ahead, positive once it has passed: 50 - 20 = 30 below.
  EXPECT_EQ(t.GetTimeUntilReady(), -20);
  wait(50);
  EXPECT_EQ(t.GetTimeUntilReady(), 30) << "due 30 ms ago";
  EXPECT_TRUE(t.Ready(TTask::ContextUpdate));
  t.Pause();
  // A paused task reports -1 whatever its due time; this one was 30 ms overdue.
  EXPECT_EQ(t.GetTimeUntilReady(), -1);
  wait(1000);
  EXPECT_FALSE(t.Ready(TTask::ContextUpdate));
  t.SetDelay(0, TAnimTask::RepeatFromLastRun);
  EXPECT_TRUE(t.Ready(TTask::ContextUpdate)) << "SetDelay resumes a paused task";
}

TEST_F(ClockFixture, MovingATaskToAnotherClockKeepsItsDistanceToItsDueTime) {
  auto a = TClock::Create();
  auto b = TClock::Create();
  a->Start();
  b->Start();
  b->SetTime(10000);
  int runs = 0;
  Ticker t(a, &runs);
  t.SetDelay(100, TAnimTask::RepeatFromLastRun);
  wait(40);
  // 40 of the 100 ms are gone. On b, which reads 10040, the due time becomes 10100, so 60 ms
  // remain.
  t.SetClock(b);
  EXPECT_EQ(t.GetTimeUntilReady(), -60);
  EXPECT_EQ(b.use_count(), 2) << "the task shares the clock";
  t.SetClock(nullptr);  // the application clock
  EXPECT_EQ(t.GetTimeUntilReady(), -60);
  wait(60);
  // Due exactly now counts as ready.
  EXPECT_TRUE(t.Ready(TTask::ContextUpdate));
}

}  // namespace
