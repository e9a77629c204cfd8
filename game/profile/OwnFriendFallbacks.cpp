// Until the social library is linked no friend record can exist to write
// into; its own definitions replace these.
#include "game/social/contract/OwnFriend.h"

namespace Kivo {

__attribute__((weak)) void SetFriendLevel(FBFriend*, int) {}
__attribute__((weak)) void SetFriendCarriageLevel(FBFriend*, int) {}

}  // namespace Kivo
