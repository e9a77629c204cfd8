// The map state: the buildings opened and their chronology, the carriage
// and the chapter shown.
#include <algorithm>

#include "game/foundation/data/TInstances.h"
#include "game/profile/ProfileProgress.h"
#include "game/profile/ProgressJson.h"
#include "game/social/contract/OwnFriend.h"
#include "halvex/core/MPTK.h"

namespace GamePlay {

using namespace progressjson;

namespace {
// Mission name under which both writers of the building list report its size.
const char kChest[] = "chest";
}  // namespace

// Buildings -----------------------------------------------------------------

bool ProfileProgress::SetOpenBuildings(const Json::Value& names) {
  // The old count is taken before the list is cleared, because the result compares sizes only: a
  // different list of the same length returns false.
  const size_t before = mBuildings.size();
  mBuildings.clear();
  if (names.isArray())
    for (const Json::Value& n : names)
      if (n.isString()) mBuildings.push_back(n.asString());
  ProgressObject()["Buildings"] = names;
  // Passes the new total, not the difference; AddBuild does the same after each building.
  AddAwardMission(kChest, static_cast<int>(mBuildings.size()));
  return mBuildings.size() != before;
}

void ProfileProgress::AddBuild(const std::string& name) {
  if (name.empty()) {
    MPTK::logMessage("ERROR!!!! BUILDING NAME EMPTY!!!!");
    return;
  }
  // A repeated name leaves before anything is written, so mLastBuilding and the chronology keep
  // the order of first opening.
  if (IsBuilded(name)) return;
  mBuildings.push_back(name);
  Json::Value list(Json::arrayValue);
  for (const std::string& b : mBuildings) list.append(b);
  ProgressObject()["Buildings"] = list;
  Json::Value& chronology = ProgressSection("Chronology");
  Json::Value& openBuild = chronology["OpenBuild"];
  if (!openBuild.isObject()) openBuild = Json::Value(Json::objectValue);
  // The key is the size before the insert, so entries number themselves from "0": with two stored,
  // the third building goes under "2".
  openBuild[std::to_string(openBuild.size())] = name;
  mLastBuilding = name;
  AddAwardMission(kChest, static_cast<int>(mBuildings.size()));
}

bool ProfileProgress::IsBuilded(const std::string& name) const {
  return std::find(mBuildings.begin(), mBuildings.end(), name) != mBuildings.end();
}

// Order is not compared, only size and membership: {"0":"b","1":"a"} passes for the built list a,
// b.
bool ProfileProgress::CheckChronology(const Json::Value& openBuild,
                                      const std::vector<std::string>& built) const {
  // An empty record fails even when nothing is built, so SetChronology can take size() - 1 without
  // wrapping round.
  if (!openBuild.isObject() || openBuild.empty() || openBuild.size() != built.size()) return false;
  // The loop runs on after a failure so that each bad entry is logged, not just the first.
  bool consistent = true;
  for (const std::string& key : openBuild.getMemberNames()) {
    const Json::Value& member = openBuild[key];
    if (member.isNull()) {
      MPTK::logMessage("CheckChronology FAIL 2 ");
      consistent = false;
    } else if (std::find(built.begin(), built.end(), StringOf(member)) == built.end()) {
      MPTK::logMessage("CheckChronology FAIL 1 ");
      consistent = false;
    }
  }
  return consistent;
}

// Judges the record against mBuildings, so the building list must be applied first. A consistent
// record only supplies the last building; otherwise the chronology is written again from
// mBuildings, in list order.
void ProfileProgress::SetChronology(const Json::Value& openBuild) {
  if (CheckChronology(openBuild, mBuildings)) {
    // Keys count from "0", so a record of three entries has its latest building under "2".
    mLastBuilding = StringOf(Member(openBuild, std::to_string(openBuild.size() - 1).c_str()));
    return;
  }
  Json::Value& chronology = ProgressSection("Chronology");
  if (mBuildings.empty()) {
    mLastBuilding.clear();
    chronology["OpenBuild"] = Json::Value();
    return;
  }
  mLastBuilding = mBuildings.back();
  Json::Value& stored = chronology["OpenBuild"];
  if (!stored.isObject()) stored = Json::Value(Json::objectValue);
  for (size_t i = 0; i < mBuildings.size(); ++i) stored[std::to_string(i)] = mBuildings[i];
}

// Carriage and chapter ------------------------------------------------------

bool ProfileProgress::SetCarriageLevel(int level, bool stamp) {
  const bool changed = level != mCarriageLevel;
  // Kept before the overwrite. Setting the same level twice makes the previous level equal to the
  // current one.
  mPrevCarriageLevel = mCarriageLevel;
  mCarriageLevel = level;
  ProgressObject()["CarriageLevel"] = level;
  if (Kivo::FBFriend* own = Kivo::TInstances::GetTInst().mMyFriend.get())
    Kivo::SetFriendCarriageLevel(own, level);
  if (stamp) SetCarriageTime(static_cast<unsigned>(Now()));
  return changed;
}

void ProfileProgress::SetCarriageTime(unsigned time) {
  // kKeepCarriageTime leaves the time in memory as it is, yet "CT" is still written, which puts
  // the known time back into the document.
  if (time != kKeepCarriageTime) mCarriageTime = time;
  ProgressObject()["CT"] = mCarriageTime;
}

bool ProfileProgress::SetCurrentChapter(int chapter) {
  const bool changed = chapter != mCurrentChapter;
  mCurrentChapter = chapter;
  ProgressObject()["CurrentChapter"] = chapter;
  return changed;
}

}  // namespace GamePlay
