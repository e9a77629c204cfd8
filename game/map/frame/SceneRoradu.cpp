/*
 * Takes the game into the map screen and keeps the results of its preparation. Run picks one of
 * two loading states, and ChangeState pushes a loading screen holding mSteps, whose overrides call
 * PreloadMap, CheckBuild and RecalcData here. When that screen pops, OnPop moves to SCENE_PLAY,
 * which builds the Scene from mLoader, so PreloadMap must have filled mLoader by then. PreloadMap
 * also stores "visible_chapter", which CheckBuild reads to choose the chests to test. Progress
 * lives in the profile, while new builds, the carriage flag and the daily reward flag stay in this
 * object.
 */
#include "game/map/frame/SceneRoradu.h"

#include <string>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/bots/BoardMapBots.h"
#include "game/map/castles/CastlePrizes.h"
#include "game/map/castles/TCastleOpenWindow.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/scene/Scene.h"
#include "game/match3/ui/PuzzleRoradu.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/RoraduManager.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

const char* StateName(SceneRoradu::eStates state) {
  switch (state) {
    case SceneRoradu::SCENE_LOADING_FROM_MM: return "SCENE_LOADING_FROM_MM";
    case SceneRoradu::SCENE_LOADING_FROM_M3: return "SCENE_LOADING_FROM_M3";
    case SceneRoradu::SCENE_PLAY: return "SCENE_PLAY";
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  return "";
}

GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }
// The saved profile's own parts (chests, chapter, daily reward), when the
// real profile is installed.
GamePlay::PlayerProfile* SavedProfile() {
  // Null when there is no profile or it is of another type, so callers test the result before use.
  return dynamic_cast<GamePlay::PlayerProfile*>(GamePlay::TProfile::GetProfile());
}

}  // namespace

SceneRoradu* SceneRoradu::GetInstance() {
  // Made on the first call, which also runs the constructor's set-up. The static is a plain
  // pointer, so process exit does not run the destructor through it.
  static SceneRoradu* instance = new SceneRoradu;
  return instance;
}

SceneRoradu::SceneRoradu() {
  Settings::ExtractInterfaceSettings_all();
  map::InstallBoardMapBots();
}

SceneRoradu::~SceneRoradu() {
  mLoader.reset();
  ClearData();
}

void SceneRoradu::Run(bool fromLevel) {
  mFromLevel = fromLevel;
  MPTK::logMessage(fromLevel ? "SceneRoradu::Run(true)" : "SceneRoradu::Run(false)");
  ChangeState(fromLevel ? SCENE_LOADING_FROM_M3 : SCENE_LOADING_FROM_MM);
}

void SceneRoradu::ChangeState(eStates state) {
  MPTK::logMessage("SceneRoradu::ChangeState(%s)", StateName(state));
  ShellStage* stage = GetNeighbours().stage;
  switch (state) {
    case SCENE_LOADING_FROM_MM:
    case SCENE_LOADING_FROM_M3:
      // Both loading states share this push; only the flag tells the menu from a level. The screen
      // gets the address of mSteps, a member, so it stays valid as long as this object.
      stage->Push(L"MapLoading", new TLoadingScreen(&mSteps, state == SCENE_LOADING_FROM_MM),
                  this, true, 0);
      break;
    case SCENE_PLAY: {
      mScene = new Scene;
      // The scene gets a raw pointer; mLoader keeps the ownership.
      mScene->Init(mLoader.get());
      // CheckBuild raises this flag when a chest is built. Clearing it below lets one build count
      // for one entry into the map.
      if (mCarriageLevelUp) mScene->CheckCarriageBtn();
      mCarriageLevelUp = false;
      if (RoraduManager* flow = RoraduManager::Current()) {
        flow->SetSceneRoradu(this);
        flow->SetScene(mScene);
      }
      stage->Push(L"Map", mScene, RoraduManager::GetInstance(), true, 0);
      break;
    }
  }
  // Set last, so code called from the cases above still reads the previous state through GetState.
  mState = state;
}

