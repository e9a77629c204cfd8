// Where a fall reaches board operations that are built elsewhere: each
// joint names the operation it stands for and does only what the fall
// relies on until it is joined. Joining one means making its body call
// that operation.
#pragma once

#include "game/match3/board/Match3Types.h"

class TMatch3Puzzle;
class TMatch3Piece;

namespace match3 {
namespace falljoint {

// CreateSpecialPiece(piece, special, quiet, showSpecial, keepSkull): the
// special made again on a piece that left a teleport. Until joined the
// piece keeps the kind its revival gave it and its pictures stay.
void RemakeSpecial(TMatch3Puzzle& board, TMatch3Piece* piece, eSpecial special, bool quiet,
                   bool showSpecial, bool keepSkull);

// The pending colour blasts (mMultiCasts): a place the old piece held in
// one of their records passes to the fresh piece, with the reserved mark.
// Until joined only the mark passes.
void PassBlastPlace(TMatch3Puzzle& board, TMatch3Piece* old, TMatch3Piece* fresh);

// ComparePieceByPriority(a, b): a's destroy order is smaller, so cells on
// a source's straight line are freed before the ones fed from the side.
bool PriorityBefore(const TMatch3Piece* a, const TMatch3Piece* b);

}  // namespace falljoint
}  // namespace match3
