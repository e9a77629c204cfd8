// The player's coins as the HUD tests set them.
#include "tests/match3/hud/HudTestSupport.h"

namespace hudtest {
int gCoins = 0;
}

namespace GamePlay {
int GetCoins() { return hudtest::gCoins; }
}  // namespace GamePlay
