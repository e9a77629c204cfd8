// Gaps and landings: the cells of finished destructions are freed and each
// gap is filled from above, through a teleport, by a diagonal slide or by a
// refill of the column; a piece at the end of a fall falls on, is collected
// as a drop, or comes to rest and joins the check list.
#include <algorithm>

#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"

namespace {

bool Moving(const TMatch3Piece* p) {
  return p->mFalling || p->mInFall || p->mSwapping || p->mBotMoving || p->mBotSwapping;
}

// A piece that can slide or fall into a gap now.
bool Ready(const TMatch3Piece* p) { return p && p->mSettled && !Moving(p) && !p->mDestroyed; }

}  // namespace

void TMatch3Puzzle::PlayFallEndSound() {
  if (mFallSoundLock) return;
  match3::PlaySound("match3.fall_end");
  mFallSoundLock = true;
  mFallSoundTime = 0;
}

int TMatch3Puzzle::FallEndPieceCheck(TMatch3Piece* piece) {
  if (!piece) return 0;
  // Every started fall counted itself, the teleport's sinking piece too.
  if (mFallingCount > 0) --mFallingCount;
  piece->mBotFall = false;
  const int x = piece->mToCellX, y = piece->mToCellY;
  if (piece->mDisappearing) {
    // It left through a teleport; its recycled copy carries on.
    piece->FinalizeFall(false);
    piece->InstantDestroy(false);
    piece->mDestroyed = true;
    piece->mDestroyOrder = 1;
    SetColorMap(x, y, COLOR_NONE);
    return 0;
  }
  // The step is over but the fall is not: a next step carries the speed
  // and overshoot on, and only a piece that goes no further lands.
  piece->mInFall = false;
  Kivo::TPoint<int> exit;
  const bool teleport =
      GetTeleportDest(Kivo::TPoint<int>(x, y), &exit) && IsFreeArray(exit.x, exit.y);
  if (piece->mDropKind != 0 && CheckDrop(piece)) {
    PlayFallEndSound();
    DestroyPieces();
    return 0;
  }
  if (Fall(piece, teleport ? FALL_DOWN : FALL_NONE, 0)) return 1;
  piece->FinalizeFall(true);
  PlayFallEndSound();
  SetFreeArray(x, y, false);
  SetColorMap(x, y, piece->mColor);
  mCheckList.push_back(piece);
  return 0;
}

int TMatch3Puzzle::DestroyPiecesCheck() {
  // Stable, so pieces of one order keep the order their destructions ended in.
  std::vector<TMatch3Piece*> finished;
  finished.swap(mFinishedList);
  std::stable_sort(finished.begin(), finished.end(), TMatch3Puzzle::ComparePieceByPriority);
  // Counted on the board's falling count: a fall pulls the pieces above
  // after it, and those falls were started here too.
  const int before = mFallingCount;
  const auto start = [&](TMatch3Piece* p, eFallDir dir) { return Fall(p, dir, 0); };
  const auto refill = [&](int x) {
    ++mRefillRequests[x];
    RebornPiece(x);
  };
  for (TMatch3Piece* dead : finished) {
    if (!dead) continue;
    if (mDestroyingCount > 0) --mDestroyingCount;
    const int x = dead->mX, y = dead->mY;
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) continue;
    const int at = CellIndex(x, y);
    mDestroyPendingMap[at] = false;
    SetFreeArray(x, y, true);
    mColorMap[at] = COLOR_NONE;
    const auto served = [dead] { dead->mDestroyEnded = false; };

    TMatch3Piece* above = GetPieceChecked(x, y - 1, false, true);
    if (above && !Moving(above)) {
      if (start(above, FALL_DOWN)) served();
      continue;
    }
    // A piece on its way down through the cell above fills this one itself.
    TMatch3Piece* passing = y > 0 ? GetNotDestroyedPiece(Kivo::TPoint<int>(x, y - 1)) : nullptr;
    if (passing && !Moving(passing)) passing = nullptr;

    bool filled = false;
    Kivo::TPoint<int> entry;
    if (GetTeleportStart(Kivo::TPoint<int>(x, y), &entry)) {
      if (entry.y == -1) {
        refill(x);
        filled = true;
      } else {
        TMatch3Piece* in = GetPiece(entry);
        if (Ready(in)) {
          SetFreeArray(entry.x, entry.y + 1, true);
          filled = start(in, FALL_DOWN);
        }
      }
    }
    if (!filled && y > 0) {
      // Upper left first; the upper right is still asked, and refused by
      // Fall once the gap is taken.
      if (x > 0 && mFallLines[at][3] && mFallLines[CellIndex(x - 1, y - 1)][1]) {
        TMatch3Piece* ul = GetPiece(x - 1, y - 1);
        if (Ready(ul) && start(ul, FALL_DOWN_RIGHT)) filled = true;
      }
      if (x < mWidth - 1 && mFallLines[at][4] && mFallLines[CellIndex(x + 1, y - 1)][0]) {
        TMatch3Piece* ur = GetPiece(x + 1, y - 1);
        if (Ready(ur) && start(ur, FALL_DOWN_LEFT)) filled = true;
      }
    }
    if (mSpawnMap[at]) {
      if (passing) {
        mSpawnLeftType[x] = passing->mType;
        mRefillDelay[x] = passing->mFallDelay + 2;
      }
      refill(x);
      served();
      continue;
    }
    if (filled) {
      served();
      continue;
    }
    bool fedFromAbove = false;
    for (int up = y - 1; up >= 0 && !IsBlocked(x, up); --up) {
      if (GetNotDestroyedPiece(Kivo::TPoint<int>(x, up)) || up == 0) {
        fedFromAbove = true;
        break;
      }
    }
    if (fedFromAbove) {
      served();
      continue;
    }
    // Nothing comes from above: a settled neighbour above slides in.
    if (y > 0) {
      bool slid = false;
      if (x > 0 && mFallLines[at][3]) {
        TMatch3Piece* ul = GetPieceChecked(x - 1, y - 1, false, true);
        if (ul && !Moving(ul) && !ul->mDying && !mDestroyPendingMap[CellIndex(x - 1, y)])
          slid = start(ul, FALL_DOWN_RIGHT);
      }
      if (!slid && x < mWidth - 1 && mFallLines[at][4]) {
        TMatch3Piece* ur = GetPieceChecked(x + 1, y - 1, false, true);
        if (ur && !Moving(ur) && !mDestroyPendingMap[CellIndex(x + 1, y)])
          start(ur, FALL_DOWN_LEFT);
      }
    }
    served();
  }
  return std::max(0, mFallingCount - before);
}
