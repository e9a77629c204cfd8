// The map scene's decorations: taps on them and their frame.
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/chests/TBuild.h"
#include "game/map/scene/Scene.h"
#include "game/match3/ui/FxSprites.h"

namespace Kivo {

// Passes the map's decoration work to mDecorations, adding what the scene knows: the waiting star
// flight, the chests and the map root's position and scale. AddChestHalos needs both the front
// spine manager and the build manager, and does nothing until they exist.
void Scene::CreateAnimations(const TMXLoader& loader, const std::shared_ptr<TSprite>& mapRoot) {
  mDecorations.CreateAnimations(loader, mapRoot);
  // A flight waiting since the path's set-up bursts over the first chest.
  if (mStarsAnimPending && !mStarEnds.empty()) mDecorations.AddStarsAnim(mStarEnds.front());
}

void Scene::AddChestHalos() {
  TSpineManagerAlt* front = mDecorations.GetFrontSpines();
  if (!front || !mBuildManager) return;
  const float f = TInstances::GetTInst().GetFactorMap(false);
  for (const auto& b : mBuildManager->GetBuilds()) {
    // A chest already built gets no halo.
    if (b->builded) continue;
    // RemoveChestHalo builds the same prefix and chest name, so the two must change together.
    const std::string name = "halo_forward" + b->name;
    KivoVector2 at(b->pos.x + b->haloOffset.x, b->pos.y + b->haloOffset.y);
    // A mirrored chest's halo moves right by 20 divided by the map factor: with x 100, offset 5
    // and factor 2 it lands at 115.
    if (b->mirror) at.x += 20 / f;
    front->AddAnim(name, "images/map/spine/halo_forward.json", at, 10, false, false, 1.0f);
    front->ChangeSkin(name, b->skin);
    if (b->mirror)
      if (TSpineAnim* halo = front->GetAnim(name)) match3fx::SetScale(*halo->sprite, -1, 1);
    front->PlayAnimLoop(name, "animation");
  }
}

bool Scene::ClickDecorations(int x, int y, const TSprite& mapRoot) {
  return mDecorations.Click(x, y, match3fx::Pos(mapRoot), match3fx::ScaleX(mapRoot),
                            mAnimManager.get());
}

void Scene::UpdateDecorations(float dt, const TSprite& mapRoot) {
  mDecorations.Update(dt, match3fx::Pos(mapRoot).y);
}

}  // namespace Kivo
