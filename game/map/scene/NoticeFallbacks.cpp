// Until the economy's library is linked there are no notice windows: the
// map opens nothing for them. The economy's definitions replace these.
#include "game/economy/contract/NoticeWindows.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

__attribute__((weak)) FlyingWindow* CreateComingSoonWindow() {
  MPTK::logMessage("ComingSoonWindow: no economy in this build");
  return nullptr;
}

__attribute__((weak)) FlyingWindow* CreateEventsWindow() {
  MPTK::logMessage("EventsWindow: no economy in this build");
  return nullptr;
}

}  // namespace Kivo
