// The carriage board's scroll model along one axis: a press, a drag that
// follows the finger (at half speed past either end), a release that glides
// on with the drag's speed, slowing 0.5 a frame, and settles by snapping to
// the nearest row; arrow and wheel steps snap a row at a time. Translations
// run from 0 (the first row at the top) down to the lower bound. One Update
// a frame.
#pragma once

namespace GamePlay {

class AwardWindowTranslater {
 public:
  enum eType { kHorizontal = 0, kVertical = 1 };
  enum eState { kIdle = 0, kGliding = 1, kSnapping = 2, kDragging = 3, kPressed = 4 };
  static constexpr float kMinGlide = 0.5f;
  static constexpr float kMaxSpeed = 25.0f;

  explicit AwardWindowTranslater(eType axis);

  // Current and target, unless a drag is under way.
  void SetTranslate(float value);
  // One row up (+1, towards the first row) or down (-1).
  void setNextStep(int dir);
  void MouseDown(float x, float y);
  void MouseDrag(float x, float y);
  void MouseUp(float x, float y);
  void Update();

  // The row pitch (row height and gap) and the row height alone.
  void SetStep(float step, float rowHeight);
  // Rows below the first page give the lower bound; never above 0.
  void SetLowerBound(float lower);

  float GetTranslate() const { return mCurrent; }
  float GetTarget() const { return mTarget; }
  float GetVelocity() const { return mVelocity; }
  float GetLowerBound() const { return mLower; }
  float GetUpperBound() const { return mUpper; }
  int GetState() const { return mState; }
  bool IsStepping() const { return mStepping; }
  bool IsSettled() const { return mSettled; }
  // Still a tap: not dragged past the threshold, nor held for 50 frames.
  bool IsTap() const { return mTap; }
  bool IsUpShown() const { return mUpShown; }
  bool IsDownShown() const { return mDownShown; }

 private:
  float Coordinate(float x, float y) const { return mAxis == kHorizontal ? x : y; }
  float Snapped() const;
  float Clamped(float v) const;
  void UpdateArrows();

  bool mSettled = true;
  bool mStepping = false;
  int mState = kIdle;
  int mAxis;
  float mCurrent = 0, mTarget = 0;
  float mLower = 0, mUpper = 0;
  float mDragStart = 0, mLast = 0;
  int mDragFrames = 0;
  float mVelocity = 0;
  float mStep = 1, mRowHeight = 0;
  bool mTap = false;
  bool mUpShown = false, mDownShown = true, mLeftTop = false, mLeftBottom = false;
};

}  // namespace GamePlay
