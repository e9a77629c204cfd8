// STAND-INS: the turn loop's phases until their owners build them. Each body
// keeps what the board does today and nothing more; an owner deletes its
// paragraph and writes the phase in a file of its own. One function per
// paragraph, so deleting one touches no neighbour.
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"
#include "game/match3/ui/Match3Interface.h"

bool TMatch3Puzzle::StepHud(float) { return mInterface && mInterface->mPaused; }

void TMatch3Puzzle::StepManagers(float) {}

void TMatch3Puzzle::StepRockAndHammer(float) {}

void TMatch3Puzzle::StepSkullJumps(float) {}

void TMatch3Puzzle::StepBoardEffectEnds(float) {}

void TMatch3Puzzle::StepScorePanel(float) {}

void TMatch3Puzzle::StepLostBots(float) {}

void TMatch3Puzzle::StepColourBombs(float) {}

void TMatch3Puzzle::StepFinalDestruction(float) {}

void TMatch3Puzzle::StepCombinations(float) {}

void TMatch3Puzzle::StepUltraball(float) {}

void TMatch3Puzzle::StepStarRun(float) {}

bool TMatch3Puzzle::PraiseShowing() const { return false; }

// The level interface's panels do not fade yet.
void TMatch3Puzzle::SetLevelInterfaceAlpha(float) {}

void TMatch3Puzzle::CheckTutorial() {}
