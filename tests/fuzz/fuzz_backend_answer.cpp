// Backend answers over arbitrary text: the profile channels' reader for
// every request kind, and the support grants' records applied to a profile.
// Nothing may crash or throw; a success hands over null or a record
// without the backend's own members, a failure an error document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <json/json.h>

#include "game/profile/PlayerProfile.h"
#include "game/profile/backend/BackendAnswer.h"
#include "game/profile/backend/ProfileSyncCallbacks.h"
#include "game/profile/backend/ProfileSynchronizer.h"

namespace {

// Weeds as the profile will: one record left, whatever the list held.
class KeepFirst : public ProfileSyncCallbacks {
  void LoginCallback(Json::Value, bool) override {}
  void SynchCallback(Json::Value) override {}
  void ObjectWasSavedOnServer(Json::Value) override {}
  void BackupCallback(Json::Value) override {}
  void FirstLaunch(Json::Value) override {}
  void BackupDeviceCallback(Json::Value) override {}
  void Keep(Json::Value* records) {
    Json::Value first = (*records)[0u];
    *records = Json::Value(Json::arrayValue);
    records->append(first);
  }
  void WeedDevice(Json::Value* records) override { Keep(records); }
  void WeedProgress(Json::Value* records) override { Keep(records); }
};

class NoFolderProfile : public GamePlay::PlayerProfile {
 protected:
  std::string AppDataFolder() override { return std::string(); }
  bool DeveloperMode() override { return false; }
  std::string RunningVersion() override { return "1.5.1"; }
};

NoFolderProfile& Profile() {
  static NoFolderProfile* profile = [] {
    auto* p = new NoFolderProfile();
    Json::Value doc;
    doc["Device"].append("dev-1");
    doc["Device"][1]["GameVersion"] = "1.5.1";
    doc["Progress"].append("prog-1");
    doc["Progress"][1]["MaxHearts"] = 5;
    p->LoadProfile(doc);
    return p;
  }();
  return *profile;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto kind = static_cast<ProfileSynchronizer::RequestKind>(data[0] % 10);
  const bool device = kind >= ProfileSynchronizer::kDeviceLogin;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);

  KeepFirst callbacks;
  Json::Value answer;
  unsigned long long serverTime = 0;
  const bool ok = ProfileSynchronizer::ReadAnswer(device, kind, body, "200", callbacks, &answer,
                                                  &serverTime);
  if (!device && serverTime != 0) std::abort();
  if (!ok && !(answer.isObject() && answer.isMember("error"))) std::abort();
  if (ok && kind != ProfileSynchronizer::kDeviceDelete) {
    if (!answer.isNull() && !answer.isObject()) std::abort();
    for (const char* gone : {"updatedAt", "createdAt", "__type"})
      if (answer.isObject() && answer.isMember(gone)) std::abort();
  }

  Json::Value root;
  if (backend::ParseAnswer(body, &root)) {
    const Json::Value& records = backend::Member(backend::Member(root, "result"), "result");
    if (records.isArray())
      for (const Json::Value& record : records) Profile().ApplySupportGrant(record);
  }
  return 0;
}
