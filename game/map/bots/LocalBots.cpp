/*
 * Finds the castle bot on a level and works out what winning it does to the castle, whose lasting
 * record lives in the player's ProfileProgress. A look-up by level fills botInScene from that
 * record; CheckCastle then saves the win through the profile, compares the returned record with
 * botInScene and leaves the outcome in removedBot, completedCastle, newBadBotLevel and freedStage.
 * Analytics go out last and change none of this. In a record, state 0 means bad bots are being
 * caught, 1 good bots, and 2 that the castle is complete.
 */
#include "game/map/bots/LocalBots.h"

#include <algorithm>
#include <string>
#include <vector>

#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/ProfileStats.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/data/PuzzleTables.h"
#include "game/foundation/data/TInstances.h"
#include "game/map/castles/CastleParts.h"
#include "game/profile/ProfileProgress.h"
#include "halvex/core/MPTK.h"

namespace {

LocalBots* gInstance = nullptr;

GamePlay::ProfileProgress* Progress() { return castleparts::Progress(); }

Kivo::DataManager* Data() { return Kivo::DataManager::getInstance(); }

bool Holds(const std::vector<int>& levels, int level) {
  return std::find(levels.begin(), levels.end(), level) != levels.end();
}

std::string Building(int castleId) { return Kivo::StrFormat("Building_%d", castleId); }

void Send(const std::string& name, const std::string& key, const std::string& value) {
  Economy::SwrveSendEventPayload(name, {key}, {value});
}

void SendUpsight(const std::string& key, const std::string& chapter, int castleId,
                 const std::string& kind, const std::string& level) {
  Economy::UpsightSendEventPayload(key, chapter, Building(castleId), kind, "", level, {}, {});
}

}  // namespace

LocalBots* LocalBots::GetInstance() {
  // Created on first use, so a call after Shutdown starts a fresh tracker with none of the earlier
  // state.
  if (!gInstance) gInstance = new LocalBots;
  return gInstance;
}

void LocalBots::Shutdown() {
  delete gInstance;
  gInstance = nullptr;
}

LocalBots::~LocalBots() {
  ReleaseRemovedBot();
  ReleaseBotInScene();
}

void LocalBots::ReleaseRemovedBot() {
  delete removedBot;
  removedBot = nullptr;
}

void LocalBots::ReleaseBotInScene() {
  delete botInScene;
  botInScene = nullptr;
}

void LocalBots::SetRemovedBot(int level, bool goodState) {
  // Besides recording the outcome, this makes CheckCastle treat a win on the same level as already
  // counted.
  if (!removedBot) removedBot = new sRemovedBot;
  removedBot->level = level;
  removedBot->goodState = goodState;
}

sBotInScene* LocalBots::GetBotInSceneByLevel(int level) {
  // Frees the previous result first: a pointer from an earlier call is dead now, even when this
  // one finds nothing and returns null.
  ReleaseBotInScene();
  sceneLevel = level;
  GamePlay::ProfileProgress* progress = Progress();
  if (!progress) return nullptr;
  for (const auto& [id, record] : progress->GetCastles()) {
    // Completed castles hold no more bots to catch, and a level counts only while the record still
    // lists it.
    if (!record || record->state == 2 || !Holds(record->levels, level)) continue;
    botInScene = new sBotInScene;
    botInScene->level = level;
    botInScene->good = record->state == 1;
    botInScene->castleId = record->castleId;
    // The profile record has no bot id, so it comes from the castle tables, from the good or bad
    // list to match the state. Without a match botId keeps its initial value, and the bot is still
    // returned.
    const Kivo::sCastle* castle = Data()->getCastleByID(Data()->getCastleIdByLevel(level));
    if (castle) {
      for (const Bot* bot : botInScene->good ? castle->goodBots : castle->badBots) {
        if (bot && bot->level == level) {
          botInScene->botId = bot->id;
          break;
        }
      }
    }
    return botInScene;
  }
  return nullptr;
}

int LocalBots::CheckFirstBotInStage(int level) {
  const Kivo::sCastle* castle = Data()->getCastleByStage(Data()->getStageByLevel(level));
  GamePlay::ProfileProgress* progress = Progress();
  if (!castle || !progress) return 0;
  // Only a castle with no record yet goes on to SaveCastle. The result 0 covers a recorded castle
  // as well as a missing castle, profile or level list.
  if (progress->GetCastles().count(castle->id)) return 0;
  const GamePlay::ProfileProgress::sCastleSave* record = progress->SaveCastle(level);
  return record && !record->levels.empty() ? record->levels.front() : 0;
}