void SceneRoradu::OnPop(KivoString name, int code) {
  MPTK::logMessage("SCENE RORADU ON POP");
  MPTK::logMessage("%s", KivoStringToString(name).c_str());
  // Code -2 is dropped before the name is looked at: such a pop neither opens the map nor passes
  // on a login answer.
  if (code == -2) return;
  if (name == L"MapLoading") ChangeState(SCENE_PLAY);
  // A login's wait window closed: the castle-open window and the scene
  // take the answer.
  if (name == L"WaitForLogin") {
    TCastleOpenWindow::LoginAnswered();
    if (mScene) mScene->AnswerLogin();
  }
}

void SceneRoradu::PreloadMap(bool fromLevel) {
  TResourceManager* resources = TResourceManager::GetInstance();
  resources->LoadXml("map", false);
  mLoader = std::make_unique<TMXLoader>();
  auto mapSprite = TSprite::Create(0);
  auto overlaySprite = TSprite::Create(0);

  GamePlay::TProfile* profile = Profile();
  ProfileServices* services = GetNeighbours().profile;
  int cur = profile ? profile->GetCurrentMatch3Level() : 1;
  if (cur == 0) cur = 1;
  // The chapter shown follows the level played, while the saved chapter follows the current level.
  // With current level 21 in chapter 2 and level 20 of chapter 1 just played, visibleChapter
  // becomes 1 and curChapter 2.
  int played = cur;
  if (fromLevel && profile) {
    played = profile->GetIntegerValue("PlayedLevel", cur);
    // A one-time mark: it is removed when read, and the map then opens at the current level
    // instead of the played one.
    if (profile->GetBoolValue("loginFromWin", false)) {
      profile->RemoveBoolValue("loginFromWin");
      played = cur;
    }
  }
  const bool move = profile && profile->GetBoolValue("CarriageMove", false);
  int chapterValue = profile ? profile->GetIntegerValue("Chapter", 0) : 0;
  if (chapterValue == 0) {
    chapterValue = 1;
    if (profile) profile->SetIntegerValue("Chapter", 1);
  }

  int curChapter = services->GetCurrentChapter();
  if (curChapter == 0) curChapter = 1;
  // Both start from the profile's chapter, which stands if the table below lacks the level.
  int visibleChapter = curChapter;
  bool seenCur = false, seenPlayed = false;
  for (const Chapter* chapter : DataManager::getInstance()->getChapters()) {
    for (const TPoint<int>& entry : chapter->levels) {
      if (entry.x == cur) {
        curChapter = chapter->id;
        seenCur = true;
      }
      if (entry.x == played) {
        visibleChapter = chapter->id;
        seenPlayed = true;
      }
    }
    // The two levels may lie in different chapters, so the scan goes on until both are found.
    if (seenCur && seenPlayed) break;
  }

  if (profile) {
    if (curChapter == chapterValue) {
      if (!move) profile->SetIntegerValue("Chapter", curChapter);
    } else if (!move) {
      // With chapter 1 stored and the current level in chapter 2, this writes just the new
      // chapter. If a carriage move was pending, the branch below also cancels it and sets
      // "GoHome". A pending move within the same chapter is left as it is.
      profile->SetIntegerValue("Chapter", curChapter);
    } else {
      profile->SetBoolValue("CarriageMove", false);
      profile->SetIntegerValue("Chapter", curChapter);
      profile->SetBoolValue("GoHome", true);
    }
  }

  const std::string chapterGroup = "chapter" + std::to_string(visibleChapter);
  resources->LoadXml(chapterGroup, true);
  GetNeighbours().foundation->SetTextureChapter(visibleChapter);

  mHandedTextures = 0;
  if (!fromLevel) {
    TMXLoader::Image handles[TMXLoader::kBackTextures];
    for (int i = 0; i < TMXLoader::kBackTextures; ++i) {
      handles[i] = resources->GetTexture("map" + std::to_string(i + 1));
      // A texture that was not found still goes to the loader as an empty handle but is not
      // counted.
      if (handles[i]) ++mHandedTextures;
    }
    mLoader->SetBacMTextures(handles);
  }
  const std::string folder = "images/map/chapters/" + std::to_string(visibleChapter) + "/";
  mLoader->Init(folder + "map.tmx", mapSprite, 2, folder, overlaySprite);

  services->SetCurrentChapter(curChapter);
  if (profile) profile->SetIntegerValue("visible_chapter", visibleChapter);
  // Saved last, so the chapter values written above are included.
  services->SaveProfile();
}

