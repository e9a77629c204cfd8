// Boosters: the owned map, its "Boosters" record, the expiry reports and
// the conversion of the older [end, count] form.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/economy/contract/ProfileStats.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/ProfileItems.h"
#include "halvex/core/MPTK.h"

namespace GamePlay {

namespace {
// The name the shop's reports give a booster.
std::string ReportName(const std::string& booster) {
  // A booster outside these three gets an empty name, which SendBoosterExpiry still passes on.
  if (booster == "add_moves") return "Magical_watch";
  if (booster == "disco") return "Multicolored jelly";
  if (booster == "gems") return "Magical jellies";
  return std::string();
}

// The object form that SetBoosters reads back; a new field has to be added in both places.
Json::Value Entry(const TProfile::sBooster& b) {
  Json::Value entry(Json::objectValue);
  entry["timeEnd"] = b.timeEnd;
  entry["count"] = b.count;
  entry["statRunCount"] = b.statRunCount;
  entry["statWinCount"] = b.statWinCount;
  return entry;
}

// Callers add in long long and clamp afterwards, so 2147483000 + 5000 ends at 2147483647 instead
// of overflowing an int.
int ClampToInt(long long v) {
  return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(v, INT_MAX)));
}
}  // namespace

// Adds to what is already owned. A duration of 0 or less leaves timeEnd as it is, and a count of 0
// is allowed for a purchase of time alone.
void ProfileItems::AddBooster(const std::string& name, int duration, int count) {
  if (count < 0) {
    MPTK::logMessage("Error! AddBooster: count < 0!");
    return;
  }
  Json::Value& stored = ObjectMember(DeviceRecord(), "Boosters");
  TProfile::sBooster& b = mBoosters[name];
  if (duration > 0) {
    const long now = Now();
    const Json::Value& entry = stored[name];
    // An extension counts from now once the last run is over, so a late
    // purchase never starts out spent.
    if (entry.isObject() && entry.isMember("timeEnd"))
      b.timeEnd = ClampToInt(static_cast<long long>(std::max<long>(now, b.timeEnd)) + duration);
    else
      b.timeEnd = ClampToInt(static_cast<long long>(now) + duration);
  }
  b.count = ClampToInt(static_cast<long long>(b.count) + count);
  // Both statistics start over, so the expiry report counts levels since the latest purchase.
  b.statRunCount = 0;
  b.statWinCount = 0;
  stored[name] = Entry(b);
}

void ProfileItems::UseBooster(const std::string& name) {
  // Also turns away a count of 0, so the decrement below cannot go negative.
  if (!ValidateBoosterCount(name)) return;
  TProfile::sBooster& b = mBoosters[name];
  --b.count;
  ObjectMember(ObjectMember(DeviceRecord(), "Boosters"), name)["count"] = b.count;
}

// Besides answering, it resets a count of 0 or less to 0 in both the map and the record. An
// unknown name is not added.
bool ProfileItems::ValidateBoosterCount(const std::string& name) {
  auto it = mBoosters.find(name);
  if (it == mBoosters.end()) return false;
  if (it->second.count > 0) return true;
  it->second.count = 0;
  ObjectMember(ObjectMember(DeviceRecord(), "Boosters"), name)["count"] = 0;
  return false;
}

// Has side effects: the first call after the end sends the report and zeroes timeEnd, so later
// calls stop at the check below and the expiry is reported once. An end equal to Now() already
// counts as over.
bool ProfileItems::ValidateBoosterTime(const std::string& name) {
  auto it = mBoosters.find(name);
  // A booster without time has no run that could be over.
  if (it == mBoosters.end() || it->second.timeEnd == 0) return false;
  if (it->second.timeEnd > Now()) return true;
  // Must come before RemoveBooster, which erases the entry the report reads from.
  SendBoosterExpiry(name, it->second);
  it->second.timeEnd = 0;
  ObjectMember(ObjectMember(DeviceRecord(), "Boosters"), name)["timeEnd"] = 0;
  // Counted ones bought besides the run stay the player's.
  if (it->second.count <= 0) RemoveBooster(name);
  return false;
}

