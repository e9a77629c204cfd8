// STAND-IN until the carriages are built: the player's carriage is a point
// on the map that stands on its level's map point and drives straight, at
// a constant speed, to its pending point; friends' carriages, skins,
// rocking, jumps and taps come with the real carriage and its manager,
// which take these names and the operations the map scene calls here.
#pragma once

#include <memory>

#include "KivoRavez/geometry/KivoVector.h"

class TPathManager;
class TSprite;

namespace Kivo {

class Carriage {
 public:
  // Map pixels per second of the stand-in's straight drive.
  static constexpr float kSpeed = 600.0f;

  void SetPos(KivoVector2 pos);
  // Drives from where it stands to destination; adjust and sound are the
  // real carriage's (ease and its wheel sound).
  void MoveTo(KivoVector2 destination, bool adjust, bool sound);
  void Update(float dt);

  KivoVector2 GetPosition() const { return mPos; }
  bool IsMoving() const { return mMoving; }

  // STAND-IN until the real carriage: a jump in place and a skin change
  // that last kJumpTime and kSkinTime of updates and show nothing; the skin
  // is the carriage level it was last changed to (-1 before the first).
  static constexpr float kJumpTime = 0.5f;
  static constexpr float kSkinTime = 0.5f;
  void Jump() { mJumping = true; mJumpTime = 0; }
  bool isJumping() const { return mJumping; }
  // True when the skin shown is not the profile's carriage level.
  bool CheckLevel() const;
  void RunChangeSkinAnimation();
  bool HasChangeAnimationStarted() const { return mChangeRunning; }
  bool SkinWasChanged() const { return mSkinChanged; }
  void SetSkinChanged(bool on) { mSkinChanged = on; }

 private:
  KivoVector2 mPos, mDest;
  bool mMoving = false;
  bool mJumping = false, mChangeRunning = false, mSkinChanged = false;
  float mJumpTime = 0, mChangeTime = 0;
  int mSkinLevel = -1;
};

class TCarriageManager {
 public:
  // x, y, scale: the scene's camera and map scale.
  TCarriageManager(float* x, float* y, float* scale);
  TCarriageManager(const TCarriageManager&) = delete;
  TCarriageManager& operator=(const TCarriageManager&) = delete;

  // Places the player's carriage on the centre of the next level's point;
  // when the profile's "CarriageMove" is set and the level before has a
  // point, on that one instead, with the next level's point pending.
  void SetPathManager(TPathManager* manager);
  // Drives the player's carriage to the pending point, if one is set.
  void StartMove();
  // A developer's shortcut: the player's carriage from one point to another.
  void MoveToCheat(KivoVector2 from, KivoVector2 to) {
    mPlayer.SetPos(from);
    mPlayer.MoveTo(to, true, true);
  }
  // The friends' carriages' frame; the player's carriage drives in the
  // scene's sub-frame update.
  void Update(float) {}
  void SetCamPos(float y) { mCamPos = y; }
  void SetScale(float) {}

  Carriage* GetPlayerCarriage() { return &mPlayer; }
  bool IsMovePending() const { return mMovePending; }
  void SetMovePending(bool on) { mMovePending = on; }
  KivoVector2 GetPendingDestination() const { return mPending; }
  void SetPendingDestination(KivoVector2 point) { mPending = point; }

 private:
  Carriage mPlayer;
  TPathManager* mPath = nullptr;
  KivoVector2 mPending, mPlayerStart;
  bool mMovePending = false;
  float* mParentX;
  float* mParentY;
  float* mParentScale;
  float mCamPos = 0;
};

}  // namespace Kivo
