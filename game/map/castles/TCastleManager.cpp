/*
 * Builds and runs the castles and prisons of one chapter, together with the bots that move between
 * them. Init joins three sources, the castle table, the rectangles in the chapter map and the
 * saved progress, and corrects the result for the bot removed in the last won level. Update then
 * steps everything and gathers what has ended in finished, while the touch methods test castles
 * before prisons. Bots are addressed by level and buildings by castle id, so several methods first
 * turn a level into an id through the data manager. The manager owns castles, prisons and the bot
 * scene as raw pointers.
 */
#include "game/map/castles/TCastleManager.h"

#include <algorithm>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/castles/CastleParts.h"
#include "game/map/castles/LocalBots.h"
#include "game/map/castles/TCastle.h"
#include "game/map/castles/TPrison.h"
#include "game/map/contract/TParams.h"
#include "game/map/loader/TMXLoader.h"
#include "game/profile/ProfileProgress.h"
#include "halvex/core/MPTK.h"

using Kivo::DataManager;
using Kivo::KivoVector2;

namespace {

// A rectangle counts as absent when its four numbers are all zero; an object at 0, 0 with a real
// size is still found.
bool RectMissing(const TMXLoader::BuildingRect& r) {
  return r.x == 0 && r.y == 0 && r.w == 0 && r.h == 0;
}

void LogRect(const std::string& name, const TMXLoader::BuildingRect& r) {
  MPTK::logMessage("rect name: %s x: %d y: %d w: %d h: %d", name.c_str(), r.x, r.y, r.w, r.h);
}

// The removed bot of the last won level when it lies in that stage.
const sRemovedBot* RemovedBotInStage(int stage) {
  const sRemovedBot* removed = LocalBots::GetInstance()->removedBot;
  // The stage is worked out from the bot's level, so a bot removed in another stage leaves this
  // castle and its cage as saved.
  if (!removed || DataManager::getInstance()->getStageByLevel(removed->level) != stage)
    return nullptr;
  return removed;
}

}  // namespace

// The bot scene is made once and kept across chapters; Init sets it up again but does not replace
// it.
TCastleManager::TCastleManager() : bots(new TSceneBots) {}

TCastleManager::~TCastleManager() {
  Clear();
  delete bots;
}

// Deletes the buildings, so pointers obtained from GetCastle or GetPrison end here. The lists are
// emptied too, which lets Init and the destructor both call it. The bots are left alone.
void TCastleManager::Clear() {
  for (TCastle* c : castles) delete c;
  for (TPrison* p : prisons) delete p;
  castles.clear();
  prisons.clear();
}

