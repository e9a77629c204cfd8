// What the player profile writes into the player's own friend record, the
// one the game-wide instance object holds: the level the player has reached
// and the carriage level the map shows. The social code defines these.
#pragma once

namespace Kivo {

class FBFriend;

void SetFriendLevel(FBFriend* own, int level);
void SetFriendCarriageLevel(FBFriend* own, int carriageLevel);

}  // namespace Kivo
