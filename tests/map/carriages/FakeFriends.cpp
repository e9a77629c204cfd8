// The friend data and avatar downloads of the carriage tests.
#include "game/social/contract/LevelFriends.h"
#include "tests/map/carriages/CarriageTestSupport.h"

namespace carriagetest {

std::map<std::string, Kivo::FBFriend*>& Friends() {
  // The map holds bare pointers; the fixture's records_ owns the friends, so entries must be
  // cleared before those records go.
  static std::map<std::string, Kivo::FBFriend*> friends;
  return friends;
}

std::vector<std::string>& Downloads() {
  static std::vector<std::string> ids;
  return ids;
}

std::vector<std::string>& Shares() {
  static std::vector<std::string> shares;
  return shares;
}

}  // namespace carriagetest

namespace Kivo {

// Returned by value: a friend added later shows up only on the next call, though the records
// themselves are shared.
std::map<std::string, FBFriend*> FriendManager::CheckForCarriages() { return carriagetest::Friends(); }

void TFacebook::Share(int kind, const std::string& nameKey, const std::string&, const std::string&,
                      const std::string& shareName) {
  // Kind 2, key "K" and share name "s" are logged as "2 K s"; the two unnamed strings are dropped.
  carriagetest::Shares().push_back(std::to_string(kind) + " " + nameKey + " " + shareName);
}

// Nothing is fetched; an id requested twice is listed twice.
void TFacebook::DownloadAva(const std::string& id, const std::string&) { carriagetest::Downloads().push_back(id); }

}  // namespace Kivo
