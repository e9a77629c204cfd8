// The settle step and the level's clocks around it: once a turn has come
// to rest the board either cascades again or decides the move (goals met,
// out of moves, too few skulls, time up), then lets the bots and mushrooms
// act. Around it run the pre-win wait, the bought extra time and moves
// counting in, the level timer and its hurry-up, the timeout win, the hint
// timer and the idle animations.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "KivoRavez/util/MTRand.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Fx.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/match3/ui/Match3Timer.h"
#include "game/match3/ui/TauntManager.h"
#include "halvex/core/MPTK.h"

namespace {

constexpr float kPreWinWait = 2.0f;
constexpr float kTimeoutWin = 5.0f;
constexpr float kHintDelay = 7.0f;
constexpr float kSkullButterfly = 3.0f;
constexpr float kIdleGlow = 3.0f;
constexpr float kPi = 3.14159265f;

bool Moving(const TMatch3Piece* p) {
  return p->mFalling || p->mInFall || p->mSwapping || p->mBotMoving || p->mBotSwapping;
}

int LayoutValue(const std::map<std::string, int>* layout, const char* key) {
  if (!layout) return 0;
  auto it = layout->find(key);
  return it == layout->end() ? 0 : it->second;
}

}  // namespace

void TMatch3Puzzle::StepPreWinCountdown(float dt) {
  if (!mWinReached) return;
  mPreWinTimer += dt;
  if (mPreWinTimer <= kPreWinWait) return;
  PreWin();
}

bool TMatch3Puzzle::StepExtraCounts(float dt) {
  if (mExtraMovesRunning) {
    mExtraClock += dt;
    if (mExtraClock <= kExtraTimeTick) {
      if (mTimer) mTimer->UpdateScale(dt);
      return true;
    }
    mExtraClock -= kExtraTimeTick;
    match3::PlaySound("match3.addextra");
    if (mExtraTimeTicks >= kExtraTimeTicks) {
      mExtraMovesRunning = false;
      mInputReady = true;
      mExtraTimeTicks = 0;
      mExtrasGranted += kExtraTimeTicks;
      if (mTauntManager) mTauntManager->Pause(false);
      MoveBots2(false);
      return true;
    }
    ++mExtraTimeTicks;
    mTimeLeft += 1.0f;
    if (mTimer) {
      mTimer->SetTimer(static_cast<int>(mTimeLeft));
      mTimer->Enlarge();
      mTimer->UpdateScale(dt);
    }
    return true;
  }
  if (mMovesPulse) {
    mMovesPulsePhase += 8 * dt;
    if (mMovesPulsePhase > 1.5f) {
      mMovesPulsePhase = 0;
      mMovesPulse = false;
    }
    mMovesPulseScale = 1 + 0.2f * std::sin(kPi * mMovesPulsePhase);
    if (mMovesText) mMovesText->SetScale(mMovesPulseScale);
  }
  if (!mExtraMovesRunning2) return false;
  mExtraClock += dt;
  if (mExtraClock <= kExtraMovesTick) return true;
  match3::PlaySound("match3.addextra");
  mExtraClock = 0;
  ++mMoves;
  ++mExtraMovesTicks;
  char text[16];
  std::snprintf(text, sizeof text, "%d", mMoves);
  if (mMovesText) mMovesText->SetString(text);
  mMovesPulsePhase = 0;
  if (mExtraMovesTicks >= kExtraMovesTicks) {
    mExtraMovesTicks = 0;
    mExtraMovesRunning2 = false;
    mInputReady = true;
    mExtrasGranted += kExtraMovesTicks;
    if (mTauntManager) mTauntManager->Pause(false);
    MoveBots2(false);
  }
  mMovesPulse = true;
  return true;
}

bool TMatch3Puzzle::StepLevelTimer(float dt) {
  if (bPreWin || mStarsFlying || mBoardPopupOpen || mMode != 0 || !mTimer || mTimeUp ||
      mStartLock || mExtraMovesRunning || mGoalsMet)
    return false;
  // The timer counts (and stands still under a tutorial window); the board
  // keeps its value for the hurry-up and the extra time.
  const bool running = mTimer->Update(dt);
  mTimeLeft = std::max(0.0f, mTimer->GetRemaining());
  if (running) return false;
  TimerOut();
  return true;
}

void TMatch3Puzzle::StepHurryUp(float) {
  if (mHurryCount != 0 || bPreWin || mWon || mLost) return;
  bool hurry = false;
  if (mMode == 0 && mTimer) {
    const float total = static_cast<float>(mTimer->GetInitialSeconds());
    hurry = mTimeLeft < (1 - mHurryCount) * total * 0.333f;
  } else if (mMode == 1) {
    hurry = mMoves < mMovesWarningLimit;
  }
  if (!hurry) return;
  sPlayMusic("match3.music2");
  ++mHurryCount;
  mHurry = true;
  // The cover over the counter is the red one already; it only shows now.
  if (mRedCoverSprite) {
    mRedCoverSprite->SetVisible(true);
    mRedCoverSprite->spec.alpha = 1;
  }
}

