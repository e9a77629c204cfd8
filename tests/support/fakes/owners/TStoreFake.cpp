// Test fake of TStore for binaries that link without the economy library:
// the booster shop pops on its first frame with sCloseCode.
#include "game/economy/contract/EconomyWindows.h"
#include "tests/support/fakes/owners/PopOnce.h"

namespace Kivo {

int TStore::sCloseCode = 0;

TStore::TStore(int buyUid, bool tutorial) : mBuyUid(buyUid), mTutorial(tutorial) {}
void TStore::Release() {}
void TStore::EnterManager(WidgetManager* manager) { FlyingWindow::AddedToManager(manager); }
void TStore::LeaveManager(WidgetManager* manager) { FlyingWindow::RemovedFromManager(manager); }
void TStore::Tick(float) {
  PopOnce(mStandInClosed, [] { return sCloseCode; });
}
void TStore::Key(int) {}
void TStore::Paint(Graphics*) {}
void TStore::FlyEnd(bool) {}
void TStore::Press(int) {}
void TStore::Popped(const KivoString&, int) {}
void TStore::BankAsked() {}

}  // namespace Kivo
