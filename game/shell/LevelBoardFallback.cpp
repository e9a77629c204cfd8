// Without the match-3 layer in the build there is no board to make; the
// board's own definitions replace these.
#include "game/match3/contract/LevelBoard.h"

namespace match3 {

__attribute__((weak)) Kivo::Widget* CreateLevelBoard(int, int, int) { return nullptr; }
__attribute__((weak)) void ReleaseLevelBoard(Kivo::Widget*) {}
__attribute__((weak)) Kivo::LevelServices* LevelShell() { return nullptr; }

}  // namespace match3
