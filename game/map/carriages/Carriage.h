// One carriage on the map: the player's own or a friend's. It draws a body
// and two wheels (and a friend's avatar riding on top), drives from one
// path point to the next on an eased speed while its body rocks and its
// wheels bounce, jumps in place, changes its skin behind a puff of dust and
// slides its owner's name up when it is tapped. Positions are map pixels;
// the scene's camera offset and zoom come through three pointers it owns.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

class TSprite;

namespace Kivo {

class FBFriend;
class Graphics;
class TSpineManagerAlt;

class Carriage {
 public:
  Carriage(FBFriend* who, bool isPlayer);
  ~Carriage();
  Carriage(const Carriage&) = delete;
  Carriage& operator=(const Carriage&) = delete;

  void SetParentCoordinatesAndScale(float* x, float* y, float* scale);
  // Stands on a path point at once, the body lifted above it.
  void SetPos(KivoVector2 pos);
  void SetPos(float x, float y);
  // The point the next move bends through; (0, 0) is ignored.
  void SetPath(KivoVector2 point);
  void MoveTo(KivoVector2 destination, bool adjust, bool sound);
  void MoveTo(float x, float y, bool adjust);
  void MoveToCheat(KivoVector2 from, KivoVector2 to);

  void Update(float dt);
  void UpdateDT(float dt);
  void Draw(Graphics* g);
  bool HitTest(int x, int y) const;
  TRect<int> GetRect() const;

  void ShowName();
  void HideName();
  void Jump() { mJumping = true; }
  bool isJumping() const { return mJumping; }
  void RunChangeSkinAnimation();
  bool HasChangeAnimationStarted() const { return mChangeRunning; }
  bool SkinWasChanged() const { return mSkinChanged; }
  void SetSkinChanged(bool on) { mSkinChanged = on; }
  // True when the pictures shown are not those of the carriage level.
  bool CheckLevel() const;
  bool UpdateSkin();
  static int DefaultHeight();

  // What the manager and the scene read and set.
  KivoVector2 GetPosition() const { return mPos; }
  KivoVector2 GetDestination() const { return mDest; }
  bool IsMoving() const { return mMoving; }
  // Ends a running move where the carriage stands, so a new one can start.
  void StopMove() { mMoving = false; }
  bool IsFast() const { return mFast; }
  void SetFast(bool on) { mFast = on; }
  bool IsNameVisible() const { return mNameVisible; }
  bool IsNameWanted() const { return mNameWanted; }
  bool IsPlayer() const { return mIsPlayer; }
  FBFriend* GetFriend() const { return mFriend; }
  void SetCamPos(float y) { mCamPos = y; }
  void SetScale(float s) { mMapScale = s; }
  int GetSkinFolder() const { return mSkinFolder; }
  // How far the body stands above its path point.
  float GetLift() const;
  float GetProgress() const { return mProgress; }
  float GetSpeed() const { return mSpeed; }
  float GetBaseSpeed() const { return mBaseSpeed; }
  float GetDistanceFactor() const { return mDistanceFactor; }
  float GetRockingAngle() const { return mRockAngle; }
  float GetWheelAngle() const { return mWheelAngle; }
  float GetNameSlide() const { return mSlide; }
  float GetGroundOffset() const { return mGroundOffset; }
  float GetAvatarScale() const { return mAvatarScale; }
  bool IsAvatarScalePending() const { return mAvatarScalePending; }
  bool HasCurve() const { return mHasCurve; }
  bool IsCurveInUse() const { return mCurveInUse; }
  float GetCarriageScale() const { return mCarriageScale; }
  const std::shared_ptr<TSprite>& GetAnchorSprite() const { return mAnchor; }

 private:
  void MoveUpdate(float dt);
  float ParentX() const { return mParentX ? *mParentX : 0.0f; }
  float ParentY() const { return mParentY ? *mParentY : 0.0f; }
  float ParentScale() const { return mParentScale ? *mParentScale : 1.0f; }
  // The level whose pictures the carriage should show.
  int WantedLevel() const;

  std::map<std::string, int> mSettings;
  FBFriend* mFriend;
  SharedItemRef<KivoImage> mBody, mWheel[2];
  float mWheelX[2] = {0, 0}, mWheelY[2] = {0, 0};
  float mAvaX = 0, mAvaY = 0, mAvatarScale = 1;
  float mSpeed = 0, mBaseSpeed = 0;
  float* mParentX = nullptr;
  float* mParentY = nullptr;
  float* mParentScale = nullptr;
  float mWheelAngle = 0, mSlide = 0, mCarriageScale = 1;
  int mSkinFolder = -1;
  KivoVector2 mCurve, mPos, mDest, mStart, mDirection;
  bool mMoving = false, mHasCurve = false, mFacingRight = false;
  bool mNameWanted = false, mNameVisible = false, mCurveInUse = false;
  float mCamPos = 0, mMapScale = 1;
  int mDeviation = 0, mMoveLength = 0;
  bool mJumping = false;
  float mJumpTime = 0, mChangeSkinTimer = 0;
  std::unique_ptr<TSpineManagerAlt> mDust;
  std::shared_ptr<TSprite> mAnchor, mDustSprite;
  bool mChangeRunning = false, mSkinChanged = false, mJumpBaseSet = false;
  float mJumpBaseY = 0;
  float mLift = 0;
  int mSignX = 0, mSignY = 0;
  bool mIsPlayer;
  float mProgress = 0;
  bool mFast = false;
  bool mAvatarScalePending = true;
  int mAvatarSize = 0;
  float mPivotX = 0, mPivotY = 0;
  float mDistanceFactor = 1;
  float mRockAngle = 0, mRockAmplitude = 0, mRockRate = 0, mRockPhase = 0;
  float mRockWait = 0, mRockSince = 0;
  static constexpr float kRockBase = 0.05f;
  float mBounce[2] = {0, 0}, mBounceAmplitude[2] = {0, 0}, mBounceBase = 0;
  float mGroundOffset = 0;
  int mDefaultHeight = 0;
};

}  // namespace Kivo
