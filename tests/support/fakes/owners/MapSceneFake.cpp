// Test fake of the map scene's marks for binaries that link without the map
// library: there is no scene to mark. Weak: a test may record them itself.
#include "game/map/contract/MapScene.h"

namespace Kivo {

__attribute__((weak)) void SetWingsToLevel(Scene*, int) {}
__attribute__((weak)) void ClearMapSceneBusy() {}

}  // namespace Kivo
