// Where a fall reaches a board operation that is built elsewhere: the
// joint names the operation it stands for and does only what the fall
// relies on until it is joined. Joining it means making its body call
// that operation.
#pragma once

class TMatch3Piece;

namespace match3 {
namespace falljoint {

// ComparePieceByPriority(a, b): a's destroy order is smaller, so cells on
// a source's straight line are freed before the ones fed from the side.
bool PriorityBefore(const TMatch3Piece* a, const TMatch3Piece* b);

}  // namespace falljoint
}  // namespace match3
