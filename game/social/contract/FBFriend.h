// The player's own friend record, which the game-wide instance object holds.
// The social code makes it and hands its own deleter along with it, so the
// holder never needs the record's layout.
#pragma once

#include <memory>

namespace Kivo {

class FBFriend;
using FBFriendDeleter = void (*)(FBFriend*);
using FBFriendHandle = std::unique_ptr<FBFriend, FBFriendDeleter>;

}  // namespace Kivo
