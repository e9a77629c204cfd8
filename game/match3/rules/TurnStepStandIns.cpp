// STAND-INS: the turn loop's phases until their owners build them. Each body
// keeps what the board does today and nothing more; an owner deletes its
// paragraph and writes the phase in a file of its own. One function per
// paragraph, so deleting one touches no neighbour.
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"
#include "game/match3/ui/Match3Interface.h"

bool TMatch3Puzzle::StepHud(float) { return mInterface && mInterface->mPaused; }


void TMatch3Puzzle::StepScorePanel(float) {}

// The level interface's panels do not fade yet.
void TMatch3Puzzle::SetLevelInterfaceAlpha(float) {}

void TMatch3Puzzle::CheckTutorial() {}
