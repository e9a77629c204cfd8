// The owner fakes' factory windows: each pops on its first frame with the
// one code its real window would close with when nothing was chosen.
#pragma once

#include "game/economy/contract/EconomyWindows.h"

namespace Kivo {

template <int Code>
class FixedCodeWindow : public ClosingWindow {
 public:
  int CloseCode() override { return Code; }
};

}  // namespace Kivo
