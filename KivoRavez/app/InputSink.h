// Where the application replays queued input: the widget manager.
#pragma once

#include "halvex/display/MEvent.h"

namespace Kivo {

// KivoAppBase::ProcessDeferredMessages makes these calls while it holds mAppMutex, one queued
// event at a time, and ignores the bool results.
class InputSink {
 public:
  virtual ~InputSink() {}
  virtual void MouseMove(int x, int y) = 0;
  // Button codes are 1, -1 and 3 for display buttons 1, 2 and 3; a double click arrives as 2 or
  // -2.
  virtual bool MouseDown(int x, int y, int button) = 0;
  virtual bool MouseUp(int x, int y, int button) = 0;
  virtual void MouseCancel() = 0;
  virtual void MouseWheel(float delta) = 0;
  virtual void MouseHorizontalWheel(float delta) = 0;
  virtual bool MouseTouch(const stouch_info& touch) = 0;
  virtual bool KeyDown(int key) = 0;
  virtual bool KeyUp(int key) = 0;
  virtual bool KeyChar(wchar_t character) = 0;
  virtual bool BackDown() = 0;
  virtual void JoystickInput(const sjoystick_info& motion) = 0;
  virtual void HeadTrackingEvent(float a, float b, float c) = 0;
  virtual void MarkAllDirty() = 0;
  virtual void GotFocusEvent() = 0;
};

}  // namespace Kivo
