// Test fake of the social library's friend records for binaries that link
// without it: a record is a plain FBFriend.
#include "game/social/contract/FriendRecord.h"

namespace Kivo {

FBFriendHandle MakeFriendRecord() {
  return FBFriendHandle(new FBFriend, [](FBFriend* f) { delete f; });
}

}  // namespace Kivo
