// The possible-move search: whether the player has a swap worth making, and
// which pieces make it, for the generator, the cascade, the shuffle, the
// idle hint and the test player.
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"

namespace {

// A special pair the combination step takes; anything with a bomb or a fat
// bomb is refused there, so it is no move here either.
bool CombinationTaken(eSpecial a, eSpecial b) {
  auto lineOrCross = [](eSpecial s) {
    return s == SPECIAL_VLINE || s == SPECIAL_HLINE || s == SPECIAL_CROSS_BOMB;
  };
  if (lineOrCross(a) && lineOrCross(b)) return true;
  if (a == SPECIAL_MULTICOLOR) return lineOrCross(b) || b == SPECIAL_MULTICOLOR;
  if (b == SPECIAL_MULTICOLOR) return lineOrCross(a);
  return false;
}

// Both halves of a special swap pass through this filter. Null gives false, so a neighbour can be
// handed in straight from GetPiece.
bool Collectable(const TMatch3Piece* p) {
  return p && !p->mDestroyed && p->mSettled && p->mDropKind <= 0 && !p->mIsDrop &&
         !p->mIsDiamond;
}

// Offsets from the piece that would move. p1 and p2 are the two pieces of its colour that wait for
// it, p3 the adjacent cell it swaps into; once there it forms a three with them.
struct Pattern {
  int p1[2], p2[2], p3[2];
  // Bounds as (min, max-from-end) on x and y: x >= xMin, x <= W - 1 - xEnd.
  int xMin, xEnd, yMin, yEnd;
};

// Four straight approaches along a row or column, then six shapes entered sideways and six entered
// up or down. The bounds must cover the largest offset of their row, because the search reads the
// colour map at these cells with no other range check. A new shape needs its own bounds.
const Pattern kPatterns[16] = {
    {{2, 0}, {3, 0}, {1, 0}, 0, 3, 0, 0},      {{-2, 0}, {-3, 0}, {-1, 0}, 3, 0, 0, 0},
    {{0, 2}, {0, 3}, {0, 1}, 0, 0, 0, 3},      {{0, -2}, {0, -3}, {0, -1}, 0, 0, 3, 0},
    {{1, 1}, {1, 2}, {1, 0}, 0, 1, 0, 2},      {{-1, 1}, {-1, 2}, {-1, 0}, 1, 0, 0, 2},
    {{1, -1}, {1, 1}, {1, 0}, 0, 1, 1, 1},     {{-1, -1}, {-1, 1}, {-1, 0}, 1, 0, 1, 1},
    {{1, -1}, {1, -2}, {1, 0}, 0, 1, 2, 0},    {{-1, -1}, {-1, -2}, {-1, 0}, 1, 0, 2, 0},
    {{1, 1}, {2, 1}, {0, 1}, 0, 2, 0, 1},      {{1, -1}, {2, -1}, {0, -1}, 0, 2, 1, 0},
    {{-1, 1}, {1, 1}, {0, 1}, 1, 1, 0, 1},     {{-1, -1}, {1, -1}, {0, -1}, 1, 1, 1, 0},
    {{-1, 1}, {-2, 1}, {0, 1}, 2, 0, 0, 1},    {{-1, -1}, {-2, -1}, {0, -1}, 2, 0, 1, 0},
};

}  // namespace

// Judges a pattern by the pieces on the board. The order of the cells matters: 0 is the piece that
// moves, 1 and 2 its partners, 3 the cell it swaps into. That last cell must hold a piece too,
// since a swap needs two.
bool TMatch3Puzzle::CheckPieceForPossible(Kivo::TPoint<int> cells[4]) {
  const Kivo::TPoint<int> target = cells[3];
  if (mFallStopMap[CellIndex(target.x, target.y)] || mFreeMap[CellIndex(target.x, target.y)])
    return false;
  TMatch3Piece* pieces[4];
  for (int i = 0; i < 4; ++i) {
    pieces[i] = GetPiece(cells[i]);
    if (!pieces[i]) return false;
  }
  // The piece in the target cell is left out, as it only gives way and is not part of the match.
  for (int i = 0; i < 3; ++i) {
    const TMatch3Piece* p = pieces[i];
    if (p->mDestroyed || p->mDropKind > 0 || p->mIsDiamond) return false;
  }
  for (int i : {0, 3}) {
    if (!pieces[i]->mSettled && pieces[i]->mChained) return false;
  }
  return true;
}

