// Switching the shown chapter: the clouds close, the chapter is torn down
// and built again behind them in one frame, and the clouds open.
#include <memory>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/clouds/TClouds.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/scene/Scene.h"
#include "game/profile/contract/Profile.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

int Scene::GetChapterByLevel(int level) {
  DataManager* data = DataManager::getInstance();
  if (!data) return 0;
  for (const Chapter* chapter : data->getChapters())
    for (const TPoint<int>& entry : chapter->levels)
      if (entry.x == level) return chapter->id;
  return 0;
}

void Scene::ChangeChapter(int chapter) {
  // The level-start window's fade joins here with the level-start window.
  if (chapter != mPlayerChapter) ShowHudReturnButton(true);
  mChapterChange = 1;
  if (mClouds) mClouds->Activate();
  mTargetChapter = chapter;
}

void Scene::StartChapterSwitch(sEvent&) {
  // Waits for the queued windows to be shown first; re-asking every frame
  // only sets the same target again.
  if (!mQueue.empty()) return;
  if (GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile()) {
    profile->SetBoolValue("CarriageMove", true);
    profile->SetBoolValue("ChangeChapterEvent", true);
  }
  ChangeChapter(mPlayerChapter);
}

void Scene::StartChapterReturn(sEvent& event) {
  event.started = true;
  const int chapter = GetChapterByLevel(mCurrentLevel);
  if (chapter == 0) {
    // No chapter holds the level: there is nothing to switch to, and the
    // record must not hold the queue waiting for a change that never comes.
    MPTK::logMessage("Scene: level %d is in no chapter, no chapter return", mCurrentLevel);
    mFrameStops.push_back(EVENT_CHAPTER_RETURN);
    return;
  }
  ChangeChapter(chapter);
  mCarriageLevelUpPending = true;
}

bool Scene::UpdateChapterChange(float dt) {
  if (mChapterChange == 1) {
    if (mClouds && mClouds->Update(dt) == 1) return false;
    mChapterChange = 2;
    RebuildChapter();
    return false;
  }
  if (mChapterChange == 2) {
    if (mClouds && mClouds->Update(dt) == 1) return false;
    mChapterChange = 0;
    StopEvent(EVENT_CHAPTER_SWITCH, "");
    AskRedraw();
    return true;
  }
  return false;
}

void Scene::RebuildChapter() {
  TResourceManager* resources = TResourceManager::GetInstance();
  // Six of the seven back textures the map frame fetched on entry.
  for (int i = 1; i <= 6; ++i) resources->FreeTexture("map" + std::to_string(i), true);
  const int oldChapter = mVisibleChapter;
  mVisibleChapter = mTargetChapter;
  mDecorations.ClearCloudsAndAnimations();
  mEvents.Clear();
  ClearDrawList();
  mCarriages.reset();
  if (mLoader) {
    if (mMapRoot && mLoader->GetMapSprite()) mMapRoot->RemoveChild(mLoader->GetMapSprite());
    if (mOverlay && mLoader->GetOverlaySprite()) mOverlay->RemoveChild(mLoader->GetOverlaySprite());
  }
  SceneRoradu* frame = SceneRoradu::GetInstance();
  frame->UnloadMap();
  mLoader = nullptr;
  for (const std::shared_ptr<TSprite>& layer : {mMapRoot, mCoverLayer, mOverlay, mEffectSprite})
    if (layer) layer->RemoveChildren();
  if (mClouds) mClouds->Deactivate();
  ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  if (images) images->CleanSharedImages(false);
  std::shared_ptr<TSprite> map = TSprite::Create(0);
  ClearResources(true);
  resources->ClearResgroup("chapter" + std::to_string(oldChapter));
  const std::string folder = "images/map/chapters/" + std::to_string(mVisibleChapter) + "/";
  auto loader = std::make_unique<TMXLoader>();
  TMXLoader* fresh = loader.get();
  frame->SetLoader(std::move(loader));
  fresh->Init(folder + "map.tmx", map, 2, folder, TSprite::Create(0));
  Init(fresh);

  // The player's chapter is the profile's current one: the chapter of the
  // next level, as the set-up has just read it again.
  if (mVisibleChapter != mPlayerChapter && mMapRoot) {
    mMapRoot->spec.transform.m21 =
        mVisibleChapter > oldChapter ? -mMapHeight * mMapScale + ScreenHeight() : 0.0f;
  }
  MPTK::logMessage("CHECK AMBIENTS CHANGE CHAPTER");
  CheckAmbientBand();
  mInputFreeze = false;
  if (images) images->CleanSharedImages(false);
}

}  // namespace Kivo
