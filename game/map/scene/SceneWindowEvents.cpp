// The start actions of the window and social events.
#include "game/map/scene/Scene.h"

namespace Kivo {

// STAND-IN until the window and social events are built: no type is taken.
bool Scene::StartWindowEvents(sEvent&, float) { return false; }

}  // namespace Kivo