// The same question answered from the layout maps alone, with the same cell order, so no piece has
// to exist yet.
bool TMatch3Puzzle::CheckPointForPossible(Kivo::TPoint<int> cells[4]) {
  const int target = CellIndex(cells[3].x, cells[3].y);
  if (mFallStopMap[target] || mFillRockMap[target]) return false;
  for (int i = 0; i < 3; ++i) {
    const int at = CellIndex(cells[i].x, cells[i].y);
    if (mFillDiamondMap[at] || mDropKindMap[at] > 0) return false;
  }
  // Chains and mushrooms count only at the two cells that change places; a chained partner can
  // still be matched where it lies.
  for (int i : {0, 3}) {
    const int at = CellIndex(cells[i].x, cells[i].y);
    if (mFillChainMap[at] || mMushroomMap[at]) return false;
  }
  return true;
}

// Stops at the first move found, special pairs before colour patterns. Pieces are appended to
// mHintPieces, which is not emptied here. With both collect flags a colour move adds the moving
// piece twice, once for the line and once for the swap.
bool TMatch3Puzzle::LookForPossiblesFast(bool layoutMaps, bool collectLine, bool collectSwap) {
  // Specials that a swap would set off together.
  static const int kNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (TMatch3Piece* piece : mPieces) {
    if (!Collectable(piece) || piece->mSpecial == SPECIAL_NONE) continue;
    const Kivo::TPoint<int> at = piece->GetPoint();
    for (const auto& d : kNeighbours) {
      TMatch3Piece* other = GetPiece(at.x + d[0], at.y + d[1]);
      if (!Collectable(other) || other->GetBotType2() == 6) continue;
      // A plain neighbour makes a move only beside a multicolour; two specials must be a pair the
      // combination step takes.
      const bool move = other->mSpecial == SPECIAL_NONE
                            ? piece->mSpecial == SPECIAL_MULTICOLOR
                            : CombinationTaken(piece->mSpecial, other->mSpecial);
      if (!move) continue;
      if (collectLine || collectSwap) {
        mHintPieces.push_back(other);
        mHintPieces.push_back(piece);
      }
      return true;
    }
  }
  // One-swap colour patterns, column by column.
  for (int x = 0; x < mWidth; ++x) {
    for (int y = 0; y < mHeight; ++y) {
      const eColor c = mColorMap[CellIndex(x, y)];
      if (c == COLOR_NONE) continue;
      for (const Pattern& p : kPatterns) {
        // On a board 8 wide the first pattern allows x up to 8 - 1 - 3 = 4, whose farthest cell is
        // 7, the last column.
        if (x < p.xMin || x > mWidth - 1 - p.xEnd || y < p.yMin || y > mHeight - 1 - p.yEnd)
          continue;
        Kivo::TPoint<int> cells[4] = {{x, y},
                                      {x + p.p1[0], y + p.p1[1]},
                                      {x + p.p2[0], y + p.p2[1]},
                                      {x + p.p3[0], y + p.p3[1]}};
        if (mColorMap[CellIndex(cells[1].x, cells[1].y)] != c ||
            mColorMap[CellIndex(cells[2].x, cells[2].y)] != c)
          continue;
        if (!(layoutMaps ? CheckPointForPossible(cells) : CheckPieceForPossible(cells))) continue;
        if (collectLine) {
          for (int i = 0; i < 3; ++i) {
            if (TMatch3Piece* found = GetPiece(cells[i])) mHintPieces.push_back(found);
          }
        }
        if (collectSwap) {
          for (int i : {0, 3}) {
            if (TMatch3Piece* found = GetPiece(cells[i])) mHintPieces.push_back(found);
          }
        }
        return true;
      }
    }
  }
  return false;
}
