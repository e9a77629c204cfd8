// The turn driver's line destruction: a matched candidate is destroyed and
// scores itself; a candidate of four or more first makes its special on its
// main piece, which the others fly to, and holds it reserved until the
// cascade check frees it.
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
      b.CreateSpecialPiece(holder, static_cast<eSpecial>(code), false, true, false);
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