// The old chapter is cleared before anything is loaded, so a false return leaves no castles and no
// prisons. A castle needs both its own rectangle and its prison's; when either is absent both are
// skipped and the rest of the table still loads.
bool TCastleManager::Init(int chapter, TMXLoader* map, std::shared_ptr<TSprite> mapRoot,
                          std::shared_ptr<TSprite> botParent,
                          std::shared_ptr<TSprite> prisonOverlay,
                          std::shared_ptr<TSprite> castleOverlay) {
  mapLayer = mapRoot;
  Clear();
  chapterAtlas = TAtlasTexture::Create(Kivo::StrFormat("images/map/castle/chapter%d.xml", chapter),
                                       true);
  botsAtlas = TAtlasTexture::Create("images/map/castle/bots/bots.xml", true);
  mapAtlas = TResourceManager::GetInstance()->GetAtlas("map");
  if (!chapterAtlas) {
    MPTK::logMessage("Chapter %d atlas not found", chapter);
    return false;
  }
  if (!botsAtlas) {
    MPTK::logMessage("bots atlas not found");
    return false;
  }
  if (!mapAtlas) {
    MPTK::logMessage("Field atlas not found");
    return false;
  }
  DataManager* data = DataManager::getInstance();
  const std::vector<Kivo::sCastle*> table = data->getCastles();
  if (table.empty()) {
    MPTK::logMessage("castle on xml not found.");
    return false;
  }
  castleLayer = TSprite::Create(20);
  if (mapLayer) mapLayer->AddChild(castleLayer);

  GamePlay::ProfileProgress* progress = castleparts::Progress();
  std::map<int, GamePlay::TProfile::sCastleSave*> records;
  if (progress) records = progress->GetCastles();
  for (const Kivo::sCastle* record : table) {
    if (record->group != chapter) continue;
    // A null map gives a default rectangle, which stops at the check below, before the prison
    // lookup uses map.
    const TMXLoader::BuildingRect rect =
        map ? map->GetBuildingRect(Kivo::StringToKivoString(record->name)) : TMXLoader::BuildingRect();
    if (RectMissing(rect)) {
      MPTK::logMessage("castle %s not found in TMX!", record->name.c_str());
      continue;
    }
    LogRect(record->name, rect);
    const std::string prisonName = record->name + "_prison";
    const TMXLoader::BuildingRect prisonRect =
        map->GetBuildingRect(Kivo::StringToKivoString(prisonName));
    if (RectMissing(prisonRect)) {
      MPTK::logMessage("prison %s not found in TMX!", prisonName.c_str());
      continue;
    }
    LogRect(prisonName, prisonRect);

    auto saved = records.find(record->id);
    // No saved record, or a null one, counts as state 0.
    const int state = saved == records.end() || !saved->second ? 0 : saved->second->state;
    bool built = state == 2;
    // State 1 means the cage is open and the castle still unbuilt; state 2 means both are done.
    bool opened = state >= 1 && state <= 2;

    TParams params;
    params.AddParam("chapter", record->group);
    params.AddParam("stage", record->stage);
    params.AddParam("id", record->id);
    params.AddParam("name", record->name);
    params.AddParam("tex1", record->texture1);
    params.AddParam("tex2", record->texture2);
    params.AddParam("good_bot_num", record->goodBotCount);
    params.AddParam("state", state);
    params.AddParam("correct_center", KivoVector2(record->centerX, record->centerY));
    params.AddParam("glow_scale", record->glowScale);
    params.AddParam("glow_shift_x", record->glowShiftX);
    params.AddParam("glow_shift_y", record->glowShiftY);
    params.AddParam("scale", rect.scale);

    int collected = progress ? progress->GetBotsCount(record->id, 1) : 0;
    const sRemovedBot* removed = RemovedBotInStage(record->stage);
    // The bot just taken still has to run home, or its death still has to
    // play, before the castle or the cage shows it.
    if (removed && removed->wasGood) {
      built = false;
      // With 3 bots saved and one still running home, the castle starts at 2 and StartScaleNumber
      // brings it back to 3. The floor of 0 covers a saved count that does not hold the bot yet.
      collected = std::max(collected - 1, 0);
    }
    TCastle* castle = new TCastle;
    // The parameter bag lives on this stack frame, so the castle has to copy what it needs during
    // Init.
    castle->Init(&params, record->prizes, chapterAtlas, mapAtlas, castleLayer, castleOverlay,
                 Kivo::TRect<int>(rect.x, rect.y, rect.w, rect.h), collected, built);
    // Belongs with the count lowered above: without it the castle would not add the bot back on
    // arrival.
    if (removed && removed->wasGood) castle->HoldBack();
    castles.push_back(castle);
    // After a bad bot the cage starts shut even if the record says it is open, which leaves the
    // opening to FreeCage.
    if (removed && !removed->wasGood) opened = false;
    TPrison* prison = new TPrison;
    prison->Init(mapAtlas, castleLayer, prisonOverlay,
                 Kivo::TRect<int>(prisonRect.x, prisonRect.y, prisonRect.w, prisonRect.h),
                 record->badBotCount, record->id, record->stage, opened);
    prisons.push_back(prison);
  }
  arrivalArmed = true;
  bots->Init(botParent, botsAtlas);
  return true;
}

// An atlas is null before Init or when it failed to load, so each one is tested before drawing.
void TCastleManager::Draw(Kivo::Graphics* g) {
  if (chapterAtlas) chapterAtlas->DrawTexture(g);
  if (mapAtlas) mapAtlas->DrawTexture(g);
}

void TCastleManager::DrawBotAtlas(Kivo::Graphics* g) {
  if (botsAtlas) botsAtlas->DrawTexture(g);
}

// False means that something ended in this step, not that the update failed. The entries in
// finished are of two kinds: castle ids from the prisons and levels from the bots. This method
// only adds to the list, so emptying it is left to its reader.
bool TCastleManager::Update(float dt) {
  bool result = true;
  for (TCastle* c : castles) c->Update(dt);
  for (TPrison* p : prisons) {
    if (p->Update(dt) == 0) {
      finished.push_back(p->GetCastleId());
      result = false;
    }
  }
  if (bots->Update(dt) == 0) {
    arrivalArmed = true;
    // A reference to the bots' own list: it has to be emptied after copying, or the same levels
    // would be reported again on the next step.
    std::vector<int>& done = bots->GetFinishedLevels();
    finished.insert(finished.end(), done.begin(), done.end());
    done.clear();
    result = false;
  } else if (bots->HasArrival() && arrivalArmed) {
    // The arrival can stay set over several frames. Disarming after the first one plays the
    // castle's effect once, and the next bot to finish arms it again.
    const int id = DataManager::getInstance()->getCastleIdByLevel(bots->GetArrivalLevel());
    for (TCastle* c : castles)
      if (c->GetId() == id) c->PlayAnim();
    arrivalArmed = false;
  }
  return result;
}

// The first building hit takes the touch. A built castle does not bounce but still ends the
// search, so a prison behind it is not pressed.
void TCastleManager::MouseDown(int x, int y, float scale) {
  for (TCastle* c : castles) {
    if (!c->Contains(x, y, scale)) continue;
    if (!c->IsBuilt()) c->press.Press();
    return;
  }
  for (TPrison* p : prisons) {
    if (!p->Contains(x, y, scale)) continue;
    p->press.Press();
    return;
  }
}

