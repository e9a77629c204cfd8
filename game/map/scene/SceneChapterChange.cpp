// Switching the shown chapter: the clouds close, the chapter is torn down
// and built again behind them in one frame, and the clouds open.
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/map/clouds/TClouds.h"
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
  // The HUD's return button and the level-start window's fade join here
  // with the HUD and the level-start window.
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
  ChangeChapter(GetChapterByLevel(mCurrentLevel));
  mCarriageLevelUpPending = true;
  event.started = true;
}

bool Scene::UpdateChapterChange(float dt) {
  if (mChapterChange == 1) {
    if (!mClouds || mClouds->Update(dt) == 1) return false;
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
  // Filled in with the scene's set-up.
  mVisibleChapter = mTargetChapter;
  mEvents.Clear();
  if (mClouds) mClouds->Deactivate();
}

}  // namespace Kivo
