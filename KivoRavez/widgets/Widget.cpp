/*
 * Keeps the state of one widget (visibility, colors, bounds, enabled state) and turns raw button
 * codes into button number and click count. mWidgetManager is null once the widget has been
 * removed from its manager, so methods test it before use. Changes to the look mark the widget
 * dirty; changes to what the mouse can hit also go to the manager. Messages climb the
 * mMessageParent chain until one widget handles them.
 */
#include "KivoRavez/widgets/Widget.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/tasks/TClock.h"
#include "KivoRavez/tasks/TMessage.h"
#include "KivoRavez/tasks/TTask.h"
#include "KivoRavez/widgets/WidgetManager.h"

namespace Kivo {

namespace {

// GetColor returns this by reference for a bad index, so it has to outlive every call.
const KivoColor kDefaultColor;

// Button codes: 1, 2 left single and double; -1, -2 right; 3 middle.
void TranslateButton(int button, int& number, int& clicks) {
  // Tested first, or 3 would be read as three left clicks. A code of -2 gives number 1 with 2
  // clicks.
  if (button == 3) {
    number = 2;
    clicks = 1;
  } else if (button < 0) {
    number = 1;
    clicks = -button;
  } else {
    number = 0;
    clicks = button;
  }
}

}  // namespace

Widget::Widget() : mTaskList(new TTaskList), mClock(TClock::Create()) { mClock->Start(); }

Widget::~Widget() {
  // Deleted while still in a tree: nothing may keep pointing at it.
  if (mWidgetManager) mWidgetManager->ForgetWidget(this);
  if (mParent) mParent->UnlinkChild(this);
  delete mTaskList;
}

void Widget::Update() {
  // Tasks run before the container's own update, so that update already sees what they changed.
  mTaskList->DoAll(TTask::ContextUpdate);
  WidgetContainer::Update();
}

void Widget::SetVisible(bool visible) {
  if (visible == mVisible) return;
  mVisible = visible;
  if (visible)
    MarkDirty();
  else
    MarkDirtyFull();
  // The mouse may now be over another widget without having moved.
  if (mWidgetManager) mWidgetManager->RehupMouse();
}

void Widget::SetColors(int colors[][3], int count) {
  mColors.clear();
  for (int i = 0; i < count; ++i) SetColor(i, KivoColor(colors[i][0], colors[i][1], colors[i][2]));
  MarkDirty();
}

void Widget::SetColors(int colors[][4], int count) {
  mColors.clear();
  for (int i = 0; i < count; ++i)
    SetColor(i, KivoColor(colors[i][0], colors[i][1], colors[i][2], colors[i][3]));
  MarkDirty();
}

void Widget::SetColor(int index, const KivoColor& color) {
  if (index < 0) return;
  // Gaps are filled with default colors: setting index 3 on an empty list creates 0 to 2 as well,
  // and GetColor then returns those instead of the caller's fallback.
  if (static_cast<size_t>(index) >= mColors.size()) mColors.resize(index + 1);
  mColors[index] = color;
  MarkDirty();
}

const KivoColor& Widget::GetColor(int index) {
  if (index < 0 || static_cast<size_t>(index) >= mColors.size()) return kDefaultColor;
  // The reference points into mColors, so a later SetColor that grows the list can leave it
  // dangling.
  return mColors[index];
}

KivoColor Widget::GetColor(int index, const KivoColor& fallback) {
  if (index < 0 || static_cast<size_t>(index) >= mColors.size()) return fallback;
  return mColors[index];
}

void Widget::SetDisabled(bool disabled) {
  if (disabled == mDisabled) return;
  mDisabled = disabled;
  if (disabled && mWidgetManager) mWidgetManager->DisableWidget(this);
  MarkDirty();
  if (!disabled && mWidgetManager) {
    // Replays the last mouse position if it lies on the widget, so the manager notices it without
    // waiting for a move.
    const int mx = mWidgetManager->GetLastMouseX(), my = mWidgetManager->GetLastMouseY();
    const TPoint<int> abs = GetAbsPos();
    if (TRect<int>(abs.x, abs.y, mWidth, mHeight).Contains(mx, my))
      mWidgetManager->MousePosition(mx, my);
  }
}

void Widget::ShowFinger(bool on) {
  if (mWidgetManager && gKivoAppBase) gKivoAppBase->SetCursor(on ? 1 : 0);
}

void Widget::Resize(int x, int y, int w, int h) {
  if (x == mX && y == mY && w == mWidth && h == mHeight) return;
  // Marked before the bounds change, while the old area is still known; the call at the end covers
  // the new one.
  MarkDirtyFull();
  mX = x;
  mY = y;
  // A negative size keeps the current one: Resize(5, 5, -1, -1) only moves the widget.
  if (w >= 0) mWidth = w;
  if (h >= 0) mHeight = h;
  MarkDirty();
}

void Widget::KeyDown(int key) {
  if (key != 23 || !mWidgetManager) return;
  // Key 23 moves the focus, backwards while key 5 or 6 is held. A null link leaves it where it is.
  const bool back = mWidgetManager->IsKeyDown(5) || mWidgetManager->IsKeyDown(6);
  Widget* target = back ? mPrevFocus : mNextFocus;
  if (target) mWidgetManager->SetFocus(target);
}

void Widget::MouseDown(int x, int y, int button) {
  if (IgnoresPress()) return;
  int number, clicks;
  TranslateButton(button, number, clicks);
  // Both forms are called, the plain one first, so an override of either sees the press.
  MouseDown(x, y);
  MouseDown(x, y, number, clicks);
}

void Widget::MouseUp(int x, int y, int button) {
  if (IgnoresPress()) return;
  int number, clicks;
  TranslateButton(button, number, clicks);
  MouseUp(x, y);
  MouseUp(x, y, number, clicks);
}

void Widget::GotFocusEvent() {
  mGotFocusEvent = true;
  for (Widget* child : mWidgets) {
    child->GotFocusEvent();
    child->mGotFocusEvent = true;
    // Ends a press still open in the child, with a point to the left of it. This form does not
    // pass the IgnoresPress() test.
    if (child->mPressed) child->MouseUp(-100, 0);
  }
}

void Widget::JoystickInput(const motion_event& motion) {
  for (int i = 0; i < 6; ++i) mJoystickMotion[i] = motion.values[i];
  for (Widget* child : mWidgets) child->JoystickInput(motion);
}

int Widget::GetNumDigits(int n) {
  int digits = 1;
  // long long, because for n above a billion p reaches 10,000,000,000, which int cannot hold. For
  // 999, p passes 10 and 100, giving 3; negative numbers give 1.
  for (long long p = 10; p <= n; p *= 10) ++digits;
  return digits;
}

bool Widget::Contains(int x, int y) { return GetRect().Contains(x, y); }

TRect<int> Widget::GetInsetRect() {
  // Left and top insets move the corner, and each size loses both of its sides: width 100 with
  // insets 10 and 5 leaves 85.
  return TRect<int>(mX + mMouseInsets.mLeft, mY + mMouseInsets.mTop,
                    mWidth - mMouseInsets.mLeft - mMouseInsets.mRight,
                    mHeight - mMouseInsets.mTop - mMouseInsets.mBottom);
}

void Widget::DeferOverlay(int priority) {
  if (mWidgetManager) mWidgetManager->DeferOverlay(this, priority);
}

void Widget::AdoptTask(TTask* task) { mTaskList->AdoptTask(task); }

bool Widget::OrphanTask(TTask* task) { return mTaskList->OrphanTask(task); }

void Widget::SendWindowMessage(TMessage* message) {
  for (Widget* w = this; w; w = w->mMessageParent)
    if (w->OnMessage(message)) break;
  // Deleted whether handled or not: the message must come from new, and neither sender nor handler
  // may keep it.
  delete message;
}

void Widget::WidgetRemovedHelper() {
  if (!mWidgetManager) return;
  // Children go first, while this widget still has its manager.
  for (Widget* child : mWidgets) child->WidgetRemovedHelper();
  WidgetManager* manager = mWidgetManager;
  manager->DisableWidget(this);
  RemovedFromManager(manager);
  MarkDirtyFull();
  // Cleared last, so the calls above can still reach the manager through this widget.
  mWidgetManager = nullptr;
}

}  // namespace Kivo
