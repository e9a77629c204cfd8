// The level shell's way to a board: construction followed by Init, as the
// shell does it, and the release that takes the board down.
#include "game/match3/contract/LevelBoard.h"

#include "game/match3/board/Match3Puzzle.h"

namespace match3 {

Kivo::Widget* CreateLevelBoard(int level, int backgroundIndex, int loseWindowArg) {
  auto* board = new TMatch3Puzzle(level, backgroundIndex, loseWindowArg, false);
  board->Init();
  return board;
}

void ReleaseLevelBoard(Kivo::Widget* board) {
  auto* puzzle = dynamic_cast<TMatch3Puzzle*>(board);
  if (puzzle && !puzzle->mResourcesCleared) puzzle->ClearResources();
}

}  // namespace match3
