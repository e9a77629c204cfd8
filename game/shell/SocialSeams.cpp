// The Facebook client, the friend manager and the mailbox as the lower
// layers reach them: the social library's once it installs them, else a
// base that is logged out, has no friend data and no mail.
#include "game/social/contract/LevelFriends.h"
#include "game/social/contract/Notifications.h"

namespace {
Kivo::TFacebook* gFacebook = nullptr;
Kivo::FriendManager* gFriends = nullptr;
Notifications* gNotifications = nullptr;
}  // namespace

namespace Kivo {

TFacebook* TFacebook::GetInstance() {
  static TFacebook base;
  return gFacebook ? gFacebook : &base;
}
void TFacebook::SetInstance(TFacebook* facebook) { gFacebook = facebook; }

FriendManager* FriendManager::GetInstance() {
  static FriendManager base;
  return gFriends ? gFriends : &base;
}
void FriendManager::SetInstance(FriendManager* friends) { gFriends = friends; }

}  // namespace Kivo

Notifications* Notifications::GetInstance() {
  static Notifications base;
  return gNotifications ? gNotifications : &base;
}
void Notifications::SetInstance(Notifications* notifications) { gNotifications = notifications; }
