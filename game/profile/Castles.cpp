// Castle records: which bots hold or wait at each castle and on which
// levels they sit, rebuilt at load and advanced by won levels. The levels
// are drawn with the seeded framework generator, so a run's seed repeats
// them.
#include <algorithm>
#include <list>

#include "KivoRavez/util/MTRand.h"
#include "game/foundation/data/DataManager.h"
#include "game/profile/ProfileProgress.h"
#include "game/profile/ProgressJson.h"

namespace GamePlay {

using namespace progressjson;

namespace {

// No castle gives an empty list, for which InRange answers false and DrawLevel 0.
std::vector<int> StageLevels(const Kivo::sCastle* castle) {
  if (!castle) return {};
  const std::list<int> levels = Kivo::DataManager::getInstance()->getLevelListInStage(castle->stage);
  return std::vector<int>(levels.begin(), levels.end());
}

// Takes the first and last elements as bounds, so it relies on the levels being in ascending
// order.
bool InRange(const std::vector<int>& stage, int level) {
  return !stage.empty() && level >= stage.front() && level <= stage.back();
}

bool Holds(const std::vector<int>& levels, int level) {
  return std::find(levels.begin(), levels.end(), level) != levels.end();
}

const char* const kPendingPrizes = "CastlePrizePending";

// Adds an id at most once, and first replaces a value of the wrong type with an empty container so
// that the append works.
void MarkPendingPrize(Json::Value& device, int castleId) {
  if (!device.isObject()) device = Json::Value(Json::objectValue);
  Json::Value& pending = device[kPendingPrizes];
  if (!pending.isArray()) pending = Json::Value(Json::arrayValue);
  for (const Json::Value& id : pending)
    if (id.isInt() && id.asInt() == castleId) return;
  pending.append(castleId);
}

}  // namespace

std::vector<int> ProfileProgress::GetPendingCastlePrizes() {
  std::vector<int> out;
  const Json::Value& device = DeviceRecord();
  if (!device.isObject()) return out;
  // The const access reads a missing key as null, so the loop simply has nothing to visit.
  for (const Json::Value& id : device[kPendingPrizes])
    if (id.isInt()) out.push_back(id.asInt());
  return out;
}

void ProfileProgress::ClearPendingCastlePrize(int castleId) {
  Json::Value& device = DeviceRecord();
  if (!device.isObject() || !device[kPendingPrizes].isArray()) return;
  Json::Value kept(Json::arrayValue);
  // Drops each copy of the id but keeps the other elements, and the key itself goes once nothing
  // is left.
  for (const Json::Value& id : device[kPendingPrizes])
    if (!(id.isInt() && id.asInt() == castleId)) kept.append(id);
  if (kept.empty())
    device.removeMember(kPendingPrizes);
  else
    device[kPendingPrizes] = kept;
}

// A level of the stage other than its last and other than the excluded
// ones. Drawing among the candidates, not drawing again until one fits,
// ends even when the stage has fewer free levels than bots; then a plain
// draw over the stage is taken.
int ProfileProgress::DrawLevel(const std::vector<int>& stage, const std::vector<int>& excluded) const {
  // 0 is also the mark of a bot not yet placed, so such a bot is drawn for again at the next
  // chance.
  if (stage.empty()) return 0;
  std::vector<int> candidates;
  // For a stage of 21 to 24 with 22 excluded the candidates are 21 and 23.
  for (int level : stage)
    if (level < stage.back() && !Holds(excluded, level)) candidates.push_back(level);
  if (candidates.empty())
    return stage.front() + static_cast<int>(Kivo::Rand(stage.back() - stage.front()));
  return candidates[Kivo::Rand(static_cast<int>(candidates.size()))];
}

void ProfileProgress::AddFinishedCastle(int castleId) {
  if (!Holds(mFinishedCastles, castleId)) mFinishedCastles.push_back(castleId);
}

void ProfileProgress::SetCastles(const Json::Value& castles) {
  mCastles.clear();
  mFinishedCastles.clear();
  Kivo::DataManager* data = Kivo::DataManager::getInstance();
  const int stage = data->getStageByLevel(GetCurrentMatch3Level());
  if (stage <= 1) return;
  const Kivo::sCastle* current = data->getCastleByStage(stage);
  // A stage without a castle leaves the stored castles as they are.
  if (!current) return;
  int last = current->id;
  // If the current stage's castle has no saved record yet, the rebuild ends at the castle before
  // it.
  if (!Member(castles, std::to_string(last).c_str()).isArray()) {
    const Kivo::sCastle* previous = data->getCastleByID(last - 1);
    if (!previous) return;
    const Kivo::sCastle* owner = data->getCastleByStage(previous->stage);
    last = owner ? owner->id : previous->id;
  }
  for (int i = 1; i <= last; ++i) {
    const Json::Value& member = Member(castles, std::to_string(i).c_str());
    Kivo::sCastle* castle = data->getCastleByID(i);
    const std::vector<int> stageLevels = StageLevels(castle);
    if (!member.isArray()) {
      // A castle without a record starts in state 0 with its first bad bot waiting on a level.
      sCastleSave& c = mCastles[i];
      c = {i, 0, 0, {}};
      if (castle && !castle->badBots.empty()) {
        Bot* bot = castle->badBots.front();
        // The bots belong to the shared castle data, so a level they were given earlier is kept
        // and only a 0 leads to a draw.
        if (bot->level == 0) bot->level = DrawLevel(stageLevels, {});
        c.levels.push_back(bot->level);
      }
      continue;
    }
    // The saved order is id, count, state, levels, while the struct has state before count: [3, 1,
    // 0, [25]] reads as castle 3, state 0, count 1, level 25.
    sCastleSave record{IntOf(At(member, 0)), IntOf(At(member, 2)), IntOf(At(member, 1)), {}};
    const Json::Value& saved = At(member, 3);
    if (record.state == 0) {
      if (castle && record.count >= 0 && record.count < static_cast<int>(castle->badBots.size())) {
        Bot* bot = castle->badBots[record.count];
        const int level = IntOf(At(saved, 0));
        // A saved level counts only if it lies in the stage; anything else, a missing one
        // included, is replaced by a draw.
        if (bot->level == 0) bot->level = InRange(stageLevels, level) ? level : DrawLevel(stageLevels, {});
        record.levels.push_back(bot->level);
      }
    } else if (record.state == 1) {
      // The first count good bots are done, and the saved levels belong to the rest: with count 2
      // and five bots, bots 2 to 4 read saved elements 0 to 2.
      const int from = std::max(record.count, 0);
      for (int b = from; castle && b < static_cast<int>(castle->goodBots.size()); ++b) {
        Bot* bot = castle->goodBots[b];
        const int level = IntOf(At(saved, static_cast<Json::ArrayIndex>(b - from)));
        // A valid saved level that no earlier bot holds is taken. Otherwise the bot keeps its own
        // level, unless it has none or the saved one is a duplicate and its own is held as well.
        // With [25, 25] the first bot gets 25 and an unplaced second one draws another.
        if (InRange(stageLevels, level) && !Holds(record.levels, level))
          bot->level = level;
        else if (bot->level == 0 || (InRange(stageLevels, level) && Holds(record.levels, bot->level)))
          bot->level = DrawLevel(stageLevels, record.levels);
        record.levels.push_back(bot->level);
      }
    } else if (record.state == 2) {
      AddFinishedCastle(record.castleId);
    } else {
      // An unknown state stays out of the map, so the rewrite below drops it from the progress as
      // well.
      continue;
    }
    mCastles[i] = record;
  }
  // Writes the drawn levels back, so the next load finds the same ones instead of drawing again.
  SynchCastlesWithJson();
}

// The full rewrite keeps a null element 3 for a record without levels; a
// won level's write leaves it out.
void ProfileProgress::WriteCastle(const sCastleSave& c, bool fullRewrite) {
  Json::Value entry(Json::arrayValue);
  entry.append(c.castleId);
  entry.append(c.count);
  entry.append(c.state);
  if (c.state != 2 && (fullRewrite || !c.levels.empty())) {
    Json::Value levels;
    for (int level : c.levels) levels.append(level);
    entry.append(levels);
  }
  ProgressSection("Castles")[std::to_string(c.castleId)] = entry;
}

void ProfileProgress::SynchCastlesWithJson() {
  // Emptied first, because WriteCastle only sets single entries and could not remove stale ones.
  ProgressObject()["Castles"] = Json::Value();
  for (const auto& entry : mCastles) WriteCastle(entry.second, true);
}

// Advances the castle that the won level belongs to and returns its record, or null if there is no
// such castle. The pointer leads into mCastles and is lost when SetCastles clears the map.
ProfileProgress::sCastleSave* ProfileProgress::SaveCastle(int won) {
  Kivo::DataManager* data = Kivo::DataManager::getInstance();
  const int id = data->getCastleIdByLevel(won);
  Kivo::sCastle* castle = id ? data->getCastleByID(id) : nullptr;
  if (!castle) return nullptr;
  const std::vector<int> stageLevels = StageLevels(castle);
  auto found = mCastles.find(id);
  // The first win for a castle only opens its record: count stays 0 and the first bad bot is
  // placed away from the level just won.
  if (found == mCastles.end()) {
    sCastleSave& c = mCastles[id];
    c = {id, 0, 0, {}};
    if (!castle->badBots.empty()) {
      Bot* bot = castle->badBots.front();
      if (bot->level == 0) bot->level = DrawLevel(stageLevels, {won});
      c.levels.push_back(bot->level);
    }
    WriteCastle(c, false);
    return &c;
  }
  sCastleSave& c = found->second;
  // count is the number of bots done in the current state, bad ones in state 0 and good ones in
  // state 1.
  ++c.count;
  if (c.state == 1) {
    // With three good bots the third win raises count from 2 to 3, which ends the castle and marks
    // its prize as pending.
    if (c.count >= static_cast<int>(castle->goodBots.size())) {
      c.count = 0;
      c.state = 2;
      c.levels.clear();
      // The finished list holds every castle in state 2 from now on, not
      // only from the next load.
      AddFinishedCastle(id);
      MarkPendingPrize(DeviceRecord(), id);
      WriteCastle(c, false);
      return &c;
    }
    // Frees the won level if a good bot sat on it; otherwise the list stays as it is.
    c.levels.erase(std::remove(c.levels.begin(), c.levels.end(), won), c.levels.end());
  } else if (c.state == 2) {
    // Undoes the increment above, since a finished castle counts no more bots.
    c.count = 0;
    c.levels.clear();
    AddFinishedCastle(id);
  } else if (c.state == 0) {
    // Bad bots come one at a time: with three of them, count 1 places badBots[1], and count 3
    // moves on to the good bots.
    if (c.count < static_cast<int>(castle->badBots.size())) {
      Bot* bot = castle->badBots[c.count];
      std::vector<int> excluded = c.levels;
      excluded.push_back(won);
      if (bot->level == 0) bot->level = DrawLevel(stageLevels, excluded);
      c.levels = {bot->level};
    } else {
      c.count = 0;
      c.state = 1;
      c.levels.clear();
      // The good bots are placed all at once, each draw avoiding the won level and the levels
      // given to those before it.
      for (Bot* bot : castle->goodBots) {
        std::vector<int> excluded = c.levels;
        excluded.push_back(won);
        if (bot->level == 0) bot->level = DrawLevel(stageLevels, excluded);
        c.levels.push_back(bot->level);
      }
    }
  }
  WriteCastle(c, false);
  return &c;
}

// The pointers lead into mCastles, so they end with the next SetCastles, and a change made through
// them reaches the record only when the castle is written.
std::map<int, ProfileProgress::sCastleSave*> ProfileProgress::GetCastles() {
  std::map<int, sCastleSave*> out;
  for (auto& entry : mCastles) out[entry.first] = &entry.second;
  return out;
}

int ProfileProgress::GetBotsCount(int castleId, int state) const {
  auto found = mCastles.find(castleId);
  if (found == mCastles.end()) return 0;
  if (found->second.state == state) return found->second.count;
  // The switch to state 1 set count back to 0, so a question about the bad bots is answered with
  // their full number.
  if (state == 0 && found->second.state == 1) {
    const Kivo::sCastle* castle = Kivo::DataManager::getInstance()->getCastleByID(castleId);
    return castle ? static_cast<int>(castle->badBots.size()) : 0;
  }
  return 0;
}

// An unknown castle gives 0, the same answer as one still in state 0.
int ProfileProgress::GetBotState(int castleId) const {
  auto found = mCastles.find(castleId);
  return found == mCastles.end() ? 0 : found->second.state;
}

}  // namespace GamePlay
