// The window that asks the player to rate the game, as the map queues it
// ("RateItWindow"). The economy installs its own; until then the shell's
// stand-in closes on its first frame with the code a test sets.
#pragma once

#include "game/economy/contract/EconomyWindows.h"

namespace Kivo {

class RateItWindow : public ClosingWindow {
 public:
  // The code the next window closes with (0: not now).
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }
};

}  // namespace Kivo
