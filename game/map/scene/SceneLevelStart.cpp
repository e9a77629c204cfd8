// The map scene's windows of a tap: a level's start window, queued with its
// ranking group, and a closed chest's building window.
#include <string>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/PuzzleTables.h"
#include "game/foundation/stage/Stage.h"
#include "game/map/carriages/OwnFriendRecord.h"
#include "game/map/chests/TBuild.h"
#include "game/map/contract/TParams.h"
#include "game/map/path/TMapPoint.h"
#include "game/map/path/TPathManager.h"
#include "game/map/scene/Scene.h"
#include "game/map/windows/TBuildingInfo.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/Neighbours.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/LevelFriends.h"
#include "game/social/contract/TopScoresGroup.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }

void PlaySound(const char* name) {
  if (FoundationExtras* f = GetNeighbours().foundation) f->PlaySound(name, false);
}

}  // namespace

// The tap's path into OpenLevelInfo: it refuses before any scale reset or sound, so a tap that
// opens nothing also gives no feedback.
void Scene::StartLevel(int level) {
  // A level without a record in the level table opens nothing.
  PuzzleData* puzzles = DataManager::getInstance()->getPuzzleData();
  if (!puzzles || !puzzles->getLevel(level) || !mLevelStartAllowed) return;
  if (mPressedPoint) mPressedPoint->ResetScale();
  PlaySound("press_lvlbutton");
  OpenLevelInfo(level);
}

void Scene::OpenLevelInfo(int level) {
  PuzzleData* puzzles = DataManager::getInstance()->getPuzzleData();
  Level* record = puzzles ? puzzles->getLevel(level) : nullptr;
  if (!record) return;
  // Runs ahead of the mLevelStartAllowed check, so a call turned down on the next line has still
  // generated this level's friends.
  FriendManager::GenerateFakeFriends(level, record->star1, record->star2, record->star3);
  if (!mLevelStartAllowed) return;
  // Shut here and opened again by OnPop once the LevelInfo window closes with a code other than
  // -2. In between, further calls return early, so a second start window is not queued.
  mLevelStartAllowed = false;
  int stage = GetStageByLevel(level);
  if (stage == 0) stage = 1;
  // Both stay 0 when the profile has no result for the level, and the window then shows an
  // unplayed level.
  int score = 0, stars = 0;
  if (const GamePlay::TProfile::sLevelResult* result = Profile()->GetMatch3Level(level)) {
    score = result->score;
    stars = result->stars;
  }
  // The window's duel sets the player's own record against the friends'
  // scores on this level.
  const TMapPoint* point = mPathManager ? mPathManager->GetMapPoint(level) : nullptr;
  // The map point's score goes before the profile's, which serves only when the level has no point
  // here.
  if (FBFriend* own = OwnFriendRecord()) own->levelScore = point ? point->GetScore() : score;
  TopScoresGroup* group = CreateTopScoresGroup(this);
  group->SetInfo(level, stage, record->star1, record->star2, record->star3, score, stars);
  mLevelInfo = group;
  Push_to_queue(L"LevelInfo", group, this);
  PauseAnimations(true);
  mLevelStartOpen = true;
}

// Clears the scene's plain pointers by window name and deletes nothing. mBuildingInfo has to
// become null here, because OpenBuildingInfo refuses to run while it is set.
void Scene::ForgetClosedWindow(const KivoString& name) {
  if (name == L"LevelInfo") mLevelInfo = nullptr;
  if (name == L"BuildingInfo") mBuildingInfo = nullptr;
  if (name == L"newBuildInfo") mNewBuildWindow = nullptr;
}

// The last chest with a positive tutorial level wins. With no such chest the result is 0, which
// holds back no player in OpenBuildingInfo.
int Scene::GetBuildingTutorialLevel() const {
  if (!mBuildManager) return 0;
  int level = 0;
  for (const auto& b : mBuildManager->GetBuilds())
    if (b->tutorialLevel > 0) level = b->tutorialLevel;
  return level;
}

bool Scene::OpenBuildingInfo(int lx, int ly) {
  if (mBuildingInfo || !mBuildManager) return false;
  // The hit belongs to this method: its values are copied out first, then it is deleted, ahead of
  // the early return below.
  TParams* hit = mBuildManager->OnClick(lx, ly, mMapScale);
  if (!hit) return false;
  const std::string name = hit->GetString("name", "");
  const bool enabled = hit->GetBool("enabled", false);
  int stars = hit->GetInt("stars", 0), allstars = hit->GetInt("allstars", 0);
  const int stage = hit->GetInt("stage", 0);
  delete hit;
  // An enabled chest, or a player still below the chests' tutorial level, gets no window, and
  // false tells the caller so.
  if (enabled || Profile()->GetCurrentMatch3Level() < GetBuildingTutorialLevel()) return false;
  // Counted from the stage's previous chest, which the player has passed.
  const std::vector<TPoint<int>>& thresholds = mAllBuildStars;
  // In a threshold x is a running star total and y the stage. With (10, stage 2) before (25, stage
  // 2), a chest at 18 of 25 is shown as 8 of 15. The loop starts at 1 because it looks one entry
  // back.
  for (size_t u = 1; u < thresholds.size(); ++u) {
    if (thresholds[u].x != stars || thresholds[u].y != stage) continue;
    if (thresholds[u - 1].y == stage) {
      stars -= thresholds[u - 1].x;
      allstars -= thresholds[u - 1].x;
    }
    // Stop at the first match: stars may just have been lowered, and the reduced number could
    // match another entry.
    break;
  }
  auto* window = new TBuildingInfo(StringToKivoString(name), enabled, allstars, stars, 0);
  mBuildingInfo = window;
  Push_to_queue(L"BuildingInfo", window, this);
  PlaySound("coolbutton");
  PauseAnimations(true);
  return true;
}

void Scene::RebuildAfterLogin() {
  if (mLoginRebuild)
    mLoginRebuild();
  else
    Login();
}

}  // namespace Kivo
