// The start actions of the castle, prison and bot events, and the frame
// step that ends them: a record stays at the front of the queue until the
// castle manager reports its bot's level (or its castle's cage) finished.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/bots/LocalBots.h"
#include "game/map/castles/CastleParts.h"
#include "game/map/castles/TCastle.h"
#include "game/map/castles/TCastleManager.h"
#include "game/map/castles/TCastleOpenWindow.h"
#include "game/map/castles/TPrison.h"
#include "game/map/scene/Scene.h"
#include "game/profile/ProfileProgress.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

void PlaySound(const char* name) { TSoundSystem::GetInstance()->PlaySound(name, false); }

// The int parameter, when the producer set it.
bool IntOf(const sEvent& event, const char* key, int* value) {
  // Looked up with find because operator[] would add a zero and make a missing key look set. When
  // the key is missing, *value keeps what the caller put there.
  auto found = event.ints.find(key);
  if (found == event.ints.end()) return false;
  *value = found->second;
  return true;
}

// The events that cannot run without a castle manager. EVENT_CASTLE_WIN is left out on purpose of
// the check in StartCastleEvents: it can still open its window, with no prizes.
bool IsBotEvent(eEvents type) {
  switch (type) {
    case EVENT_CASTLE_BOTS:
    case EVENT_PRISON_FIELD:
    case EVENT_BOT_RETURN:
    case EVENT_BAD_BOT_JUMP:
    case EVENT_FREE_CAGE:
    case EVENT_BAD_BOT_WITH_MOVE: return true;
    default: return false;
  }
}

}  // namespace

KivoVector2 Scene::GetBotTarget(int level) const {
  const KivoVector2 corner = GetLevelPos(level);
  return KivoVector2(corner.x + mBotPosCorrection.x, corner.y + mBotPosCorrection.y);
}

void Scene::UseCastleManager(std::unique_ptr<TCastleManager> manager) {
  mCastleManager = std::move(manager);
}

// Returns false for events outside this group. Bot events are ended at once when there is no
// castle manager, so the start methods for them use mCastleManager without testing it again.
bool Scene::StartCastleEvents(sEvent& event, float dt) {
  if (!IsBotEvent(event.type) && event.type != EVENT_CASTLE_WIN) return false;
  // The carriage part starts before the castle check, so the carriage sets off even if the bot
  // part is then ended.
  if (event.type == EVENT_BAD_BOT_WITH_MOVE) {
    StartCarriageMove(event);
    // The camera stays on the bot, and the carriage's arrival leaves the
    // record to the bot.
    if (mCastleManager) mBadBotMove = true;
  }
  if (IsBotEvent(event.type) && EndBotEventAtOnce(event, !mCastleManager, "no castles on the map"))
    return true;
  switch (event.type) {
    case EVENT_BAD_BOT_JUMP:
    case EVENT_BAD_BOT_WITH_MOVE: StartBadBotJump(event); break;
    case EVENT_PRISON_FIELD: StartPrisonField(event); break;
    case EVENT_FREE_CAGE: StartFreeCage(event); break;
    case EVENT_BOT_RETURN: StartBotReturn(event); break;
    case EVENT_CASTLE_BOTS: StartCastleBots(event); break;
    default: StartCastleWin(event, dt); break;
  }
  return true;
}

// A record whose bot will never finish would hold the queue, and the map's
// input with it, for good: it ends at once.
bool Scene::EndBotEventAtOnce(sEvent& event, bool ends, const char* why) {
  // Hands the condition back, which lets callers write the check and the early return in one line.
  // When it holds, the record is marked started and its stop is queued for the frame's list.
  if (!ends) return false;
  MPTK::logMessage("Scene: event %d for level %d ended at once: %s", static_cast<int>(event.type),
                   event.ints["level"], why);
  event.started = true;
  mFrameStops.push_back(event.type);
  return true;
}

// The bot on the level sets off for its target; false when there is none or
// it stands there already.
bool Scene::SendBotToLevel(int level) {
  mCastleManager->BadBotGoLevel(level, GetBotTarget(level));
  const TSceneBotsFx* bot = mCastleManager->GetBotLayer()->GetBot(level);
  return bot && bot->moving;
}

void Scene::StartBadBotJump(sEvent& event) {
  event.started = true;
  const int level = event.ints["level"];
  // Tested before mBusy is set: an event ended here starts no bot whose finish could release the
  // map's input.
  if (EndBotEventAtOnce(event, !SendBotToLevel(level), "no bot sets off")) return;
  mBusy = true;
  LookAt(mCastleManager->GetBotSprite(level));
  PlaySound("bot_jump");
}

void Scene::StartPrisonField(sEvent& event) {
  const int level = event.ints["level"];
  // The field is shown even when no bot then sets off and the event ends.
  mCastleManager->ShowPrisonField(level);
  mFirstBotLevel = 0;
  if (EndBotEventAtOnce(event, !SendBotToLevel(level), "no bot sets off")) return;
  event.started = true;
  mBusy = true;
  LookAt(mCastleManager->GetBotSprite(level));
  PlaySound("bot_jump");
}

void Scene::StartFreeCage(sEvent& event) {
  event.started = true;
  const int id = event.ints["id"];
  // A prison that does not exist would never report its cage finished, so the id is checked before
  // the cage is freed.
  if (EndBotEventAtOnce(event, !mCastleManager->GetPrison(id), "no such prison")) return;
  mCastleManager->FreeCage(id);
  mBusy = true;
}

