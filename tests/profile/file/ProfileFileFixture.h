// A profile over a fresh app-data folder (<tmp>/data/Co/Game/) and a fresh
// package folder holding the start profile the content script makes; the
// running version is "1.5.1" and the Unix clock stands still.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/json.h>

#include "game/profile/PlayerProfile.h"
#include "tests/support/TestSupport.h"

namespace profiletest {

// The profile with its backend and developer-mode questions answered by the
// test, and what it asked of its other parts recorded.
class TestProfile : public GamePlay::PlayerProfile {
 public:
  bool developerMode = false;
  bool upgradeChanges = false;
  std::vector<Json::Value> deviceRequests;
  std::vector<Json::Value> progressRequests;
  std::vector<Json::Value> queries;
  std::vector<std::string> calls;
  int cloudCleanups = 0;
  bool connectionFailed = false;

  Json::Value& Device() { return DeviceRecord(); }
  Json::Value& Progress() { return ProgressRecord(); }
  bool FirstLaunchOn() { return FirstLaunchFlag(); }
  void ShowQuestion() { mLoadQuestionShown = true; }

 protected:
  bool DeveloperMode() override { return developerMode; }
  void SendDeviceRequest(const Json::Value& query, bool) override { deviceRequests.push_back(query); }
  void SendProgressRequest(const Json::Value& query, bool) override { progressRequests.push_back(query); }
  void PushQuery(const Json::Value& query) override { queries.push_back(query); }
  void CleanupCloudServerData() override { ++cloudCleanups; }
  bool LastConnectionFailed() override { return connectionFailed; }
  bool ApplyProgressGroups(Json::Value&) override {
    calls.push_back("progress");
    return false;
  }
  void ApplyItemGroups(Json::Value&) override { calls.push_back("items"); }
  void ReapplyPowerups(const Json::Value& powerups) override {
    calls.push_back("powerups " + Json::FastWriter().write(powerups));
  }
  void ClearLevelFlags() override { calls.push_back("reset flags"); }
  bool RunUpgrade() override {
    calls.push_back("upgrade");
    return upgradeChanges;
  }
  void LoadOwnStats(const std::string& id) override { calls.push_back("stats " + id); }
};

class ProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The app-data folder, ending with "/".
  std::string appData() const { return appData_; }
  std::string saveFile() const { return appData_ + "player.prf"; }
  // A whole document with these coins, as the game would have saved it.
  static Json::Value document(int coins, const std::string& version = "1.5.1");
  // Writes the document as the game saves it (scrambled, or plain).
  void writeSave(const Json::Value& doc, bool plain = false,
                 const std::string& name = "player.prf");
  // What a fresh profile loads from the folder.
  Json::Value loadedDocument();
  // The captured log lines without their time.
  static std::vector<std::string> messages(const testsupport::LogCapture& log);
  static int coins(const Json::Value& doc) { return doc["Device"][1]["Coins"].asInt(); }

  testsupport::TempDir dir_;
  std::string appData_;
};

}  // namespace profiletest
