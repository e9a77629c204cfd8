// Test fake: the self-closing window the owner fakes build on, for binaries
// that link without the social or economy library.
#include "KivoRavez/app/KivoAppBase.h"
#include "game/economy/contract/EconomyWindows.h"
#include "tests/support/fakes/owners/PopOnce.h"

namespace Kivo {

void ClosingWindow::UpdateF(float) {
  PopOnce(mClosed, [this] { return CloseCode(); });
}

void ClosingWindow::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(this);
}

}  // namespace Kivo
