// Who a bank window tells after a purchase: the coin text to refresh, and
// the power-up counts. A holder keeps a plain pointer; the listener outlives
// the window that holds it.
#pragma once

namespace Kivo {

class IBankListener {
 public:
  // Every listener shows coins somewhere: it must say how they refresh.
  virtual void UpdateCoinsText() = 0;
  virtual void UpdatePUCount() {}
  virtual ~IBankListener() = default;
};

}  // namespace Kivo
