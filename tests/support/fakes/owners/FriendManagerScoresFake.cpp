// Test fake of FriendManager's level scores for binaries that link without
// the social library: the score road's friends and their scores come from
// "properties/level_friends.xml", in file order; nothing is loaded or made.
#include <pugixml.hpp>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/match3/ui/AvatarPath.h"
#include "game/social/contract/LevelFriends.h"

namespace Kivo {

std::vector<LevelFriend> FriendManager::GetFriendsForLevel(int level) {
  std::vector<LevelFriend> friends;
  pugi::xml_document doc;
  if (!TInstances::GetTInst().LoadFile("properties/level_friends.xml", doc)) return friends;
  for (pugi::xml_node f : doc.child("friends").children("friend")) {
    for (pugi::xml_node s : f.children("score")) {
      if (s.attribute("level").as_int() != level) continue;
      LevelFriend lf;
      lf.id = f.attribute("id").as_string();
      lf.gender = f.attribute("gender").as_string();
      lf.firstName = StringToKivoString(f.attribute("name").as_string());
      lf.carriageLevel = f.attribute("carriage").as_int();
      lf.fake = f.attribute("fake").as_bool();
      lf.levelScore = s.attribute("value").as_int();
      // The fake downloads nothing: every avatar counts as loaded from
      // the avatar folder, and a missing file falls back to a silhouette.
      const std::string avatar = f.attribute("avatar").as_string();
      lf.avatar.loaded = true;
      lf.avatar.path = avatar.empty() ? std::string() : match3ui::AvatarFolderPath(avatar);
      friends.push_back(lf);
      break;
    }
  }
  return friends;
}

void FriendManager::LoadScoresForLevel(int, int, int, int) {}
void FriendManager::GenerateFakeFriends(int, int, int, int) {}
SharedItemRef<KivoImage> FriendManager::GetOwnAvatar() { return {}; }

}  // namespace Kivo
