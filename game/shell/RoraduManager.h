// The top-level screen flow: the start-up loading screen, the main menu, the
// map and the match-3 level, chosen from each popped screen's name and code.
#pragma once

#include "KivoRavez/util/KivoString.h"
#include "game/shell/Neighbours.h"

namespace Kivo {

class PuzzleRoradu;
class Scene;
class SceneRoradu;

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
  // The map frame and the map scene, null while no map is shown; the map
  // hands them in as it builds and drops them.
  SceneRoradu* GetSceneRoradu() const { return mSceneRoradu; }
  Scene* GetScene() const { return mScene; }
  void SetSceneRoradu(SceneRoradu* frame) { mSceneRoradu = frame; }
  void SetScene(Scene* scene) { mScene = scene; }

  bool mLivesRefilling = false;

 private:
  RoraduManager();
  static RoraduManager* sInstance;
  static bool sShutDown;
  eStates mState = VANTEO_STATE;
  SceneRoradu* mSceneRoradu = nullptr;
  Scene* mScene = nullptr;
};

}  // namespace Kivo
