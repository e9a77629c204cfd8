// The map scene's castles: the castle manager of the shown chapter, the
// bots it puts on levels from the profile's castle records, its frame, its
// drawing and the taps that open a castle's or a prison's info window.
#include <memory>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/castles/CastleParts.h"
#include "game/map/castles/LocalBots.h"
#include "game/map/castles/TCastleManager.h"
#include "game/map/castles/TCastleWindowInfo.h"
#include "game/map/contract/TParams.h"
#include "game/map/path/TPathManager.h"
#include "game/map/scene/Scene.h"
#include "game/profile/ProfileProgress.h"
#include "game/shell/contract/ShellServices.h"

namespace Kivo {

// Builds the castle manager for the visible chapter and fills it with bots; the frame, drawing and
// tap methods return early while mCastleManager is null, which stands for a chapter without
// castles. A tap takes two steps: the press sets mCastlePress when it hits something, and the
// release tests the spot again before it queues a window. mCastleWindow then blocks a second
// window until CastleWindowClosed clears it and lets the animations run again.
void Scene::LoadCastles() {
  mCastleManager = std::make_unique<TCastleManager>();
  // The layers belong to the scene and outlive the manager, so the last chapter's sprites must go
  // before Init receives the same layers.
  for (auto& layer : mCastleLayers) layer->RemoveChildren();
  mBotPosCorrection = KivoVector2(static_cast<float>(Settings::Number(mLayout, "bot_pos_correction_x")),
                                  static_cast<float>(Settings::Number(mLayout, "bot_pos_correction_y")));
  if (!mCastleManager->Init(mVisibleChapter, mLoader, mMapRoot, mCastleLayers[0], mCastleLayers[1],
                            mCastleLayers[2])) {
    mCastleManager.reset();
    return;
  }
  LocalBots* tracker = LocalBots::GetInstance();
  // In another chapter mFirstBotLevel keeps its earlier value, and the loop below still compares
  // against it.
  if (mVisibleChapter == mPlayerChapter) mFirstBotLevel = tracker->CheckFirstBotInStage(mCurrentLevel);
  GamePlay::ProfileProgress* progress = castleparts::Progress();
  if (!progress) return;
  DataManager* data = DataManager::getInstance();
  for (const auto& entry : progress->GetCastles()) {
    const GamePlay::TProfile::sCastleSave* record = entry.second;
    // State 2 puts no bots on the map, state 1 gives good bots, and any other state gives bad
    // ones.
    if (!record || record->state == 2) continue;
    const bool good = record->state == 1;
    const sCastle* castle = data->getCastleByID(record->castleId);
    const int stage = castle ? castle->stage : 0;
    // The cage's last bad bot was just beaten: its death plays before the
    // good bots come out.
    const sRemovedBot* removed = tracker->removedBot;
    if (removed && !removed->wasGood && good && data->getStageByLevel(removed->level) == stage)
      continue;
    for (int level : record->levels) {
      // A match on freedStage holds back the record's whole stage, while the other two tests hold
      // back a single level.
      if (level == mFirstBotLevel || stage == tracker->freedStage || level == tracker->newBadBotLevel)
        continue;
      SetBotOnMapPoint(level, good, true);
    }
  }
}

void Scene::SetBotOnMapPoint(int level, bool good, bool decrease) {
  if (!mCastleManager || !mPathManager || !mPathManager->GetMapPoint(level)) return;
  // A level that already has a bot is left alone, so a repeated call neither doubles the sprite
  // nor calls DecreaseBot again.
  if (mCastleManager->GetBotSprite(level)) return;
  const int id = DataManager::getInstance()->getCastleIdByLevel(level);
  const KivoVector2 from = mCastleManager->GetPosById(id, false);
  KivoVector2 to = GetLevelPos(level);
  to.x += mBotPosCorrection.x;
  to.y += mBotPosCorrection.y;
  mCastleManager->AddBot(level, from, to, good, false, false, TSceneBotsFx::IDLE);
  if (decrease) mCastleManager->DecreaseBot(level);
}

bool Scene::UpdateCastles(float dt) {
  if (!mCastleManager || mLevelStartOpen) return true;
  return mCastleManager->Update(dt);
}

void Scene::DrawCastles(Graphics* g, bool front) {
  if (!mCastleManager) return;
  const TDrawSpec screen;
  // The back pass draws the manager and then layers 1 and 2. The front pass draws layer 0 first,
  // so the bot atlas lies over it.
  if (!front) {
    mCastleManager->Draw(g);
    mCastleLayers[1]->Draw(g, screen, -1);
    mCastleLayers[2]->Draw(g, screen, -1);
  } else {
    mCastleLayers[0]->Draw(g, screen, -1);
    mCastleManager->DrawBotAtlas(g);
  }
}

bool Scene::CastleMouseDown(int lx, int ly) {
  if (!mCastleManager) return false;
  std::unique_ptr<TParams> hit(mCastleManager->OnClick(lx, ly, mMapScale));
  // An open prison bounces too, though it opens nothing.
  mCastleManager->MouseDown(lx, ly, mMapScale);
  if (!hit) return false;
  mCastlePress = true;
  return true;
}

bool Scene::CastleMouseUp(int lx, int ly) {
  if (!mCastleManager) return false;
  // The manager hears of the release before any early return, even when the press hit nothing.
  mCastleManager->MouseUp();
  if (!mCastlePress) return false;
  // Cleared before the window test, so a release refused there leaves no press behind for the next
  // one.
  mCastlePress = false;
  if (mCastleWindow) return false;
  std::unique_ptr<TParams> hit(mCastleManager->OnClick(lx, ly, mMapScale));
  if (!hit) return false;
  // An opened prison still uses up the tap and returns true, but queues no window.
  if (!hit->GetBool("opened", false)) {
    mCastleWindow = new TCastleWindowInfo(hit.get());
    Push_to_queue(L"CastleInfo", mCastleWindow, this);
    if (TSoundSystem* sound = TSoundSystem::GetInstance()) sound->PlaySound("coolbutton", false);
    PauseAnimations(true);
  }
  return true;
}

void Scene::CastleWindowClosed() {
  // Without a window there is no pause of ours to lift, so a stray call must not restart the
  // animations.
  if (!mCastleWindow) return;
  mCastleWindow = nullptr;
  PauseAnimations(false);
}

}  // namespace Kivo
