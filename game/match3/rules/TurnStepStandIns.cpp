// STAND-INS: the turn loop's phases until their owners build them. Each body
// keeps what the board does today and nothing more; an owner deletes its
// paragraph and writes the phase in a file of its own. One function per
// paragraph, so deleting one touches no neighbour.
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"
#include "game/match3/ui/Match3Interface.h"

void TMatch3Puzzle::StepStarRun(float) {}

bool TMatch3Puzzle::PraiseShowing() const { return false; }

