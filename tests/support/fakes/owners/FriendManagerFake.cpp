// Test fake of FriendManager's carriages for binaries that link without the
// social library: the map sees no friends.
#include "game/social/contract/LevelFriends.h"

namespace Kivo {

// Weak: a map test may give its carriages friends of its own.
__attribute__((weak)) std::map<std::string, FBFriend*> FriendManager::CheckForCarriages() { return {}; }

}  // namespace Kivo
