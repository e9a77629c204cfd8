// What the castle bot tracker reports after a level, queued as the map's
// castle, prison and bot events with the camera moves that show them, the
// castle tutorials of their first times, and the carriage's way back. A
// report whose castle, prison, bot or map point is not on this map skips
// its step: nothing is queued that could only end at once.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/bots/LocalBots.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/castles/CastleParts.h"
#include "game/map/castles/TCastle.h"
#include "game/map/castles/TCastleManager.h"
#include "game/map/path/TMapPoint.h"
#include "game/map/path/TPathManager.h"
#include "game/map/scene/Scene.h"
#include "game/profile/ProfileProgress.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

sEvent* NewEvent(eEvents type, int priority) {
  sEvent* e = new sEvent;
  e->type = type;
  e->priority = priority;
  return e;
}

std::string TutorialEventName(int step) { return "CastleEvent_" + std::to_string(step); }

bool TutorialPassed(GamePlay::ProfileProgress* progress, int step) {
  // Without the player's records there is no one to teach.
  return !progress || progress->IsTutorialEvent(TutorialEventName(step));
}

void RecordTutorial(GamePlay::ProfileProgress* progress, int step) {
  if (progress) progress->AddTutorialEvenet(TutorialEventName(step));
}

KivoVector2 SpritePos(const std::shared_ptr<TSprite>& sprite) {
  return KivoVector2(castleparts::X(*sprite), castleparts::Y(*sprite));
}

}  // namespace

