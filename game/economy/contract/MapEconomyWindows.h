// The economy's windows the map's events open: the daily reward and the
// sale announcement (the rating prompt is RateItWindow.h). The economy
// defines them; until it is linked the shell's stand-ins are plain windows
// that pop themselves on their first frame with their class's sCloseCode
// (set by a test).
#pragma once

#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/RateItWindow.h"

namespace Kivo {

// The sale a window announces: the bank's, the store's, or none.
enum ShowActionType { saBank = 0, saStore = 1, saNone = 2 };

class DailyReward : public ClosingWindow {
 public:
  explicit DailyReward(bool flag);
  bool mFlag = false;
  // -50 asks the bank, -55 the wheel of fortune.
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }
};

class ShowAction : public ClosingWindow {
 public:
  ShowAction(ShowActionType kind, bool flag);
  ShowActionType mKind = saNone;
  // -5 the bank sale was taken up, -10 the store sale.
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }
};

}  // namespace Kivo
