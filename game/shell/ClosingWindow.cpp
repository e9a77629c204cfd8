// The self-closing window of the stand-ins that are left.
#include "KivoRavez/app/KivoAppBase.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/shell/StandInPop.h"

namespace Kivo {

void ClosingWindow::UpdateF(float) {
  PopStandInOnce(mClosed, [this] { return CloseCode(); });
}

void ClosingWindow::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(this);
}

}  // namespace Kivo
