// Level results: recording a win, the next level, applying and unlocking.
#include <algorithm>

#include "game/foundation/data/DataManager.h"
#include "game/profile/ProfileProgress.h"
#include "game/profile/ProgressJson.h"
#include "game/shell/RoraduManager.h"
#include "halvex/core/MPTK.h"

namespace GamePlay {

using namespace progressjson;

namespace {
const char kAddStar[] = "addstar";
const char kAddStarLevel[] = "addstar_lvl";
const char kBadLevelKey[] = "ERROR: TProfile::SetProgress() - cann't parse level name";
}  // namespace

// Returns the live document, not a copy. Anything there that is not an object is replaced by an
// empty one, so callers can index it by name.
Json::Value& ProfileProgress::ProgressObject() {
  Json::Value& record = ProgressRecord();
  if (!record.isObject()) record = Json::Value(Json::objectValue);
  return record;
}

// Looking a section up also creates it: a missing or malformed one becomes an empty object in the
// document.
Json::Value& ProfileProgress::ProgressSection(const char* name) {
  Json::Value& section = ProgressObject()[name];
  if (!section.isObject()) section = Json::Value(Json::objectValue);
  return section;
}

// The order level, stars, score, flag is what SetProgress reads back by index. The flag is a
// separate argument because SaveLevel may store true while the record in memory stays false.
void ProfileProgress::WriteLevel(const SM3Level& r, bool flag) {
  Json::Value entry(Json::arrayValue);
  entry.append(r.level);
  entry.append(r.stars);
  entry.append(r.score);
  entry.append(flag);
  ProgressSection("Progress")[LevelKey(r.level)] = entry;
}

// Returns 1 when the result was recorded and 0 when it was dropped as worse in both stars and
// score. Stars gained pile up under "addstar": a first win with 2 stars stores 2, and a later
// 3-star win adds 1, giving 3 if nothing has cleared the value in between.
int ProfileProgress::SaveLevel(int level, int stars, int score) {
  auto found = mLevels.find(level);
  if (found == mLevels.end()) {
    SM3Level& r = mLevels[level];
    r = {level, stars, score, false};
    WriteLevel(r, false);
    SetIntegerValue(kAddStar, stars);
    SetIntegerValue(kAddStarLevel, level);
    return 1;
  }
  SM3Level& r = found->second;
  const int gained = stars - r.stars;
  const int pending = GetIntegerValue(kAddStar, 0);
  // No gain and nothing pending removes both keys; no gain with stars still pending leaves them
  // untouched.
  if (gained < 1 && pending < 1) {
    RemoveIntegerValue(kAddStar);
    RemoveIntegerValue(kAddStarLevel);
  } else if (gained >= 1) {
    SetIntegerValue(kAddStar, pending < 1 ? gained : pending + gained);
    SetIntegerValue(kAddStarLevel, level);
  }
  // A flagged record merges, keeping the best of each value. With 2 stars and 5000 stored, a
  // result of 1 star and 6000 leaves 2 stars and 6000.
  if (r.flag) {
    if (score < r.score && stars < r.stars) {
      SetIntegerValue(kAddStar, 0);
      SetIntegerValue(kAddStarLevel, 0);
      return 0;
    }
    // Compares with the old values, so it has to run before the two maximums below overwrite them.
    if (score > r.score && stars > r.stars) r.flag = false;
    r.score = std::max(r.score, score);
    r.level = level;
    r.stars = std::max(r.stars, stars);
    WriteLevel(r, r.flag);
    return 1;
  }
  if (score < r.score && stars < r.stars) return 0;
  // A record whose flag is false takes the next result whole, fewer stars
  // too; the document marks it to merge from the next load on.
  r.level = level;
  r.stars = stars;
  r.score = score;
  WriteLevel(r, true);
  return 1;
}

// The pointer leads into mLevels and does not outlive a SetProgress, which clears it. Null means
// the level has no record.
const ProfileProgress::SM3Level* ProfileProgress::GetMatch3Level(int level) const {
  auto found = mLevels.find(level);
  return found == mLevels.end() ? nullptr : &found->second;
}

int ProfileProgress::GetScoreOnLevel(int level) const {
  const SM3Level* r = GetMatch3Level(level);
  return r ? r->score : 0;
}

// Counts records instead of looking for the highest level: with levels 1, 2 and 5 recorded the
// answer is 4. The cap at the last map level applies only while a scene flow exists, and a last
// level of 0 means no cap.
int ProfileProgress::GetCurrentMatch3Level() const {
  const int next = static_cast<int>(mLevels.size()) + 1;
  Kivo::RoraduManager* flow = Kivo::RoraduManager::Current();
  if (!flow || !flow->GetSceneRoradu()) return next;
  const int last = Kivo::DataManager::getInstance()->getMaxMapLevel();
  return last != 0 && next > last ? last : next;
}

// Rebuilds mLevels from the stored form and writes the completed form back. Entries that are
// skipped, for a bad key or for not being an array, stay in the document but get no record.
void ProfileProgress::SetProgress(const Json::Value& levels) {
  mLevels.clear();
  Json::Value completed = levels;
  if (completed.isObject()) {
    for (const std::string& key : completed.getMemberNames()) {
      int number = 0;
      if (!ParseLevelKey(key, number)) {
        MPTK::logMessage("%s", kBadLevelKey);
        continue;
      }
      Json::Value& entry = completed[key];
      if (!entry.isArray()) continue;
      SM3Level r{IntOf(At(entry, 0)), IntOf(At(entry, 1)), IntOf(At(entry, 2)), true};
      // An older three-value entry such as [12, 2, 5000] becomes [12, 2, 5000, true], in memory
      // and in the document alike.
      if (entry.size() == 4)
        r.flag = BoolOf(entry[3]);
      else
        entry[3] = true;
      // Filed under the number inside the entry; the key is only checked for being readable.
      mLevels[r.level] = r;
    }
  }
  ProgressSection("Progress") = completed;
}

// Clears the flag in memory and in the document together, so the next result for these levels is
// taken whole instead of merged.
void ProfileProgress::ResetFlags() {
  Json::Value& levels = ProgressSection("Progress");
  for (const std::string& key : levels.getMemberNames()) {
    int number = 0;
    if (!ParseLevelKey(key, number)) {
      MPTK::logMessage("%s", kBadLevelKey);
      continue;
    }
    auto found = mLevels.find(number);
    if (found == mLevels.end()) continue;
    found->second.flag = false;
    Json::Value& entry = levels[key];
    if (entry.isArray()) entry[3] = false;
  }
}

// A limit of 0 means the whole table. With 50 levels and 1 to 10 recorded, the loop saves 10 to
// 49, which leaves 50 as the next level to play. Mode 0 records no stars; modes 1 to 3 record that
// many, with the score that star asks for.
void ProfileProgress::UnlockAllLevels(int limit, int mode) {
  PuzzleData* table = Kivo::DataManager::getInstance()->getPuzzleData();
  int n = table ? static_cast<int>(table->levels.size()) : 0;
  if (limit != 0 && n >= limit) n = limit;
  const int recorded = static_cast<int>(mLevels.size());
  if (n < recorded) return;
  for (int level = std::max(recorded, 1); level < n; ++level) {
    if (mode == 0) {
      SaveLevel(level, 0, 0);
    } else if (mode >= 1 && mode <= 3) {
      auto found = table->levels.find(level);
      const Level* l = found == table->levels.end() ? nullptr : found->second;
      const int limits[] = {l ? l->star1 : 0, l ? l->star2 : 0, l ? l->star3 : 0};
      SaveLevel(level, mode, limits[mode - 1]);
    }
  }
  // SaveLevel has piled up pending stars for the unlocked levels; they are removed before the
  // profile is saved.
  RemoveIntegerValue(kAddStar);
  RemoveIntegerValue(kAddStarLevel);
  SetTutorial(false, 0);
  SaveProfile();
  LoadProfile(DocumentCopy());
}

}  // namespace GamePlay
