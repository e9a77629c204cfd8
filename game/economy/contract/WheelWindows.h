// The wheel of fortune and the daily reward windows as the map and the
// developer panel open them. The economy makes the real windows; without it
// test fakes make windows that close on their first frame
// with 0. Main thread only.
#pragma once

#include "KivoRavez/geometry/TRect.h"

namespace Kivo {

class Widget;

// The wheel window: free, the daily reward's free spin (no close button);
// else the paid wheel, whose first spin ever is free. Won coins fly to the
// centre of coinTarget. With startAtOnce the wheel spins as soon as it has
// flown in. It closes with -50 (a spin was not affordable), -100 (the coin
// panel's add-coins button) or 0.
Widget* CreateWheelOfFortune(bool free, TRect<int> coinTarget, bool startAtOnce);

// The daily reward window; a preview shows day 1 and changes nothing. It
// closes with -55 on the wheel's day (the map opens the free wheel), -50
// for the bank, else 0.
Widget* CreateDailyReward(bool preview);

}  // namespace Kivo
