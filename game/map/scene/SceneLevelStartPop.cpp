// STAND-IN until the scene's table of window results lands: what the map
// does when the level-start or the building window closes. The table's
// OnPop replaces this file.
#include <string>

#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/map/scene/Scene.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/Neighbours.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }

// Takes the profile's remembered level of the last level-start window.
int TakeLevelInfoLevel() {
  const int level = Profile()->GetIntegerValue("LevelInfoOnPop", 1);
  if (ProfileServices* p = GetNeighbours().profile) p->RemoveIntegerValue("LevelInfoOnPop");
  return level;
}

}  // namespace

void Scene::OnPop(KivoString name, int code) {
  MPTK::logMessage("SCENE ON POP - id: %s code: %d", KivoStringToString(name).c_str(), code);
  mShowing = false;
  ForgetClosedWindow(name);
  if (code == -2 || name != L"LevelInfo") return;
  mLevelStartAllowed = true;
  PauseAnimations(false);
  mLevelStartOpen = false;
  StopEvent(EVENT_WIN_EXIT, "");
  if (code == 100) {
    mStartedLevel = TakeLevelInfoLevel();
    // Input stays blocked while the map leaves for the level.
    mShowing = true;
    Profile()->SetIntegerValue("Chapter", mVisibleChapter);
    ShellStage* stage = GetNeighbours().stage;
    if (stage && stage->IsActorExist(L"Map")) stage->Pop(2, 0);
  } else if (code == -100) {
    auto* lives = new BuyLivesPopup(true, "info", false);
    lives->mLevel = TakeLevelInfoLevel();
    Push_to_queue(L"buy_window", lives, this);
  }
}

}  // namespace Kivo
