// The scrollers of the social list windows, one per window, all on the
// physics of DragScroller:
//   NotificationTranslater      the requests inbox; shows the scroll arrows
//   Translater                  the invite window
//   HelpFriendsWindowTranslater the help-friends window
//   AskFriendsTranslater        the ask window's friend list
#pragma once

#include "game/social/scroll/DragScroller.h"

namespace Kivo {

// The inbox's two arrow buttons and its row height, as its scroller sees
// them; the inbox window implements it. Virtual destructor: the window's
// state is polymorphic through this base and is deleted as such.
class ScrollArrows {
 public:
  virtual ~ScrollArrows() = default;
  virtual void ShowUpArrow(bool shown) = 0;
  virtual void ShowDownArrow(bool shown) = 0;
  // The height of one row's background picture.
  virtual float ArrowRowHeight() = 0;
};

class NotificationTranslater : public DragScroller {
 public:
  typedef DragScroller::eType eType;
  // The drag limit is "slider_h" of the layout group "NotificationWindow".
  explicit NotificationTranslater(int type);
  // Three rows per wheel notch.
  void MouseWheel(float delta);
  // The state step, then the arrows.
  void Update();

  bool mDownArrowShown = true;
  bool mUpArrowShown = false;
  // Not owned; set by the window right after creation (may stay null).
  ScrollArrows* mOwner = nullptr;

 private:
  void UpdateArrows();
};

class Translater : public DragScroller {
 public:
  typedef DragScroller::eType eType;
  // The drag limit is "slider_h" of the layout group "InviteWindow".
  explicit Translater(int type);
  // The time step is not used: the tap timer counts frames.
  void Update(float dt);
  // Four rows per notch.
  void MouseWheel(bool up);
};

class HelpFriendsWindowTranslater : public DragScroller {
 public:
  typedef DragScroller::eType eType;
  // The tap tolerance is the device's drag threshold; a drag keeps
  // following the finger after the tap is lost.
  explicit HelpFriendsWindowTranslater(int type);
  void Update();
  void MouseWheel(float delta);
};

class AskFriendsTranslater : public DragScroller {
 public:
  typedef DragScroller::eType eType;
  // The owner sets mDragLimit, mStep and mMin.
  explicit AskFriendsTranslater(int type);
  // The tap timer counts hundredths of a second of dt.
  void Update(float dt);
  void MouseWheel(float delta);

  // GetCurrentPos() while at rest.
  int mCurrentIndex = 0;
};

}  // namespace Kivo
