// What the map gives the developer panel: the map scene's popup queue and
// HUD, and the map's own windows (the castle-open window). Windows of other
// owners stay null, which the panel skips. Installing keeps whatever an
// owner installed before; without the developer tools it does nothing.
#pragma once

namespace Kivo {

void InstallMapCheats();

}  // namespace Kivo
