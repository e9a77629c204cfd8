// Until the map's library is linked in there is no map scene to mark; the
// map's own definition replaces this.
#include "game/map/contract/MapScene.h"

namespace Kivo {

__attribute__((weak)) void SetWingsToLevel(Scene*, int) {}
__attribute__((weak)) void ClearMapSceneBusy() {}

}  // namespace Kivo
