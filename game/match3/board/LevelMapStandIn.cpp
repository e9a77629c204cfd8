// STAND-IN: the level map reader. Until it is built a level with a map keeps
// the size and cells it already has; replace, never extend.
#include "game/match3/board/Match3Puzzle.h"
#include "halvex/core/MPTK.h"

void TMatch3Puzzle::LoadTMX(const std::string& file) {
  MPTK::logMessage("MATCH3 LoadTMX(%s): not built yet", file.c_str());
}
