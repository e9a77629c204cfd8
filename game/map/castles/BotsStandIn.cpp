// STAND-IN until the map bots and the castle bot tracker land: these weak
// bodies keep the castles working without walking figures (no bot is ever
// shown, none ever finishes) and without a tracker's memory (no bot waits
// on a level, a won level changes nothing for the map). The owners' own
// definitions of the same members replace them at link time.
#include "game/map/castles/LocalBots.h"
#include "game/map/castles/TSceneBots.h"
#include "game/foundation/sprites/Sprite.h"

#define HALVEX_WEAK __attribute__((weak))

HALVEX_WEAK TSceneBotsFx::TSceneBotsFx() = default;
HALVEX_WEAK TSceneBotsFx::~TSceneBotsFx() = default;
HALVEX_WEAK void TSceneBotsFx::Init(std::shared_ptr<TAtlasTexture>, bool, Kivo::KivoVector2,
                                    Kivo::KivoVector2, int, AnimationBot, bool) {}
HALVEX_WEAK int TSceneBotsFx::Update(float) { return 1; }
HALVEX_WEAK void TSceneBotsFx::MoveTo(Kivo::KivoVector2) {}
HALVEX_WEAK void TSceneBotsFx::GoHome(Kivo::KivoVector2) {}
HALVEX_WEAK void TSceneBotsFx::Kill() {}
HALVEX_WEAK void TSceneBotsFx::PreloadGoodBot() {}

HALVEX_WEAK TSceneBots::TSceneBots() = default;
HALVEX_WEAK TSceneBots::~TSceneBots() {
  if (root && root->GetParent()) root->GetParent()->RemoveChild(root);
}
HALVEX_WEAK void TSceneBots::Init(std::shared_ptr<TSprite> parent,
                                  std::shared_ptr<TAtlasTexture> atlas) {
  root = TSprite::Create(100);
  root->name = L"scenebots";
  if (parent) parent->AddChild(root);
  botsAtlas = std::move(atlas);
  arrival = false;
}
HALVEX_WEAK void TSceneBots::AddBot(int, Kivo::KivoVector2, Kivo::KivoVector2, bool, bool, bool,
                                    TSceneBotsFx::AnimationBot) {}
HALVEX_WEAK int TSceneBots::Update(float) { return 1; }
HALVEX_WEAK TSceneBotsFx* TSceneBots::GetBot(int) { return nullptr; }
HALVEX_WEAK std::shared_ptr<TSprite> TSceneBots::GetBotSprite(int) { return nullptr; }
HALVEX_WEAK void TSceneBots::KillBot(int) {}
HALVEX_WEAK void TSceneBots::GoHome(int, Kivo::KivoVector2) {}
HALVEX_WEAK void TSceneBots::PreloadGoodBot(int) {}
HALVEX_WEAK int TSceneBots::GetRandomBotLevel() { return 0; }

namespace {
LocalBots* gLocalBots = nullptr;
}

HALVEX_WEAK LocalBots* LocalBots::GetInstance() {
  if (!gLocalBots) gLocalBots = new LocalBots;
  return gLocalBots;
}
HALVEX_WEAK void LocalBots::Shutdown() {
  delete gLocalBots;
  gLocalBots = nullptr;
}
HALVEX_WEAK LocalBots::~LocalBots() {
  delete removedBot;
  delete botInScene;
}
HALVEX_WEAK sBotInScene* LocalBots::GetBotInSceneByLevel(int level) {
  ReleaseBotInScene();
  sceneLevel = level;
  return nullptr;
}
HALVEX_WEAK int LocalBots::CheckFirstBotInStage(int) { return 0; }
HALVEX_WEAK void LocalBots::CheckCastle(bool, int) {}
HALVEX_WEAK void LocalBots::SetRemovedBot(int level, bool goodState) {
  if (!removedBot) removedBot = new sRemovedBot;
  removedBot->level = level;
  removedBot->goodState = goodState;
}
HALVEX_WEAK void LocalBots::ReleaseRemovedBot() {
  delete removedBot;
  removedBot = nullptr;
}
HALVEX_WEAK void LocalBots::ReleaseBotInScene() {
  delete botInScene;
  botInScene = nullptr;
}
