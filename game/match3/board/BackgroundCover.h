// Where the level's background picture is drawn: placed by the device's
// offset rule (which centres the picture on the screen) and, where it is
// smaller than the screen, scaled up about that same centre until it
// covers the whole screen, so no strip of the screen is left undrawn.
#pragma once

#include "KivoRavez/geometry/TRect.h"

namespace match3 {

// x, y, w, h: the picture as the offset rule places it at its own size.
Kivo::TRect<int> CoverScreen(int x, int y, int w, int h, int screenW, int screenH);

}  // namespace match3
