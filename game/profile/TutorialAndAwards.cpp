// The tutorial state, award counters, friends' bonus moves per level, the
// loss streak and the other small level values.
#include <algorithm>

#include "game/map/contract/MapScene.h"
#include "game/profile/ProfileProgress.h"
#include "game/profile/ProgressJson.h"
#include "game/shell/RoraduManager.h"
#include "halvex/core/MPTK.h"

namespace GamePlay {

using namespace progressjson;

namespace {
const char kEmptyEvent[] = "ERROR!!!! TUTORIAL EVENT NAME EMPTY!!!!";

std::string AwardKey(int number) { return "#" + std::to_string(number); }
}  // namespace

// Tutorial ------------------------------------------------------------------

bool ProfileProgress::SetTutorial(bool on, int step) {
  // Compared before the fields are overwritten. The document is written either way, so the result
  // only tells the caller whether the state differs from before.
  const bool changed = on != mTutorialOn || step != mTutorialStep;
  mTutorialOn = on;
  mTutorialStep = step;
  Json::Value& tutorial = ProgressSection("Tutorial");
  tutorial["isTutorial"] = on;
  tutorial["step"] = step;
  return changed;
}

bool ProfileProgress::SetTutorial(const Json::Value& tutorial) {
  return SetTutorial(BoolOf(Member(tutorial, "isTutorial")), IntOf(Member(tutorial, "step")));
}

// Goes through SetTutorial so that field and document change together; the on/off state is passed
// back unchanged.
void ProfileProgress::SetTutorialStep(int step) { SetTutorial(mTutorialOn, step); }

// Keeps the list free of empty names and duplicates. The stored array is rebuilt from
// mTutorialEvents as a whole, so it matches the field's contents and order after each addition.
void ProfileProgress::AddTutorialEvenet(const std::string& name) {
  if (name.empty()) {
    MPTK::logMessage("%s", kEmptyEvent);
    return;
  }
  if (IsTutorialEventPassed(name)) return;
  mTutorialEvents.push_back(name);
  Json::Value events(Json::arrayValue);
  for (const std::string& e : mTutorialEvents) events.append(e);
  ProgressSection("Tutorial")["events"] = events;
}

// Replaces the list instead of adding to it, and entries that are not strings are left out of the
// field. The result compares only the number of events before and after.
bool ProfileProgress::SetTutorialEvents(const Json::Value& events) {
  const size_t before = mTutorialEvents.size();
  mTutorialEvents.clear();
  if (events.isArray())
    for (const Json::Value& e : events)
      if (e.isString()) mTutorialEvents.push_back(e.asString());
  ProgressSection("Tutorial")["events"] = events;
  return mTutorialEvents.size() != before;
}

// Differs from IsTutorialEventPassed only for an empty name, which is logged here and answered
// with false without a search.
bool ProfileProgress::IsTutorialEvent(const std::string& name) const {
  if (name.empty()) {
    MPTK::logMessage("%s", kEmptyEvent);
    return false;
  }
  return IsTutorialEventPassed(name);
}

bool ProfileProgress::IsTutorialEventPassed(const std::string& name) const {
  return std::find(mTutorialEvents.begin(), mTutorialEvents.end(), name) != mTutorialEvents.end();
}

// Awards --------------------------------------------------------------------

void ProfileProgress::SetAwardLevel(const Json::Value& levels) {
  mAwardLevels.clear();
  if (mBuildings.empty() || levels.empty()) return;
  ProgressSection("Awards")["Levels"] = levels;
  if (!levels.isObject()) return;
  for (const std::string& key : levels.getMemberNames()) {
    const Json::Value& entry = levels[key];
    // Each entry is a pair of number and flag, kept under the document's own key. GetAwardLevel
    // looks up "#3" for number 3, so keys have to follow that form to be found.
    mAwardLevels[key] = {IntOf(At(entry, 0)), BoolOf(At(entry, 1))};
  }
}

std::pair<int, bool> ProfileProgress::GetAwardLevel(int number) const {
  auto found = mAwardLevels.find(AwardKey(number));
  // A number with no entry reads as 0 with the flag set, so a caller cannot tell it from a stored
  // [0, true].
  return found == mAwardLevels.end() ? std::make_pair(0, true) : found->second;
}

void ProfileProgress::SetAwardMissions(const Json::Value& missions) {
  // Unlike SetAwardLevel, this leaves the missions already held in place when there are no
  // buildings; they are cleared only after this check.
  if (mBuildings.empty()) return;
  mMissions.clear();
  if (missions.empty()) return;
  ProgressSection("Awards")["Missions"] = missions;
  if (!missions.isObject()) return;
  for (const std::string& name : missions.getMemberNames())
    mMissions[name] = static_cast<int>(UnsignedOf(missions[name]));
}

void ProfileProgress::AddAwardMission(const std::string& name, int progress) {
  mMissions[name] = progress;
  Json::Value& awards = ProgressSection("Awards");
  // Makes sure there is an object to index by name, since "Missions" may be absent or hold
  // something else.
  if (!awards["Missions"].isObject()) awards["Missions"] = Json::Value(Json::objectValue);
  awards["Missions"][name] = progress;
}

int ProfileProgress::GetMissions(const std::string& name) const {
  auto found = mMissions.find(name);
  return found == mMissions.end() ? 0 : found->second;
}

// Bonuses -------------------------------------------------------------------

bool ProfileProgress::SetBonuses(const Json::Value& bonuses) {
  // Equal sizes alone prove nothing, so this is just the first half of the test; the loop then
  // looks for a level that is new or has another count. Going from level 5 with 2 moves to level 6
  // with 2 keeps the size at 1 but is still a change.
  bool changed = !bonuses.isObject() || bonuses.size() != mBonuses.size();
  std::map<int, int> next;
  if (bonuses.isObject()) {
    for (const std::string& key : bonuses.getMemberNames()) {
      int level = 0;
      const bool parsed = ParseInt(key, level);
      const int count = IntOf(bonuses[key]);
      // The lookup needs the old map, which is why the new one is gathered in next and swapped in
      // after the loop. A key that is no number counts as a change but is not taken over.
      auto had = mBonuses.find(level);
      if (!parsed || had == mBonuses.end() || had->second != count) changed = true;
      if (parsed) next[level] = count;
    }
  }
  mBonuses = next;
  Json::Value& stored = ProgressSection("Bonuses");
  for (const auto& [level, count] : mBonuses) stored[std::to_string(level)] = count;
  Kivo::RoraduManager* flow = Kivo::RoraduManager::Current();
  // The profile can be loaded with no flow manager or scene present; the values are then stored
  // and no wings are set.
  if (Kivo::Scene* scene = flow ? flow->GetScene() : nullptr)
    for (const auto& entry : mBonuses) Kivo::SetWingsToLevel(scene, entry.first);
  return changed;
}

int ProfileProgress::GetBonusForLevel(int level) const {
  auto found = mBonuses.find(level);
  return found == mBonuses.end() ? 0 : found->second;
}

void ProfileProgress::AddBonusToLevel(int level, int amount) {
  // Indexing creates a missing level with 0, so the first 3 moves give 3 and another 2 give 5. The
  // new total, not the amount, goes into the document.
  const int total = (mBonuses[level] += amount);
  ProgressSection("Bonuses")[std::to_string(level)] = total;
}

void ProfileProgress::RemoveBonusAtLevel(int level) {
  // A level without a bonus ends here, before ProgressSection is asked for "Bonuses".
  if (!mBonuses.erase(level)) return;
  ProgressSection("Bonuses").removeMember(std::to_string(level));
}

// Other values --------------------------------------------------------------

void ProfileProgress::SetLoseCount(int level, int count) {
  mLoseLevel = level;
  mLoseCount = count;
  Json::Value& record = ProgressObject();
  record["losecount_lvl"] = level;
  record["losecount_cnt"] = count;
}

bool ProfileProgress::SetLastWinYear(const Json::Value& time) {
  // A missing value keeps the time already held rather than resetting it to 0, which would read as
  // not set.
  if (time.isNull()) return false;
  return SetLastWinYear(UnsignedOf(time));
}

bool ProfileProgress::SetLastWinYear(unsigned long time) {
  const bool changed = time != mLastWinYear;
  mLastWinYear = time;
  ProgressObject()["LastWinYear"] = static_cast<Json::UInt64>(time);
  return changed;
}

// A time of 0 stands for no win recorded: the result is false and out keeps the caller's value.
bool ProfileProgress::GetLastWinYear(unsigned long& out) const {
  if (mLastWinYear == 0) return false;
  out = mLastWinYear;
  return true;
}

bool ProfileProgress::GetLastWinYear(unsigned long* out) const {
  if (mLastWinYear == 0) return false;
  // A null pointer is allowed, for a caller that only asks whether a time is set.
  if (out) *out = mLastWinYear;
  return true;
}

bool ProfileProgress::SetFirstLaunchMatch3(bool first) {
  const bool changed = first != mFirstLaunchMatch3;
  mFirstLaunchMatch3 = first;
  ProgressObject()["FirstLaunchMatch3"] = first;
  return changed;
}

void ProfileProgress::SetFirstMatch3Level(int level) {
  mFirstMatch3Level = level;
  ProgressObject()["FirstMatch3Level"] = level;
}

// This flag has no field of its own; it is read from and written to the progress object directly.
bool ProfileProgress::GetFirstRateIt() { return BoolOf(Member(ProgressObject(), "FirstRateIt")); }

void ProfileProgress::SetFirstRateIt(bool on) { ProgressObject()["FirstRateIt"] = on; }

}  // namespace GamePlay
