// The piece bots' manager, as far as the board's maps reach it: the block
// map its path search reads. The bots, their factories and paths build on
// this.
#pragma once

#include <algorithm>

#include "game/match3/board/Match3Types.h"

class TBotManager2 {
 public:
  // A copy of the 9 x 9 map, index x * 9 + y; true cells cannot be entered.
  void SetBlockMap(const bool (&map)[kBoardCells]) { std::copy(map, map + kBoardCells, mBlockMap); }
  bool IsBlocked(int x, int y) const {
    return x < 0 || y < 0 || x >= kBoardSide || y >= kBoardSide || mBlockMap[CellIndex(x, y)];
  }

 private:
  bool mBlockMap[kBoardCells] = {};
};
