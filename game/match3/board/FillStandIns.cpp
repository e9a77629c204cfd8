// STAND-INS: operations of other areas that the board's construction calls
// in its order. Each body does only what the board's own model needs until
// the real rules replace it. Replace, never extend.
#include "game/match3/board/Match3Puzzle.h"
#include "halvex/core/MPTK.h"

namespace {
void NotBuilt(const char* what) { MPTK::logMessage("MATCH3 %s: not built yet", what); }
}  // namespace

// The pre-level boosters.
void TMatch3Puzzle::AddBooster() { NotBuilt("AddBooster"); }
