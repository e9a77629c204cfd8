// Until the social library is linked the map's carriages see no friends,
// and friend records are plain ones; the social code's definitions replace
// these.
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/LevelFriends.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

__attribute__((weak)) FBFriendHandle MakeFriendRecord() {
  return FBFriendHandle(new FBFriend, [](FBFriend* f) { delete f; });
}

__attribute__((weak)) std::map<std::string, FBFriend*> FriendManager::CheckForCarriages() { return {}; }

__attribute__((weak)) void TFacebook::Share(int kind, const std::string& nameKey, const std::string&,
                                            const std::string&, const std::string& shareName) {
  MPTK::logMessage("TFacebook::Share(%d, %s, %s): no Facebook client in this build", kind, nameKey.c_str(),
                   shareName.c_str());
}

}  // namespace Kivo
