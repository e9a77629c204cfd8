// The turn driver's share of a match: a matched candidate is destroyed and
// scores itself (a candidate of four or more first makes its special on its
// main piece, which the others fly to), and once the board is quiet the
// pieces that landed are matched again until nothing matches.
//
// Lines marked "JOIN <owner>:" call rules built beside this one.
#include <algorithm>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"

namespace {

// The piece that takes a candidate's special: the main piece, unless a bot
// rides it; then the first without bot and chain, else the first without bot.
TMatch3Piece* SpecialHolder(TMatch3Piece* main, const std::vector<TMatch3Piece*>& pieces) {
  if (main && !main->mHasBot) return main;
  for (TMatch3Piece* p : pieces) {
    if (p && !p->mHasBot && !p->mChained) return p;
  }
  for (TMatch3Piece* p : pieces) {
    if (p && !p->mHasBot) return p;
  }
  return nullptr;
}

}  // namespace

namespace match3rules {

// Destroys the pieces of one candidate; the line scores n cells at the
// cascade's multiplier at the holder's cell (or the first cell).
void DestroyCandidate(TMatch3Puzzle& b, const std::vector<TMatch3Piece*>& pieces, int code,
                      TMatch3Piece* main) {
  if (pieces.empty()) return;
  TMatch3Piece* holder = nullptr;
  Kivo::TPoint<int> flyTo(-1, -1);
  if (pieces.size() > 3) {
    holder = SpecialHolder(main, pieces);
    if (holder) {
      // JOIN specials: b.CreateSpecialPiece(holder, static_cast<eSpecial>(code), false, true, false);
      (void)code;
      holder->mReserved = true;
      b.mLineSpecials.push_back(holder);
      flyTo = holder->GetPoint();
    }
  }
  const TMatch3Piece* first = holder ? holder : pieces.front();
  const Kivo::TPoint<int> at = first->GetPoint();
  const eColor colour = first->mColor;
  for (TMatch3Piece* p : pieces) {
    if (!p || p == holder) continue;
    if (b.DestroyPiece(p, true, true, flyTo, true, true)) p->mScored = true;
  }
  const int n = static_cast<int>(pieces.size());
  const float base = static_cast<float>(n * b.mBasePoints) * b.GetScoreAmplifier(n);
  b.AddScore(b.mAmplifier * static_cast<int>(base), at.x, at.y, colour);
}

}  // namespace match3rules

void TMatch3Puzzle::DestroyLineFast(sPieces* candidate, bool, bool, bool) {
  if (!candidate || candidate->pieces.empty()) return;
  match3rules::DestroyCandidate(*this, candidate->pieces, candidate->code, GetMainPiece(candidate));
}

void TMatch3Puzzle::DestroyLine(sLine* line, bool, bool, bool) {
  if (!line || line->cells.empty()) return;
  std::vector<TMatch3Piece*> pieces;
  for (const Kivo::TPoint<int>& c : line->cells) {
    TMatch3Piece* p = GetNotDestroyedPiece(c);
    if (p) pieces.push_back(p);
  }
  match3rules::DestroyCandidate(*this, pieces, line->code, GetNotDestroyedPiece(GetCenterPoint(*line)));
}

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
