/*
 * Holds popups in order of arrival and gives the stage one at a time. Push_to_queue takes over the
 * window it is given and either stores or deletes it; Check_queue passes the front one on and sets
 * mShowing, which blocks the next until it is cleared. Windows still waiting at destruction are
 * deleted here.
 */
#include "game/shell/windows/WidgetQueue.h"

#include "game/foundation/stage/Stage.h"

namespace Kivo {

namespace {

// The window's children go with it, each deleted once.
void DeleteWindow(Widget* widget) {
  if (!widget) return;
  widget->RemoveAllWidgets(true, false);
  delete widget;
}

}  // namespace

WidgetQueue::~WidgetQueue() {
  for (TQueueWidget& entry : mQueue) DeleteWindow(entry.widget);
  mQueue.clear();
}

bool WidgetQueue::Push_to_queue(KivoString name, Widget* widget,
                                VoruZuvuder::StageListener* listener) {
  bool skip;
  if (mQueue.empty())
    skip = mShowing && name == mCurrentName;
  else
    skip = name == mQueue.front().name || name == mQueue.back().name;
  if (skip) {
    DeleteWindow(widget);
    return false;
  }
  mQueue.push_back(TQueueWidget{name, widget, listener});
  return true;
}

bool WidgetQueue::Check_queue() {
  if (mQueue.empty() || mShowing) return false;
  // Copied, because pop_front destroys the original.
  TQueueWidget entry = mQueue.front();
  VoruZuvuder::StageListener* listener = entry.listener ? entry.listener : mDefaultListener;
  mQueue.pop_front();
  // Set before Push, so a Check_queue call made from inside it returns false.
  mShowing = true;
  VoruZuvuder::Stage::GetCenterStage()->Push(entry.name, entry.widget, listener, false, 0);
  return true;
}

}  // namespace Kivo