void TMatch3Puzzle::StepSettle(float) {
  if (mBusy || !mCheckRequested || mComboStage != 0 || mSweepAll || mShuffling ||
      bFinalDestruction || mLineDestroyed)
    return;
  if (bPreWin) MPTK::logMessage("TMATCH3PUZZLE (2697) flag on");
  bool atRest = true;
  for (const TMatch3Piece* p : mPieces) {
    if (!p) continue;
    if (p->mSettled && !p->mDestroyed && Moving(p)) {
      mBusy = true;
      atRest = false;
      break;
    }
    if (p->mDying) {
      mLineDestroyed = true;
      atRest = false;
      break;
    }
  }
  for (int x = 0; x < mWidth && atRest; ++x) atRest = !mRefillPending[x];
  if (atRest) {
    mCheckRequested = false;
    const bool cascade = FinalCheck();
    mInputReady = !cascade;
    if (cascade) {
      MPTK::logMessage("TMATCH3PUZZLE (2705) check = false");
    } else {
      SettleDecisions();
    }
  }
  // JOIN auto play: if (mInputReady) AutoBotMove();
}

void TMatch3Puzzle::SettleDecisions() {
  mAmplifier = 1;
  mSkullsReleased = 0;
  VisualizeArrows();
  const int movesLeft = mMoves + mBoosterMoves;
  if (!bPreWin) {
    const bool won = CheckWin();
    if (!won && mMode == 1 && movesLeft < 1) Lose(false, false);
    if (HasCondition(Kivo::COND_SKULL)) {
      const int onBoard = GetSkullNumOnPuzzle();
      mEnoughSkulls = mSkullTarget < 1 || mSkullTarget <= onBoard;
      const bool flowerBot = IsBotBflyCreaterOnPuzzle();
      if (!flowerBot && onBoard < mSkullTarget && !mBotFactoryMode) Lose(false, true);
    }
    if (mTimeUp) {
      if (won) {
        // PreWin also drops CheckWin's pending wait: no second one 2 s later.
        PreWin();
      } else {
        Lose(false, false);
      }
    }
    if (!mBotsBusy && !mPowerUpUsed && movesLeft > 0 && !mShuffling && !mReshuffled) {
      if (mHasSideBots) {
        MoveBots(false);
        // Their walks and attacks play out before the board settles again.
        mBotsActing = mBotsMoved;
      } else if (mHasBots) {
        MoveBots2(false);
      }
    } else {
      mBotsStepped = false;
    }
    if (movesLeft > 0 && mPlayTime > 0 && !mPowerUpUsed && !mShuffling && !mReshuffled &&
        (mBotsStepped || !mHasBots) && !mGrowthFinished) {
      MushroomExpand();
      mBotsStepped = false;
    }
    mReshuffled = mGrowthFinished = mPowerUpUsed = false;
  }
  // The pre-win's share: blast what specials are left, start the star run
  // once, and once the bonus has ended blast its specials and close.
  if (!bPreWin) return;
  MPTK::logMessage("bCreateSpecialsEnd = %d", bCreateSpecialsEnd ? 1 : 0);
  const auto close = [this] {
    if (!DestroySpecialPieces(true)) PlayWinAnim();
  };
  if (bCreateSpecialsEnd) return close();
  MPTK::logMessage("bPreWin = %d", bPreWin ? 1 : 0);
  MPTK::logMessage("bStartAnim = %d", bStartAnim ? 1 : 0);
  if (bStartAnim) return;
  MPTK::logMessage("bStarsEnd = %d", bStarsEnd ? 1 : 0);
  if (bStarsEnd) return close();
  MPTK::logMessage("bStarsFlyAnimOn = %d", bStarsFlyAnimOn ? 1 : 0);
  if (DestroySpecialPieces(false) || bStarsFlyAnimOn) {
    if (bStarsFlyAnimOn) mCheckRequested = true;
    return;
  }
  bStarsFlyAnimOn = true;
  BeginStars();
}

void TMatch3Puzzle::StepTimeoutWin(float dt) {
  if (!mBusy && bPreWin && bCreateSpecialsEnd) {
    mTimeoutWinTimer += dt;
    if (mTimeoutWinTimer > kTimeoutWin) {
      MPTK::logMessage("TIMEOUT TIMER WIN");
      PlayWinAnim();
      mTimeoutWinTimer = 0;
    }
  } else {
    mTimeoutWinTimer = 0;
  }
}

