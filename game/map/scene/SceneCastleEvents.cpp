// The start actions of the castle, prison and bot events.
#include "game/map/scene/Scene.h"

namespace Kivo {

// STAND-IN until the castle, prison and bot events are built: no type is taken.
bool Scene::StartCastleEvents(sEvent&, float) { return false; }

}  // namespace Kivo
