// Test fake of the map's level-start window for binaries that link without
// the map library: there is none, and nothing to aim the slider at.
#include "game/map/contract/LevelInfoWindow.h"

namespace Kivo {

FlyingWindow* CreateLevelInfo(TopScoresGroup*, int, int, int, int) { return nullptr; }
void RecalcLevelInfoTarget(FlyingWindow*) {}

}  // namespace Kivo
