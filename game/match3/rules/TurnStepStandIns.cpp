// STAND-INS: the turn loop's phases until their owners build them. Each body
// keeps what the board does today and nothing more; an owner deletes its
// paragraph and writes the phase in a file of its own. One function per
// paragraph, so deleting one touches no neighbour.
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"
#include "game/match3/ui/Match3Interface.h"

bool TMatch3Puzzle::StepExitFade(float) { return false; }

// No comic is played yet: the level starts at once.
bool TMatch3Puzzle::StepIntroComic(float) {
  mLevelStarted = true;
  return false;
}

bool TMatch3Puzzle::StepHud(float) { return mInterface && mInterface->mPaused; }

void TMatch3Puzzle::StepManagers(float) {}

void TMatch3Puzzle::StepRockAndHammer(float) {}

void TMatch3Puzzle::StepPreWinCountdown(float) {}

void TMatch3Puzzle::StepTutorialAndBoosters(float) {}

bool TMatch3Puzzle::StepStartAnim(float) { return false; }

bool TMatch3Puzzle::StepGuiFadeIn(float) { return false; }

bool TMatch3Puzzle::StepOutroComic(float) { return false; }

void TMatch3Puzzle::StepSkullJumps(float) {}

void TMatch3Puzzle::StepBoardEffectEnds(float) {}

void TMatch3Puzzle::StepScorePanel(float) {}

void TMatch3Puzzle::StepQuitCountdown(float) {}

void TMatch3Puzzle::StepLostBots(float) {}

bool TMatch3Puzzle::StepExtraCounts(float) { return false; }

bool TMatch3Puzzle::StepLevelTimer(float) { return false; }

void TMatch3Puzzle::StepHurryUp(float) {}

void TMatch3Puzzle::StepColumnRefills(float dt) { UpdateRefills(dt); }

void TMatch3Puzzle::StepColourBombs(float) {}

void TMatch3Puzzle::StepFinalDestruction(float) {}

// The settle decisions are still the test driver's.
void TMatch3Puzzle::StepSettle(float) {}

void TMatch3Puzzle::StepCombinations(float) {}

void TMatch3Puzzle::StepUltraball(float) {}

void TMatch3Puzzle::StepFreedCells(float dt) { UpdateBlockerCells(dt); }

// Every piece's update and the board's answer to its event code; then the
// landed pieces are matched again once the board is quiet.
void TMatch3Puzzle::StepPieceWalk(float dt) {
  for (size_t i = 0; i < mPieces.size(); ++i) {
    TMatch3Piece* piece = mPieces[i];
    if (!piece) continue;
    const int code = piece->Update(dt);
    if (mPieceEventObserver) mPieceEventObserver(piece, code);
    switch (code) {
      case kPieceFallStepEnd:
        FallEndPieceCheck(piece);
        // A piece that came to rest is matched again once the board is quiet.
        if (!piece->mInFall && !piece->mDestroyed && piece->mSettled) mCheckList.push_back(piece);
        break;
      case kPieceDestroyEnd: DestroyEnd(piece); break;
      case kPiecePopEnd: {
        sLine line = CheckPieceDynamic(piece);
        if (line.cells.size() > 2) DestroyLine(&line, false, false, false);
        DestroyPieces();
        break;
      }
      case kPieceFading: mMushroomGrowing = true; break;  // code 23
      default: break;
    }
  }
  if (!mFinishedList.empty()) {
    DestroyPiecesCheck();
    mFinishedPending = false;
  }
  CascadeCheck();
}

void TMatch3Puzzle::StepHintTimer(float) {}

void TMatch3Puzzle::StepStarRun(float) {}

void TMatch3Puzzle::StepAfterTurnAnims(float dt) {
  UpdateButterflyFlights(dt);
  UpdateFactories(dt);
}

bool TMatch3Puzzle::PraiseShowing() const { return false; }

// Nothing left to match: the board takes the player's move.
void TMatch3Puzzle::FinalCheck() {
  if (!CascadeCheck()) mInputReady = true;
}

void TMatch3Puzzle::CheckTutorial() {}
