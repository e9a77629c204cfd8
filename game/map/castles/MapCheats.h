// What the map gives the developer panel: the map scene's popup queue and
// HUD, the map's own windows (the castle-open and new-carriage windows) and
// the wheel and daily reward through the economy's contract. Windows of
// other owners stay null, which the panel skips. Installing keeps whatever an
// owner installed before; without the developer tools it does nothing.
#pragma once

namespace Kivo {

void InstallMapCheats();

}  // namespace Kivo