// Needs no position, so a finger that slid off its building still lets go of it. The state test
// keeps buildings that were not pressed from starting a swing.
void TCastleManager::MouseUp() {
  for (TCastle* c : castles)
    if (c->press.state == PressBounce::kPressed) c->press.Release();
  for (TPrison* p : prisons)
    if (p->press.state == PressBounce::kPressed) p->press.Release();
}

// Describes the window to open for the building hit: windowtype is true for a castle and false for
// a prison. The bag is newly made and the caller has to delete it. Null means no hit or a cage
// already open, and an open cage ends the search at once.
TParams* TCastleManager::OnClick(int x, int y, float scale) {
  for (TCastle* c : castles) {
    if (!c->Contains(x, y, scale)) continue;
    TParams* params = new TParams;
    params->AddParam("windowtype", true);
    params->AddParam("chapter", c->chapter);
    params->AddParam("allbotnum", c->GetGoodBotCount());
    params->AddParam("havebotnum", c->GetCollected());
    params->AddParam("prizenum", 0);
    params->AddParam("id", c->GetId());
    params->AddParam("opened", c->IsBuilt());
    return params;
  }
  for (TPrison* p : prisons) {
    if (!p->Contains(x, y, scale)) continue;
    if (p->IsOpened()) return nullptr;
    TParams* params = new TParams;
    params->AddParam("windowtype", false);
    params->AddParam("allbotnum", p->GetAll());
    params->AddParam("havebotnum", p->GetBeaten());
    params->AddParam("opened", false);
    return params;
  }
  return nullptr;
}

// An id with no building on this map gives a default vector, which a caller cannot tell from a
// real position.
KivoVector2 TCastleManager::GetPosById(int castleId, bool castle) {
  if (castle) {
    if (TCastle* c = GetCastle(castleId)) return c->GetAnchor();
  } else if (TPrison* p = GetPrison(castleId)) {
    return p->getPos();
  }
  return KivoVector2();
}

TCastle* TCastleManager::GetCastle(int castleId) {
  for (TCastle* c : castles)
    if (c->GetId() == castleId) return c;
  return nullptr;
}

TPrison* TCastleManager::GetPrison(int castleId) {
  for (TPrison* p : prisons)
    if (p->GetCastleId() == castleId) return p;
  return nullptr;
}

void TCastleManager::AddBot(int level, KivoVector2 from, KivoVector2 to, bool good, bool moveNow,
                            bool flag, TSceneBotsFx::AnimationBot animation) {
  bots->AddBot(level, from, to, good, moveNow, flag, animation);
}

void TCastleManager::BadBotGoLevel(int level, KivoVector2 target) {
  if (TSceneBotsFx* bot = bots->GetBot(level)) bot->MoveTo(target);
}

// Lowers the count of the prison belonging to the level's castle; if this chapter shows no such
// prison, nothing happens.
void TCastleManager::DecreaseBot(int level) {
  if (TPrison* p = GetPrison(DataManager::getInstance()->getCastleIdByLevel(level))) p->Decrease();
}

// Takes a bad bot out of its cage and stands it by the cage. Start and target are the same point,
// so it stays there until BadBotGoLevel sends it on.
void TCastleManager::ActivateBadBot(int level) {
  const int id = DataManager::getInstance()->getCastleIdByLevel(level);
  TPrison* prison = GetPrison(id);
  if (!prison) return;
  prison->Decrease();
  KivoVector2 p = GetPosById(id, false);
  const float f = Kivo::TInstances::GetTInst().GetFactorMap(true);
  // The offset shrinks with the map factor: 200 at factor 1, 100 at factor 2. A factor of zero or
  // less counts as 1 to keep the division valid.
  p.y -= 200 / (f > 0 ? f : 1);
  AddBot(level, p, p, false, false, false, TSceneBotsFx::IDLE);
}

void TCastleManager::FreeCage(int castleId) {
  if (TPrison* p = GetPrison(castleId)) p->PrisonBreak(true);
}

std::shared_ptr<TSprite> TCastleManager::GetBotSprite(int level) { return bots->GetBotSprite(level); }

void TCastleManager::KillBot(int level) { bots->KillBot(level); }

int TCastleManager::GetRandomBotLevel() { return bots->GetRandomBotLevel(); }

void TCastleManager::PreloadGoodBot(int level) { bots->PreloadGoodBot(level); }

// Sends the bot to the castle's anchor plus the table's centre offset, the same sum TCastle uses
// for its glow before the shifts, so a change to one has to be made in the other.
void TCastleManager::GoodBotGoHome(int level) {
  DataManager* data = DataManager::getInstance();
  const int id = data->getCastleIdByLevel(level);
  KivoVector2 home = GetPosById(id, true);
  float f = Kivo::TInstances::GetTInst().GetFactorMap(false);
  if (f <= 0) f = 1;
  for (const Kivo::sCastle* c : data->getCastles()) {
    if (c->id != id) continue;
    // The offset doubles at factor 1 and stays as it is at factor 2: a centerX of 10 adds 20 or
    // 10.
    home.x += 2 / f * c->centerX;
    home.y += 2 / f * c->centerY;
  }
  bots->GoHome(level, home);
}
