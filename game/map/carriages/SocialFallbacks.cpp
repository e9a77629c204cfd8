// Until the social library is linked the map's carriages see no friends,
// and friend records are plain ones; the social code's definitions replace
// these.
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/LevelFriends.h"

namespace Kivo {

__attribute__((weak)) FBFriendHandle MakeFriendRecord() {
  return FBFriendHandle(new FBFriend, [](FBFriend* f) { delete f; });
}

__attribute__((weak)) std::map<std::string, FBFriend*> FriendManager::CheckForCarriages() { return {}; }

}  // namespace Kivo
