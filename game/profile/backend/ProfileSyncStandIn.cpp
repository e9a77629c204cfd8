// STAND-IN: the profile's login, synchronise, save and backup callbacks
// and its weeding are not built yet. Until they are, what the synchronizer
// hands over is logged here, and a first launch reaches the profile's own.
#include <string>

#include "game/profile/PlayerProfile.h"
#include "game/profile/backend/ProfileSyncCallbacks.h"
#include "halvex/core/MPTK.h"

namespace {

std::string Shape(const Json::Value& answer) {
  if (answer.isNull()) return "no record";
  if (answer.isObject() && answer.isMember("error")) return "an error";
  return "a record";
}

class StandInCallbacks final : public ProfileSyncCallbacks {
  void Got(const char* what, const Json::Value& answer) {
    MPTK::logMessage("ProfileSynchronizer: %s got %s (not handled yet)", what,
                     Shape(answer).c_str());
  }

 public:
  void LoginCallback(Json::Value answer, bool device) override {
    Got(device ? "LoginCallback(device)" : "LoginCallback(progress)", answer);
  }
  void SynchCallback(Json::Value answer) override { Got("SynchCallback", answer); }
  void ObjectWasSavedOnServer(Json::Value answer) override {
    Got("ObjectWasSavedOnServer", answer);
  }
  void BackupCallback(Json::Value answer) override { Got("BackupCallback", answer); }
  void FirstLaunch(Json::Value answer) override {
    GamePlay::PlayerProfile::GetProfile()->FirstLaunch(answer);
  }
  void BackupDeviceCallback(Json::Value answer) override { Got("BackupDeviceCallback", answer); }
  // Nothing deleted: every record stays for the callback's first.
  void WeedDevice(Json::Value* records) override {
    MPTK::logMessage("ProfileSynchronizer: %u device records not weeded (not handled yet)",
                     records ? records->size() : 0u);
  }
  void WeedProgress(Json::Value* records) override {
    MPTK::logMessage("ProfileSynchronizer: %u progress records not weeded (not handled yet)",
                     records ? records->size() : 0u);
  }
};

}  // namespace

ProfileSyncCallbacks* ProfileSyncCallbacks::StandIn() {
  static StandInCallbacks callbacks;
  return &callbacks;
}
