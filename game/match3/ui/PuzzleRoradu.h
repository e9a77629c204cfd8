// The level shell: the match-3 state of the screen flow. It keeps the next
// level's parameters, shows the level's loading screen, which has it build
// the board, pushes the board on the centre stage as "Match3Puzzle" (the
// screen flow hears its pop) and takes the board's resources down again.
// It draws nothing and owns no widget; the board deletes itself when it
// leaves the stage. Main thread only.
#pragma once

#include <string>

#include "game/foundation/stage/StageListener.h"
#include "game/shell/Neighbours.h"
#include "game/shell/TransitionLoading.h"

class TMatch3Puzzle;

namespace Kivo {

class PuzzleRoradu : public VoruZuvuder::StageListener,
                     public LevelServices,
                     public LevelLoadingSteps {
 public:
  // 0 loading after the main menu, 1 loading otherwise, 2 playing.
  enum eStates { LOADING_FIRST = 0, LOADING = 1, PLAYING = 2 };

  static PuzzleRoradu* GetInstance();
  ~PuzzleRoradu() override;

  void SetLevelParams(int level, int chapter, int third);
  // From the main menu level 1 of chapter 0 (or the host's start level).
  void Run(bool fromMenu);
  void ChangeState(int state);
  void OnPop(KivoString name, int code) override;

  void CreatePuzzle() override;
  void CheckPuzzle() override;
  void UnloadPuzzle();
  // Takes the board's resources down and forgets it; a board that never
  // reached the stage is deleted here, since no stage will.
  void ReleasePuzzle() override;

  // The graphics context went and came back: the board lets go of its
  // textures and, on return, reloads them through its restore cycle.
  void UnloadTextures() override;
  void RestoreTextures() override;

  // The screen flow's level services.
  void RunLevel(bool fromMenu) override { Run(fromMenu); }
  bool HasPausableTimedBoard() override;
  void PauseLevel() override;
  // The loading screen's other steps belong to the profile and the map.
  void Synchronize() override;
  void UnloadMap() override;
  void ClearData() override;

  TMatch3Puzzle* GetBoard() const { return mBoard; }
  int GetLevel() const { return mLevel; }
  int GetChapter() const { return mChapter; }
  int GetState() const { return mState; }
  bool IsFromMenu() const { return mFromMenu; }

 private:
  PuzzleRoradu() = default;
  int mLevel = 1;
  int mChapter = 0;
  int mThird = 1;
  TMatch3Puzzle* mBoard = nullptr;
  bool mFromMenu = false;
  int mState = -1;
  std::string mResourceGroup;
  bool mBoardPushed = false;
};

}  // namespace Kivo
