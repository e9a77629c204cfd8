// Popup windows waiting to be shown one at a time on the centre stage. The
// owner pushes windows as its logic makes them, calls Check_queue every frame
// and clears mShowing at the start of its OnPop.
#pragma once

#include <deque>

#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/foundation/stage/StageListener.h"

namespace Kivo {

class WidgetQueue {
 public:
  struct TQueueWidget {
    KivoString name;
    Widget* widget;
    VoruZuvuder::StageListener* listener;
  };

  WidgetQueue() = default;
  ~WidgetQueue();
  WidgetQueue(const WidgetQueue&) = delete;
  WidgetQueue& operator=(const WidgetQueue&) = delete;

  void Set_default_listener(VoruZuvuder::StageListener* listener) { mDefaultListener = listener; }
  // Appends the window unless its name is already at the front or the back.
  // A skipped window is deleted here, since its caller has let go of it;
  // returns whether it was queued.
  bool Push_to_queue(KivoString name, Widget* widget, VoruZuvuder::StageListener* listener);
  // Hands the front window to the stage when nothing the queue showed is
  // still open.
  bool Check_queue();

  const std::deque<TQueueWidget>& GetQueue() const { return mQueue; }

  std::deque<TQueueWidget> mQueue;
  VoruZuvuder::StageListener* mDefaultListener = nullptr;
  KivoString mCurrentName;
  bool mShowing = false;
};

}  // namespace Kivo
