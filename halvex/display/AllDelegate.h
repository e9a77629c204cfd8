// Turns the host's touch, keypad, mouse and text notifications into events
// for the display's callback.
#pragma once

#include "host/Input.h"

// Gathers five host listener interfaces in one object whose lifetime is its registration: the
// constructor enrols it and the destructor removes it, so its owner deletes it to stop the events.
// It holds no data of its own, and its events go to whichever display MPTK::display names at that
// moment. Menu-key, mouse-visibility and game-area notices are ignored, and attaching the IME is
// declined.
class AllDelegate : public host::TargetedTouchDelegate,
                    public host::StandardTouchDelegate,
                    public host::KeypadDelegate,
                    public host::MouseDelegate,
                    public host::IMEDelegate {
 public:
  AllDelegate();  // registers with the host's dispatchers
  ~AllDelegate() override;

  bool touchBegan(const host::Touch& touch) override;
  void touchMoved(const host::Touch& touch) override;
  void touchEnded(const host::Touch& touch) override;
  void touchCancelled(const host::Touch& touch) override;

  void touchesBegan(const std::vector<host::Touch>& touches) override;
  void touchesMoved(const std::vector<host::Touch>& touches) override;
  void touchesEnded(const std::vector<host::Touch>& touches) override;
  void touchesCancelled(const std::vector<host::Touch>& touches) override;

  void keyBackClicked() override;
  void keyMenuClicked() override {}

  void mouseWheel(float delta) override;
  void mouseVisibility(bool) override {}
  void mouseInGameArea(bool) override {}

  bool canAttachWithIME() override { return false; }
  void insertText(const char* text, int length) override;
};
