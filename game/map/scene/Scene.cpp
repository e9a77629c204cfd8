#include "game/map/scene/Scene.h"

#include <utility>

#include "game/foundation/sprites/Sprite.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/clouds/TClouds.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/path/TMapPoint.h"

namespace Kivo {

namespace {
Scene* gCurrent = nullptr;
}

Scene::Scene() { gCurrent = this; }

Scene::~Scene() {
  if (gCurrent == this) gCurrent = nullptr;
}

Scene* Scene::GetCurrent() { return gCurrent; }

void Scene::AddToDrawList(std::shared_ptr<TSprite> sprite, float height, float y) {
  mDrawList.push_back(DrawEntry{std::move(sprite), height, y});
}

}  // namespace Kivo
