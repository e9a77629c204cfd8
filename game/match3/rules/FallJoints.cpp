#include "game/match3/rules/FallJoints.h"

#include "game/match3/board/Match3Piece.h"

namespace match3 {
namespace falljoint {

// JOINT: ComparePieceByPriority.
bool PriorityBefore(const TMatch3Piece* a, const TMatch3Piece* b) {
  return a->mDestroyOrder < b->mDestroyOrder;
}

}  // namespace falljoint
}  // namespace match3
