// Applying a loaded document's progress and map state, and bringing a
// profile of an older game version up to date with the current tables.
#include <algorithm>
#include <map>
#include <set>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/ProfileProgress.h"
#include "game/profile/ProgressJson.h"
#include "halvex/core/MPTK.h"

namespace GamePlay {

using namespace progressjson;

namespace {

std::string RunningVersion() { return Kivo::WStringToString(Kivo::TInstances::GetTInst().mGameVersion); }

// The versions whose castles are stored in the current form.
bool CastlesCurrent(const std::string& version) { return version == "1.5.1" || version == "1.5.0"; }

}  // namespace

// Moves a document's progress into the fields, bringing older forms up to date on the way. The
// order matters: levels and buildings come first because later steps test them, and castles are
// converted before the carriage level is read. The result covers only buildings and tutorial
// events, not the other values applied.
bool ProfileProgress::ApplyProgress(Json::Value& doc) {
  if (!doc.isObject()) return false;
  const Json::Value& device = At(Member(doc, "Device"), 1);
  Json::Value& progressSection = doc["Progress"];
  if (!progressSection.isArray()) progressSection = Json::Value(Json::arrayValue);
  // Indexing past the end grows the array, so a missing section gets both its id slot, left null,
  // and its record. From here on p refers into doc, and changes to it change the document.
  Json::Value& p = progressSection[1];
  if (!p.isObject()) p = Json::Value(Json::objectValue);

  // A copy, so that expanding the server's short form, known by its "p" member, does not touch the
  // document here.
  Json::Value levels = Member(p, "Progress");
  if (levels.isObject() && levels.isMember("p")) levels = ConvertProgressFromServer(levels);
  SetProgress(levels);
  const bool buildingsChanged = SetOpenBuildings(Member(p, "Buildings"));
  const bool eventsChanged = SetTutorialEvents(Member(Member(p, "Tutorial"), "events"));

  // Equal ids mean one shared backend record, and then the version stands in the device part as
  // "GameVersion". With separate records the progress carries its own as "Version".
  const bool oneRecord = StringOf(At(Member(doc, "Device"), 0)) == StringOf(At(progressSection, 0));
  const std::string version = StringOf(Member(oneRecord ? device : p, oneRecord ? "GameVersion" : "Version"));
  if (!CastlesCurrent(version)) {
    // CheckCastles may lower this number, so it gets a copy that is written back into p, where
    // SetCarriageLevel below picks it up.
    Json::Value carriage = Member(p, "CarriageLevel");
    p["Castles"] = CheckCastles(Member(p, "Castles"), carriage);
    if (!carriage.isNull()) p["CarriageLevel"] = carriage;
    ProgressObject()["Castles"] = p["Castles"];
  }

  SetCarriageLevel(IntOf(Member(p, "CarriageLevel")), false);
  const Json::Value& ct = Member(p, "CT");
  // A stored 0 and a missing time are different cases: the missing one passes the special value
  // instead of a time.
  SetCarriageTime(ct.isNull() ? kKeepCarriageTime : static_cast<unsigned>(UnsignedOf(ct)));

  SetTutorial(Member(p, "Tutorial"));
  SetLastWinYear(Member(p, "LastWinYear"));
  SetCurrentChapter(IntOf(Member(p, "CurrentChapter")));
  SetFirstLaunchMatch3(BoolOf(Member(p, "FirstLaunchMatch3")));
  const Json::Value& awards = Member(p, "Awards");
  // Both award setters ignore their input while mBuildings is empty, so they have to come after
  // SetOpenBuildings.
  SetAwardLevel(Member(awards, "Levels"));
  SetAwardMissions(Member(awards, "Missions"));
  // Overrides the stored flag applied above: a profile that holds levels cannot be at its first
  // match. Placed earlier, it would be undone by the document's value.
  if (!mLevels.empty()) SetFirstLaunchMatch3(false);

  SetBonuses(Member(p, "Bonuses"));

  SetFirstMatch3Level(IntOf(Member(p, "FirstMatch3Level")));
  const Json::Value& loseLevel = Member(p, "losecount_lvl");
  const Json::Value& loseCount = Member(p, "losecount_cnt");
  // Level and count are meaningful only as a pair, so if either is missing both are reset.
  if (!loseLevel.isNull() && !loseCount.isNull())
    SetLoseCount(IntOf(loseLevel), IntOf(loseCount));
  else
    SetLoseCount(0, 0);

  SetChronology(Member(Member(p, "Chronology"), "OpenBuild"));
  SetCastles(Member(p, "Castles"));
  return buildingsChanged || eventsChanged;
}

// Does nothing when the stored version is the running one. Otherwise the levels are worked out
// anew, and a profile with no stored version also gets its buildings and carriage level rebuilt
// from the stars. The caller has to save when the result is true.
bool ProfileProgress::UpgradeProfile() {
  const std::string running = RunningVersion();
  Json::Value& device = DeviceRecord();
  const Json::Value& stored = Member(device, "GameVersion");
  if (!stored.isNull() && StringOf(stored) == running) return false;

  // The round trip drops the stored stars of plain records and derives them again from the score
  // and today's limits. A positive score below the first limit is raised to it plus a random part,
  // so repeating this from the same old data can give other scores.
  SetProgress(ConvertProgressFromServer(ConvertProgressToServerFormat(Member(ProgressObject(), "Progress"))));
  if (!stored.isNull()) {
    device["GameVersion"] = running;
    return true;
  }

  const int carriageBefore = mCarriageLevel;
  // Copied before the list is cleared, as the comparison further down needs the old names.
  const std::vector<std::string> before = mBuildings;
  SetCarriageLevel(0, true);
  mBuildings.clear();
  ProgressObject()["Buildings"] = Json::Value();

  Kivo::DataManager* data = Kivo::DataManager::getInstance();
  const std::vector<Kivo::Chest*> chests = data->getChests();
  Json::Value opened(Json::arrayValue);
  std::set<std::string> openedNames;
  for (const Kivo::Chapter* chapter : data->getChapters()) {
    std::map<int, int> starsByStage;
    for (const auto& entry : chapter->levels) {
      // Indexing creates the stage even if none of its levels was played, so with a sum of 0 it
      // can still open chests that ask for 0 stars.
      int& sum = starsByStage[entry.y];
      const SM3Level* result = GetMatch3Level(entry.x);
      if (result && data->getStageByLevel(entry.x) != 0) sum += result->stars;
    }
    for (const auto& [stage, sum] : starsByStage) {
      for (const Kivo::Chest* chest : chests) {
        // A stage opens each of its chests within the sum: with 7 stars, those asking for 3 and 7
        // open and one asking for 9 does not.
        if (chest->stage != stage || chest->stars > sum) continue;
        MPTK::logMessage("stars = %d / (*it)->stars = %d", sum, chest->stars);
        // A stage listed by two chapters opens its buildings once.
        if (openedNames.insert(chest->name).second) opened.append(chest->name);
      }
    }
  }
  SetOpenBuildings(opened);
  bool changed = false;
  // The two loops compare the lists as sets: the first finds buildings gained, the second
  // buildings lost. A different order alone is no change.
  for (const std::string& name : mBuildings)
    if (std::find(before.begin(), before.end(), name) == before.end()) changed = true;
  for (const std::string& name : before)
    if (!IsBuilded(name)) changed = true;
  if (!changed) MPTK::logMessage("Builds are not changed by upgrade profile");

  SetChronology(Member(Member(ProgressObject(), "Chronology"), "OpenBuild"));
  // If no chest carries the name of the last building, the carriage stays at the 0 set above.
  for (const Kivo::Chest* chest : chests) {
    if (chest->name != mLastBuilding) continue;
    SetCarriageLevel(chest->carriageLevel, true);
    if (chest->carriageLevel != carriageBefore) changed = true;
  }
  DeviceRecord()["GameVersion"] = running;
  return changed;
}

// Looks for a level whose stored stars no longer fit the score limits, and lets the first one
// found trigger an upgrade of the whole profile.
void ProfileProgress::CompareProfileWithBalance() {
  if (DocumentCopy().isNull()) LoadProfile(Json::Value());
  PuzzleData* table = Kivo::DataManager::getInstance()->getPuzzleData();
  if (!table) return;
  for (const auto& [number, result] : mLevels) {
    auto found = table->levels.find(number);
    if (found == table->levels.end()) continue;
    const Level* l = found->second;
    // With limits 1000, 1600 and 2200, a score of 999 is due 0 stars, 1000 is due 1, 1700 is due 2
    // and 2200 is due 3: reaching a limit counts.
    const int due = result.score < l->star1 ? 0 : result.score < l->star2 ? 1 : result.score < l->star3 ? 2 : 3;
    if (due == result.stars) continue;
    // The upgraded levels are on disk at once, as after the version check:
    // a game killed before its next save would draw other scores next time.
    if (UpgradeProfile()) {
      SaveProfile();
      SaveOnServer();
    }
    // The loop must not go on: UpgradeProfile sets the levels anew while mLevels is being walked,
    // and one run covers all levels anyway.
    return;
  }
}

// Turns three-element castle entries into the current order and lowers the carriage level to
// match. Empty castles give null, and castles that are no object are returned as they are.
Json::Value ProfileProgress::CheckCastles(const Json::Value& castles, Json::Value& carriageLevel) {
  if (castles.empty()) return Json::Value();
  if (!castles.isObject()) return castles;
  // One entry of four elements marks the whole set as already current, so the rest is not
  // converted and the carriage level is not lowered.
  for (const std::string& key : castles.getMemberNames())
    if (castles[key].isArray() && castles[key].size() == 4) return castles;
  Json::Value result(Json::objectValue);
  int carriage = IntOf(carriageLevel);
  bool lowered = false;
  for (const std::string& key : castles.getMemberNames()) {
    const Json::Value& old = castles[key];
    // Members of no known form stay as they were.
    if (!old.isArray() || old.size() != 3) {
      result[key] = old;
      continue;
    }
    Json::Value entry(Json::arrayValue);
    // The last two elements change places: [1, 2, 3] becomes [1, 3, 2].
    entry.append(old[0]);
    entry.append(old[2]);
    entry.append(old[1]);
    result[key] = entry;
    // Each converted castle takes one off the carriage level, but never below 1: level 5 with two
    // castles ends at 3, level 2 with three castles at 1.
    if (carriage > 1) {
      --carriage;
      lowered = true;
    }
  }
  // Written only after a real change, so a missing carriage level stays null and the caller does
  // not store a made-up 0.
  if (lowered) carriageLevel = carriage;
  return result;
}

}  // namespace GamePlay
