// Test fake of the wheel of fortune for binaries that link without the
// economy library: it pops on its first frame with 0.
#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/WheelWindows.h"

namespace Kivo {

namespace {
class WheelFake : public ClosingWindow {
 public:
  int CloseCode() override { return 0; }
};
}  // namespace

// Weak: a test may make its own wheel to record what it was asked.
__attribute__((weak)) Widget* CreateWheelOfFortune(bool, TRect<int>, bool) { return new WheelFake; }

}  // namespace Kivo
