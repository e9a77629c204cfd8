// The cloud-content client over a fresh app-data folder and a loaded start
// profile, talking to the loopback backend; the monotonic clock is stepped
// by hand and the Unix clock stands still.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/profile/PlayerProfile.h"
#include "game/profile/backend/CloudData.h"
#include "tests/support/TestSupport.h"
#include "tests/support/backend/BackendRig.h"

namespace cloudtest {

// The record member that makes the rig store a file and keep its address.
Json::Value fileMember(const std::string& name, const std::string& bytes);
std::string md5(const std::string& bytes);
// [record]
Json::Value list(const Json::Value& record);
Json::Value parse(const std::string& text);
// A zip made by Python's zipfile: each entry's name and bytes.
void shutdownServerTime();
long long serverNow();
// The server clock moves pending time-outs by time spent away.
void delayTimeouts(long long seconds);
std::string makeZip(const std::string& path, const std::map<std::string, std::string>& entries);

class CloudTest : public ::testing::Test {
 protected:
  static constexpr long long kStart = 1800000000;
  static testsupport::BackendRig& rig() { return testsupport::BackendRig::shared(); }

  void SetUp() override;
  void TearDown() override;

  // The client with this test's device and services.
  void startClient();
  CloudData* cloud() { return CloudData::GetInstance(); }
  GamePlay::PlayerProfile* profile() { return GamePlay::PlayerProfile::GetProfile(); }
  const std::string& appData() const { return appData_; }
  std::string updates() const { return appData_ + "Updates/v1.5.4/"; }

  // Runs frames (queue poll, then the client's frame) until `done` holds;
  // false if it never did.
  bool frames(const std::function<bool()>& done, int limit = 20000);
  // Runs frames until nothing is out: no query, no download.
  bool settle();
  // Steps the monotonic clock.
  static void advance(double seconds);
  // Every call of a function the rig got since the reset.
  std::vector<Json::Value> calls(const std::string& function);
  // The first of them, null when there was none.
  Json::Value firstCall(const std::string& function);
  // The records of a class as the backend holds them now.
  Json::Value records(const std::string& className);
  // Files below the temporary folder (relative names), sorted.
  std::vector<std::string> filesUnder(const std::string& folder);

  testsupport::TempDir dir_;
  std::string appData_;
  std::string category_ = "0";
  std::string facebookId_;
  std::string adId_ = "ad-1", vendorId_ = "vendor-1";
  testsupport::LogCapture log;
};

}  // namespace cloudtest
