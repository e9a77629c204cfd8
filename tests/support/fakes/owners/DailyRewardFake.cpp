// Test fake of the daily reward for binaries that link without the economy
// library: it pops on its first frame with 0.
#include "game/economy/contract/WheelWindows.h"
#include "tests/support/fakes/owners/FixedCodeWindow.h"

namespace Kivo {

Widget* CreateDailyReward(bool) { return new FixedCodeWindow<0>; }

}  // namespace Kivo
