// Test fake of the player's own friend record for binaries that link
// without the social library: the plain record takes the levels. Weak: a
// test may record them itself.
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/OwnFriend.h"

namespace Kivo {

__attribute__((weak)) void SetFriendLevel(FBFriend* own, int level) {
  if (own) own->levelReached = level;
}
__attribute__((weak)) void SetFriendCarriageLevel(FBFriend* own, int carriageLevel) {
  if (own) own->carriageLevel = carriageLevel;
}

}  // namespace Kivo