void LocalBots::CheckCastle(bool botTaken, int level) {
  if (!botTaken) {
    SendNotTakenAnalytics(level);
    return;
  }
  if (removedBot && removedBot->level == level) return;  // this win is counted already
  // The level's start asks for its bot; a win reported without that look-up
  // (or after a look-up of another level) asks again rather than crediting
  // a castle with the wrong bot.
  if (!botInScene || botInScene->level != level) GetBotInSceneByLevel(level);
  GamePlay::ProfileProgress* progress = Progress();
  if (!botInScene || !progress) {
    MPTK::logMessage("LocalBots::CheckCastle - no castle bot on level %d, nothing changes", level);
    return;
  }
  // Taken from the look-up made before SaveCastle, so that wasGood tells the state before the win
  // and goodState below the state after it. They differ when the last bad bot is caught.
  const bool wasGood = botInScene->good;
  const int castleId = botInScene->castleId;
  const GamePlay::ProfileProgress::sCastleSave* record = progress->SaveCastle(level);
  if (!record) {
    MPTK::logMessage("LocalBots::CheckCastle - level %d belongs to no castle", level);
    return;
  }
  ReleaseRemovedBot();
  removedBot = new sRemovedBot;
  removedBot->level = level;
  removedBot->wasGood = wasGood;
  // Rewritten on each counted win, so it names a castle only when this very win completed it.
  completedCastle = record->state == 2 ? castleId : -1;
  removedBot->goodState = record->state == 1;
  if (record->state == 0 && !record->levels.empty()) newBadBotLevel = record->levels.back();
  // State 1 with count 0 is the moment the bad bots are done and no good one is caught yet. The
  // stage is reported only while no new bad bot level is set.
  if (newBadBotLevel == -1 && record->state == 1 && record->count == 0) {
    if (const Kivo::sCastle* castle = Data()->getCastleByID(record->castleId))
      freedStage = castle->stage;
  }
  // Comes after the tracker's fields are set, so switching analytics off changes no game state.
  if (Kivo::TInstances::GetTInst().AnalyticsOff()) return;
  SendTakenAnalytics(level, record->castleId, record->state, record->count);
}

namespace {

// 2 on a replay of a level below the next one to play, else 1.
int Round(int level) {
  GamePlay::ProfileProgress* progress = Progress();
  // With level 40 next to play, a win on 12 gives 2 and a win on 40 gives 1. Without a profile the
  // answer is 1.
  return progress && level < progress->GetCurrentMatch3Level() ? 2 : 1;
}

}  // namespace

void LocalBots::SendTakenAnalytics(int level, int castleId, int state, int count) {
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const std::string chapter = inst.GenerateSWRVEChapter(level);
  const std::string levelValue = inst.GenerateSWRVELevelValue(level);
  const std::string upsightLevel = inst.GenerateUpsightLevelValue(level);
  const int k = Round(level);
  const Kivo::sCastle* castle = Data()->getCastleByID(castleId);
  const int bad = castle ? castle->badBotCount : 0;
  const int good = castle ? castle->goodBotCount : 0;

  // Steps are numbered through the whole castle: bad bots, the opened jail, good bots, then
  // completion. With 3 bad and 2 good bots on round 1, the second bad bot sends #02_badbot2_krug1;
  // the third sends #03_badbot3_krug1 and #04_open_jail; the first good one sends #05_goodbot1;
  // the last sends #06_goodbot2 and #07_collectALLBots. The 0 is literal text and not padding, so
  // step 10 would read #010.
  std::vector<std::string> actions;
  if (state == 0) {
    actions.push_back(Kivo::StrFormat("#0%d_badbot%d_krug%d", count, count, k));
  } else if (state == 1 && count == 0) {
    actions.push_back(Kivo::StrFormat("#0%d_badbot%d_krug%d", bad, bad, k));
    actions.push_back(Kivo::StrFormat("#0%d_open_jail", bad + 1));
  } else if (state == 1) {
    actions.push_back(Kivo::StrFormat("#0%d_goodbot%d", bad + 1 + count, count));
  } else if (state == 2) {
    actions.push_back(Kivo::StrFormat("#0%d_goodbot%d", bad + 1 + good, good));
    actions.push_back(Kivo::StrFormat("#0%d_collectALLBots", bad + 2 + good));
  }
  const std::string building = Building(castleId);
  for (const std::string& v : actions) {
    Send(chapter + "." + building + ".Actions", "Actions", v);
    Economy::UpsightSendEventPayload(v, chapter, building, "Action", "", "", {}, {});
  }
  if (state == 1) {
    Send(chapter + "." + building + ".GoodBot", "Win_getBot", levelValue);
    SendUpsight("Win_getBot", chapter, castleId, "GoodBot", upsightLevel);
  } else {
    const std::string key = Kivo::StrFormat("Win_GetBot_Krug%d", k);
    Send(chapter + "." + building + ".BadBot", key, levelValue);
    SendUpsight(key, chapter, castleId, "BadBot", upsightLevel);
  }
}

void LocalBots::SendNotTakenAnalytics(int level) {
  const int castleId = Data()->getCastleIdByLevel(level);
  // Castle id 0 stands for a level without a castle, for which nothing is sent.
  const Kivo::sCastle* castle = castleId ? Data()->getCastleByID(castleId) : nullptr;
  if (!castle) return;
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const std::string chapter = inst.GenerateSWRVEChapter(level);
  const std::string levelValue = inst.GenerateSWRVELevelValue(level);
  const std::string upsightLevel = inst.GenerateUpsightLevelValue(level);
  const std::string building = Building(castleId);
  // The castle tables decide the kind here, not the profile record: a level in no good bot's entry
  // is reported as a bad bot level.
  const bool goodBotLevel = std::any_of(castle->goodBots.begin(), castle->goodBots.end(),
                                        [level](const Bot* b) { return b && b->level == level; });
  if (goodBotLevel) {
    Send(chapter + "." + building + ".GoodBot", "Win_notGetBot", levelValue);
    SendUpsight("Win_notGetBot", chapter, castleId, "GoodBot", upsightLevel);
  } else {
    const std::string key = Kivo::StrFormat("Win_notGetBot_Krug%d", Round(level));
    Send(chapter + "." + building + ".BadBot", key, levelValue);
    SendUpsight(key, chapter, castleId, "BadBot", upsightLevel);
  }
}
