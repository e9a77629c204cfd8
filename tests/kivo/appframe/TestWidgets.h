// Widgets that log what reaches them, for the input and frame tests.
#pragma once

#include <string>
#include <vector>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"

namespace appframe {

// Widgets hold a reference to one shared Log, so the order of lines shows the order of events
// across widgets, not just within one.
struct Log {
  std::vector<std::string> lines;
  void add(const std::string& s) { lines.push_back(s); }
};

// The caller brings the leading space: name "screen" plus at(" down", 3, 4) gives "screen down
// 3,4".
inline std::string at(const char* what, int x, int y) {
  return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y);
}

class LoggingWidget : public Kivo::Widget {
 public:
  // The log is kept by reference, so it has to outlive the widget.
  LoggingWidget(Log& log, const std::string& name) : log_(log), name_(name) {}
  void MouseDown(int x, int y) override { log_.add(name_ + at(" down", x, y)); }
  void MouseUp(int x, int y) override { log_.add(name_ + at(" up", x, y)); }
  void MouseDrag(int x, int y) override { log_.add(name_ + at(" drag", x, y)); }
  // The cast cuts toward zero, so a wheel delta of 0.5 is logged as 0.
  void MouseWheel(float d) override { log_.add(name_ + " wheel " + std::to_string(int(d))); }
  void KeyUp(int key) override { log_.add(name_ + " keyup " + std::to_string(key)); }
  void Update() override {
    ++updates;
    // The base update still runs, so counting does not replace the widget's normal work.
    Widget::Update();
  }
  void Draw(Kivo::Graphics*) override { ++draws; }
  using Kivo::Widget::MouseDown;
  using Kivo::Widget::MouseUp;
  int updates = 0, draws = 0;

 protected:
  Log& log_;
  std::string name_;
};

// A single-touch button reporting to its listener: a press, and a click when
// released inside.
class TestButton : public LoggingWidget {
 public:
  TestButton(Log& log, int id, Kivo::ButtonListener* listener)
      : LoggingWidget(log, "button"), id_(id), listener_(listener) {
    mAcceptsMultiTouch = false;
    mIsButton = true;
  }
  using LoggingWidget::MouseDown;
  using LoggingWidget::MouseUp;
  // This four-argument overload bypasses the log and goes straight to the listener; the inherited
  // two-argument one still logs.
  void MouseDown(int, int, int, int clicks) override { listener_->ButtonPress(id_, clicks); }
  void MouseUp(int x, int y, int, int) override {
    // Coordinates are relative to the button and the far edges are outside: with a width of 10, x
    // = 9 is a click and x = 10 is not.
    if (x >= 0 && y >= 0 && x < mWidth && y < mHeight)
      listener_->ButtonDepress(id_);
    else
      listener_->ButtonDepressOutOfZone(id_);
  }

 private:
  int id_;
  // Not owned, and called without a null check, so it must point to a listener that outlives the
  // button.
  Kivo::ButtonListener* listener_;
};

// A full-size screen that is its buttons' listener and redraws every frame.
class TestScreen : public LoggingWidget, public Kivo::ButtonListener {
 public:
  using Kivo::ButtonListener::ButtonPress;
  explicit TestScreen(Log& log) : LoggingWidget(log, "screen") {
    mWidgetFlagsMod.mAddFlags = Kivo::WIDGETFLAGS_MARK_DIRTY;
  }
  void ButtonPress(int id) override { log_.add("ButtonPress " + std::to_string(id)); }
  void ButtonDepress(int id) override { log_.add("ButtonDepress " + std::to_string(id)); }
  void ButtonDepressOutOfZone(int id) override {
    log_.add("ButtonDepressOutOfZone " + std::to_string(id));
  }
};

// A plain coloured rectangle.
class ColourWidget : public Kivo::Widget {
 public:
  // Slot 0 is the contract between constructor and Draw: the colour stored here is the one read
  // back for the fill.
  explicit ColourWidget(const Kivo::KivoColor& c) { SetColor(0, c); }
  void Draw(Kivo::Graphics* g) override {
    g->SetColor(GetColor(0));
    g->FillRect(0, 0, mWidth, mHeight);
  }
};

}  // namespace appframe
