// Who a bank window tells after a purchase: the coin text to refresh, and
// the power-up counts.
#pragma once

namespace Kivo {

class IBankListener {
 public:
  virtual ~IBankListener() = default;
  virtual void UpdateCoinsText() {}
  virtual void UpdatePUCount() {}
};

}  // namespace Kivo
