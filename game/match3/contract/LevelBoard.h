// What the level shell asks of the match-3 layer: a new board for the level
// parameters, built and started, and its tear-down. The board defines these;
// the shell answers without a board where the match-3 layer is not linked.
#pragma once

namespace Kivo {
class Widget;
class LevelServices;
}

namespace match3 {

// A board constructed and initialised for the level; null without a board.
Kivo::Widget* CreateLevelBoard(int level, int backgroundIndex, int loseWindowArg);
// Takes the board's resources down, once; the widget itself stays for the
// stage (or its owner) to delete.
void ReleaseLevelBoard(Kivo::Widget* board);
// The level shell the screen flow runs levels through; null without one.
Kivo::LevelServices* LevelShell();

}  // namespace match3
