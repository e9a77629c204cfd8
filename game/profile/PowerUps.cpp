// The four in-level power-ups: counts and first-use flags by name, their
// "Powerups" record [count, first use] and the statistics of the counts.
#include <climits>

#include "game/economy/contract/ProfileStats.h"
#include "game/profile/ProfileItems.h"

namespace GamePlay {

const char* ProfileItems::PowerupName(int kind) {
  switch (kind) {
    case 1: return "hammer";
    case 2: return "shuffle";
    case 3: return "vert_line";
    case 4: return "exchange";
    default: return nullptr;
  }
}

// The mirror entry is the source for a record that has to be rebuilt: a stored [5] beside a count
// of 7 and a used flag becomes [7, false]. The callers then overwrite the one element they
// changed.
Json::Value& ProfileItems::PowerupRecord(const std::string& name) {
  const sPowerup& p = mPowerups[name];
  Json::Value& entry = ObjectMember(DeviceRecord(), "Powerups")[name];
  // A record too short for its flag would read back as used.
  if (!entry.isArray() || entry.size() < 2) {
    entry = Json::Value(Json::arrayValue);
    entry.append(p.count);
    entry.append(p.firstUse);
  }
  return entry;
}

void ProfileItems::AddPowerup(int kind, int amount) {
  if (const char* name = PowerupName(kind)) AddPowerup(std::string(name), amount);
}

void ProfileItems::AddPowerup(const std::string& name, int amount) {
  sPowerup& p = mPowerups[name];
  // Summed in long long because int overflow is undefined; 2147483640 plus 10 is held at
  // 2147483647.
  const long long sum = static_cast<long long>(p.count) + amount;
  p.count = static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
  PowerupRecord(name)[0] = p.count;
  if (amount > 0) Economy::SwrveCurrencyGiven("Used", amount);
  // Sent last, since the report reads the counts from the document, not from mPowerups.
  SendPowerUpForVanteoStat();
}

void ProfileItems::SetPowerup(int kind, int amount) { AddPowerup(kind, amount); }

int ProfileItems::GetPowerup(int kind) const {
  const char* name = PowerupName(kind);
  if (!name) return 0;
  auto it = mPowerups.find(name);
  return it == mPowerups.end() ? 0 : it->second.count;
}

// True means not used yet. An unknown kind or a name without an entry also gives true, matching
// the default of sPowerup, and find keeps the query from creating an entry.
bool ProfileItems::GetFirstPowerup(int kind) const {
  const char* name = PowerupName(kind);
  if (!name) return true;
  auto it = mPowerups.find(name);
  return it == mPowerups.end() || it->second.firstUse;
}

void ProfileItems::SetFirstPowerup(bool first, int kind) {
  const char* name = PowerupName(kind);
  if (!name) return;
  sPowerup& p = mPowerups[name];
  p.firstUse = first;
  PowerupRecord(name)[1] = first;
}

// The stored object replaces the device record whole, while mPowerups is only updated for the
// names it contains. An empty or non-object value changes nothing.
void ProfileItems::SetPowerups(const Json::Value& powerups, bool fromServer) {
  if (!powerups.isObject() || powerups.empty()) return;
  // Copied first: the value may be the progress member removed below.
  const Json::Value value = powerups;
  DeviceRecord()["Powerups"] = value;
  Json::Value& progress = ProgressRecord();
  if (progress.isObject()) progress.removeMember("Powerups");
  for (const std::string& name : value.getMemberNames()) {
    const Json::Value& member = value[name];
    if (!member.isArray()) continue;
    // Must be asked before the next line, where operator[] creates the entry and would make each
    // name look known.
    const bool known = mPowerups.count(name) > 0;
    sPowerup& p = mPowerups[name];
    p.count = ReadInt(member[0]);
    // From the server, [3, false] gives count 3 and first use true; from a file the same record
    // gives false. A file record of another length, such as [3], keeps the flag of a known name
    // and marks a new one as used.
    if (fromServer)
      p.firstUse = true;
    else if (member.size() == 2)
      p.firstUse = ReadBool(member[1]);
    else if (!known)
      p.firstUse = false;
  }
}

void ProfileItems::SendPowerUpForVanteoStat() {
  if (AnalyticsSuppressed()) return;
  const Json::Value& stored = Member(DeviceRecord(), "Powerups");
  if (!stored.isObject() || stored.empty()) return;
  // Reduces each record to its count: {"hammer": [3, true]} is sent as {"hammer": 3}, and members
  // that are not arrays are left out.
  Json::Value counts(Json::objectValue);
  for (const std::string& name : stored.getMemberNames()) {
    const Json::Value& member = stored[name];
    if (member.isArray()) counts[name] = ReadInt(member[0]);
  }
  StatsInterface::Powerup(Json::StyledWriter().write(counts));
}

}  // namespace GamePlay
