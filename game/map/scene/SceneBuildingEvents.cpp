// The start actions of the building, star and tutorial events.
#include "game/map/scene/Scene.h"

namespace Kivo {

// STAND-IN until the building, star and tutorial events are built: no type is taken.
bool Scene::StartBuildingEvents(sEvent&, float) { return false; }

}  // namespace Kivo
