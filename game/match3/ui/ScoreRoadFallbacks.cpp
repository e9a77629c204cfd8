// Until the map's and the social side's libraries are linked into the game,
// the score road gets its carriages and friends here: carriages from the
// level's own carriage pictures, friends and their level scores from
// "properties/level_friends.xml", in file order. The owners' definitions
// replace these.
#include <cstdio>
#include <pugixml.hpp>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/contract/Carriages.h"
#include "game/match3/ui/AvatarPath.h"
#include "game/match3/ui/PanelParts.h"
#include "game/social/contract/LevelFriends.h"

namespace {

std::string BodyPicture(int level) {
  char name[64];
  std::snprintf(name, sizeof name, "images/match3/interface/carriage_%d", level < 1 ? 1 : (level > 3 ? 3 : level));
  return name;
}

// Wheels first, the body picture last, as the road expects.
std::shared_ptr<TSprite> Carriage(int level, std::shared_ptr<TSprite>* w1, std::shared_ptr<TSprite>* w2) {
  auto root = TSprite::Create(0);
  auto body = TSprite::Create(1, match3ui::Picture(BodyPicture(level)));
  body->SetCenterAuto();
  const float half = static_cast<float>(body->GetTextureWidth()) / 3;
  for (int i = 0; i < 2; ++i) {
    auto wheel = TSprite::Create(0, match3ui::Picture("images/match3/interface/carriage_wheel"));
    wheel->SetCenterAuto();
    match3ui::Place(*wheel, i == 0 ? -half : half, static_cast<float>(body->GetTextureHeight()) / 2);
    root->AddChild(wheel);
    if (i == 0 && w1) *w1 = wheel;
    if (i == 1 && w2) *w2 = wheel;
  }
  root->AddChild(body);
  return root;
}

}  // namespace

namespace Kivo {

__attribute__((weak)) std::shared_ptr<TSprite> SceneRoradu::CreateCarriage(bool, int level, bool, bool) {
  return Carriage(level, nullptr, nullptr);
}

__attribute__((weak)) void SceneRoradu::CreateCarriageDiff(bool, std::shared_ptr<TSprite>* body,
                                                           std::shared_ptr<TSprite>* wheel1,
                                                           std::shared_ptr<TSprite>* wheel2, int, bool) {
  *body = Carriage(1, wheel1, wheel2);
}

__attribute__((weak)) std::vector<LevelFriend> FriendManager::GetFriendsForLevel(int level) {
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
      // The stand-in downloads nothing: every avatar counts as loaded from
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

__attribute__((weak)) void FriendManager::LoadScoresForLevel(int, int, int, int) {}
__attribute__((weak)) void FriendManager::GenerateFakeFriends(int, int, int, int) {}
__attribute__((weak)) SharedItemRef<KivoImage> FriendManager::GetOwnAvatar() { return {}; }
__attribute__((weak)) void TFacebook::DownloadAva(const std::string&, const std::string&) {}

}  // namespace Kivo
