// STAND-INS: operations of other areas that the board's construction calls
// in its order. Each body does only what the board's own model needs until
// the real rules replace it. Replace, never extend.
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "halvex/core/MPTK.h"

namespace {
void NotBuilt(const char* what) { MPTK::logMessage("MATCH3 %s: not built yet", what); }
}  // namespace

// Frame: the cells are expected to be there already; only the spawn cells
// and the maps are derived.
void TMatch3Puzzle::CreateBackground() {
  NotBuilt("CreateBackground");
  InitStartPos();
  ConstructEmptyFields();
}

// Specials: the matcher and the move search only need to know the kind.
void TMatch3Puzzle::CreateSpecialPiece(TMatch3Piece* piece, eSpecial special, bool, bool, bool) {
  if (piece) piece->SetSpecial(special);
}

// Destruction pass.
void TMatch3Puzzle::InstantDestroyPiece(TMatch3Piece* piece, bool flag) {
  if (piece) piece->InstantDestroy(flag);
}

// Bots, skulls and the pre-level boosters.
void TMatch3Puzzle::InitBots() { NotBuilt("InitBots"); }
void TMatch3Puzzle::InitButterflyes() { NotBuilt("InitButterflyes"); }
void TMatch3Puzzle::AddBooster() { NotBuilt("AddBooster"); }
