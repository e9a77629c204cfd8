// The rate window while the economy is not linked: it shows nothing and
// closes on its first frame. The economy's CreateRateItWindow replaces this
// weak one.
#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/RateItWindow.h"

namespace Kivo {

namespace {

class StandInRateItWindow : public ClosingWindow {
 public:
  int CloseCode() override { return 0; }
};

}  // namespace

__attribute__((weak)) Widget* CreateRateItWindow() { return new StandInRateItWindow; }

}  // namespace Kivo
