// The synchronizer's answers handed to a profile's own operations.
#pragma once

#include "game/profile/backend/ProfileSyncCallbacks.h"

namespace GamePlay {

class PlayerProfile;

class ProfileSyncAnswers final : public ProfileSyncCallbacks {
 public:
  // The game's own profile when null.
  explicit ProfileSyncAnswers(PlayerProfile* profile = nullptr) : mProfile(profile) {}

  void LoginCallback(Json::Value answer, bool device) override;
  void SynchCallback(Json::Value answer) override;
  void ObjectWasSavedOnServer(Json::Value answer) override;
  void BackupCallback(Json::Value answer) override;
  void FirstLaunch(Json::Value answer) override;
  void BackupDeviceCallback(Json::Value answer) override;
  void WeedDevice(Json::Value* records) override;
  void WeedProgress(Json::Value* records) override;

 private:
  PlayerProfile* Profile() const;
  PlayerProfile* mProfile;
};

}  // namespace GamePlay
