// What a window that shows a coin panel is asked by it. A panel keeps a
// plain pointer; the listener outlives the panel.
#pragma once

namespace Kivo {

class IPanelListener {
 public:
  // The add-coins button was pressed: open the bank. By default nothing
  // opens (the bank itself, the castle-open window).
  virtual void OpenBankPanel() {}
  virtual ~IPanelListener() = default;
};

}  // namespace Kivo
