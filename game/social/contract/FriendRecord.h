// A friend record as the map reads it: the player's own record (held by the
// game-wide instance object) and the Facebook friends who play. The social
// code fills the friends' records; the map's carriages show them, and the
// carriage manager makes the player's own one on first need.
#pragma once

#include <string>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "game/social/contract/FBFriend.h"

namespace Kivo {

class FBFriend {
 public:
  struct Avatar {
    bool downloaded = false;
    bool silhouette = true;
    std::string url;
    SharedItemRef<KivoImage> picture;
  };

  std::wstring firstName;
  std::wstring name;
  std::string facebookId;
  // A friend the game made up to fill a thin list.
  bool fake = false;
  int levelReached = 0;
  int carriageLevel = 0;
  int levelScore = 0;
  Avatar avatar;
};

// A record the holder frees through the handle's own deleter.
FBFriendHandle MakeFriendRecord();

}  // namespace Kivo
