/*
 * Calls a listener through its base class to show that a press with a click count reaches the
 * one-argument override, while events without an override do nothing.
 */
#include <gtest/gtest.h>

#include "KivoRavez/widgets/ButtonListener.h"

namespace {

// The using line keeps the base overloads visible, which the override would otherwise hide.
struct PressOnly : Kivo::ButtonListener {
  using Kivo::ButtonListener::ButtonPress;
  std::vector<int> pressed;
  void ButtonPress(int id) override { pressed.push_back(id); }
};

TEST(ButtonListener, PressWithClickCountReachesTheOneArgumentOverride) {
  PressOnly l;
  Kivo::ButtonListener& base = l;
  base.ButtonPress(7, 2);
  base.ButtonPress(8);
  base.ButtonDepress(7);  // not overridden: ignored
  base.ButtonMouseMove(7, 1, 2);
  EXPECT_EQ(l.pressed, (std::vector<int>{7, 8}));
}

}  // namespace
