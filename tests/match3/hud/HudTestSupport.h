// The level HUD's tests: the player's coins held here, and a recorder of
// the sounds the panels play.
#pragma once

namespace hudtest {
extern int gCoins;
}
