// The mailbox as the map and the shell reach it: the social library's once
// it is installed, else a base with no mail.
#include "game/social/contract/Notifications.h"

namespace {
Notifications* gNotifications = nullptr;
}  // namespace

Notifications* Notifications::GetInstance() {
  static Notifications base;
  return gNotifications ? gNotifications : &base;
}
void Notifications::SetInstance(Notifications* notifications) { gNotifications = notifications; }
