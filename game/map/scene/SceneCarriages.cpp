// The scene's calls into its carriages.
#include "game/foundation/data/TInstances.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/scene/Scene.h"
#include "game/profile/contract/Profile.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/OwnFriend.h"

namespace Kivo {

// Returns true only when the skin animation was started. The "UpdateSkinCarriage" mark is removed
// first, so the request is used up even if the carriage turns out to need no change.
bool Scene::ChangeCarriageSkin() {
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  if (!profile) return false;
  profile->RemoveBoolValue("UpdateSkinCarriage");
  // The player's own friend record gets the profile's level before the carriage checks its own.
  if (FBFriend* own = TInstances::GetTInst().mMyFriend.get())
    SetFriendCarriageLevel(own, profile->GetCarriageLevel());
  Carriage* carriage = mCarriages ? mCarriages->GetPlayerCarriage() : nullptr;
  if (!carriage || !carriage->CheckLevel()) return false;
  carriage->RunChangeSkinAnimation();
  return true;
}

void Scene::RefreshCarriages() {
  if (mCarriages) mCarriages->Refresh();
}

void Scene::ClearCarriages() {
  if (mCarriages) mCarriages->ClearFriends();
}

bool Scene::SetFriendsCarriages() {
  RefreshCarriages();
  return true;
}

}  // namespace Kivo
