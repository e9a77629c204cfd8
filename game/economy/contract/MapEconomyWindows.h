// The economy's windows the map's events open: the sale announcement (the
// rating prompt is RateItWindow.h, the daily reward and the wheel
// WheelWindows.h). The economy defines them; until it is linked the shell's stand-ins are plain windows
// that pop themselves on their first frame with their class's sCloseCode
// (set by a test).
#pragma once

#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/RateItWindow.h"
#include "game/economy/contract/WheelWindows.h"

namespace Kivo {

// The sale a window announces: the bank's, the store's, or none.
enum ShowActionType { saBank = 0, saStore = 1, saNone = 2 };

class ShowAction : public ClosingWindow {
 public:
  ShowAction(ShowActionType kind, bool flag);
  ShowActionType mKind = saNone;
  // -5 the bank sale was taken up, -10 the store sale.
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }
};

}  // namespace Kivo
