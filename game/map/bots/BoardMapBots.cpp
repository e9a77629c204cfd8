/*
 * Adapts LocalBots to the interface through which the board asks about castle bots, and gives
 * SceneRoradu its way to shut the tracker down.
 */
#include "game/map/bots/BoardMapBots.h"

#include "game/foundation/data/DataManager.h"
#include "game/map/bots/LocalBots.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/match3/board/Match3Puzzle.h"

namespace map {

namespace {

class TrackerBots : public TMatch3Puzzle::MapBots {
 public:
  bool GetBotInSceneByLevel(int level, Record* out) override {
    const sBotInScene* bot = LocalBots::GetInstance()->GetBotInSceneByLevel(level);
    if (!bot) return false;
    // The fields are copied because the tracker deletes its sBotInScene at the next look-up. A
    // null out only asks whether a bot exists.
    if (out) *out = Record{bot->level, bot->botId, bot->good, bot->castleId};
    return true;
  }
  int LastRemovedBotLevel() override {
    const sRemovedBot* removed = LocalBots::GetInstance()->removedBot;
    return removed ? removed->level : -1;
  }
  int GetCastleIdByLevel(int level) override {
    return Kivo::DataManager::getInstance()->getCastleIdByLevel(level);
  }
  void CheckCastle(bool caught, int level) override {
    LocalBots::GetInstance()->CheckCastle(caught, level);
  }
};

}  // namespace

void InstallBoardMapBots() {
  // Static, so the raw pointer handed to the board stays valid after this function returns.
  static TrackerBots bots;
  TMatch3Puzzle::sMapBots = &bots;
}

}  // namespace map

namespace Kivo {

void SceneRoradu::LocalBotsShutdown() { LocalBots::Shutdown(); }

}  // namespace Kivo
