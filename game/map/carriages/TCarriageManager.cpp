#include "game/map/carriages/TCarriageManager.h"

#include <cmath>

#include "KivoRavez/geometry/TRect.h"
#include "game/map/path/TPathManager.h"
#include "game/profile/contract/Profile.h"

namespace Kivo {

namespace {

KivoVector2 CentreOf(const TRect<int>& r) {
  return KivoVector2(static_cast<float>(r.x + r.width / 2), static_cast<float>(r.y + r.height / 2));
}

}  // namespace

void Carriage::SetPos(KivoVector2 pos) {
  mPos = pos;
  mMoving = false;
}

void Carriage::MoveTo(KivoVector2 destination, bool, bool) {
  mDest = destination;
  mMoving = true;
}

bool Carriage::CheckLevel() const {
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  return profile && mSkinLevel != profile->GetCarriageLevel();
}

void Carriage::RunChangeSkinAnimation() {
  mChangeRunning = true;
  mChangeTime = 0;
}

void Carriage::Update(float dt) {
  if (mJumping && (mJumpTime += dt) >= kJumpTime) mJumping = false;
  if (mChangeRunning && (mChangeTime += dt) >= kSkinTime) {
    mChangeRunning = false;
    mSkinChanged = true;
    GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
    mSkinLevel = profile ? profile->GetCarriageLevel() : mSkinLevel;
  }
  if (!mMoving) return;
  const float dx = mDest.x - mPos.x, dy = mDest.y - mPos.y;
  const float left = std::sqrt(dx * dx + dy * dy);
  const float step = kSpeed * dt;
  if (left <= step || left == 0) {
    mPos = mDest;
    mMoving = false;
    return;
  }
  mPos.x += dx / left * step;
  mPos.y += dy / left * step;
}

TCarriageManager::TCarriageManager(float* x, float* y, float* scale)
    : mParentX(x), mParentY(y), mParentScale(scale) {
  mPlayerStart = KivoVector2(x ? *x : 0, y ? *y : 0);
}

void TCarriageManager::SetPathManager(TPathManager* manager) {
  mPath = manager;
  mMovePending = false;
  mPending = KivoVector2();
  if (!mPath) return;
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  int level = profile ? profile->GetCurrentMatch3Level() : 1;
  if (level < 1) level = 1;
  const bool move = profile && profile->GetBoolValue("CarriageMove", false);
  if (move && mPath->GetMapPoint(level - 1) && mPath->GetMapPoint(level)) {
    mPlayer.SetPos(CentreOf(mPath->GetLevelRect(level - 1)));
    mPending = CentreOf(mPath->GetLevelRect(level));
    mMovePending = true;
  } else if (mPath->GetMapPoint(level)) {
    mPlayer.SetPos(CentreOf(mPath->GetLevelRect(level)));
  }
}

void TCarriageManager::StartMove() {
  if (mPending.x == 0 && mPending.y == 0) return;
  mPlayerStart = mPlayer.GetPosition();
  mPlayer.MoveTo(mPending, true, true);
  mPending = KivoVector2();
}

}  // namespace Kivo
