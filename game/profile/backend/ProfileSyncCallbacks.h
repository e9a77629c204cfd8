// Where the profile synchronizer hands its answers: the profile's login,
// synchronise, save and backup operations, and the weeding of duplicate
// records, by the same names the profile gives them. Each answer is a
// record (null when the backend has none) or an error document
// {"error": ...}.
#pragma once

#include <json/json.h>

class ProfileSyncCallbacks {
 public:
  virtual ~ProfileSyncCallbacks() = default;

  virtual void LoginCallback(Json::Value answer, bool device) = 0;
  virtual void SynchCallback(Json::Value answer) = 0;
  virtual void ObjectWasSavedOnServer(Json::Value answer) = 0;
  virtual void BackupCallback(Json::Value answer) = 0;
  virtual void FirstLaunch(Json::Value answer) = 0;
  virtual void BackupDeviceCallback(Json::Value answer) = 0;
  // Leave one record in the array and have the others deleted.
  virtual void WeedDevice(Json::Value* records) = 0;
  virtual void WeedProgress(Json::Value* records) = 0;

  // The game's own profile (the default receiver).
  static ProfileSyncCallbacks* GameProfile();
};