SceneRoradu::StageStars SceneRoradu::GetStars(const Chapter* chapter) {
  StageStars out;
  if (!chapter) return out;
  GamePlay::TProfile* profile = Profile();
  DataManager* data = DataManager::getInstance();
  // Sums stars per stage, in order of first appearance; levels without a result are skipped. Two
  // levels of stage 3 with 2 and 3 stars give ((3, 5), 0).
  for (const TPoint<int>& entry : chapter->levels) {
    const GamePlay::TProfile::sLevelResult* result =
        profile ? profile->GetMatch3Level(entry.x) : nullptr;
    if (!result) continue;
    const int stage = data->getStageByLevel(entry.x);
    bool found = false;
    for (auto& e : out) {
      if (e.first.x != stage) continue;
      e.first.y += result->stars;
      found = true;
      break;
    }
    if (!found) out.push_back({TPoint<int>(stage, result->stars), 0});
  }
  const int addStar = profile ? profile->GetIntegerValue("addstar", 0) : 0;
  const int addStarStage =
      data->getStageByLevel(profile ? profile->GetIntegerValue("addstar_lvl", 0) : 0);
  // Only the stage of "addstar_lvl" gets the flying stars, and its total is not lowered by them:
  // with "addstar" 2 the example becomes ((3, 5), 2).
  for (auto& e : out) e.second = e.first.x == addStarStage ? addStar : 0;
  return out;
}

void SceneRoradu::CheckBuild(bool allChapters) {
  mNewBuilds.clear();
  GamePlay::PlayerProfile* saved = SavedProfile();
  DataManager* data = DataManager::getInstance();
  bool built = false;
  if (allChapters) {
    for (const Chapter* chapter : data->getChapters()) {
      const StageStars stars = GetStars(chapter);
      for (const Chest* chest : data->getChests()) {
        if (chest->chapter != chapter->id) continue;
        for (const auto& e : stars) {
          if (chest->stage != e.first.x || chest->stars > e.first.y) continue;
          // The test against the profile makes repeated calls harmless: a chest already recorded
          // is not added again.
          if (saved && !saved->IsBuilded(chest->name)) {
            saved->AddBuild(chest->name);
            built = true;
          }
        }
      }
    }
  } else {
    GamePlay::TProfile* profile = Profile();
    const int visible = profile ? profile->GetIntegerValue(
                                      "visible_chapter", GetNeighbours().profile->GetCurrentChapter())
                                : 1;
    // A visible chapter the table lacks has no stars and builds nothing.
    const StageStars stars = GetStars(data->getChapterById(visible));
    for (const Chest* chest : data->getChests()) {
      for (const auto& e : stars) {
        // Reaching the price exactly is enough: a chest of 5 stars is built at a total of 5, not
        // at 4.
        if (chest->stage != e.first.x || chest->stars > e.first.y) continue;
        if (saved && !saved->IsBuilded(chest->name)) {
          saved->AddBuild(chest->name);
          mCarriageLevelUp = true;
          // If several chests are built in one call, the level of the last one in table order
          // stands.
          saved->SetCarriageLevel(chest->carriageLevel, true);
          // No null test is needed: saved is a cast of the same profile, so it being set means
          // profile is too.
          profile->SetIntegerValue("Carriage_LVLUP", chest->carriageLevel);
          profile->SetBoolValue("UpdateSkinCarriage", true);
          mNewBuilds.emplace_back(e.first.x, chest->name);
          built = true;
        }
        // GetStars gives one entry per stage, so no later entry can match this chest.
        break;
      }
    }
  }
  // The local player's friend record takes the carriage level with the
  // friend list.
  if (!built) mNewBuilds.clear();
}

