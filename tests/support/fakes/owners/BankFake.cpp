// Test fake of Bank for binaries that link without the economy library: it
// pops on its first frame with sCloseCode (10 refreshes the listener's coins).
#include "game/economy/contract/EconomyWindows.h"
#include "tests/support/fakes/owners/PopOnce.h"

namespace Kivo {

int Bank::sCloseCode = 0;

Bank::Bank(TRect<int> coinRect, IBankListener* listener, bool, std::string source)
    : mListener(listener), mSource(std::move(source)), mCoinRect(coinRect) {}
void Bank::Release() {}
void Bank::LeaveManager(WidgetManager* manager) { FlyingWindow::RemovedFromManager(manager); }
int Bank::CloseCode() {
  if (sCloseCode == 10 && mListener) mListener->UpdateCoinsText();
  return sCloseCode;
}
void Bank::Tick(float) {
  PopOnce(mStandInClosed, [this] { return CloseCode(); });
}
void Bank::Key(int) {}
void Bank::Paint(Graphics*) {}
void Bank::FlyEnd(bool) {}
void Bank::Result(int) {}
void Bank::Popped(const KivoString&, int) {}
void Bank::Press(int) {}

}  // namespace Kivo
