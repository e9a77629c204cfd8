// The piece pickers boosters, bots and skulls use, and the column's refill
// request. Random orders come from the board's generator so a seeded board
// picks the same pieces every run.
#include <algorithm>
#include <vector>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"

namespace {

// The limit on draws keeps GetRandomPieceAlt from looping forever on a board where no piece
// qualifies.
constexpr int kMaxFailedDraws = 1000;

bool Listed(const std::list<Kivo::TPoint<int>>& cells, Kivo::TPoint<int> cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

bool IsCollectible(const TMatch3Piece* p) { return p->mIsDiamond || p->mIsDrop; }

}  // namespace

// Draws from the whole piece list until one fits. Null can come from an empty list or from 1000
// misses in a row, so it doesn't prove that no piece fits, and callers have to expect it.
TMatch3Piece* TMatch3Puzzle::GetRandomPieceAlt(bool noSpecial, bool noBot, bool noSkull,
                                               eColor color) {
  if (mPieces.empty()) return nullptr;
  for (int failed = 0; failed < kMaxFailedDraws; ++failed) {
    TMatch3Piece* p = mPieces[RandomInRange(0, static_cast<int>(mPieces.size()) - 1)];
    if (!p || p->mDestroyed || !p->mSettled || p->mFalling || p->mChained || IsCollectible(p) ||
        p->mHasSkull)
      continue;
    const Kivo::TPoint<int> at = p->GetPoint();
    // The range test comes first because the rock map has no entry for a piece whose cell lies
    // outside the board.
    if (at.x >= 0 && at.y >= 0 && at.x < kBoardSide && at.y < kBoardSide &&
        mRockMap[CellIndex(at.x, at.y)])
      continue;
    // COLOR_NONE as the wanted colour lets pieces of each colour through.
    if ((noSpecial && p->mSpecial != SPECIAL_NONE) || (noBot && p->mHasBot) ||
        (noSkull && p->mHasSkull) || (color != COLOR_NONE && p->mColor != color))
      continue;
    return p;
  }
  return nullptr;
}

TMatch3Piece* TMatch3Puzzle::GetRandomSpecialPiece() { return GetRandomSpecialPiece({}); }

// Nothing is drawn here: the first fitting piece in mPieces order is returned, so the same list
// and skip cells give the same answer.
TMatch3Piece* TMatch3Puzzle::GetRandomSpecialPiece(std::list<Kivo::TPoint<int>> skip) {
  for (TMatch3Piece* p : mPieces) {
    if (!p || p->mSpecial == SPECIAL_NONE || !p->mSettled || p->mDestroyed || p->mChained ||
        p->mConverted || p->mHasSkull || Listed(skip, p->GetPoint()))
      continue;
    return p;
  }
  return nullptr;
}

// Takes the first plain piece in the order of the line's cells. If none fits, the piece of the
// last cell is returned although it failed the test, and it is null if that cell or the whole line
// is empty.
TMatch3Piece* TMatch3Puzzle::GetRandomPieceFromLine(sLine line) {
  TMatch3Piece* last = nullptr;
  for (const Kivo::TPoint<int>& cell : line.cells) {
    last = GetPiece(cell);
    if (last && (last->mSettled || !last->mChained) && !last->mDestroyed &&
        last->mSpecial == SPECIAL_NONE)
      return last;
  }
  return last;
}

// The four neighbours are tried in random order and a plain one wins at once. Special and skull
// pieces, and collectibles under preferSpecial, are put aside in second as a fallback. Unless
// onlyNeighbours is set, the search then goes outwards along the row and column before it uses
// them.
TMatch3Piece* TMatch3Puzzle::GetRandomNearPiece(Kivo::TPoint<int> cell,
                                                std::list<Kivo::TPoint<int>> skip,
                                                bool onlyNeighbours, bool noCollectibles,
                                                bool preferSpecial, bool allowBot) {
  const int x = cell.x, y = cell.y;
  Kivo::TPoint<int> around[4] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
  mRandom.Shuffle(around, around + 4);
  std::vector<TMatch3Piece*> second;
  for (const Kivo::TPoint<int>& n : around) {
    if (Listed(skip, n)) continue;
    TMatch3Piece* p = GetPieceChecked(n, false, true);
    if (!p || p->mChained) continue;
    if (noCollectibles && IsCollectible(p)) continue;
    if (p->mHasBot && !allowBot) continue;
    if (p->mSpecial != SPECIAL_NONE || p->mHasSkull || (preferSpecial && IsCollectible(p))) {
      second.push_back(p);
      continue;
    }
    return p;
  }
  auto shuffledFirst = [&]() -> TMatch3Piece* {
    if (second.empty()) return nullptr;
    mRandom.Shuffle(second.begin(), second.end());
    return second.front();
  };
  if (onlyNeighbours) {
    if (second.empty()) return nullptr;
    if (preferSpecial) {
      for (TMatch3Piece* p : second) {
        if (p->mSpecial != SPECIAL_NONE || p->mHasSkull) return p;
      }
    }
    return shuffledFirst();
  }
  const int m = std::max(mWidth, mHeight);
  // Starts at 2 because distance 1 was covered by the neighbours. At each distance the order is
  // fixed: right, left, down, up.
  for (int j = 2; j < m; ++j) {
    const Kivo::TPoint<int> line[4] = {{x + j, y}, {x - j, y}, {x, y + j}, {x, y - j}};
    for (const Kivo::TPoint<int>& c : line) {
      if (c.x < 0 || c.y < 0 || c.x >= mWidth || c.y >= mHeight) continue;
      TMatch3Piece* p = GetPiece(c);
      if (p && !p->mDestroyed && p->mSettled && !p->mChained && !p->mHasSkull) return p;
    }
  }
  return shuffledFirst();
}

// This only files a request; StepColumnRefills carries it out after the wait. A second request for
// the column restarts its timer. A column out of range is ignored, yet the result is still true.
bool TMatch3Puzzle::RebornPiece(int column) {
  if (column >= 0 && column < kBoardSide) {
    mRefillPending[column] = true;
    mRefillTimer[column] = 0;
  }
  return true;
}
