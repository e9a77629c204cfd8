// Simulated devices, each a real profile with its own app-data folder,
// device ids and Facebook user, talking through the real synchronizer and
// query queue to the loopback backend. The game data: levels 1-12 with the
// star limits 1000, 3000 and 6000, the content's profile keys and start
// profile.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/profile/PlayerProfile.h"
#include "game/profile/ProfileSyncAnswers.h"
#include "game/profile/backend/ProfileSynchronizer.h"
#include "tests/profile/backend/QueueFixture.h"

namespace cloudtest {

// Level numbers of a record's "Progress" (either form).
std::vector<int> LevelsOf(const Json::Value& record);

class Device : public GamePlay::PlayerProfile {
 public:
  Device(std::string folder, std::string adId, std::string vendorId)
      : folder(std::move(folder)), ad(std::move(adId)), vendor(std::move(vendorId)) {}

  std::string folder, ad, vendor;
  std::string facebookId, lastFacebookId;
  bool connectionFailed = false;
  int logouts = 0;
  std::vector<Json::Value> questions;
  GamePlay::ProfileSyncAnswers answers{this};

  // The level numbers the document holds.
  std::vector<int> Levels() const;
  int Relation() const { return GetLoginRelation(); }
  Json::Value& Device_() { return DeviceRecord(); }

 protected:
  std::string AppDataFolder() override { return folder; }
  std::string AdId() override { return ad; }
  std::string VendorId() override { return vendor; }
  bool HasPlayerRecord() override { return true; }
  std::string CurrentFacebookId() override { return facebookId; }
  std::string LastFacebookId() override { return lastFacebookId; }
  void SetLastFacebookId(const std::string& id) override { lastFacebookId = id; }
  void FacebookLogout() override { ++logouts; }
  bool LastConnectionFailed() override { return connectionFailed; }
  Kivo::Widget* MakeLoadQuestion(const Json::Value& server) override {
    questions.push_back(server);
    return nullptr;
  }
  void ReloadTutorialStep() override {}
  void CleanupCloudServerData() override {}
  bool DeveloperMode() override { return false; }
  std::string RunningVersion() override { return "1.5.1"; }
};

class CloudTest : public queuetest::QueueTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  static ProfileSynchronizer& sync() { return *ProfileSynchronizer::GetInstance(); }
  // A device with its own folder under the test's.
  std::unique_ptr<Device> device(const std::string& name, const std::string& adId, const std::string& vendorId);
  // Frames for this device until both channels and the queue are idle.
  bool pump(Device& d);
  // The first launch: the start profile, the backend's question, the
  // registration.
  void install(Device& d);
  // A Facebook login as the service runs it: the two answers, then the
  // comparison.
  void login(Device& d, const std::string& facebookId);
  // Won levels from..to with 3 stars, saved, then the level exit's backup.
  void play(Device& d, int from, int to, int score = 6000);
  // The backend's records of a class, as the game's queue reads them.
  Json::Value records(const std::string& className);
  static std::vector<int> Range(int from, int to);

  testsupport::TempDir dir_;
  static std::string sAssets;
};

}  // namespace cloudtest
