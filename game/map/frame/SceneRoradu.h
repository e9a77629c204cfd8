// The frame around the map screen, one for the process: it prepares a
// chapter before the map shows (its texture groups, its TMX map, which
// chapter is visible), runs the map's loading screen, then makes the map
// scene and pushes it on the centre stage as "Map". Between the map and a
// level it keeps what the map needs when it is built again: the chests just
// built and whether the daily reward is due. The screen flow reaches it as
// its map services. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KivoRavez/geometry/TPoint.h"
#include "game/foundation/stage/StageListener.h"
#include "game/map/contract/MapShell.h"
#include "game/shell/Neighbours.h"
#include "game/shell/TransitionLoading.h"

class TMXLoader;
class TSprite;

namespace Kivo {

struct Chapter;
class Scene;
class UpperInterface;

class SceneRoradu : public VoruZuvuder::StageListener, public MapServices {
 public:
  enum eStates { SCENE_LOADING_FROM_MM = 0, SCENE_LOADING_FROM_M3 = 1, SCENE_PLAY = 2 };
  // ((stage, stars of the stage), stars still flying to its chest).
  using StageStars = std::vector<std::pair<TPoint<int>, int>>;
  // "lastrun" more than a day (86 399 s) before now, or never set.
  static constexpr long kDailyRewardWait = 86399;

  static SceneRoradu* GetInstance();
  ~SceneRoradu() override;
  SceneRoradu(const SceneRoradu&) = delete;
  SceneRoradu& operator=(const SceneRoradu&) = delete;

  void Run(bool fromLevel);
  void ChangeState(eStates state);
  void OnPop(KivoString name, int code) override;

  void PreloadMap(bool fromLevel);
  void CheckBuild(bool allChapters);
  void RecalcData(bool unused);
  StageStars GetStars(const Chapter* chapter);
  std::string GetNewBuildName();
  void ClearNewBuildName() { mNewBuilds.clear(); }
  void UnloadMap();
  // A chapter change reads the new chapter's map; the frame keeps it.
  void SetLoader(std::unique_ptr<TMXLoader> loader);
  // Hands the level to the level shell for its next board.
  void SetMatch3Level(int level, int stage, int mode);
  static bool IsDailyRewardDue(long lastRun, long now);

  Scene* GetScene() const { return mScene; }
  TMXLoader* GetLoader() const { return mLoader.get(); }
  eStates GetState() const { return mState; }
  bool IsFromLevel() const { return mFromLevel; }
  bool HasDailyReward() const { return mDailyRewardDue; }
  const std::vector<std::pair<int, std::string>>& GetNewBuilds() const { return mNewBuilds; }
  // The textures the last PreloadMap handed the loader ("map1".."map7").
  int GetHandedTextures() const { return mHandedTextures; }

  // MapServices.
  void CreateFrame() override {}
  void DeleteFrame() override {}
  void RunMap(bool notFromMenu) override { Run(notFromMenu); }
  void ClearScene() override;
  void ClearData() override {}
  void DropSceneReference() override;
  void EnterForeground() override;
  // The HUD's part of the services; false without a scene with a HUD.
  bool InitSwrveAction(const char* text) override;
  bool HasUpperInterface() override;
  void SetBankButtonVisible(bool on) override;
  void UpdateCoinsText(bool pulse) override;
  // The shown scene's HUD, or null.
  UpperInterface* getUpperInterface() const;
  void LocalBotsShutdown() override {}

 private:
  SceneRoradu();
  // The loading screen's steps on the way into the map.
  class LoadingSteps : public MapLoadingSteps {
   public:
    explicit LoadingSteps(SceneRoradu* frame) : mFrame(frame) {}
    void RefreshDataFromServer() override {}
    void UnloadPuzzle() override;
    void CheckRequests(const std::string&) override {}
    void PreloadMap(bool fromLevel) override { mFrame->PreloadMap(fromLevel); }
    // Only the visible chapter's chests, from the menu as from a level.
    void CheckBuild(bool) override { mFrame->CheckBuild(false); }
    void RecalcData(bool) override { mFrame->RecalcData(false); }

   private:
    SceneRoradu* mFrame;
  };

  eStates mState = SCENE_LOADING_FROM_MM;
  bool mFromLevel = false;
  Scene* mScene = nullptr;
  std::unique_ptr<TMXLoader> mLoader;
  bool mDailyRewardDue = false;
  std::vector<std::pair<int, std::string>> mNewBuilds;
  bool mCarriageLevelUp = false;
  int mHandedTextures = 0;
  LoadingSteps mSteps{this};
};

}  // namespace Kivo
