// STAND-INS: the booster shop and the sale announcement until the economy
// library is linked (see EconomyWindows.h, MapEconomyWindows.h). Each pops
// itself on its first frame with its class's sCloseCode; the economy's
// definitions replace every one.
#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/MapEconomyWindows.h"
#include "game/shell/StandInPop.h"

namespace Kivo {

int TStore::sCloseCode = 0;
int ShowAction::sCloseCode = 0;

__attribute__((weak)) TStore::TStore(int buyUid, bool tutorial)
    : mBuyUid(buyUid), mTutorial(tutorial) {}
__attribute__((weak)) void TStore::Release() {}
__attribute__((weak)) void TStore::EnterManager(WidgetManager* manager) {
  FlyingWindow::AddedToManager(manager);
}
__attribute__((weak)) void TStore::LeaveManager(WidgetManager* manager) {
  FlyingWindow::RemovedFromManager(manager);
}
__attribute__((weak)) void TStore::Tick(float) {
  PopStandInOnce(mStandInClosed, [] { return sCloseCode; });
}
__attribute__((weak)) void TStore::Key(int) {}
__attribute__((weak)) void TStore::Paint(Graphics*) {}
__attribute__((weak)) void TStore::FlyEnd(bool) {}
__attribute__((weak)) void TStore::Press(int) {}
__attribute__((weak)) void TStore::Popped(const KivoString&, int) {}
__attribute__((weak)) void TStore::BankAsked() {}

__attribute__((weak)) ShowAction::ShowAction(ShowActionType kind, bool) : mKind(kind) {}
__attribute__((weak)) void ShowAction::Release() {}
__attribute__((weak)) void ShowAction::LeaveManager(WidgetManager* manager) {
  FlyingWindow::RemovedFromManager(manager);
}
__attribute__((weak)) void ShowAction::Key(int) {}
__attribute__((weak)) void ShowAction::Tick(float) {
  PopStandInOnce(mStandInClosed, [] { return sCloseCode; });
}
__attribute__((weak)) void ShowAction::Paint(Graphics*) {}
__attribute__((weak)) void ShowAction::Press(int) {}

}  // namespace Kivo
