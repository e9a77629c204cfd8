// Test fake of the wheel of fortune for binaries that link without the
// economy library: it pops on its first frame with 0.
#include "game/economy/contract/WheelWindows.h"
#include "tests/support/fakes/owners/FixedCodeWindow.h"

namespace Kivo {

// Weak: a test may make its own wheel to record what it was asked.
__attribute__((weak)) Widget* CreateWheelOfFortune(bool, TRect<int>, bool) { return new FixedCodeWindow<0>; }

}  // namespace Kivo
