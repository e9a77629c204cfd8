// The root of the widget tree and the one place where input enters it: the
// focus widget, the widget under the pointer and the one that captured a
// press; single-touch widgets are kept from seeing a second finger; window
// messages and deferred overlays.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "KivoRavez/app/InputSink.h"
#include "KivoRavez/widgets/Widget.h"
#include "KivoRavez/widgets/WidgetContainer.h"

class TMessage;

namespace Kivo {

class KivoAppBase;

class WidgetManager : public WidgetContainer, public InputSink {
 public:
  explicit WidgetManager(KivoAppBase* app);
  ~WidgetManager() override;

  bool UpdateFrame(float seconds);
  bool UpdateFrameF(float seconds);
  bool DrawScreen(Graphics* g);
  void Resize(const TRect<int>& screen, const TRect<int>& mouse);

  void MousePosition(int x, int y);
  void MouseMove(int x, int y) override;
  bool MouseDown(int x, int y, int button) override;
  bool MouseUp(int x, int y, int button) override;
  bool MouseDrag(int x, int y);
  void MouseCancel() override { MouseUp(0, -1000, 1); }
  bool MouseTouch(const stouch_info& touch) override;
  void MouseWheel(float delta) override;
  void MouseHorizontalWheel(float delta) override;
  void RehupMouse();
  void MouseEnter(Widget* widget);
  void MouseLeave(Widget* widget);
  void DoMouseUps(Widget* widget, int buttons);

  bool KeyChar(wchar_t c) override;
  bool KeyDown(int key) override;
  bool KeyUp(int key) override;
  bool BackDown() override;
  void JoystickInput(const sjoystick_info& motion) override;
  void HeadTrackingEvent(float a, float b, float c) override;
  void GotFocusEvent() override;
  void MarkAllDirty() override { WidgetContainer::MarkAllDirty(); }

  void SetFocus(Widget* widget) override;
  void DisableWidget(Widget* widget) override;
  // A widget being deleted: it stops being the focus, hover or capture and
  // its deferred overlay is dropped, without calls on it.
  void ForgetWidget(Widget* widget);
  Widget* GetWidgetAt(int x, int y, int* localX, int* localY);
  Widget* GetAnyWidgetAt(int x, int y, int* localX, int* localY);
  int GetWidgetFlags() const { return mWidgetFlags; }
  void InitModalFlags(ModalFlags* flags);
  Widget* GetTopWidget();

  void DeferOverlay(Widget* widget, int priority);
  void FlushDeferredOverlayWidgets(int maxPriority);
  int GetMinDeferredOverlayPriority() const { return mMinDeferredOverlayPriority; }

  void PostWindowMessage(TMessage* message);
  void DispatchMessages();
  void DispatchWindowMessage(TMessage* message);
  void FreeResources() {}

  bool IsKeyDown(int key) const { return key >= 0 && key <= 254 && mKeyDown[key]; }
  Widget* GetFocusWidget() const { return mFocusWidget; }
  Widget* GetOverWidget() const { return mOverWidget; }
  Widget* GetCapturedWidget() const { return mLastDownWidget; }
  int GetLastMouseX() const { return mLastMouseX; }
  int GetLastMouseY() const { return mLastMouseY; }
  int GetDrawCount() const { return mDrawCnt; }
  int GetWMUpdateCount() const { return mWMUpdateCnt; }
  int GetLastInputUpdateCount() const { return mLastInputUpdateCnt; }
  void ClearMouseIn() { mMouseIn = false; }

 private:
  // True when a press, drag or release must stop because the captured widget
  // takes one finger only and a second one is down.
  bool CutOffSecondFinger();
  // The over widget, or the focus widget when there is none or the pointer
  // is over a button.
  Widget* WheelTarget();
  template <class Offer>
  bool OfferToTopLevel(Offer offer);

  KivoAppBase* mApp;
  Graphics* mCurG = nullptr;
  std::vector<std::pair<Widget*, int>> mDeferredOverlayWidgets;
  int mMinDeferredOverlayPriority = 2147483647;
  Widget* mFocusWidget = nullptr;
  Widget* mLastDownWidget = nullptr;
  Widget* mOverWidget = nullptr;
  int mWidgetFlags = WIDGETFLAGS_UPDATE | WIDGETFLAGS_DRAW | WIDGETFLAGS_CLIP |
                     WIDGETFLAGS_ALLOW_MOUSE | WIDGETFLAGS_ALLOW_FOCUS;
  TRect<int> mScreenRect;
  bool mMouseIn = false;
  int mLastMouseX = 0, mLastMouseY = 0;
  int mDownButtons = 0;
  int mActualDownButtons = 0;
  int mWMUpdateCnt = 0;
  int mLastInputUpdateCnt = 0;
  int mLastDownButtonId = 0;
  bool mKeyDown[255] = {};
  int mGestureFingers = 0;
  int mFirstTouchX = 0, mFirstTouchY = 0;
  bool mFireTVPointer;
  int mDrawCnt = 0;
  std::deque<TMessage*> mWindowMessages;
};

}  // namespace Kivo
