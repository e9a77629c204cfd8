// The carriage a friend's carriage news shows: the map's carriage of that
// level with the friend's face on its seat, small enough for a row.
#include <cstdio>

#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/contract/Carriages.h"
#include "game/social/facebook/AvatarFiles.h"
#include "game/social/mailbox/NotificationWindow.h"

namespace Kivo {

namespace {

constexpr float kRowScale = 0.45f;

SharedItemRef<KivoImage> Face(const FBFriend& who) {
  SharedItemRef<KivoImage> face;
  if (who.avatar.downloaded) face = social::LoadAvatarFile(who.avatar.url);
  if (!face.Get()) face = who.avatar.picture;
  if (face.Get() && face->GetWidth() > 0) return face;
  return StageArt::SharedImage(who.gender == "female" ? "images/friends/silhouette_woman"
                                                      : "images/friends/silhouette");
}

}  // namespace

std::shared_ptr<TSprite> MakeNewsCarriage(const FBFriend& who, bool own, int carriageLevel) {
  std::shared_ptr<TSprite> carriage = SceneRoradu::CreateCarriage(own, carriageLevel, false, false);
  if (!carriage) return carriage;
  std::shared_ptr<TSprite> body;
  for (const auto& child : carriage->GetAllChildren())
    if (child->GetLayer() == 1) body = child;
  const Settings::Numbers& list = Settings::ExtractInterfaceSettings(std::wstring(L"TCarriageList"));
  char key[32];
  std::snprintf(key, sizeof key, "level%d_ava_y", carriageLevel < 0 ? 1 : carriageLevel + 1);
  // The seat: straight above the body's centre by the level's offset. The
  // face goes after the body, so it sits in front of it.
  auto face = TSprite::Create(2, Face(who));
  face->SetCenterAuto();
  face->spec.transform.m20 = body ? body->spec.transform.m20 : 0.0f;
  face->spec.transform.m21 = (body ? body->spec.transform.m21 : 0.0f) + static_cast<float>(StageArt::Setting(list, key));
  if (const int w = face->GetTextureWidth()) {
    const float k = static_cast<float>(StageArt::Setting(list, "ava_size")) / static_cast<float>(w);
    face->spec.transform.m00 = face->spec.transform.m11 = k;
  }
  carriage->AddChild(face);
  carriage->spec.transform.m00 = carriage->spec.transform.m11 = kRowScale;
  return carriage;
}

}  // namespace Kivo
