// The player's own friend record, which the game-wide instance object holds
// for the whole process: made on first need with the player's name, level
// and carriage level and an avatar composed into its frame.
#pragma once

namespace Kivo {

class FBFriend;

FBFriend* OwnFriendRecord();

}  // namespace Kivo
