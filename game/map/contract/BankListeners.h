// What a coin bank and a coin panel tell their owner: the bank after each
// purchase, the panel when its plus button asks for the bank. Both empty by
// default, so an owner overrides only what it shows.
#pragma once

namespace Kivo {

class IBankListener {
 public:
  virtual ~IBankListener() = default;
  virtual void UpdateCoinsText() {}
  virtual void UpdatePUCount() {}
};

class IPanelListener {
 public:
  virtual ~IPanelListener() = default;
  virtual void OpenBankPanel() {}
};

}  // namespace Kivo