void ProfileItems::SendBoosterExpiry(const std::string& name, const TProfile::sBooster& booster) {
  const std::string report = ReportName(name);
  const std::string label =
      Kivo::TInstances::GetTInst().GenerateSWRVEChapter(GetCurrentMatch3Level());
  const struct {
    const char* event;
    const char* key;
    int value;
  } pairs[] = {
      {".Shop Winned Levels Count After Buy", "Winned_Levels_Count_After_Buy",
       booster.statWinCount},
      {".Shop Levels Count After Buy", "Levels_Count_After_Buy", booster.statRunCount},
  };
  // Each figure goes to both statistics services, as a payload value in one and under its own key
  // in the other.
  for (const auto& p : pairs) {
    const std::string value = std::to_string(p.value);
    Economy::SwrveSendEventPayload(label + p.event, {report}, {value});
    Economy::UpsightSendEventPayload(report, label, "shop", p.key, "", value, {}, {});
  }
}

void ProfileItems::AddBoosterStat(const std::string& name, bool started) {
  // A name the map lacks gets an entry here, after which IsBooster answers true for it.
  TProfile::sBooster& b = mBoosters[name];
  Json::Value& entry = ObjectMember(ObjectMember(DeviceRecord(), "Boosters"), name);
  if (started)
    entry["statRunCount"] = ++b.statRunCount;
  else
    entry["statWinCount"] = ++b.statWinCount;
}

void ProfileItems::RemoveBooster(const std::string& name) {
  mBoosters.erase(name);
  Json::Value& device = DeviceRecord();
  // Json::Value refuses member access on values such as arrays or numbers, hence the type checks
  // before the removal.
  if (device.isObject() && device["Boosters"].isObject()) device["Boosters"].removeMember(name);
}

// Tells whether the map has an entry, whatever its count or remaining time.
bool ProfileItems::IsBooster(const std::string& name) const {
  return !name.empty() && mBoosters.count(name) > 0;
}

// Gives the end time, not the time left: 0 means no timed run, -1 an empty or unknown name.
int ProfileItems::GetBoosterTime(const std::string& name) const {
  if (name.empty()) return -1;
  auto it = mBoosters.find(name);
  return it == mBoosters.end() ? -1 : it->second.timeEnd;
}

void ProfileItems::SetBoosters(const Json::Value& boosters) {
  mBoosters.clear();
  if (!boosters.isObject() || boosters.empty()) return;
  bool converted = false;
  for (const std::string& name : boosters.getMemberNames()) {
    const Json::Value& member = boosters[name];
    if (member.isArray()) {
      // The record is emptied once, at the first old-form member, so AddBooster finds no stored
      // end and counts from now.
      if (!converted) DeviceRecord()["Boosters"] = Json::Value(Json::objectValue);
      converted = true;
      // AddBooster adds now back on: an end of 5000 at time 4000 becomes a duration of 1000 and
      // again an end of 5000. An end already past gives no positive duration, so only the count is
      // carried over.
      const long long duration = static_cast<long long>(ReadUnsigned(member[0])) - Now();
      AddBooster(name, ClampToInt(duration), ReadInt(member[1]));
    } else if (member.isObject()) {
      TProfile::sBooster& b = mBoosters[name];
      b.timeEnd = static_cast<int>(ReadUnsigned(member["timeEnd"]));
      b.count = static_cast<int>(ReadUnsigned(member["count"]));
      b.statRunCount = static_cast<int>(ReadUnsigned(member["statRunCount"]));
      b.statWinCount = static_cast<int>(ReadUnsigned(member["statWinCount"]));
    }
  }
  if (!converted) {
    DeviceRecord()["Boosters"] = boosters;
    return;
  }
  // A value mixing both forms keeps every member: the record is rebuilt
  // from the map.
  Json::Value rebuilt(Json::objectValue);
  for (const auto& [name, b] : mBoosters) rebuilt[name] = Entry(b);
  DeviceRecord()["Boosters"] = rebuilt;
}

}  // namespace GamePlay
