// A node of the widget tree: visibility, colours, focus, the input handlers,
// and a task list with its own clock. Widgets are deleted through their
// virtual destructor, at the end of a frame, by the application's safe-delete
// list.
#pragma once

#include <memory>
#include <vector>

#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/WidgetContainer.h"
#include "halvex/display/MEvent.h"

class TClock;
class TMessage;
class TTask;
class TTaskList;

namespace Kivo {

// The six-word joystick record of the input feed.
typedef sjoystick_info motion_event;

class Widget : public WidgetContainer {
 public:
  Widget();
  ~Widget() override;

  virtual void OrderInManagerChanged() {}
  virtual void SetVisible(bool visible);
  virtual void SetColors(int colors[][3], int count);
  virtual void SetColors(int colors[][4], int count);
  virtual void SetColor(int index, const KivoColor& color);
  virtual const KivoColor& GetColor(int index);
  virtual KivoColor GetColor(int index, const KivoColor& fallback);
  virtual void SetDisabled(bool disabled);
  virtual void ShowFinger(bool on);
  virtual void Resize(int x, int y, int w, int h);
  virtual void Resize(const TRect<int>& r) { Resize(r.x, r.y, r.width, r.height); }
  virtual void Move(int x, int y) { Resize(x, y, mWidth, mHeight); }
  virtual bool WantsFocus() { return mWantsFocus; }
  virtual void DrawOverlay(Graphics*) {}
  virtual void DrawOverlay(Graphics* g, int priority) {
    (void)priority;
    DrawOverlay(g);
  }
  virtual void GotFocus() { mHasFocus = true; }
  virtual void LostFocus() { mHasFocus = false; }
  virtual void KeyChar(wchar_t) {}
  virtual void KeyDown(int key);
  virtual void KeyUp(int) {}
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void MouseMove(int, int) {}
  virtual void MouseDown(int, int) {}
  virtual void MouseDown(int x, int y, int button);
  virtual void MouseDown(int, int, int, int) {}
  virtual void MouseUp(int, int) {}
  virtual void MouseUp(int x, int y, int button);
  virtual void MouseUp(int, int, int, int) {}
  virtual void MouseDrag(int, int) {}
  virtual void MouseWheel(float) {}
  virtual void MouseHorizontalWheel(float) {}
  virtual bool IsPointVisible(int, int) { return true; }
  virtual bool OnMouseDown(const TPoint<int>&) {
    mPressed = true;
    return false;
  }
  virtual bool OnMouseUp(const TPoint<int>&) { return false; }
  virtual bool OnMouseDrag(const TPoint<int>&) { return false; }
  virtual bool OnMouseTouch(const stouch_info& touch) {
    mTouchCount = touch.touchCount;
    return false;
  }
  virtual void GotFocusEvent();
  virtual bool OnTaskAnimate() { return false; }
  virtual void JoystickInput(const motion_event& motion);
  virtual void HeadTrackingEvent(float, float, float) {}
  virtual void Magnify(float) {}
  virtual bool OnMessage(TMessage*) { return false; }
  virtual int GetNumDigits(int n);
  // In the parent's coordinates.
  virtual bool Contains(int x, int y);
  virtual TRect<int> GetInsetRect();

  void Update() override;

  void DeferOverlay(int priority);
  void AdoptTask(TTask* task);
  bool OrphanTask(TTask* task);
  // Offers the message up the message-parent chain until a widget takes it,
  // then deletes it.
  void SendWindowMessage(TMessage* message);
  void WidgetRemovedHelper();

  TTaskList* GetTaskList() const { return mTaskList; }
  const std::shared_ptr<TClock>& GetClock() const { return mClock; }
  bool IsVisible() const { return mVisible; }
  bool IsDisabled() const { return mDisabled; }
  bool HasFocus() const { return mHasFocus; }

  bool mVisible = true;
  bool mMouseVisible = true;
  bool mDisabled = false;
  bool mHasFocus = false;
  bool mIsDown = false;
  bool mIsOver = false;
  bool mHasTransparencies = false;
  std::vector<KivoColor> mColors;
  Insets mMouseInsets;
  bool mDoFinger = false;
  bool mWantsFocus = false;
  bool mAcceptsMultiTouch = true;
  // Set by button kinds: the wheel over a button scrolls the focus widget.
  bool mIsButton = false;
  bool mPressed = false;
  bool mGotFocusEvent = false;
  int mTouchCount = 0;
  int mJoystickMotion[6] = {0, 0, 0, 0, 0, 0};
  Widget* mPrevFocus = nullptr;
  Widget* mNextFocus = nullptr;
  Widget* mMessageParent = nullptr;
  // What the game calls the widget (the stage names its actors so).
  KivoString mWidgetName;

 private:
  bool IgnoresPress() const { return !mAcceptsMultiTouch && mTouchCount > 1; }

  TTaskList* mTaskList;
  std::shared_ptr<TClock> mClock;
};

}  // namespace Kivo
