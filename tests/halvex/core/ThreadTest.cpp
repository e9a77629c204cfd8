/*
 * Checks MMutex and MThread with real threads and real waiting. Each test hands a probe or counter
 * to a thread function through a void pointer and reads it back through atomics. The probes live
 * on the test's stack, so the thread must be joined, by hand or by MThread's destructor, before
 * they go out of scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "halvex/core/MMutex.h"
#include "halvex/core/MThread.h"

namespace {

using namespace std::chrono_literals;

struct LockProbe {
  MMutex* mutex;
  std::atomic<bool> acquired{false};
};

void takeLock(void* p) {
  auto* probe = static_cast<LockProbe*>(p);
  probe->mutex->getlock();
  probe->acquired = true;
  probe->mutex->unlock();
}

TEST(MMutex, RecursiveLockBlocksOthersUntilFullyUnlocked) {
  MMutex* mutex = new MMutex;
  mutex->getlock();
  mutex->getlock();
  LockProbe probe{mutex};
  MThread other(takeLock, &probe);
  // Long enough for the other thread to reach getlock(); if it could get in, acquired would be
  // true by now.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(probe.acquired) << "taken while locked twice";
  mutex->unlock();
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(probe.acquired) << "taken after one of two unlocks";
  mutex->unlock();
  other.join();
  EXPECT_TRUE(probe.acquired);
  // Only join() proves the thread is done with the mutex, as acquired turns true before its
  // unlock().
  delete mutex;
}

void slowWork(void* p) {
  std::this_thread::sleep_for(100ms);
  static_cast<std::atomic<int>*>(p)->store(1);
}

TEST(MThread, DestructorWaitsForTheFunction) {
  std::atomic<int> done{0};
  {
    MThread t(slowWork, &done);
    EXPECT_TRUE(t.started());
  }
  EXPECT_EQ(done.load(), 1);
}

struct PriorityProbe {
  std::atomic<bool> go{false};
  std::atomic<int> seen{-1};
};

void reportPriority(void* p) {
  auto* probe = static_cast<PriorityProbe*>(p);
  while (!probe->go) std::this_thread::sleep_for(1ms);
  int policy;
  sched_param param{};
  pthread_getschedparam(pthread_self(), &policy, &param);
  probe->seen = param.sched_priority;
}

// Under the default policy every priority but 0 is refused, so nothing could
// be seen there: the test thread switches to round-robin, which new threads
// inherit and which takes 10, 50 and 99.
TEST(MThread, PriorityStepsBecomeSchedulerPriorities) {
  int oldPolicy;
  sched_param oldParam{};
  ASSERT_EQ(pthread_getschedparam(pthread_self(), &oldPolicy, &oldParam), 0);
  sched_param rr{};
  rr.sched_priority = 5;
  if (pthread_setschedparam(pthread_self(), SCHED_RR, &rr) != 0)
    GTEST_SKIP() << "round-robin scheduling is not permitted here";
  // Steps other than -1, 0 and 1 leave the inherited 5 in place.
  const struct {
    int step, expected;
  } cases[] = {{-1, 10}, {0, 50}, {1, 99}, {2, 5}, {-2, 5}, {100, 5}};
  for (const auto& c : cases) {
    PriorityProbe probe;
    MThread t(reportPriority, &probe);
    t.setPriority(c.step);
    // Until now the thread was held in its loop, so it reports the priority after setPriority, not
    // before.
    probe.go = true;
    t.join();
    EXPECT_EQ(probe.seen.load(), c.expected) << c.step;
  }
  pthread_setschedparam(pthread_self(), oldPolicy, &oldParam);
}

TEST(MThread, JoinTwiceIsHarmless) {
  std::atomic<int> done{0};
  MThread t(slowWork, &done);
  t.join();
  t.join();
  EXPECT_EQ(done.load(), 1);
}

}  // namespace
