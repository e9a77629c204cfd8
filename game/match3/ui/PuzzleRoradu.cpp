/*
 * Moves a level from its parameters to a board on the stage through a small state machine. Run
 * enters a loading state, whose screen calls back into CreatePuzzle; when that screen pops with
 * code 0, OnPop enters PLAYING and the board is pushed. The pushed flag records who must delete
 * the board, and ReleasePuzzle relies on it.
 */
#include "game/match3/ui/PuzzleRoradu.h"

#include <cstdlib>

#include "KivoRavez/app/KivoAppBase.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/stage/Stage.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/contract/LevelBoard.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/shell/RoraduManager.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {
// The level the desktop host's --level names (HALVEX_LEVEL), else level 1:
// a run can open a sample level without a map to choose it on.
int FirstLevel() {
  const char* text = std::getenv("HALVEX_LEVEL");
  if (!text) return 1;
  char* end = nullptr;
  const long level = std::strtol(text, &end, 10);
  // Rejects text without digits, trailing characters such as "12a", and values outside 1 to
  // 100000. An overflowing number is clamped by strtol and so fails the range test too.
  return end != text && *end == '\0' && level >= 1 && level <= 100000 ? static_cast<int>(level)
                                                                       : 1;
}
}  // namespace

PuzzleRoradu* PuzzleRoradu::GetInstance() {
  // Created on first use and held by pointer, so no destructor runs for it at program exit.
  static PuzzleRoradu* instance = new PuzzleRoradu;
  return instance;
}

PuzzleRoradu::~PuzzleRoradu() { mBoard = nullptr; }

void PuzzleRoradu::SetLevelParams(int level, int chapter, int third) {
  mLevel = level;
  mChapter = chapter;
  mThird = third;
}

void PuzzleRoradu::Run(bool fromMenu) {
  mFromMenu = fromMenu;
  if (fromMenu) {
    // The parameters must be set before the state changes, because the board is built from them.
    // Without the menu, the values last given to SetLevelParams are used.
    SetLevelParams(FirstLevel(), 0, 1);
    ChangeState(LOADING_FIRST);
  } else {
    ChangeState(LOADING);
  }
}

void PuzzleRoradu::ChangeState(int state) {
  ShellStage* stage = GetNeighbours().stage;
  switch (state) {
    case LOADING_FIRST:
    case LOADING:
      stage->Push(L"Match3_Loading", new TLoadingScreen(this, state == LOADING_FIRST), this, true,
                  0);
      break;
    case PLAYING:
      if (mBoard) {
        // The screen flow, not the shell, hears the board's pop.
        stage->Push(L"Match3Puzzle", mBoard, RoraduManager::GetInstance(), true, 0);
        // From here on the stage is responsible for the board, and ReleasePuzzle must not delete
        // it.
        mBoardPushed = true;
      }
      break;
    default:
      break;
  }
  mState = state;
}

void PuzzleRoradu::OnPop(KivoString name, int code) {
  if (name == L"Match3_Loading") {
    // Any other code leaves the state as it was and pushes no board.
    if (code == 0) ChangeState(PLAYING);
  } else if (name == L"WaitForLogin") {
    if (mBoard) mBoard->Login();
  }
}

void PuzzleRoradu::CreatePuzzle() {
  mBoard = new TMatch3Puzzle(mLevel, mChapter, mThird, false);
  mBoardPushed = false;
  mBoard->Init();
}

void PuzzleRoradu::CheckPuzzle() {
  if (mFromMenu) TInstances::GetTInst().mPuzzleChecked = true;
}

void PuzzleRoradu::UnloadPuzzle() { TResourceManager::GetInstance()->ClearResgroup(mResourceGroup); }

void PuzzleRoradu::ReleasePuzzle() {
  if (!mBoard) return;
  // Resources are cleared while the pointer is still valid; the deletion below applies only to a
  // board that was never pushed. A second call finds no board and does nothing.
  mBoard->ClearResources();
  if (!mBoardPushed && gKivoAppBase) gKivoAppBase->SafeDeleteWidget(mBoard);
  mBoard = nullptr;
  mBoardPushed = false;
}

void PuzzleRoradu::UnloadTextures() {
  if (mBoard) mBoard->UnloadTextures();
}

void PuzzleRoradu::RestoreTextures() {
  if (mBoard) mBoard->RestoreTextures();
}

bool PuzzleRoradu::HasPausableTimedBoard() {
  // False without a board, so callers need no check of their own.
  return mBoard && mBoard->mMode == 0 && !mBoard->isMatch3Blocked();
}

void PuzzleRoradu::PauseLevel() {
  if (mBoard && mBoard->mInterface) mBoard->mInterface->mPaused = true;
}

void PuzzleRoradu::Synchronize() { GetNeighbours().profile->SyncUpdate(); }

void PuzzleRoradu::UnloadMap() { GetNeighbours().map->ClearScene(); }

void PuzzleRoradu::ClearData() { GetNeighbours().map->ClearData(); }

PuzzleRoradu* RoraduManager::GetPuzzleRoradu() { return PuzzleRoradu::GetInstance(); }

}  // namespace Kivo

namespace match3 {

// Hands out the same single instance through its service interface, so match-3 code can use it
// without the concrete class.
Kivo::LevelServices* LevelShell() { return Kivo::PuzzleRoradu::GetInstance(); }

}  // namespace match3
