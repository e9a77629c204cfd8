// How a button tells its owner what happens to it; every call carries the
// button's id. Owners override what they need.
#pragma once

namespace Kivo {

class ButtonListener {
 public:
  virtual void ButtonPress(int id) { (void)id; }
  // Reaches the one-argument form, so an override of that sees every press.
  virtual void ButtonPress(int id, int clickCount) {
    (void)clickCount;
    ButtonPress(id);
  }
  virtual void ButtonDepress(int id) { (void)id; }
  virtual void ButtonDepressOutOfZone(int id) { (void)id; }
  virtual void ButtonDownTick(int id) { (void)id; }
  virtual void ButtonMouseEnter(int id) { (void)id; }
  virtual void ButtonMouseLeave(int id) { (void)id; }
  virtual void ButtonMouseMove(int id, int x, int y) {
    (void)id;
    (void)x;
    (void)y;
  }
  virtual void ButtonReleased(int id) { (void)id; }

 protected:
  // Listeners are never deleted through this interface.
  ~ButtonListener() = default;
};

// Four integers every widget carries.
struct Insets {
  int mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;
  Insets() = default;
  Insets(int left, int top, int right, int bottom)
      : mLeft(left), mTop(top), mRight(right), mBottom(bottom) {}
};

}  // namespace Kivo