void Scene::CheckBotsEvents() {
  LocalBots* tracker = LocalBots::GetInstance();
  DataManager* data = DataManager::getInstance();
  GamePlay::ProfileProgress* progress = castleparts::Progress();
  TCastleManager* castles = mCastleManager.get();
  auto carriageReturn = [this](int priority) {
    if ((mPlayedLevel == mCurrentLevel - 1 || mGoHome) && mCarriages)
      SetPos(mCarriages->GetPlayerCarriage()->GetPosition(), priority);
  };
  auto hasPoint = [this](int level) {
    return mPathManager && level > 0 && mPathManager->GetMapPoint(level);
  };
  bool queued = false;

  // A bad bot jumped out of its cage onto a level of the stage.
  const int badLevel = tracker->newBadBotLevel;
  if (badLevel != -1 && castles && GetChapterByLevel(badLevel) == mVisibleChapter) {
    castles->ActivateBadBot(badLevel);
    if (std::shared_ptr<TSprite> bot = castles->GetBotSprite(badLevel)) {
      SetPos(SpritePos(bot), 10);
      sEvent* jump = NewEvent(EVENT_BAD_BOT_JUMP, 11);
      jump->ints["id"] = data->getCastleIdByLevel(badLevel);
      jump->ints["level"] = badLevel;
      AddEvent(jump);
      carriageReturn(11);
      queued = true;
    } else {
      MPTK::logMessage("Scene: no bad bot of level %d to jump", badLevel);
    }
  }

  // The stage's last bad bot fell: the cage breaks and the good bots walk out.
  const int freedStage = tracker->freedStage;
  const sCastle* freed = freedStage != -1 ? data->getCastleByStage(freedStage) : nullptr;
  if (freed && castles && castles->GetPrison(freed->id)) {
    SetPos(castles->GetPosById(freed->id, false), 10);
    sEvent* cage = NewEvent(EVENT_FREE_CAGE, 11);
    cage->ints["id"] = freed->id;
    AddEvent(cage);
    sEvent* walk = NewEvent(EVENT_CASTLE_BOTS, 11);
    walk->ints["id"] = freed->id;
    walk->ints["stage"] = freedStage;
    AddEvent(walk);
    if (TutorialPassed(progress, 2)) carriageReturn(12);
    queued = true;
  } else if (freedStage != -1) {
    MPTK::logMessage("Scene: the cage of stage %d is not on this map", freedStage);
  }

  // The first bad bot of a stage the player has just reached.
  const int first = mFirstBotLevel;
  if (first > 1 && hasPoint(first) && castles) {
    castles->ActivateBadBot(first);
    if (std::shared_ptr<TSprite> bot = castles->GetBotSprite(first)) {
      SetPos(SpritePos(bot), 15);
      sEvent* field = NewEvent(EVENT_PRISON_FIELD, 16);
      field->ints["id"] = data->getCastleIdByLevel(first);
      field->ints["level"] = first;
      AddEvent(field);
      queued = true;
    }
  }

  // The castle tutorial: what a bad bot is, then the good bots' levels,
  // then the castle they rebuild.
  if (first != 0 && !TutorialPassed(progress, 1)) {
    sEvent* tutorial = NewEvent(EVENT_CASTLE_TUTORIAL, 18);
    tutorial->intLists["levels"] = {first};
    tutorial->ints["step"] = 1;
    if (hasPoint(first)) PlaceCastleTutorial(*tutorial, first, 17);
    AddEvent(tutorial);
    RecordTutorial(progress, 1);
  }
  if (freedStage != -1 && !TutorialPassed(progress, 2)) {
    std::vector<int> levels;
    for (const auto& entry : progress->GetCastles()) {
      const GamePlay::TProfile::sCastleSave* record = entry.second;
      const sCastle* castle = record ? data->getCastleByID(record->castleId) : nullptr;
      if (castle && castle->stage == freedStage)
        levels.insert(levels.end(), record->levels.begin(), record->levels.end());
    }
    sEvent* tutorial = NewEvent(EVENT_CASTLE_TUTORIAL, 13);
    tutorial->ints["step"] = 2;
    tutorial->intLists["levels"] = levels;
    if (!levels.empty()) {
      const int last = *std::max_element(levels.begin(), levels.end());
      if (hasPoint(last)) PlaceCastleTutorial(*tutorial, last, 12);
    }
    AddEvent(tutorial);
    RecordTutorial(progress, 2);
    TCastle* castle = nullptr;
    if (freed && castles)
      for (TCastle* c : castles->GetCastles())
        if (c->name == freed->name) castle = c;
    if (castle && freed->stage == freedStage) {
      sEvent* lit = NewEvent(EVENT_CASTLE_TUTORIAL, 14);
      lit->ints["step"] = 3;
      lit->ints["castleId"] = castle->GetId();
      lit->strings["textureName"] = castle->getTexName();
      const float h = castle->castle
                          ? castle->castle->GetHeight() * castle->castle->spec.transform.m11
                          : 0.0f;
      // The castle's own object of the chapter map.
      const TRect<int>& r = castle->mapRect;
      SetPos(KivoVector2(static_cast<float>(r.x), r.y + h / 2), 13);
      AddEvent(lit);
      RecordTutorial(progress, 3);
      carriageReturn(14);
    }
  }

  // The bot the last win took runs home, or dies.
  if (const sRemovedBot* removed = tracker->removedBot) {
    const int level = removed->level;
    const bool wasGood = removed->wasGood;
    const bool goodState = removed->goodState;
    tracker->ReleaseBotInScene();
    mBusy = true;
    if (hasPoint(level) && castles) {
      const int id = data->getCastleIdByLevel(level);
      if (GetNewBuildName().empty()) SetPos(GetLevelPos(level), 8);
      sEvent* back = NewEvent(EVENT_BOT_RETURN, 9);
      back->ints["level"] = level;
      back->bools["type"] = wasGood;
      back->ints["id"] = id;
      AddEvent(back);
      SetBotOnMapPoint(level, wasGood, false);
      if (std::shared_ptr<TSprite> bot = castles->GetBotSprite(level)) SetPos2(SpritePos(bot), mMapScale);
      if (goodState) {
        castles->PreloadGoodBot(level);
        if (TCastle* castle = castles->GetCastle(id)) castle->LoadAnimation();
        carriageReturn(10);
      }
      queued = true;
    } else {
      // No bot of this map can run: nothing would ever end the wait.
      MPTK::logMessage("Scene: the bot of level %d is not on this map", level);
      mBusy = false;
    }
  }

  // The last good bot is home: the castle's victory, then its window.
  const int completed = tracker->completedCastle;
  if (completed != -1 && castles && castles->GetCastle(completed)) {
    if (TSpineManagerAlt* spines = mDecorations.GetFrontSpines()) {
      const sCastle* record = data->getCastleByID(completed);
      const float k = 2.0f / TInstances::GetTInst().GetFactorMap(false);
      KivoVector2 at = castles->GetPosById(completed, true);
      if (record) {
        at.x += k * record->centerX;
        at.y += k * record->centerY;
      }
      spines->AddAnim("castle_win", "images/map/spine/castle_win.json", at, 10, false, false,
                      record ? record->spineScale : 1.0f);
    }
    sEvent* win = NewEvent(EVENT_CASTLE_WIN, 9);
    win->ints["id"] = completed;
    win->floats["timer"] = 0;
    AddEvent(win);
  }

  if (queued) StopEvent(EVENT_WIN_EXIT, "");
  SetStarFollow(mZoomOutAfterStars || (mPlayedLevel != mCurrentLevel - 1 && !queued));

  tracker->ReleaseRemovedBot();
  tracker->freedStage = -1;
  tracker->newBadBotLevel = -1;
  mFirstBotLevel = 0;
}

// The tutorial's dialog goes to the other half of the screen from the
// level's point, and the camera keeps both in view.
void Scene::PlaceCastleTutorial(sEvent& event, int level, int priority) {
  const TRect<int> r = mPathManager->GetLevelRect(level);
  TMapPoint* point = mPathManager->GetMapPoint(level);
  const int ph = point && point->GetSprite() ? point->GetSprite()->GetHeight() : 0;
  const int H = static_cast<int>(ScreenHeight());
  const bool up = H + (r.y - mMapHeight) + ph >= H / 3;
  SetPos(KivoVector2(static_cast<float>(r.x), static_cast<float>(up ? r.y - H / 3 : r.y + H / 3)),
         priority);
  event.bools["window_up"] = up;
}

}  // namespace Kivo