void TMatch3Puzzle::StepHintTimer(float dt) {
  if (!mInputReady || bPreWin || mStarsFlying) return;
  mIdleTime += dt;
  if (mIdleTime > kHintDelay) ShowHint(true);
}

void TMatch3Puzzle::StepAfterTurnAnims(float dt) {
  if (mHasSideBots) {
    if (mBotManager) mBotManager->Update(dt);
    const bool busy = mBotManager && mBotManager->IsBusy();
    if (!busy) {
      if (!mBotManager || mBotManager->GetBotNum() < 1) mHasSideBots = false;
      if (mBotsActing) {
        mSideBotActions = 0;
        mBotsActing = false;
        ApplyBotActions();
      }
    }
  }
  if (mHasBots && mBotManager2) mBotManager2->Update(dt);
  if (HasCondition(Kivo::COND_SKULL)) {
    mSkullButterflyTimer += dt;
    if (mSkullButterflyTimer > kSkullButterfly) {
      mSkullButterflyTimer = 0;
      const int n = mSkullTarget;
      const int k = n >= 2 ? static_cast<int>(Kivo::Rand(n - 1)) : 0;
      int seen = 0;
      for (TMatch3Piece* p : mPieces) {
        if (!p || !p->mHasSkull) continue;
        if (seen++ == k) {
          p->PlayButterfly();
          break;
        }
      }
    }
  }
  // The glow waits on the player as the hint does: not in the pre-win or
  // the star run, nor under a tutorial window, a popup or the lose window,
  // where the idle flag may still be set from the last settle.
  const bool waiting = mInputReady && !bPreWin && !mStarsFlying && !mLost && !mBoardPopupOpen &&
                       !Tutorial().IsWindowShown();
  if (waiting) {
    mIdleGlowTimer += dt;
    if (mIdleGlowTimer > kIdleGlow) {
      GlowRandomPiece();
      mIdleGlowTimer = 0;
    }
  }
  if (mGlowOn) {
    mGlowTime += 0.5f * dt;
    if (mGlowTime > 1.0f || !waiting) {
      mGlowOn = false;
      mGlowTime = 0;
      if (mGlowSprite) mGlowSprite->spec.alpha = 0;
    } else if (mGlowSprite) {
      mGlowSprite->spec.alpha = std::min(1.0f, 3 * std::sin(kPi * mGlowTime));
    }
  }
  UpdateFactories(dt);
  if (mHasFactories && mButterflyManager) {
    const bool flying = mButterflyManager->Update(dt);
    if (mButterfliesReleased && !flying) mButterfliesReleased = false;
  }
}

void TMatch3Puzzle::AddExtraTime(Kivo::KivoVector2 from) {
  // The lose window counts the purchase in mBoughtContinues; here every
  // continue granted counts, which picks the next continue's bonus.
  ++mContinues;
  mExtraClock = 0;
  if (mRedCoverSprite) mRedCoverSprite->SetVisible(false);
  if (mMode == 0) {
    mHurryCount = 0;
    mExtraMovesRunning = true;
  } else if (mMode == 1) {
    mHurryCount = 0;
    mMovesWarningLimit = LayoutValue(mLayout, "limit_moves_x2");
    mExtraMovesRunning2 = true;
  }
  MPTK::logMessage("MATCH3 PLAY MUSIC");
  sPlayMusic("match3.music1");
  mStarDestX = static_cast<float>(LayoutValue(mLayout, "star_dest_x"));
  mStarDestY = static_cast<float>(LayoutValue(mLayout, "star_dest_y"));
  for (int i = 0; i < 5; ++i) {
    auto* star = new TMatch3Fx();
    star->CreateFlySprite(GetTexture(std::string("images/match3/interface/star_fly")), from,
                          Kivo::KivoVector2(mStarDestX, mStarDestY), i + 0.5f, L"circle2");
    mFxList.push_back(star);
  }
  mLost = false;
  mTimeUp = false;
  RefreshColorMap();
  FinalCheck();
  // JOIN hud: mInventory->Refresh()
}

void TMatch3Puzzle::AddExtraTime() {
  ++mContinues;
  mTouchedPiece = nullptr;
  mTouchedField = nullptr;
  mLost = false;
  mInputReady = true;
  // JOIN tutorial: an open tutorial window of this level's step is closed
  // (inventory blocked, its release forwarding stopped, Quit).
  RefreshColorMap();
  FinalCheck();
  mHurryCount = 0;
  // JOIN hud: mInventory->Refresh()
  MPTK::logMessage("MATCH3 PLAY MUSIC");
  sPlayMusic("match3.music1");
}
