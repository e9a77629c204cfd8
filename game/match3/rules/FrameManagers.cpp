// The level's animation owners that the frame advances once the HUD is not
// paused, and the piece bots that keep moving under the lose window.
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/match3/ui/TauntManager.h"

void TMatch3Puzzle::StepManagers(float dt) {
  if (mAnimManager) mAnimManager->Update(dt);
  if (mInventory) mInventory->Update(dt);
  if (mSpineManager) mSpineManager->Update(dt);
  if (mTauntManager) mTauntManager->Update(dt);
  if (mFxManager) mFxManager->Update(dt);
}

void TMatch3Puzzle::StepLostBots(float dt) {
  if (mBotManager2) mBotManager2->Update(dt);
}

bool TMatch3Puzzle::PraiseShowing() const { return mTauntManager && mTauntManager->IsShowing(); }
