// The turn driver's cascade check: once the board is quiet the pieces that
// landed are matched again, until nothing is left to go; then the pass's
// lists are emptied.
#include <list>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"

void TMatch3Puzzle::CheckFallListFast(bool) {
  std::list<Kivo::TPoint<int>> cells;
  for (TMatch3Piece* p : mCheckList) {
    if (!p || p->mDestroyed || !p->mSettled || p->mInFall) continue;
    const Kivo::TPoint<int> at = p->GetPoint();
    if (at.x < 0 || at.y < 0 || at.x >= mWidth || at.y >= mHeight) continue;
    cells.push_back(at);
  }
  mCheckList.clear();
  if (cells.empty()) return;
  std::list<sPieces> found = CheckPointsFast(cells);
  bool any = false;
  for (sPieces& candidate : found) {
    // One run is found from each of its cells: a candidate touching pieces
    // already taken in this check is the same match, or a part of one.
    bool taken = candidate.pieces.empty();
    for (const TMatch3Piece* p : candidate.pieces) taken = taken || !p || p->mMarked || p->mDestroyed;
    if (taken) continue;
    DestroyLineFast(&candidate, false, false, false);
    any = true;
  }
  if (!any) return;
  ++mAmplifier;
  DestroyPieces();
}

bool TMatch3Puzzle::CascadeCheck() {
  if (mFallingCount > 0 || mDestroyingCount > 0 || !mFinishedList.empty()) return true;
  for (int x = 0; x < mWidth; ++x) {
    if (mRefillPending[x]) return true;
  }
  // The specials the pass made are free to fall and match again.
  for (TMatch3Piece* p : mLineSpecials) {
    if (!p || p->mDestroyed) continue;
    p->mReserved = false;
    if (!Fall(p, FALL_NONE, 0)) mCheckList.push_back(p);
  }
  const bool freed = !mLineSpecials.empty();
  mLineSpecials.clear();
  if (freed && mFallingCount > 0) return true;
  if (!mCheckList.empty()) {
    CheckFallListFast(false);
    if (mDestroyingCount > 0 || mFallingCount > 0) return true;
  }
  if (mDestroyHappened) {
    mDestroyList.clear();
    mDestroyHappened = false;
  }
  return false;
}
