// The board's frame: the entry that holds the first 750 ms to redraws, and
// the turn loop that walks every phase in one fixed order. The loop owns the
// gates that end a frame early and the small timers no phase owns; every
// phase is a Step member with its own body elsewhere. Time comes only from
// the frame's dt.
#include "game/foundation/ambient/TAmbient.h"
#include "game/match3/board/Match3Puzzle.h"

namespace {
constexpr float kMaxStep = 0.04f;
constexpr float kSlowMotion = 0.125f;
}  // namespace

void TMatch3Puzzle::Update(float dt) {
  const float step = dt < kMaxStep ? dt : kMaxStep;
  UpdateFrac(dt * 100.0f);
  mElapsedMs = static_cast<unsigned>(static_cast<float>(mElapsedMs) + step * 1000.0f);
  if (mElapsedMs > kWarmUpMs)
    UpdateMatch3(step);
  else
    EndFrame();
}

void TMatch3Puzzle::UpdateMatch3(float dt) {
  // 1. Nothing runs while the textures are away; the draw turns state 3
  // into 4, so the restore widget shows one frame before the reload.
  if (mTexturesUnloaded || mRestoreState > 0) {
    if (mRestoreState == 2) {
      mShowing = false;
      mRestoreState = 3;
    } else if (mRestoreState == 4) {
      DoRestore();
    }
    return EndFrame();
  }
  // 2.
  if (StepExitFade(dt)) return EndFrame();
  // 3-4.
  mBoardRunning = true;
  if (mResourcesCleared) return;
  // 5.
  Check_queue();
  if (mAmbient) mAmbient->Update();
  // 6.
  if (dt > kMaxStep) dt = kMaxStep;
  if (mSlowMotion) dt *= kSlowMotion;
  // 7-8.
  if (!mLevelStarted) {
    StepIntroComic(dt);
    return EndFrame();
  }
  if (mResourcesCleared) return;
  // The pieces and the banner show from the opening's first frame on.
  mStarted = true;
  // 9. A paused HUD freezes the rest of the board.
  if (StepHud(dt)) return EndFrame();
  StepManagers(dt);
  // 10-12.
  if (!mWinAnim) StepRockAndHammer(dt);
  StepPreWinCountdown(dt);
  StepTutorialAndBoosters(dt);
  // 13-15. The opening and closing sequences take the whole frame.
  if (StepStartAnim(dt)) return EndFrame();
  if (StepGuiFadeIn(dt)) return EndFrame();
  if (StepOutroComic(dt)) return EndFrame();
  // 16. Counted per frame, not per second.
  if (mStartLock) {
    if (mStartupLockValue <= 0) mStartLock = false;
    mStartupLockValue -= 0.01f;
  }
  // 17.
  if (mDestroySoundLock) {
    mDestroySoundTime += dt;
    if (mDestroySoundTime > 0.5f) {
      mDestroySoundLock = false;
      mDestroySoundTime = 0;
    }
  }
  // 18-20. The board's particles live with its effects manager.
  StepSkullJumps(dt);
  StepBoardEffectEnds(dt);
  UpdateEffects(dt);
  // 21.
  if (mWinAnim && !PraiseShowing()) {
    mWinAnim = false;
    Win();
  }
  // 22-23.
  StepScorePanel(dt);
  UpdateScores(dt);
  if (mWon) return EndFrame();
  // 24-26.
  StepQuitCountdown(dt);
  if (mLost) {
    if (mHasBots) StepLostBots(dt);
    return EndFrame();
  }
  if (mWinAnim) return EndFrame();
  // 27.
  mPlayTime += dt;
  mPlaySeconds = static_cast<int>(mPlayTime);
  if (mPlaySeconds > mLongestPlaySeconds) mLongestPlaySeconds = mPlaySeconds;
  // 28-29.
  if (StepExtraCounts(dt)) return EndFrame();
  if (StepLevelTimer(dt)) return EndFrame();
  // 30.
  if (mFallSoundLock) {
    mFallSoundTime += dt;
    if (mFallSoundTime > 0.1f) {
      mFallSoundLock = false;
      mFallSoundTime = 0;
    }
  }
  // 31-32.
  if (mShuffling) ShuffleUpdate(dt);
  StepHurryUp(dt);
  // 33-37.
  mFrame.refill = false;
  StepColumnRefills(dt);
  StepColourBombs(dt);
  StepFinalDestruction(dt);
  StepSettle(dt);
  StepCombinations(dt);
  StepUltraball(dt);
  StepFreedCells(dt);
  // 38-41. The fall count is the freed cells' to set.
  mFrame.checkFalls = false;
  mFrame.quiet = true;
  mFrame.appearCount = mFrame.transitCount = mFrame.turnCount = 0;
  StepPieceWalk(dt);
  StepHintTimer(dt);
  StepStarRun(dt);
  StepAfterTurnAnims(dt);
  // 42. The flash outlives the colour-bomb queue by one second.
  if (mPowerUpRunning && mMultiCasts.empty()) {
    mPowerUpFlashTimer += dt;
    if (mPowerUpFlashTimer > 1.0f) {
      mPowerUpRunning = false;
      mPowerUpFlashTimer = 0;
    }
  }
  // 43.
  EndFrame();
}
