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
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(probe.acquired) << "taken while locked twice";
  mutex->unlock();
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(probe.acquired) << "taken after one of two unlocks";
  mutex->unlock();
  other.join();
  EXPECT_TRUE(probe.acquired);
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

void readPriority(void* p) {
  auto* out = static_cast<std::atomic<int>*>(p);
  std::this_thread::sleep_for(20ms);
  int policy;
  sched_param param{};
  pthread_getschedparam(pthread_self(), &policy, &param);
  out->store(param.sched_priority);
}

TEST(MThread, OutOfRangePriorityChangesNothing) {
  for (int priority : {2, -2, 100}) {
    std::atomic<int> seen{-1};
    MThread t(readPriority, &seen);
    int policyBefore;
    sched_param before{};
    pthread_getschedparam(pthread_self(), &policyBefore, &before);
    t.setPriority(priority);
    t.join();
    EXPECT_EQ(seen.load(), before.sched_priority) << priority;
  }
}

TEST(MThread, JoinTwiceIsHarmless) {
  std::atomic<int> done{0};
  MThread t(slowWork, &done);
  t.join();
  t.join();
  EXPECT_EQ(done.load(), 1);
}

}  // namespace
