// Test fake of ShowAction for binaries that link without the economy
// library: the sale announcement pops on its first frame with sCloseCode.
#include "game/economy/contract/MapEconomyWindows.h"
#include "tests/support/fakes/owners/PopOnce.h"

namespace Kivo {

int ShowAction::sCloseCode = 0;

ShowAction::ShowAction(ShowActionType kind, bool) : mKind(kind) {}
void ShowAction::Release() {}
void ShowAction::LeaveManager(WidgetManager* manager) { FlyingWindow::RemovedFromManager(manager); }
void ShowAction::Key(int) {}
void ShowAction::Tick(float) {
  PopOnce(mStandInClosed, [] { return sCloseCode; });
}
void ShowAction::Paint(Graphics*) {}
void ShowAction::Press(int) {}

}  // namespace Kivo
