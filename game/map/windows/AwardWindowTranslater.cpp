/*
 * Turns mouse input and arrow steps into a list offset through a small state machine. The mouse
 * calls and setNextStep choose a state and a target; Update, run after them, moves mCurrent and
 * refreshes the arrow flags. A release leads to a glide or straight to a snap, and a glide ends in
 * a snap.
 */
#include "game/map/windows/AwardWindowTranslater.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/data/TInstances.h"

namespace GamePlay {

AwardWindowTranslater::AwardWindowTranslater(eType axis) : mAxis(axis) {}

void AwardWindowTranslater::SetTranslate(float value) {
  if (mState == kDragging) return;
  mCurrent = mTarget = value;
}

void AwardWindowTranslater::SetStep(float step, float rowHeight) {
  // Snapped divides by mStep, so it must stay above zero.
  mStep = step > 0 ? step : 1;
  mRowHeight = rowHeight;
}

// Keeps mLower <= mUpper, which std::clamp requires.
void AwardWindowTranslater::SetLowerBound(float lower) { mLower = std::min(lower, mUpper); }

float AwardWindowTranslater::Clamped(float v) const { return std::clamp(v, mLower, mUpper); }

// With a step of 100, -130 gives -100 and -170 gives -200; an exact half such as -150 goes to the
// lower value, -200.
float AwardWindowTranslater::Snapped() const {
  const float f = std::floor(mCurrent / mStep);
  return mCurrent / mStep - f > 0.5f ? (f + 1) * mStep : f * mStep;
}

void AwardWindowTranslater::setNextStep(int dir) {
  mStepping = true;
  if (mState == kGliding) return;
  mState = kSnapping;
  // Builds on mTarget, not mCurrent, so two quick steps move two rows.
  mTarget = Clamped(mTarget + dir * mStep);
}

void AwardWindowTranslater::MouseDown(float, float) {
  mVelocity = 0;
  mState = kPressed;
  mTap = true;
  mSettled = false;
}

void AwardWindowTranslater::MouseDrag(float x, float y) {
  if (mState == kIdle) return;
  const float c = Coordinate(x, y);
  if (mState != kDragging) {
    mDragStart = mLast = c;
    mDragFrames = 0;
  }
  mState = kDragging;
  const float d = c - mLast;
  const bool inside = mCurrent > mLower && mCurrent < mUpper;
  mCurrent += inside ? d : d * 0.5f;
  mTarget = mCurrent;
  // The first real move sets the speed, later ones average in: moves of 8 then 4 give 8, then 6.
  mVelocity = std::fabs(mVelocity) < kMinGlide ? d : (mVelocity + d) * 0.5f;
  mVelocity = std::clamp(mVelocity, -kMaxSpeed, kMaxSpeed);
  mLast = c;
  if (std::fabs(mDragStart - c) > Kivo::TInstances::GetTInst().mDragThreshold) mTap = false;
}

void AwardWindowTranslater::MouseUp(float, float) {
  if (mCurrent >= mUpper || mCurrent <= mLower) {
    mState = kSnapping;
    mTarget = mCurrent >= mUpper ? mUpper : mLower;
    // Zero speed makes the next test choose the snap.
    mVelocity = 0;
  }
  if (std::fabs(mVelocity) <= kMinGlide) {
    mState = kSnapping;
    mTarget = Clamped(Snapped());
  } else {
    mState = kGliding;
  }
  mTap = false;
}

void AwardWindowTranslater::Update() {
  switch (mState) {
    case kSnapping:
      if (std::fabs(mTarget - mCurrent) > 0.1f) {
        mCurrent += (mTarget - mCurrent) / 5;
      } else {
        mStepping = false;
        mState = kIdle;
        mSettled = true;
      }
      break;
    case kDragging:
      if (++mDragFrames > 50) mTap = false;
      break;
    case kGliding:
      if (std::fabs(mVelocity) > kMinGlide) {
        mCurrent += mVelocity;
        // A speed of 2 travels 2, 1.5 and 1, then snaps.
        mVelocity += mVelocity > 0 ? -kMinGlide : kMinGlide;
        if (mCurrent >= mUpper || mCurrent <= mLower) {
          mCurrent = Clamped(mCurrent);
          mVelocity = 0;
        }
      }
      if (std::fabs(mVelocity) <= kMinGlide) {
        mState = kSnapping;
        mTarget = Clamped(Snapped());
      }
      break;
    default:
      break;
  }
  UpdateArrows();
}

void AwardWindowTranslater::UpdateArrows() {
  // Clamped returns the bound itself, so exact comparison works.
  if (mTarget == mUpper) {
    mUpShown = false;
    mDownShown = mLower < mUpper;
    mLeftTop = false;
    return;
  }
  if (mTarget == mLower) {
    mUpShown = true;
    mDownShown = false;
    mLeftBottom = false;
    return;
  }
  const float c = std::fabs(std::ceil(mCurrent));
  if (!mLeftTop && c >= std::fabs(mUpper + 0.6f * mRowHeight)) {
    mLeftTop = true;
    mUpShown = true;
  }
  if (!mLeftBottom && c <= std::fabs(mRowHeight + mLower)) {
    mLeftBottom = true;
    mDownShown = true;
  }
}

}  // namespace GamePlay
