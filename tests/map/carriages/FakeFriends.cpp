// The friend data and avatar downloads of the carriage tests.
#include "game/social/contract/LevelFriends.h"
#include "tests/map/carriages/CarriageTestSupport.h"

namespace carriagetest {

std::map<std::string, Kivo::FBFriend*>& Friends() {
  static std::map<std::string, Kivo::FBFriend*> friends;
  return friends;
}

std::vector<std::string>& Downloads() {
  static std::vector<std::string> ids;
  return ids;
}

}  // namespace carriagetest

namespace Kivo {

std::map<std::string, FBFriend*> FriendManager::CheckForCarriages() { return carriagetest::Friends(); }

void TFacebook::DownloadAva(const std::string& id, const std::string&) { carriagetest::Downloads().push_back(id); }

}  // namespace Kivo
