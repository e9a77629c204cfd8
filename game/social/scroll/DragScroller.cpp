/*
 * Turns finger events and frame steps into a list position, held in mPos. The Mouse methods choose
 * the state, and Step moves the list while it flings or settles; during a drag MouseDrag moves it
 * directly. A fling always ends in a settle, and a settle in idle.
 */
#include "game/social/scroll/DragScroller.h"

#include <cmath>

namespace Kivo {

DragScroller::DragScroller(int type, const DragRules& rules)
    : mType(type), mMaxVelocity(rules.maxVelocity), mRules(rules) {}

float DragScroller::Followed(int x, int y) const {
  if (mType == kFollowX) return static_cast<float>(x);
  if (mType == kFollowY) return static_cast<float>(y);
  return 0.0f;
}

float DragScroller::Clamped(float t) const {
  // mMin first, so mMax wins when the range is empty.
  if (t <= mMin) t = mMin;
  if (t >= mMax) t = mMax;
  return t;
}

float DragScroller::RowSnap(float pos) const {
  // Without a row height there is no row to snap to.
  if (mStep == 0.0f) return pos;
  const float q = pos / mStep;
  const float whole = std::floor(q);
  // With rows of 100, -250 is -2.5 rows: floor gives -3 and the rest of 0.5 does not round up, so
  // it snaps to -300. GetCurrentPos also reports row 3 there.
  return (q - whole > 0.5f ? whole + 1.0f : whole) * mStep;
}

void DragScroller::MouseDown(int, int, int) {
  mVelocity = 0;
  mState = SCROLL_PRESS;
  mTracking = true;
}

void DragScroller::MouseDrag(int x, int y) {
  if (!mTracking) {
    if (mRules.untracked == DragRules::kIgnore) return;
    if (mRules.untracked == DragRules::kRelease) {
      MouseUp(x, y);
      return;
    }
  }
  if (mState == SCROLL_IDLE) return;
  const float e = Followed(x, y);
  if (mState != SCROLL_DRAG) {
    // The first move only sets the base, so the list does not jump to the finger.
    mDragStart = e;
    mLastCoord = e;
    mDragTicks = 0;
  }
  mState = SCROLL_DRAG;
  const float d = e - mLastCoord;
  // Past an end the list follows at half the finger's speed.
  if (mPos <= mMin || mPos >= mMax)
    mPos += d * 0.5f;
  else
    mPos += d;
  if (std::fabs(mVelocity) < std::fabs(mFriction))
    mVelocity = d;
  else
    mVelocity = (mVelocity + d) * 0.5f;
  if (std::fabs(mVelocity) > mMaxVelocity && std::fabs(mVelocity) > 0.1f)
    mVelocity = mVelocity > 0 ? mMaxVelocity : -mMaxVelocity;
  mLastCoord = e;
  if (std::fabs(mDragStart - e) > static_cast<float>(mDragLimit)) {
    mTracking = false;
    if (mRules.limitReleases) MouseUp(x, y);
  }
}

void DragScroller::MouseUp(int, int) {
  if (mPos <= mMin || mPos >= mMax) {
    // Pulled past an end: spring back, no fling.
    mState = SCROLL_SETTLE;
    if (mPos <= mMin) mTarget = mMin;
    if (mPos >= mMax) mTarget = mMax;
    // Zero speed rules out the fling below, so the settle branch sets the final target, clamped to
    // the range.
    mVelocity = 0;
  }
  if (std::fabs(mVelocity) > std::fabs(mFriction)) {
    mState = SCROLL_FLING;
  } else {
    mState = SCROLL_SETTLE;
    mTarget = Clamped(RowSnap(mPos));
  }
  mTracking = false;
}

void DragScroller::Step(float timeStep) {
  switch (mState) {
    case SCROLL_FLING:
      // Stopping at the friction value keeps the speed from changing sign: 2 moves the list by 2,
      // 1.5 and 1, then settles.
      if (std::fabs(mVelocity) > std::fabs(mFriction)) {
        mPos += mVelocity;
        mVelocity += mVelocity > 0 ? -mFriction : mFriction;
        if (mPos <= mMin) {
          mPos = mMin;
          mVelocity = 0;
        }
        if (mPos >= mMax) {
          mPos = mMax;
          mVelocity = 0;
        }
      } else {
        // Not clamped: a range that is not a whole number of rows may
        // settle up to half a row past its end.
        mState = SCROLL_SETTLE;
        mTarget = RowSnap(mPos);
      }
      break;
    case SCROLL_SETTLE: {
      const double d = std::fabs(static_cast<double>(mTarget) - static_cast<double>(mPos));
      if (d > 0.1)
        mPos += (mTarget - mPos) / 5.0f;
      else
        mState = SCROLL_IDLE;
      break;
    }
    case SCROLL_DRAG:
      if (mRules.ticks == 0) break;
      mDragTicks += mRules.ticks > 0 ? mRules.ticks
                                     : static_cast<int>(std::floor(timeStep * 100.0f));
      // A finger held this long no longer counts as a tap.
      if (mDragTicks > 50 && mTracking) mTracking = false;
      break;
    default:
      break;
  }
}

void DragScroller::SetTranslate(float t) {
  if (mState == SCROLL_DRAG) return;
  // Both are set, or a running settle would pull the list back to the old target.
  mPos = mTarget = t;
}

int DragScroller::GetCurrentPos() const {
  if (mStep == 0.0f) return 0;
  const float q = std::fabs(mPos) / std::fabs(mStep);
  const float whole = std::floor(q);
  return static_cast<int>(whole) + (q - whole >= 0.5f ? 1 : 0);
}

void DragScroller::setNextStep(int n) {
  if (mState == SCROLL_FLING) return;
  mState = SCROLL_SETTLE;
  // Counts from mTarget, so quick repeated calls add up even while the list is still easing.
  mTarget = Clamped(mTarget + static_cast<float>(n) * mStep);
}

void DragScroller::Reset() {
  mPos = mTarget = 0;
  mState = SCROLL_IDLE;
}

}  // namespace Kivo
