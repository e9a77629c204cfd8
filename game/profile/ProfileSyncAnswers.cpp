/*
 * Passes the synchronizer's callbacks on to a player profile, chosen anew for each answer, and
 * supplies the shared receiver used by default.
 */
#include "game/profile/ProfileSyncAnswers.h"

#include "game/profile/PlayerProfile.h"

namespace GamePlay {

// A profile given at construction must outlive this object; without one the lookup follows a
// replaced profile.
PlayerProfile* ProfileSyncAnswers::Profile() const { return mProfile ? mProfile : PlayerProfile::GetProfile(); }

void ProfileSyncAnswers::LoginCallback(Json::Value answer, bool device) { Profile()->LoginCallback(answer, device); }
void ProfileSyncAnswers::SynchCallback(Json::Value answer) { Profile()->SynchCallback(answer); }
void ProfileSyncAnswers::ObjectWasSavedOnServer(Json::Value answer) { Profile()->ObjectWasSavedOnServer(answer); }
void ProfileSyncAnswers::BackupCallback(Json::Value answer) { Profile()->BackupCallback(answer); }
void ProfileSyncAnswers::FirstLaunch(Json::Value answer) { Profile()->FirstLaunch(answer); }
void ProfileSyncAnswers::BackupDeviceCallback(Json::Value answer) { Profile()->BackupDeviceCallback(answer); }
void ProfileSyncAnswers::WeedDevice(Json::Value* records) { Profile()->WeedDevice(records); }
void ProfileSyncAnswers::WeedProgress(Json::Value* records) { Profile()->WeedProgress(records); }

}  // namespace GamePlay

// The synchronizer's default receiver: the game's own profile.
ProfileSyncCallbacks* ProfileSyncCallbacks::GameProfile() {
  // Built without a profile, so each answer finds the current one; the object lives until the
  // program ends.
  static GamePlay::ProfileSyncAnswers answers;
  return &answers;
}
