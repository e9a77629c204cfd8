// Without the map layer in the build there is no map frame; the map's own
// definition replaces this.
#include "game/map/contract/MapShell.h"

namespace map {

__attribute__((weak)) Kivo::MapServices* MapShell() { return nullptr; }

}  // namespace map