bool SceneRoradu::IsDailyRewardDue(long lastRun, long now) {
  // With lastRun 1000, the reward is not due at 87399, where the difference is exactly 86399, but
  // is due at 87400.
  return lastRun < 1 || now - lastRun > kDailyRewardWait;
}

void SceneRoradu::RecalcData(bool) {
  mDailyRewardDue = false;
  GamePlay::TProfile* profile = Profile();
  const int next = profile ? profile->GetCurrentMatch3Level() : 1;
  // Only on a fresh start: a launch, a return to the foreground or a login.
  if (DataManager::getInstance()->getDailyRewardLevel() < next &&
      TInstances::GetTInst().mRecheckMap) {
    // Stays 0 without a saved profile or a numeric "lastrun", and 0 counts as due.
    long lastRun = 0;
    if (GamePlay::PlayerProfile* saved = SavedProfile()) {
      const Json::Value& reward = saved->GetDailyReward();
      // The object test comes first because a lookup by key is valid only on an object or null
      // value; a missing key yields null, which is not numeric.
      if (reward.isObject() && reward["lastrun"].isNumeric())
        lastRun = static_cast<long>(reward["lastrun"].asInt64());
    }
    mDailyRewardDue = IsDailyRewardDue(lastRun, GetNeighbours().profile->ServerTimeNow());
  }
  // A finished castle's prizes, once, from the profile's own mark.
  if (GamePlay::PlayerProfile* saved = SavedProfile()) GrantPendingCastlePrizes(*saved);
}

std::string SceneRoradu::GetNewBuildName() {
  if (mNewBuilds.empty()) return "";
  GamePlay::TProfile* profile = Profile();
  const int stage =
      DataManager::getInstance()->getStageByLevel(profile ? profile->GetIntegerValue("PlayedLevel", 1) : 1);
  // The first chest recorded for the played level's stage wins. Reading does not use it up; the
  // list stays until ClearNewBuildName or the next CheckBuild.
  for (const auto& b : mNewBuilds)
    if (b.first == stage) return b.second;
  return "";
}

void SceneRoradu::UnloadMap() { mLoader.reset(); }

// The previous loader is destroyed here, so pointers taken earlier from GetLoader must no longer
// be used.
void SceneRoradu::SetLoader(std::unique_ptr<TMXLoader> loader) { mLoader = std::move(loader); }

void SceneRoradu::ClearScene() {
  UnloadMap();
  DropSceneReference();
}

void SceneRoradu::DropSceneReference() {
  // Only the pointer is dropped; the scene is not deleted here. The flow's copy is cleared along
  // with it so that both agree.
  mScene = nullptr;
  if (RoraduManager* flow = RoraduManager::Current()) flow->SetScene(nullptr);
}

void SceneRoradu::EnterForeground() {
  if (mScene) mScene->EnterForeground();
}

void SceneRoradu::SetMatch3Level(int level, int stage, int mode) {
  PuzzleRoradu::GetInstance()->SetLevelParams(level, stage, mode);
}

void SceneRoradu::LoadingSteps::UnloadPuzzle() { PuzzleRoradu::GetInstance()->UnloadPuzzle(); }

}  // namespace Kivo

namespace map {

// The first call creates the frame if nothing has yet.
Kivo::MapServices* MapShell() { return Kivo::SceneRoradu::GetInstance(); }

}  // namespace map
