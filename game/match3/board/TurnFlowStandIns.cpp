// STAND-INS: the turn flow's share of the board and the widget operations of
// the board's input and drawing. Each body here does only what the board's
// own model needs until the real rules replace it; the frame update runs the
// steps that exist, in the turn flow's order. Replace, never extend.
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"
#include "halvex/core/MPTK.h"

namespace {
void NotBuilt(const char* what) { MPTK::logMessage("MATCH3 %s: not built yet", what); }
}  // namespace

void TMatch3Puzzle::UpdateMatch3(float dt) {
  if (dt > 0.04f) dt = 0.04f;
  if (mSlowMotion) dt *= 0.125f;
  mBoardRunning = true;
  if (mTexturesUnloaded || mRestoreState > 0) {
    if (mRestoreState == 2) mRestoreState = 3;
    return;
  }
  if (mDestroySoundLock) {
    mDestroySoundTime += dt;
    if (mDestroySoundTime >= 0.5f) mDestroySoundLock = false;
  }
  for (size_t i = 0; i < mPieces.size(); ++i) {
    TMatch3Piece* piece = mPieces[i];
    if (!piece) continue;
    const int code = piece->Update(dt);
    if (mPieceEventObserver) mPieceEventObserver(piece, code);
    switch (code) {
      case kPieceFallStepEnd:
        FallEndPieceCheck(piece);
        // A piece that came to rest is matched again once the board is quiet.
        if (!piece->mInFall && !piece->mDestroyed && piece->mSettled) mCheckList.push_back(piece);
        break;
      case kPieceDestroyEnd: DestroyEnd(piece); break;
      case kPiecePopEnd: {
        sLine line = CheckPieceDynamic(piece);
        if (line.cells.size() > 2) DestroyLine(&line, false, false, false);
        DestroyPieces();
        break;
      }
      case kPieceFading: mMushroomGrowing = true; break;  // code 23
      default: break;
    }
  }
  if (!mFinishedList.empty()) {
    DestroyPiecesCheck();
    mFinishedPending = false;
  }
  UpdateRefills(dt);
  UpdateButterflyFlights(dt);
  UpdateFactories(dt);
  UpdateBlockerCells(dt);
  CascadeCheck();
  UpdateScores(dt);
  UpdateEffects(dt);
}

void TMatch3Puzzle::MoveBots2(bool) { NotBuilt("MoveBots2"); }
void TMatch3Puzzle::ApplyBotActions() { NotBuilt("ApplyBotActions"); }
void TMatch3Puzzle::UseInventoryVertLine(Kivo::TPoint<int>, int) { NotBuilt("UseInventoryVertLine"); }

