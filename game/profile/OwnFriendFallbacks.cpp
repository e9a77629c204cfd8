// Until the social library is linked the player's own friend record is the
// plain one the map makes; the social code's definitions replace these.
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
