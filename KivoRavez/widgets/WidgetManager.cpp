/*
 * Acts as the root of the widget tree: it runs the frame passes, routes mouse, touch and key
 * input, and delivers queued messages. Three pointers steer the input: the widget under the
 * pointer, the one that captured a press, and the one with focus. From press to release the
 * captured widget receives the drags in its own coordinates, wherever the pointer goes. Overlays
 * deferred during a draw are painted in rising priority, between widgets or at the end. Widgets
 * that leave the tree have to be dropped from these pointers and from the overlay list.
 */
#include "KivoRavez/widgets/WidgetManager.h"

#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/tasks/TMessage.h"
#include "halvex/android/Tools.h"
#include "halvex/display/MDisplay.h"

namespace Kivo {

namespace {

// Serves both as the lowest priority of an empty overlay list and as the limit that flushes
// everything. Comparisons are strict, so real priorities must stay below it.
constexpr int kNoPriority = 2147483647;
// Gesture finger counts marking a gesture cut off, before and after its
// release went to the captured widget.
constexpr int kCutOff = 100;
constexpr int kCutOffReleased = 101;

// Gives -1 bit 2, 3 bit 4 and the rest, such as 1 or 2, bit 1. DoMouseUps maps the bits back to
// buttons, so the two must agree.
int ButtonBit(int button) { return button < 0 ? 2 : button == 3 ? 4 : 1; }

bool OldTouchReports() {
  const std::string os = MDisplay::getOSVersion();
  // Compares prefixes, so 5.0.2 matches as well; a shorter or empty version string just fails to
  // match.
  return os.compare(0, 3, "5.0") == 0 || os.compare(0, 5, "4.3.3") == 0;
}

}  // namespace

WidgetManager::WidgetManager(KivoAppBase* app) : mApp(app), mFireTVPointer(Tools::Is_FireTV()) {
  // The root is its own manager, so the inherited code that tests mWidgetManager, such as
  // AddWidget and UpdateAll, works on it unchanged.
  mWidgetManager = this;
}

WidgetManager::~WidgetManager() {
  FreeResources();
  // Widgets may outlive the manager; they must not reach it afterwards.
  struct Detach {
    static void Tree(WidgetContainer* c) {
      for (Widget* w : c->mWidgets) {
        w->mWidgetManager = nullptr;
        Tree(w);
      }
    }
  };
  Detach::Tree(this);
  // Messages still queued belong to the manager and would otherwise leak.
  for (TMessage* m : mWindowMessages) delete m;
  mWindowMessages.clear();
  mDeferredOverlayWidgets.clear();
}

void WidgetManager::InitModalFlags(ModalFlags* flags) {
  flags->mOverFlags = flags->mUnderFlags = mWidgetFlags;
  flags->mIsOver = true;
}

bool WidgetManager::UpdateFrame(float seconds) {
  ModalFlags flags;
  InitModalFlags(&flags);
  // The count moves before the traversal, because containers compare it with their last one to
  // decide whether to run Update. Messages go out first, so their effects are visible to this
  // frame's updates.
  ++mWMUpdateCnt;
  mLastWMUpdateCount = mWMUpdateCnt;
  DispatchMessages();
  UpdateAll(seconds, &flags);
  return mDirty;
}

bool WidgetManager::UpdateFrameF(float seconds) {
  ModalFlags flags;
  InitModalFlags(&flags);
  UpdateFAll(&flags, seconds);
  return mDirty;
}

bool WidgetManager::DrawScreen(Graphics* g) {
  ModalFlags flags;
  InitModalFlags(&flags);
  int dirty = 0;
  for (Widget* w : mWidgets)
    if (w->mDirty) ++dirty;
  // Overlay entries live for one draw only; whatever an earlier one left is dropped before widgets
  // can defer new ones.
  mMinDeferredOverlayPriority = kNoPriority;
  mDeferredOverlayWidgets.clear();

  bool drew = false;
  {
    GraphicsAutoState outer(g);
    mCurG = g;
    ++mDrawCnt;
    if (dirty > 0) {
      GraphicsAutoState screen(g);
      g->Translate(-mScreenRect.x, -mScreenRect.y);
      // Only direct children are filtered by their dirty flag; DrawAll then paints the visible
      // subtree of each. The result tells whether any of them was drawn, and overlays do not
      // count.
      WalkChildren([&](Widget* w) {
        if (!w->mDirty || !w->mVisible) return;
        GraphicsAutoState state(g);
        g->SetLinearBlend(true);
        g->Translate(w->mX, w->mY);
        w->DrawAll(&flags, g);
        w->mDirty = false;
        drew = true;
      });
    }
    FlushDeferredOverlayWidgets(kNoPriority);
    mCurG = nullptr;
  }
  mDirty = false;
  return drew;
}

void WidgetManager::Resize(const TRect<int>& screen, const TRect<int>&) {
  mScreenRect = screen;
  // Assumes equal margins on opposite sides: a screen rectangle at x 20 with width 760 gives a
  // width of 760 + 2 * 20 = 800.
  mWidth = screen.width + 2 * screen.x;
  mHeight = screen.height + 2 * screen.y;
}

void WidgetManager::DeferOverlay(Widget* widget, int priority) {
  mDeferredOverlayWidgets.emplace_back(widget, priority);
  if (priority < mMinDeferredOverlayPriority) mMinDeferredOverlayPriority = priority;
}

void WidgetManager::FlushDeferredOverlayWidgets(int maxPriority) {
  // With entries of priority 5, 2 and 2 and a limit of 4, the first round draws both 2s, the
  // lowest becomes 5 and the loop stops.
  while (mMinDeferredOverlayPriority < maxPriority) {
    const int priority = mMinDeferredOverlayPriority;
    // Overlays drawn now may defer more; those land at the end and are seen
    // by the next round.
    for (size_t i = 0; i < mDeferredOverlayWidgets.size(); ++i) {
      Widget* w = mDeferredOverlayWidgets[i].first;
      if (!w || mDeferredOverlayWidgets[i].second != priority) continue;
      // Cleared before drawing, so a widget that defers itself again from DrawOverlay gets a new
      // entry and this one is not drawn twice. Entries are blanked, not erased, to keep the
      // indices valid. Without a current Graphics the entry is simply dropped.
      mDeferredOverlayWidgets[i].first = nullptr;
      if (!mCurG) continue;
      GraphicsAutoState state(mCurG);
      mCurG->Translate(-mScreenRect.x, -mScreenRect.y);
      mCurG->Translate(w->mX, w->mY);
      mCurG->SetLinearBlend(true);
      w->DrawOverlay(mCurG, priority);
    }
    int lowest = kNoPriority;
    bool any = false;
    for (const auto& e : mDeferredOverlayWidgets) {
      if (!e.first) continue;
      any = true;
      if (e.second < lowest) lowest = e.second;
    }
    if (!any) mDeferredOverlayWidgets.clear();
    mMinDeferredOverlayPriority = lowest;
  }
}

// The old widget hears LostFocus before the new one hears GotFocus. A widget belonging to another
// manager cannot take focus; asking for it just clears the current one.
void WidgetManager::SetFocus(Widget* widget) {
  if (widget && widget == mFocusWidget) return;
  if (!widget && !mFocusWidget) return;
  if (mFocusWidget) mFocusWidget->LostFocus();
  if (widget && widget->mWidgetManager == this) {
    mFocusWidget = widget;
    widget->GotFocus();
  } else {
    mFocusWidget = nullptr;
  }
}

// Releases the widget from hover, press and focus with the matching callbacks, and leaves its
// mDisabled flag alone. Each pointer is cleared before its callback, so code called from there no
// longer finds the widget in that role.
void WidgetManager::DisableWidget(Widget* widget) {
  if (!widget) return;
  if (widget == mOverWidget) {
    mOverWidget = nullptr;
    MouseLeave(widget);
  }
  if (widget == mLastDownWidget) {
    mLastDownWidget = nullptr;
    DoMouseUps(widget, mDownButtons);
  }
  if (widget == mFocusWidget) {
    mFocusWidget = nullptr;
    widget->LostFocus();
  }
}

// The silent counterpart of DisableWidget: it makes no calls on the widget, only removes
// references to it. Overlay entries are blanked because a flush may be looping over them by index.
void WidgetManager::ForgetWidget(Widget* widget) {
  if (mFocusWidget == widget) mFocusWidget = nullptr;
  if (mOverWidget == widget) mOverWidget = nullptr;
  if (mLastDownWidget == widget) {
    mLastDownWidget = nullptr;
    mDownButtons = 0;
  }
  for (auto& e : mDeferredOverlayWidgets)
    if (e.first == widget) e.first = nullptr;
}

// Sends one release per held button, at (0, 0) rather than a real position. Buttons 5, that is 1 +
// 4, gives releases for button 1 and then button 3.
void WidgetManager::DoMouseUps(Widget* widget, int buttons) {
  static const int kButtons[3][2] = {{1, 1}, {2, -1}, {4, 3}};
  for (const auto& b : kButtons) {
    if (!(buttons & b[0])) continue;
    widget->mIsDown = false;
    widget->MouseUp(0, 0, b[1]);
  }
}

void WidgetManager::MouseEnter(Widget* widget) {
  widget->mIsOver = true;
  widget->MouseEnter();
  if (widget->mDoFinger) widget->ShowFinger(true);
}

void WidgetManager::MouseLeave(Widget* widget) {
  widget->mIsOver = false;
  widget->MouseLeave();
  if (widget->mDoFinger) widget->ShowFinger(false);
}

Widget* WidgetManager::GetAnyWidgetAt(int x, int y, int* localX, int* localY) {
  bool found = false;
  return GetWidgetAtHelper(x, y, mWidgetFlags, &found, localX, localY);
}

Widget* WidgetManager::GetWidgetAt(int x, int y, int* localX, int* localY) {
  Widget* w = GetAnyWidgetAt(x, y, localX, localY);
  // A disabled widget still blocks the point: the result is null, not the widget behind it.
  return w && w->mDisabled ? nullptr : w;
}

Widget* WidgetManager::GetTopWidget() { return mWidgets.empty() ? nullptr : mWidgets.front(); }

void WidgetManager::MousePosition(int x, int y) {
  const int oldX = mLastMouseX, oldY = mLastMouseY;
  mLastMouseX = x;
  mLastMouseY = y;
  // The frontmost top-level widget gets this move in manager coordinates, in addition to the
  // normal hover handling below.
  if (mFireTVPointer && !mChildrenFrozen && !mWidgets.empty()) mWidgets.back()->MouseMove(x, y);
  int lx = 0, ly = 0;
  Widget* w = GetWidgetAt(x, y, &lx, &ly);
  if (w != mOverWidget) {
    // The old widget is left before the new one is entered, and mOverWidget is null during
    // MouseLeave.
    if (Widget* old = mOverWidget) {
      mOverWidget = nullptr;
      MouseLeave(old);
    }
    mOverWidget = w;
    if (w) {
      MouseEnter(w);
      w->MouseMove(lx, ly);
    }
  } else if (x == oldX && y == oldY) {
    if (mFocusWidget) mFocusWidget->MouseMove(oldX, oldY);
  } else if (w) {
    w->MouseMove(lx, ly);
  }
}

void WidgetManager::MouseMove(int x, int y) {
  mLastInputUpdateCnt = mWMUpdateCnt;
  if (mDownButtons) {
    MouseDrag(x, y);
    return;
  }
  mMouseIn = true;
  MousePosition(x, y);
}

bool WidgetManager::CutOffSecondFinger() {
  if (!mLastDownWidget || mLastDownWidget->mAcceptsMultiTouch || mGestureFingers <= 1) return false;
  // The range excludes the two cut-off marks, so the release is sent once per gesture. A count of
  // 2 becomes 100 here, the nested MouseUp turns it into 101, and later calls only return true.
  if (mGestureFingers >= 2 && mGestureFingers <= 98) {
    mGestureFingers = kCutOff;
    MouseUp(mFirstTouchX + 15, mFirstTouchY, 1);
  }
  return true;
}

template <class Offer>
bool WidgetManager::OfferToTopLevel(Offer offer) {
  // Front to back; a single-touch screen sits out while two fingers are down.
  for (auto it = mWidgets.rbegin(); it != mWidgets.rend(); ++it) {
    Widget* w = *it;
    // The cut-off marks are above 1 too, so these screens stay excluded until the gesture count is
    // reset.
    if (!w->mAcceptsMultiTouch && mGestureFingers > 1) continue;
    if (offer(w)) return true;
  }
  return false;
}

bool WidgetManager::MouseDown(int x, int y, int button) {
  mLastInputUpdateCnt = mWMUpdateCnt;
  mActualDownButtons |= ButtonBit(button);
  MousePosition(x, y);
  int lx = 0, ly = 0;
  Widget* w = GetWidgetAt(x, y, &lx, &ly);
  // The answer is not used: a top-level widget that takes the press does not keep it from the
  // target below.
  if (button != 2 && button != -2 && !mChildrenFrozen)
    OfferToTopLevel(
        [&](Widget* top) { return top->OnMouseDown(TPoint<int>(x - top->mX, y - top->mY)); });
  Widget* target = w;
  if (mLastDownWidget) {
    if (CutOffSecondFinger()) return false;
    // While a widget is captured, further buttons go to it even when pressed elsewhere, with the
    // position converted to its coordinates.
    target = mLastDownWidget;
    const TPoint<int> abs = target->GetAbsPos();
    lx = x - abs.x;
    ly = y - abs.y;
  }
  mLastDownButtonId = button < 0 ? -1 : button == 3 ? 2 : 1;
  mDownButtons |= ButtonBit(button);
  // Recorded before the callbacks, so that a handler which disables the target still gets its
  // press released through DisableWidget.
  mLastDownWidget = target;
  if (!target) return true;
  if (target->WantsFocus()) SetFocus(target);
  target->mIsDown = true;
  target->MouseDown(lx, ly, button);
  return true;
}

bool WidgetManager::MouseUp(int x, int y, int button) {
  int lx = 0, ly = 0;
  GetWidgetAt(x, y, &lx, &ly);
  mLastInputUpdateCnt = mWMUpdateCnt;
  if (!mChildrenFrozen)
    OfferToTopLevel(
        [&](Widget* top) { return top->OnMouseUp(TPoint<int>(x - top->mX, y - top->mY)); });
  const int bit = ButtonBit(button);
  mActualDownButtons &= ~bit;
  if (mLastDownWidget && (mDownButtons & bit)) {
    Widget* captured = mLastDownWidget;
    // A cut-off gesture notifies the widget once but keeps the capture and the button bit. They
    // are cleared by a release that arrives after the count has been reset.
    if (!captured->mAcceptsMultiTouch && mGestureFingers > 1) {
      if (mGestureFingers == kCutOff) {
        mGestureFingers = kCutOffReleased;
        captured->MouseUp(mFirstTouchX + 31, mFirstTouchY);
      }
      return false;
    }
    mDownButtons &= ~bit;
    // The capture lasts until the last held button is up, and it is dropped before the callback
    // runs.
    if (!mDownButtons) mLastDownWidget = nullptr;
    captured->mIsDown = false;
    // The release is reported where it happened, in the captured widget's
    // own coordinates.
    const TPoint<int> abs = captured->GetAbsPos();
    captured->MouseUp(x - abs.x, y - abs.y, button);
  } else {
    mDownButtons &= ~bit;
  }
  // Hover was tied to the captured widget during the press, so it is worked out again for the
  // release point. Messages posted by the handlers go out now instead of waiting for the next
  // frame.
  MousePosition(x, y);
  DispatchMessages();
  return true;
}

bool WidgetManager::MouseDrag(int x, int y) {
  mLastInputUpdateCnt = mWMUpdateCnt;
  mMouseIn = true;
  mLastMouseX = x;
  mLastMouseY = y;
  if (!mChildrenFrozen)
    OfferToTopLevel(
        [&](Widget* top) { return top->OnMouseDrag(TPoint<int>(x - top->mX, y - top->mY)); });
  // During a drag only the captured widget may count as hovered. It is left and entered again
  // below as the pointer crosses its edge.
  if (mOverWidget && mOverWidget != mLastDownWidget) {
    Widget* old = mOverWidget;
    mOverWidget = nullptr;
    MouseLeave(old);
  }
  if (!mLastDownWidget) return true;
  if (CutOffSecondFinger()) return false;
  Widget* captured = mLastDownWidget;
  const TPoint<int> abs = captured->GetAbsPos();
  captured->MouseDrag(x - abs.x, y - abs.y);
  if (!mLastDownWidget) return true;  // the drag released it
  int lx = 0, ly = 0;
  if (GetWidgetAt(x, y, &lx, &ly) == mLastDownWidget) {
    if (!mOverWidget) {
      mOverWidget = mLastDownWidget;
      MouseEnter(mOverWidget);
    }
  } else if (Widget* old = mOverWidget) {
    mOverWidget = nullptr;
    MouseLeave(old);
  }
  return true;
}

bool WidgetManager::MouseTouch(const stouch_info& touch) {
  const int fingers = touch.touchCount;
  // Holds the highest finger count of the gesture, not the current one, so lifting one of several
  // fingers does not make it look like a single touch.
  if (touch.touchPhase == 2 && fingers <= 1)
    mGestureFingers = 0;
  else if (fingers > mGestureFingers)
    mGestureFingers = fingers;
  if (mGestureFingers == 1 && touch.touchPhase == 1) {
    mFirstTouchX = touch.touchX;
    mFirstTouchY = touch.touchY;
  }
  if (mLastDownWidget && !mLastDownWidget->mAcceptsMultiTouch) {
    // In this branch touchSetSize is consulted too, and the call continues to the reset and the
    // offer below. The other branch marks the gesture as cut off and returns.
    if (OldTouchReports()) {
      if (fingers > 1 || touch.touchSetSize > 1) MouseUp(mFirstTouchX, mFirstTouchY, 1);
    } else if (mGestureFingers >= 2 && mGestureFingers <= 98) {
      mGestureFingers = kCutOff;
      MouseUp(mFirstTouchX, mFirstTouchY, 1);
      return false;
    }
  }
  // Runs after the cut-off test, which needs the old count. It accepts two remaining fingers where
  // the first reset accepts one, and it also clears a mark of 100 or 101, so the next release is
  // handled normally.
  if ((touch.touchPhase == 2 && fingers <= 2) || fingers == 0)
    mGestureFingers = 0;
  else if (fingers > mGestureFingers)
    mGestureFingers = fingers;
  OfferToTopLevel([&](Widget* top) { return top->OnMouseTouch(touch); });
  return true;
}

Widget* WidgetManager::WheelTarget() {
  // A hovered button gives way to the focus widget, but receives the wheel itself when nothing has
  // focus.
  if (mOverWidget && !(mOverWidget->mIsButton && mFocusWidget)) return mOverWidget;
  return mFocusWidget;
}

void WidgetManager::MouseWheel(float delta) {
  mLastInputUpdateCnt = mWMUpdateCnt;
  if (Widget* w = WheelTarget()) w->MouseWheel(delta);
}

void WidgetManager::MouseHorizontalWheel(float delta) {
  mLastInputUpdateCnt = mWMUpdateCnt;
  if (Widget* w = WheelTarget()) w->MouseHorizontalWheel(delta);
}

// Brings hover up to date when widgets change under a still pointer. During a press it can only
// end the hover, never start one.
void WidgetManager::RehupMouse() {
  if (mLastDownWidget) {
    if (mOverWidget && GetWidgetAt(mLastMouseX, mLastMouseY, nullptr, nullptr) != mLastDownWidget) {
      Widget* old = mOverWidget;
      mOverWidget = nullptr;
      MouseLeave(old);
    }
  } else if (mMouseIn) {
    MousePosition(mLastMouseX, mLastMouseY);
  }
}

bool WidgetManager::KeyChar(wchar_t c) {
  mLastInputUpdateCnt = mWMUpdateCnt;
  // Code 23 is swallowed while key 8 or 9 is held; KeyUp applies the same rule.
  if (c == 23 && (IsKeyDown(8) || IsKeyDown(9))) return true;
  if (c == 109 && mApp && mApp->GetImageManager()) mApp->GetImageManager()->Log_images(false);
  if (mFocusWidget) mFocusWidget->KeyChar(c);
  return true;
}

bool WidgetManager::KeyDown(int key) {
  mLastInputUpdateCnt = mWMUpdateCnt;
  // Negative codes would index outside the table.
  if (key >= 0 && key <= 254) mKeyDown[key] = true;
  if (mFocusWidget) mFocusWidget->KeyDown(key);
  return true;
}

bool WidgetManager::KeyUp(int key) {
  mLastInputUpdateCnt = mWMUpdateCnt;
  if (key >= 0 && key <= 254) {
    // Cleared before the early return, so a swallowed key does not stay marked as down. Unlike
    // KeyDown, the release falls back to the hovered widget when nothing has focus.
    mKeyDown[key] = false;
    if (key == 23 && (IsKeyDown(8) || IsKeyDown(9))) return true;
  }
  if (Widget* w = mFocusWidget ? mFocusWidget : mOverWidget) w->KeyUp(key);
  return true;
}

bool WidgetManager::BackDown() {
  // Reaches the focus widget as a release of key 98; the result is true even when there is none.
  if (mFocusWidget) mFocusWidget->KeyUp(98);
  return true;
}

void WidgetManager::JoystickInput(const sjoystick_info& motion) {
  if (mFocusWidget) mFocusWidget->JoystickInput(motion);
}

void WidgetManager::HeadTrackingEvent(float a, float b, float c) {
  if (mFocusWidget) mFocusWidget->HeadTrackingEvent(a, b, c);
}

void WidgetManager::GotFocusEvent() {
  WalkChildren([](Widget* w) { w->GotFocusEvent(); });
}

// Takes over the message, which is delivered by the next UpdateFrame or completed MouseUp. Null is
// ignored.
void WidgetManager::PostWindowMessage(TMessage* message) {
  if (message) mWindowMessages.push_back(message);
}

void WidgetManager::DispatchMessages() {
  while (!mWindowMessages.empty()) {
    TMessage* m = mWindowMessages.front();
    // Removed before delivery, so a handler that dispatches again does not meet the same message.
    // Messages posted by handlers are delivered in this same loop.
    mWindowMessages.pop_front();
    DispatchWindowMessage(m);
  }
}

// An untargeted message goes to the focus widget. With no receiver it is deleted here; otherwise
// SendWindowMessage takes care of deleting it.
void WidgetManager::DispatchWindowMessage(TMessage* message) {
  Widget* target = message->GetTarget() ? message->GetTarget() : mFocusWidget;
  if (!target) {
    delete message;
    return;
  }
  target->SendWindowMessage(message);
}

}  // namespace Kivo
