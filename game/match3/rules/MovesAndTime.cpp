// The level's limit: one move per accepted swap with its low-moves warning,
// the end of a timed level's time, the dim of the level start and the
// developer slow motion.
#include <algorithm>
#include <cmath>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/match3/board/Match3Fx.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Timer.h"

void TMatch3Puzzle::DecreaseMoves() {
  const int old = mMoves;
  if (mBoosterMoves < 1) {
    --mMoves;
  } else {
    --mBoosterMoves;
  }
  if (mMoves < 0) mMoves = 0;
  if (mMoves < mMovesWarningLimit) {
    mMovesLow = true;
    if (old >= mMovesWarningLimit) ShowMovesWarning();
  }
  if (HasCondition(Kivo::COND_DROPS) && mInterface && mInterface->GetDropPanel())
    mInterface->GetDropPanel()->MovesAdd();
  mMovesNumberText = std::to_wstring(mMoves);
  mBoosterMovesText = "+" + std::to_string(mBoosterMoves);
  if (mMovesText) {
    mMovesText->SetString(std::to_string(mMoves));
    if (mBoosterMoves > 0) {
      ShowBoosterMoves();
    } else {
      // With no booster moves left the moves text takes the whole box, unshifted.
      if (mBoosterMovesTextSprite) mBoosterMovesTextSprite->SetVisible(false);
      mMovesText->SetRect(Kivo::TRect<int>(0, 0, mMovesBox.width, mMovesBox.height));
    }
  }
}

std::wstring TMatch3Puzzle::MovesWarningFile() {
  const Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  std::wstring device = inst.mIsPhone ? L"iPhone" : L"iPad";
  if (!inst.mIsPhone && inst.mIsRetina) device += L"R";
  return L"images/commons/particles/moves_warnings-" + device + L".pyro";
}

void TMatch3Puzzle::ShowMovesWarning() {
  // The first warning makes the emitter; winning, losing and the pre-win
  // phase stop new ones.
  if (mWon || mLost || bPreWin) return;
  mMovesWarningFx = TMyPyro::Create(100, MovesWarningFile(),
                                    static_cast<float>(mMovesBox.x + mMovesBox.width / 2),
                                    static_cast<float>(mMovesBox.y + mMovesBox.height / 2));
  mMovesWarningOn = true;
  mMovesWarningFx->time = 0;
  if (mAnimManager) mAnimManager->RunAnimOnceAndStop(CIRCLE_ANIM, "idle");
  mMovesWarningDelay = static_cast<float>((Random().Next() % 8 + 4) * 100);
}

void TMatch3Puzzle::ShowMovesWarning(float step) {
  mMovesWarningDelay -= step;
  if (mMovesWarningDelay <= 0) ShowMovesWarning();
}

void TMatch3Puzzle::UpdateFrac(float step) {
  if (mMoves < mMovesWarningLimit) ShowMovesWarning(step);
  if (mTexturesUnloaded || mRestoreState > 0 || !mDimActive) return;
  const float H = Kivo::gKivoAppBase ? static_cast<float>(Kivo::gKivoAppBase->GetHeight()) : 0.0f;
  if (H <= 0) return;
  if (!mDimFadeOut) {
    if (mDimOffset < 0) {
      mDimOffset = std::min(0.0f, mDimOffset + 30 * step);
      mDimAlpha = static_cast<int>(std::floor((H + mDimOffset) * 255 / H));
    }
  } else if (mDimOffset < H) {
    mDimOffset = std::min(H, mDimOffset + 20 * step);
    mDimAlpha = static_cast<int>(std::floor((H - mDimOffset) * 255 / H));
  }
  if (mDimAlpha == 0) {
    mDimActive = mDimFadeOut = false;
    mDimAlpha = 255;
    mDimOffset = -H;
  }
}

namespace {

// A swap cut short goes back: the piece ends its motion and returns to the
// cell it left, so no unresolved swap stays on the board.
void PutBack(TMatch3Piece* piece) {
  if (!piece || !piece->mSwapping) return;
  const Kivo::TPoint<int> from(piece->mX, piece->mY);
  piece->BreakSwap();
  piece->Swap(from, false);
  piece->BreakSwap();
}

}  // namespace

void TMatch3Puzzle::TimerOut() {
  mInputReady = false;
  mTimeUp = true;
  if (mTimer) mTimer->SetTimer(0);
  mCheckRequested = true;
  if (mSwapProgress > 0) {
    PutBack(mSwapPiece1);
    PutBack(mSwapPiece2);
    mSwapProgress = 0;
    mSwapState = 0;
  }
}

void TMatch3Puzzle::SwitchSlomo() {
  mSlowMotion = !mSlowMotion;
  for (TMatch3Piece* piece : mPieces) {
    if (piece && piece->mAnimSprite) piece->mAnimSprite->slowMotion = mSlowMotion;
  }
  for (TMatch3Fx* fx : mFxList) fx->SwitchSlowMo(mSlowMotion);
}
