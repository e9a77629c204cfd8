/*
 * Gives each queue case a clean start and end around one shared backend rig, and runs the polling
 * that moves its requests forward. SetUp resets the rig and pins the clock before it connects;
 * TearDown shuts the singletons down, so the next case counts ids from 0 again. In between,
 * waiting goes through frames, which settle and pushHeld build on.
 */
#include "tests/profile/backend/QueueFixture.h"

#include <chrono>
#include <memory>
#include <thread>

#include "game/profile/backend/ServerTime.h"
#include "halvex/core/MMainThreadQueue.h"
#include "halvex/network/KSocket.h"
#include "host/Clock.h"

namespace queuetest {

void connectToRig(testsupport::BackendRig& rig) {
  KNetwork::KSocket::setCAFile(rig.caFile());
  KNetwork::KSocket::setTimeouts(10000, 10000);
  ParseManager::GetInstance()->Configure(testsupport::BackendRig::kAppId,
                                         testsupport::BackendRig::kRestKey, rig.functionsUrl());
}

void disconnectFromRig(testsupport::BackendRig& rig) {
  ServerTime::Shutdown();
  QueryManager::Shutdown();
  ParseManager::Shutdown();
  // Held calls are let go before the wait, or their request threads could sit blocked through it.
  // The drain comes after, so that nothing those threads posted last is left for the next case.
  rig.release();
  EXPECT_TRUE(KNetwork::KSocket::waitForThreads(20000));
  MMainThreadQueue::drain();
  host::Clock::setWallTime(0);
}

bool QueueTest::sInternet = true;

void QueueTest::SetUp() {
  ASSERT_TRUE(rig().running()) << rig().why();
  ASSERT_TRUE(rig().reset()) << rig().why();
  setClock(kStart);
  sInternet = true;
  QueryManager* queue = QueryManager::GetInstance();
  queue->SetInternetCheck([] { return sInternet; });
  connectToRig(rig());
}

void QueueTest::TearDown() {
  disconnectFromRig(rig());
  // Whatever a case did, the keys never reached the log.
  EXPECT_FALSE(log.contains(testsupport::BackendRig::kRestKey));
  EXPECT_FALSE(log.contains(testsupport::BackendRig::kAppId));
}

void QueueTest::setClock(long long unixSeconds) { host::Clock::setWallTime(unixSeconds); }

bool QueueTest::frames(const std::function<bool()>& done) {
  for (int i = 0; i < 20000; ++i) {
    QueryManager::GetInstance()->CheckQueue();
    // Asked after the poll, so at least one CheckQueue has run even when the condition already
    // held. The pinned clock stands still meanwhile, so waiting here cannot time a query out.
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

bool QueueTest::settle() {
  return frames([] { return ParseManager::GetInstance()->RequestCount() == 0; });
}

Json::Value QueueTest::getObjects(const std::string& className) {
  Json::Value q;
  q["Method"] = "getObjects";
  q["settings"]["ClassName"] = className;
  return q;
}

int QueueTest::pushHeld(Recorder& listener) {
  if (!rig().fault("getObjects", parse(R"({"kind":"hold"})"))) return -1;
  int id = QueryManager::GetInstance()->Push_query(getObjects("Support"), &listener,
                                                   listener.callback());
  if (id < 0 || !frames([] { return rig().held() == 1; })) return -1;
  return id;
}

}  // namespace queuetest
