// The top-level screen flow: the start-up loading screen, the main menu, the
// map and the match-3 level, chosen from each popped screen's name and code.
#pragma once

#include "KivoRavez/util/KivoString.h"
#include "game/shell/Neighbours.h"

namespace Kivo {

class PuzzleRoradu;

class RoraduManager : public VoruZuvuder::StageListener {
 public:
  enum eStates { VANTEO_STATE = 0, MENU_STATE = 1, MAP_STATE = 2, MATCH3_STATE = 3 };

  // Made on first use; null after ShutDown for the rest of the run.
  static RoraduManager* GetInstance();
  static void ShutDown();
  // The instance if there is one; never makes it (for callers that may run
  // before the start-up hands over, such as focus messages).
  static RoraduManager* Current() { return sInstance; }

  ~RoraduManager() override;
  void OnPop(KivoString name, int code) override;

  void ChangeState(eStates state);
  eStates GetState() const { return mState; }
  void EnterForeground();
  // The running level lets go of its textures and reloads them.
  void UnloadTextures() { GetNeighbours().level->UnloadTextures(); }
  void RestoreTextures() { GetNeighbours().level->RestoreTextures(); }
  // The level shell; defined by the match-3 layer.
  static PuzzleRoradu* GetPuzzleRoradu();

  bool mLivesRefilling = false;

 private:
  RoraduManager();
  static RoraduManager* sInstance;
  static bool sShutDown;
  eStates mState = VANTEO_STATE;
};

}  // namespace Kivo
