// Test fake of the rate window for binaries that link without the economy
// library: it shows nothing and pops on its first frame with 0.
#include "game/economy/contract/RateItWindow.h"
#include "tests/support/fakes/owners/FixedCodeWindow.h"

namespace Kivo {

Widget* CreateRateItWindow() { return new FixedCodeWindow<0>; }

}  // namespace Kivo
