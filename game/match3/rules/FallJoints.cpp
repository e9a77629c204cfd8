#include "game/match3/rules/FallJoints.h"

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"

namespace match3 {
namespace falljoint {

// JOINT: CreateSpecialPiece; the revival set the kind already.
void RemakeSpecial(TMatch3Puzzle&, TMatch3Piece* piece, eSpecial special, bool, bool, bool) {
  if (piece) piece->mSpecial = special;
}

// JOINT: the pending blasts' records are not on the board yet.
void PassBlastPlace(TMatch3Puzzle&, TMatch3Piece* old, TMatch3Piece* fresh) {
  if (!old || !fresh || !old->mReserved) return;
  fresh->mReserved = true;
  old->mReserved = false;
}

// JOINT: ComparePieceByPriority.
bool PriorityBefore(const TMatch3Piece* a, const TMatch3Piece* b) {
  return a->mDestroyOrder < b->mDestroyOrder;
}

}  // namespace falljoint
}  // namespace match3
