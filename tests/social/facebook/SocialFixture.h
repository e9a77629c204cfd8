// The social code over a real profile in a temporary app-data folder, with
// the shell's neighbours recorded. The profile's backend requests are
// counted, not sent, so a test plays the profile's answer itself
// (TFacebook::ProfileCame); the platform calls go nowhere.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/util/PathUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/PlayerProfile.h"
#include "game/social/SocialProfile.h"
#include "game/social/facebook/TFacebook.h"
#include "game/social/friends/FriendManager.h"
#include "tests/shell/app/RecordingNeighbours.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/TestSupport.h"

namespace socialtest {

// Keeps the real profile's logic and replaces its ways out to the device and the backend, with
// fixed ids and a connection that never reports failure.
class QuietProfile : public GamePlay::PlayerProfile {
 public:
  // Parameter and member share a name: inside the parentheses folder is the parameter, which is
  // moved from.
  explicit QuietProfile(std::string folder) : folder(std::move(folder)) {}
  std::string folder;
  // One entry for each request, in the order made: "device " or "progress " followed by the
  // request's Method.
  std::vector<std::string> requests;

 protected:
  std::string AppDataFolder() override { return folder; }
  std::string AdId() override { return "ad-0001"; }
  std::string VendorId() override { return "vendor-0001"; }
  void SendDeviceRequest(const Json::Value& q, bool) override { requests.push_back("device " + Method(q)); }
  void SendProgressRequest(const Json::Value& q, bool) override { requests.push_back("progress " + Method(q)); }
  bool LastConnectionFailed() override { return false; }
  void ReloadTutorialStep() override {}
  void CleanupCloudServerData() override {}
  bool DeveloperMode() override { return false; }

 private:
  // A request without a Method gives an empty name, so its entry is just the prefix.
  static std::string Method(const Json::Value& q) { return q.get("Method", "").asString(); }
};

// Text that does not parse fails the test but does not stop it; the value is returned all the
// same.
inline Json::Value Parse(const std::string& text) {
  Json::Value v;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &v, &errors)) << text;
  return v;
}

// Builds the two-element array [name, data]; SetEventFromFacebook gets the name first and the
// parsed answer second.
inline Json::Value Event(const std::string& name, const Json::Value& data) {
  Json::Value e(Json::arrayValue);
  e.append(name);
  e.append(data);
  return e;
}

// The client and the friend manager are singletons that outlive a test, so every test must release
// them in TearDown to start clean.
class SocialTest : public ::testing::Test {
 protected:
  // The folder is set before the profile that is built on it, and the profile is put in use before
  // the client is fetched.
  void SetUp() override {
    folder = testsupport::useAppDataFolder(dir.path());
    profile.reset(new QuietProfile(folder));
    Kivo::social::UseProfile(profile.get());
    Kivo::TInstances::GetTInst().mInternet = true;
    Kivo::TInstances::GetTInst().mMyFriend.reset();
    Kivo::SetNeighbours(rec.neighbours());
    fb = Kivo::social::TFacebook::GetInstance();
    // The check captures this fixture, so the client must not keep it past the test; TearDown
    // shuts the client down while the fixture still lives.
    fb->SetFocusCheck([this] { return focus; });
    friends = Kivo::social::FriendManager::GetInstance();
  }
  // The order matters: the singletons go first, then the raw profile pointer is cleared, and only
  // then is the profile destroyed, so nothing is left pointing to it.
  void TearDown() override {
    Kivo::social::TFacebook::ShutDown();
    Kivo::social::FriendManager::Destroy();
    Kivo::TInstances::GetTInst().mMyFriend.reset();
    Kivo::social::UseProfile(nullptr);
    profile.reset();
    Kivo::SetNeighbours(Kivo::StandInNeighbours());
    Kivo::SetAppDataFolderSource(nullptr);
  }
  // Only stores the answer; its effect shows after a later fb->update().
  void Send(const std::string& name, const std::string& data) { fb->SetEventFromFacebook(Event(name, Parse(data))); }
  // Compares whole entries, so a call recorded with arguments is not counted by its bare name.
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : rec.calls) n += c == call;
    return n;
  }

  testsupport::TempDir dir;
  std::string folder;
  std::unique_ptr<QuietProfile> profile;
  shelltest::Recorder rec;
  // Not owned: both point to the singletons and are dead once TearDown has run.
  Kivo::social::TFacebook* fb = nullptr;
  Kivo::social::FriendManager* friends = nullptr;
  bool focus = true;
};

}  // namespace socialtest
