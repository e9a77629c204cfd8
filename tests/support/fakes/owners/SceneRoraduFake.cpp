// Test fake of the map's carriage sprites for binaries that link without the
// map library: the score road's carriages come from the level's own
// carriage pictures, wheels first, the body last.
#include <cstdio>

#include "game/foundation/sprites/Sprite.h"
#include "game/map/contract/Carriages.h"
#include "game/match3/ui/PanelParts.h"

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

std::shared_ptr<TSprite> SceneRoradu::CreateCarriage(bool, int level, bool, bool) {
  return Carriage(level, nullptr, nullptr);
}

void SceneRoradu::CreateCarriageDiff(bool, std::shared_ptr<TSprite>* body, std::shared_ptr<TSprite>* wheel1,
                                     std::shared_ptr<TSprite>* wheel2, int, bool) {
  *body = Carriage(1, wheel1, wheel2);
}

}  // namespace Kivo
