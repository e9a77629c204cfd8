// The map scene's smaller services: its bone animations and tutorial
// manager, the dimming veil, the way back to a chest, the rate prompt's
// count, the leaderboard report, the chests' front glows and the developer
// keys beyond the camera's own.
#include <algorithm>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/bots/LocalBots.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/castles/TCastleManager.h"
#include "game/map/chests/TBuild.h"
#include "game/map/path/TPathManager.h"
#include "game/map/scene/Scene.h"
#include "game/match3/contract/TutorialStep.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/Neighbours.h"
#include "halvex/core/MPTK.h"
#ifdef HALVEX_DEVELOPER_TOOLS
#include "game/shell/dev/CheatsPanel.h"
#endif

namespace Kivo {

namespace {

float AppHeight() { return gKivoAppBase ? static_cast<float>(gKivoAppBase->GetHeight()) : 0.0f; }

}  // namespace

void Scene::CreateAnimManager() {
  mAnimManager = std::make_unique<TAnimManager>(mMapRoot, true);
  mTutorialManager = TutorialManager::getInstance();
}

int Scene::CurrentTutorialStep() {
  if (!mTutorialManager) mTutorialManager = TutorialManager::getInstance();
  // The profile holds the step: a login or a restore may have moved it
  // since the manager last looked.
  return mTutorialManager->CheckTutorialStep();
}

void Scene::AdvanceTutorialStep() {
  if (!mTutorialManager) mTutorialManager = TutorialManager::getInstance();
  mTutorialManager->stepIncrement();
}

void Scene::StartDimming() {
  mDimming = true;
  mDimmingOut = false;
  mDimmingOffset = -AppHeight();
  mDimmingAlpha = 0;
}

void Scene::FadeDimming() {
  if (mDimming) mDimmingOut = true;
}

void Scene::UpdateDimming(float f) {
  if (!mDimming) return;
  const float H = AppHeight();
  if (H <= 0) return;
  if (mDimmingOut) {
    mDimmingOffset = std::min(H, mDimmingOffset + 20 * f);
    mDimmingAlpha = static_cast<int>((H - mDimmingOffset) * 255 / H);
  } else if (mDimmingOffset < 0) {
    mDimmingOffset = std::min(0.0f, mDimmingOffset + 20 * f);
    mDimmingAlpha = static_cast<int>((H + mDimmingOffset) * 255 / H);
  }
  // Only a fading veil goes: one just started is clear too, and a step of
  // no time would end it before it showed.
  if (mDimmingOut && mDimmingAlpha <= 0) {
    mDimming = mDimmingOut = false;
    mDimmingAlpha = 255;
    mDimmingOffset = -H;
  }
}

void Scene::DrawDimming(Graphics* g) {
  if (!mDimming) return;
  g->SetColor(KivoColor(0, 0, 0, mDimmingAlpha * 128 / 255));
  g->FillRect(0, 0, gKivoAppBase ? gKivoAppBase->GetWidth() : 0, static_cast<int>(AppHeight()));
}

void Scene::ReturnToChest(int carriageLevel, bool changeChapter) {
  MPTK::logMessage("ReturnToChest : %d", carriageLevel);
  const Chest* chest = nullptr;
  std::vector<Chest*> chests = DataManager::getInstance()->getChests();
  for (const Chest* c : chests)
    if (c && c->carriageLevel == carriageLevel) {
      chest = c;
      break;
    }
  int chapter = chest ? chest->chapter : 1;
  KivoVector2 at;
  const TBuild* build = chest && mBuildManager ? mBuildManager->GetBuild(chest->name) : nullptr;
  if (build) {
    at = build->pos;
    chapter = build->chapter;
  }
  if (chapter == 0) chapter = 1;
  if (changeChapter && chapter != mVisibleChapter) {
    ChangeChapter(chapter);
    if (GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile())
      profile->SetIntegerValue("ReturnToChest", carriageLevel);
  } else if (build) {
    SetPos(at, 1);
  }
}

void Scene::ArmRatePrompt() {
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  if (!profile) return;
  if (profile->GetIntegerValue("rateEventsCount", 0) == 0 &&
      !profile->GetBoolValue("showRateIt", false))
    profile->SetIntegerValue("rateEventsCount", DataManager::getInstance()->GetRateEventsCount());
}

void Scene::ReportTotalStars() {
  GameServices* games = GetNeighbours().games;
  if (!games || !games->IsPlayerAuthenticated()) return;
  int total = 0;
  for (const auto& entry : GetAllStars()) total += entry.second;
  games->SetPoint(total, GameLeaderboardId());
}

void Scene::RemoveChestHalo(const std::string& name) {
  if (TSpineManagerAlt* front = mDecorations.GetFrontSpines())
    if (front->GetAnim("halo_forward" + name)) front->RemoveAnim("halo_forward" + name);
}

void Scene::AnswerLogin() { ApplyLoginAnswer(); }

bool Scene::DeveloperKey(int key) {
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  switch (key) {
    case 26: {
      // The visible chapter's last level becomes the stage's first new bot;
      // the bot events that follow come with the event generation.
      const Chapter* chapter = DataManager::getInstance()->getChapterById(mVisibleChapter);
      if (profile && chapter && !chapter->levels.empty())
        profile->SetIntegerValue("FirstNewBotInStage", chapter->levels.back().x);
      CheckBotsEvents();
      return true;
    }
    case 28:
      // A bot taken away as if its level was won, then the castle events
      // it makes.
      if (mCastleManager && mCastleManager->GetRandomBotLevel() > 0) {
        LocalBots::GetInstance()->SetRemovedBot(-1, true);
        CheckBotsEvents();
      }
      return true;
    case 36: {
      const int hint = mHintCycle;
      mHintCycle = (mHintCycle + 1) % 3;
      if (hint == 2) {
        CheckCarriageBtn();
      } else if (profile) {
        profile->SetBoolValue(hint == 0 ? "ShowStoreButtonFx" : "ShowWheelButtonFx", true);
        CheckEvents();
      }
      return true;
    }
    case 27:
#ifdef HALVEX_DEVELOPER_TOOLS
      Push_to_queue(L"cheatspanel", new CheatsPanel(true), this);
#endif
      return true;
    case 37:
      if (mCarriages && mPathManager)
        mCarriages->MoveToCheat(GetLevelCenterPos(mCurrentLevel),
                                GetLevelCenterPos(mCurrentLevel + 1));
      return true;
    case 44:
      if (auto* saved = dynamic_cast<GamePlay::PlayerProfile*>(profile))
        saved->SetTutorialEvents(Json::Value());
      return true;
    case 54:
      if (gKivoAppBase && gKivoAppBase->GetImageManager())
        gKivoAppBase->GetImageManager()->SnapshotTextures();
      return true;
    default:
      return false;
  }
}

}  // namespace Kivo
