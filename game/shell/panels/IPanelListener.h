// What a window that shows a coin panel is asked by it.
#pragma once

namespace Kivo {

class IPanelListener {
 public:
  virtual ~IPanelListener() = default;
  // The add-coins button was pressed: open the bank.
  virtual void OpenBankPanel() {}
};

}  // namespace Kivo
