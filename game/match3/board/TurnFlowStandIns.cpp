// STAND-INS: the turn flow's share of the board and the widget operations of
// the board's input and drawing. Each body here does only what the board's
// own model needs until the real rules replace it. Replace, never extend.
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"
#include "halvex/core/MPTK.h"

namespace {
void NotBuilt(const char* what) { MPTK::logMessage("MATCH3 %s: not built yet", what); }
}  // namespace

void TMatch3Puzzle::MoveBots2(bool) { NotBuilt("MoveBots2"); }
void TMatch3Puzzle::ApplyBotActions() { NotBuilt("ApplyBotActions"); }

