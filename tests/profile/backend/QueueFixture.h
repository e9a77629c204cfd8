// A fresh query queue on the loopback backend, with the Unix clock pinned.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/profile/backend/QueryManager.h"
#include "tests/support/TestSupport.h"
#include "tests/support/backend/BackendRig.h"

namespace queuetest {

// Keeps every answer it is given, in order.
struct Recorder : IQueryCallbackListener {
  std::vector<std::pair<int, std::string>> answers;
  void Answer(int id, std::string text) { answers.emplace_back(id, std::move(text)); }
  QueryCallback callback() { return AsQueryCallback(&Recorder::Answer); }
};

inline Json::Value parse(const std::string& text, bool* ok = nullptr) {
  return testsupport::parseJson(text, ok);
}

// Points the sockets and the queue's requests at the rig; the connection
// check and the clock stay the caller's.
void connectToRig(testsupport::BackendRig& rig);
// Ends the clock, the queue and its requests, lets the rig's held calls go,
// waits for the request threads and gives the wall clock back.
void disconnectFromRig(testsupport::BackendRig& rig);

class QueueTest : public ::testing::Test {
 protected:
  static constexpr long long kStart = 1800000000;
  static testsupport::BackendRig& rig() { return testsupport::BackendRig::shared(); }
  static bool sInternet;
  testsupport::LogCapture log;

  void SetUp() override;
  void TearDown() override;

  void setClock(long long unixSeconds);
  // Runs frames (the queue's poll) until `done` holds; false if it never did.
  bool frames(const std::function<bool()>& done);
  // Runs frames until the queue has no request out.
  bool settle();
  static Json::Value getObjects(const std::string& className);
  // Sends a "getObjects" the backend holds; its id once it is held, or -1.
  int pushHeld(Recorder& listener);
};

}  // namespace queuetest
