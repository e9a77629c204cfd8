// A friend record as the map reads it: the player's own record (held by the
// game-wide instance object) and the Facebook friends who play. The social
// code fills the friends' records; the map's carriages show them, and the
// carriage manager makes the player's own one on first need.
#pragma once

#include <map>
#include <string>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "game/social/contract/FBFriend.h"

namespace Kivo {

class FBFriend {
 public:
  struct Avatar {
    // The framed avatar picture is ready.
    bool downloaded = false;
    // Facebook has no picture of the friend's own.
    bool silhouette = true;
    // The picture's address, a silhouette's image name or a composed file.
    std::string url = "images/map/ava";
    // The downloaded picture's path, without extension.
    std::string sourcePath;
    SharedItemRef<KivoImage> picture;
  };

  std::wstring firstName;
  // The last name.
  std::wstring name;
  std::string facebookId;
  // A friend the game made up to fill a thin list.
  bool fake = false;
  int levelReached = 0;
  int carriageLevel = 0;
  int levelScore = 0;
  Avatar avatar;
  std::string gender;
  // The friend plays the game.
  bool installed = false;
  // The friend's request list holds a life the player sent.
  bool lifeNotice = true;
  // The friend may be offered moves.
  bool stuckNoticeAllowed = false;
  // The friend has a mailbox record: requests carry their data.
  bool newMessageSystem = false;
  // 0: not stuck.
  int stuckLevel = 0;
  // Place in the last ranking shown; 0: none.
  int place = 0;
  int overtakeLevel = 0;
  // Best score per level.
  std::map<int, int> scores;
};

// A record the holder frees through the handle's own deleter.
FBFriendHandle MakeFriendRecord();

}  // namespace Kivo