void Scene::StartBotReturn(sEvent& event) {
  // "type" is true for a good bot, which walks home with the camera following it. A bad bot is
  // killed where it stands, and the camera is not tied to it.
  const bool good = event.bools["type"];
  const int level = event.ints["level"];
  if (EndBotEventAtOnce(event, !mCastleManager->GetBotLayer()->GetBot(level), "no bot there"))
    return;
  if (good) {
    mCastleManager->GoodBotGoHome(level);
    LookAt(mCastleManager->GetBotSprite(level));
  } else {
    PlaySound("bad_bot_death");
    mCastleManager->KillBot(level);
  }
  event.started = true;
  mBusy = true;
}

void Scene::StartCastleBots(sEvent& event) {
  const int id = event.ints["id"];
  const int stage = event.ints["stage"];
  const KivoVector2 prison = mCastleManager->GetPosById(id, false);
  GamePlay::ProfileProgress* progress = castleparts::Progress();
  const GamePlay::ProfileProgress::sCastleSave* record = nullptr;
  if (progress) {
    // The map is a local copy that ends with this block. The entry's value is itself a pointer to
    // the save, so record does not point into the copy.
    const auto castles = progress->GetCastles();
    auto found = castles.find(id);
    if (found != castles.end()) record = found->second;
  }
  const sCastle* castle = DataManager::getInstance()->getCastleByID(id);
  // The bots are sent only if the profile has a save for this castle, the game data knows the
  // castle, and its stage matches the event's. Otherwise the event ends without a bot.
  if (!record || !castle || castle->stage != stage) {
    MPTK::logMessage("Scene: castle %d of stage %d is not the profile's, its bots stay home", id,
                     stage);
    event.started = true;
    mFrameStops.push_back(EVENT_CASTLE_BOTS);
    return;
  }
  for (int level : record->levels)
    mCastleManager->AddBot(level, prison, GetBotTarget(level), true, true, true,
                           TSceneBotsFx::GOOD_MOVE);
  PlaySound("good_bot_add");
  mBusy = true;
  event.started = true;
  // Marks the record as complete straight away: CheckBotsCompletion stops it on this flag, without
  // comparing levels.
  event.bools["finish"] = true;
}

void Scene::StartCastleWin(sEvent& event, float dt) {
  // The time is kept in the record itself, so it survives from call to call, and the reference
  // updates it in place. Until it passes 2 seconds, started stays false. With dt = 0.5 the calls
  // reach 0.5, 1.0, 1.5 and 2.0, and the fifth, at 2.5, opens the window.
  float& timer = event.floats["timer"];
  // Zero marks the first call, so the animation is started once and not on each later one.
  if (timer == 0) {
    if (TSpineManagerAlt* spines = mDecorations.GetFrontSpines())
      spines->PlayAnim("castle_win", "animation", true);
  }
  timer += dt;
  if (timer <= 2.0f) return;
  event.started = true;
  const int id = event.ints["id"];
  std::vector<CastlePrize> prizes;
  if (TCastle* castle = mCastleManager ? mCastleManager->GetCastle(id) : nullptr)
    prizes = castle->GetPrizes();
  // The window's result stops the record (and starts the moves prize).
  Push_to_queue(L"CastleOpenWindow", new TCastleOpenWindow(id, prizes, false), this);
  LocalBots::GetInstance()->completedCastle = -1;
}

// Matches the castle manager's finished numbers against the queued records: levels for the bot
// events, castle ids for the cage. Needs a castle manager. mBusy is cleared at the end even when
// no record matched.
void Scene::CheckBotsCompletion() {
  const std::vector<int> finished = mCastleManager->GetFinishedList();
  // The stops are collected first and carried out after the loop, so the queue is not changed
  // while its records are being walked.
  std::vector<eEvents> stops;
  for (const auto& record : mEvents.Records()) {
    sEvent& e = *record;
    switch (e.type) {
      case EVENT_CASTLE_BOTS: {
        auto done = e.bools.find("finish");
        if (done != e.bools.end() && done->second) stops.push_back(e.type);
        break;
      }
      case EVENT_PRISON_FIELD:
      case EVENT_BOT_RETURN:
      case EVENT_BAD_BOT_JUMP:
      case EVENT_BAD_BOT_WITH_MOVE: {
        int level = 0;
        const bool hasLevel = IntOf(e, "level", &level);
        // A record without a level is never matched, which keeps a missing key from passing as
        // level 0.
        if (hasLevel && std::find(finished.begin(), finished.end(), level) != finished.end()) {
          if (e.type == EVENT_BOT_RETURN) {
            int id = 0;
            IntOf(e, "id", &id);
            auto good = e.bools.find("type");
            // A good bot's return starts the number animation on its castle, and a bad bot's on
            // its prison. An id that finds neither skips the animation, but the record is still
            // stopped.
            if (good != e.bools.end() && good->second) {
              if (TCastle* castle = mCastleManager->GetCastle(id)) castle->StartScaleNumber();
            } else if (TPrison* prison = mCastleManager->GetPrison(id)) {
              prison->StartScaleNumber();
            }
          }
          stops.push_back(e.type);
        }
        // The camera lets go of its sprite for each record of these types, whether or not its own
        // level has finished.
        DisableLookAt();
        break;
      }
      case EVENT_FREE_CAGE: {
        int id = 0;
        if (IntOf(e, "id", &id))
          for (int value : finished)
            if (value == id) stops.push_back(e.type);
        DisableLookAt();
        break;
      }
      default: break;
    }
  }
  for (eEvents type : stops) StopEvent(type, "");
  mBusy = false;
}

}  // namespace Kivo
