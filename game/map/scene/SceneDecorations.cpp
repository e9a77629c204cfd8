// The map scene's decorations: taps on them and their frame.
#include "game/foundation/sprites/Sprite.h"
#include "game/map/scene/Scene.h"
#include "game/match3/ui/FxSprites.h"

namespace Kivo {

void Scene::CreateAnimations(const TMXLoader& loader, const std::shared_ptr<TSprite>& mapRoot) {
  mDecorations.CreateAnimations(loader, mapRoot);
  // A flight waiting since the path's set-up bursts over the first chest.
  if (mStarsAnimPending && !mStarEnds.empty()) mDecorations.AddStarsAnim(mStarEnds.front());
}

bool Scene::ClickDecorations(int x, int y, const TSprite& mapRoot) {
  return mDecorations.Click(x, y, match3fx::Pos(mapRoot), match3fx::ScaleX(mapRoot));
}

void Scene::UpdateDecorations(float dt, const TSprite& mapRoot) {
  mDecorations.Update(dt, match3fx::Pos(mapRoot).y);
}

}  // namespace Kivo
