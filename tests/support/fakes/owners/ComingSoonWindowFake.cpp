// Test fake of the coming-soon notice for binaries that link without the
// economy library: there is no window, so the map opens nothing.
#include "game/economy/contract/NoticeWindows.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

FlyingWindow* CreateComingSoonWindow() {
  MPTK::logMessage("ComingSoonWindow: no economy in this build");
  return nullptr;
}

}  // namespace Kivo
