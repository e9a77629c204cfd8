// Scroll physics of the social list windows: one vertical list of equal
// rows inside a clipped rectangle. The finger is followed one to one inside
// the range and at half speed beyond its ends; a release keeps the finger's
// speed, which a constant friction eats away; at rest the list snaps to a
// whole row, or springs back when it was pulled past an end. The window
// reads mTracking before it hands over a release to tell a tap from a drag.
//
// The four scrollers share every constant and step; they differ only in
// what DragRules says. They are plain objects: the window creates, drives
// and deletes them, and never puts them in the widget tree.
#pragma once

namespace Kivo {

enum eScrollState {
  SCROLL_IDLE = 0,
  SCROLL_FLING = 1,   // moving by inertia
  SCROLL_SETTLE = 2,  // easing to mTarget
  SCROLL_DRAG = 3,    // following the finger
  SCROLL_PRESS = 4,   // pressed, not yet moved
};

class DragScroller {
 public:
  // 0 follows x, 1 follows y; any other value follows nothing.
  enum eType { kFollowX = 0, kFollowY = 1 };

  // What tells the scrollers apart.
  struct DragRules {
    // A drag event after the tap was lost: ignored, followed as usual, or
    // the scroller releases itself.
    enum Untracked { kIgnore, kFollow, kRelease };
    Untracked untracked = kIgnore;
    // Passing mDragLimit pixels from the drag's start also releases
    // (otherwise it only loses the tap).
    bool limitReleases = true;
    // Ticks the drag timer counts per frame: 0 no timer, 1 frames, -1
    // hundredths of the frame's time step.
    int ticks = 0;
    float maxVelocity = 50.0f;
  };

  DragScroller(int type, const DragRules& rules);
  virtual ~DragScroller() = default;
  DragScroller(const DragScroller&) = delete;
  DragScroller& operator=(const DragScroller&) = delete;

  void MouseDown(int x, int y, int clickCount);
  void MouseDrag(int x, int y);
  void MouseUp(int x, int y);
  void SetTranslate(float t);
  // The row at the top of the list (half a row rounds up).
  int GetCurrentPos() const;
  // Moves by whole rows; a positive n moves the content towards the first
  // row. Ignored while a fling runs.
  void setNextStep(int n);
  void Reset();

  int mState = SCROLL_IDLE;
  int mType = kFollowY;
  float mPos = 0;
  float mTarget = 0;
  float mMin = 0;
  float mMax = 0;
  float mDragStart = 0;
  float mLastCoord = 0;
  int mDragTicks = 0;
  float mVelocity = 0;
  float mFriction = 0.5f;
  float mMaxVelocity = 50.0f;
  float mStep = 0;
  bool mTracking = false;
  int mDragLimit = 0;

 protected:
  // One animation step; timeStep only matters to a timer in hundredths.
  void Step(float timeStep);

 private:
  float Followed(int x, int y) const;
  // The row position nearest to pos (exactly half a row rounds down).
  float RowSnap(float pos) const;
  float Clamped(float t) const;

  DragRules mRules;
};

}  // namespace Kivo
