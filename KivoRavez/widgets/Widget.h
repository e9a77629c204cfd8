// A node of the widget tree. Widgets are deleted through their virtual
// destructor, at the end of a frame, by the application's safe-delete list.
#pragma once

namespace Kivo {

class Widget {
 public:
  virtual ~Widget() {}
};

}  // namespace Kivo
