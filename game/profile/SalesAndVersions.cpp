// Sales, offers, triggers, the wheel of fortune, the daily reward and the
// content versions; and the load steps of every item group.
#include <cstring>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/profile/ProfileItems.h"
#include "halvex/core/MPTK.h"

namespace GamePlay {

namespace {
// The record members each sale class has; "type" is written, never read.
struct ActionClass {
  // Matched whole and case-sensitively by FindClass; a name not in the table makes each read and
  // write come back empty-handed.
  const char* name;
  const char* part;  // null: the top of the record
  // False refuses writes only. For "bank_pu" SetActionFirstLaunch changes nothing, while
  // GetActionFirstLaunch still reads a value the record already holds.
  bool firstLaunchWritable;
  bool hasPurchaseMembers;  // "purchased", "type", "last"
};
// The bank has no part, so its members sit at the top of the record, beside the "BankPU" and
// "Store" objects. A new bank member must not take either of those names.
constexpr ActionClass kClasses[] = {
    {"bank", nullptr, true, true},
    {"bank_pu", "BankPU", false, false},
    {"store", "Store", true, true},
};

// The pointer leads into the static table, so it stays valid and nobody frees it. Null means an
// unknown class.
const ActionClass* FindClass(const std::string& name) {
  for (const ActionClass& c : kClasses)
    if (name == c.name) return &c;
  return nullptr;
}

// Decides by key, class and direction. For "bank_pu", writing "firstLaunch" gives false and
// reading it gives true; "purchased" gives false both ways. Keys are compared by content, since
// they arrive as plain C strings.
bool ClassHas(const ActionClass& c, const char* key, bool write) {
  if (!std::strcmp(key, "firstLaunch")) return !write || c.firstLaunchWritable;
  if (!std::strcmp(key, "purchased") || !std::strcmp(key, "type") || !std::strcmp(key, "last"))
    return c.hasPurchaseMembers;
  return true;  // "startTime", "endTime", "active"; "id", "finishLevel" are the bank's
}

// Logs the empty class and says so.
bool EmptyClass(const std::string& actionClass, const char* op) {
  // True tells the caller to stop. An unknown but non-empty name passes here without a log line
  // and is turned away later by FindClass.
  if (!actionClass.empty()) return false;
  MPTK::logMessage("%s: actionclass is empty", op);
  return true;
}
}  // namespace

// The writing overload: it may change the record to make room for the part. The pointer leads into
// the record, so use it at once, before the record is assigned or restructured.
Json::Value* ProfileItems::ActionPart(Json::Value& record, const std::string& actionClass) {
  const ActionClass* c = FindClass(actionClass);
  if (!c) return nullptr;
  // A JSON value that is neither null nor an object cannot be indexed by key, so it is replaced by
  // an empty object and its old content is lost.
  if (!record.isObject()) record = Json::Value(Json::objectValue);
  return c->part ? &ObjectMember(record, c->part) : &record;
}

// The reading overload leaves the record as it is. For a known class the pointer is never null,
// even when the part is absent.
const Json::Value* ProfileItems::ActionPart(const Json::Value& record,
                                            const std::string& actionClass) {
  const ActionClass* c = FindClass(actionClass);
  if (!c) return nullptr;
  return c->part ? &Member(record, c->part) : &record;
}

// Writes the member twice, to the mirror mAction that the getters read and to "Action" in the
// progress record. For "store" and "active" that is "Store"/"active" in both; for "bank" it is
// "active" at the top of both.
bool ProfileItems::WriteActionMember(const std::string& actionClass, const char* key,
                                     const Json::Value& value) {
  const ActionClass* c = FindClass(actionClass);
  // Checked before either copy is touched, so a refused write cannot leave the two out of step.
  if (!c || !ClassHas(*c, key, true)) return false;
  (*ActionPart(mAction, actionClass))[key] = value;
  (*ActionPart(ObjectMember(ProgressRecord(), "Action"), actionClass))[key] = value;
  return true;
}

// Null covers an unknown class, a member the class does not have, and an absent or null value.
// Callers that must tell these apart have to check the class themselves. A result points into
// mAction, so don't keep it across a write.
const Json::Value* ProfileItems::ReadActionMember(const std::string& actionClass,
                                                  const char* key) const {
  const ActionClass* c = FindClass(actionClass);
  if (!c || !ClassHas(*c, key, false)) return nullptr;
  // ActionPart cannot return null here, because FindClass has already accepted the same name.
  const Json::Value& member = Member(*ActionPart(mAction, actionClass), key);
  return member.isNull() ? nullptr : &member;
}

// Returns 0 for a missing time as well as for one stored as 0, or for a member that is no integer,
// such as a string.
unsigned ProfileItems::ReadActionTime(const std::string& actionClass, const char* key) {
  const Json::Value* v = ReadActionMember(actionClass, key);
  // A time read back from the file is a signed integer; either form counts.
  if (!v || !(v->isInt() || v->isUInt())) return 0;
  return ReadUnsigned(*v);
}

bool ProfileItems::SetAction(const Json::Value& action) {
  // Must be compared before the assignment, or it would always be equal. JSON equality also
  // compares the number type: a start time set here as unsigned 100 differs from a signed 100
  // parsed from text, and counts as a change.
  const bool changed = action != mAction;
  mAction = action;
  ProgressRecord()["Action"] = action;
  return changed;
}

// The setters from here to SetLastAction drop WriteActionMember's result, so an unknown class is
// silently ignored.
void ProfileItems::SetActionStartTime(long time, const std::string& actionClass) {
  if (EmptyClass(actionClass, "SetActionStartTime")) return;
  WriteActionMember(actionClass, "startTime", static_cast<Json::UInt>(time));
}

void ProfileItems::SetActionEndTime(long time, const std::string& actionClass) {
  if (EmptyClass(actionClass, "SetActionEndTime")) return;
  WriteActionMember(actionClass, "endTime", static_cast<Json::UInt>(time));
}

void ProfileItems::SetActionActive(bool active, const std::string& actionClass) {
  if (EmptyClass(actionClass, "SetActionActive")) return;
  WriteActionMember(actionClass, "active", active);
}

void ProfileItems::SetActionFirstLaunch(bool first, const std::string& actionClass) {
  if (EmptyClass(actionClass, "SetActionFirstLaunch")) return;
  WriteActionMember(actionClass, "firstLaunch", first);
}

void ProfileItems::SetActionPurchased(bool purchased, const std::string& actionClass) {
  if (EmptyClass(actionClass, "SetActionPurchased")) return;
  WriteActionMember(actionClass, "purchased", purchased);
}

void ProfileItems::SetActionType(const std::string& type, const std::string& actionClass) {
  if (EmptyClass(actionClass, "SetActionType")) return;
  WriteActionMember(actionClass, "type", type);
}

void ProfileItems::SetLastAction(const std::string& last, const std::string& actionClass) {
  if (EmptyClass(actionClass, "SetLastAction")) return;
  WriteActionMember(actionClass, "last", last);
}

unsigned ProfileItems::GetActionStartTime(const std::string& actionClass) {
  if (EmptyClass(actionClass, "GetActionStartTime")) return 0;
  return ReadActionTime(actionClass, "startTime");
}

unsigned ProfileItems::GetActionEndTime(const std::string& actionClass) {
  if (EmptyClass(actionClass, "GetActionEndTime")) return 0;
  return ReadActionTime(actionClass, "endTime");
}

bool ProfileItems::GetActionActive(const std::string& actionClass) {
  if (EmptyClass(actionClass, "GetActionActive")) return false;
  const Json::Value* v = ReadActionMember(actionClass, "active");
  return v && ReadBool(*v);
}

// The one flag that defaults to true: a known class with no stored value counts as a first launch,
// an unknown class does not.
bool ProfileItems::GetActionFirstLaunch(const std::string& actionClass) {
  if (EmptyClass(actionClass, "GetActionFirstLaunch")) return false;
  // Needed because ReadActionMember returns null both for an unknown class and for a missing
  // value, and the last line turns null into true.
  if (!FindClass(actionClass)) return false;
  const Json::Value* v = ReadActionMember(actionClass, "firstLaunch");
  return v ? ReadBool(*v, true) : true;
}

// False for "bank_pu" whatever its part holds, since that class has no purchase members.
bool ProfileItems::GetActionPurchased(const std::string& actionClass) {
  if (EmptyClass(actionClass, "GetActionPurchased")) return false;
  const Json::Value* v = ReadActionMember(actionClass, "purchased");
  return v && ReadBool(*v);
}

std::string ProfileItems::GetLastAction(const std::string& actionClass) {
  if (EmptyClass(actionClass, "GetLastAction")) return std::string();
  const Json::Value* v = ReadActionMember(actionClass, "last");
  return v ? ReadString(*v) : std::string();
}

void ProfileItems::SetActionId(const std::string& id) { WriteActionMember("bank", "id", id); }

// Reads the top of mAction directly, which is where the "bank" class keeps its members.
std::string ProfileItems::GetActionId() { return ReadString(Member(mAction, "id")); }

void ProfileItems::SetActionFinishLevel(int level) {
  WriteActionMember("bank", "finishLevel", level);
}

int ProfileItems::GetActionFinishLevel() { return ReadInt(Member(mAction, "finishLevel"), 1); }

// Ends each active sale whose file is missing from the "action" folder.
void ProfileItems::CheckActionFileExists() {
  const struct {
    const char* actionClass;
    const char* file;
  } sales[] = {
      {"bank", "bank_local_action.xml"},
      {"bank_pu", "bank_action_pu.xml"},
      {"store", "store_local_action.xml"},
  };
  // "action/" is appended without a separator, so the folder has to end in one.
  const std::string folder = Kivo::KivoStringToString(Kivo::GetAppDataFolder(false));
  for (const auto& s : sales) {
    const Json::Value* active = ReadActionMember(s.actionClass, "active");
    // Skipping inactive sales keeps their end time. Once a sale is switched off below, a second
    // call no longer moves its "endTime" forward.
    if (!active || !ReadBool(*active)) continue;
    if (Kivo::FileExists(folder + "action/" + s.file)) continue;
    MPTK::logMessage("%s not found", s.file);
    WriteActionMember(s.actionClass, "active", false);
    WriteActionMember(s.actionClass, "endTime", static_cast<Json::UInt>(Now()));
  }
}

// Kept in the progress record alone, with no mirror in memory; the getter reads the record again
// on each call.
void ProfileItems::SetCurrentOffer(const std::string& name) {
  ObjectMember(ProgressRecord(), "OfferSystem")["CurrentOffer"] = name;
}

std::string ProfileItems::GetCurrentOffer() {
  return ReadString(Member(Member(ProgressRecord(), "OfferSystem"), "CurrentOffer"));
}

// Unlike the current offer, start times belong to the device record, with a map in memory that
// serves the reads.
void ProfileItems::SetOfferStartTime(const std::string& name, unsigned time) {
  mOfferStartTimes[name] = time;
  ObjectMember(DeviceRecord(), "OfferStartTime")[name] = time;
}

// 0 stands for an unknown offer and cannot be told from a stored 0.
unsigned ProfileItems::GetOfferStartTime(const std::string& name) const {
  auto it = mOfferStartTimes.find(name);
  return it == mOfferStartTimes.end() ? 0 : it->second;
}

void ProfileItems::ClearOfferStartTime() {
  mOfferStartTimes.clear();
  Json::Value& device = DeviceRecord();
  // Empties the member only where it exists, so clearing never adds one. The object test comes
  // first because isMember may not be asked of other kinds of value, such as an array.
  if (device.isObject() && device.isMember("OfferStartTime"))
    device["OfferStartTime"] = Json::Value(Json::objectValue);
}

void ProfileItems::SetTriggerData(const std::string& trigger, const std::string& key,
                                  const std::string& value) {
  Json::Value& data = ObjectMember(ObjectMember(ProgressRecord(), "TriggerData"), trigger);
  data[key] = value;
  // Written after the caller's key, so a value passed under the key "lastUpdate" is replaced by
  // the current time.
  data["lastUpdate"] = static_cast<Json::UInt>(Now());
}

std::string ProfileItems::GetTriggerData(const std::string& trigger, const std::string& key) {
  return ReadString(Member(Member(Member(ProgressRecord(), "TriggerData"), trigger), key));
}

void ProfileItems::SetIDBalanceWheelOfFortune(int first, int second) {
  mWheelIds = {first, second};
  Json::Value ids(Json::arrayValue);
  ids.append(first);
  ids.append(second);
  ObjectMember(ProgressRecord(), "WheelOfFortune")["ID"] = ids;
}

// Anything but an array resets both ids to 0. Constant indexing past the end yields null instead
// of failing, so a short array is accepted.
void ProfileItems::SetIDBalanceWheelOfFortune(const Json::Value& ids) {
  if (!ids.isArray()) {
    SetIDBalanceWheelOfFortune(0, 0);
    return;
  }
  SetIDBalanceWheelOfFortune(ReadInt(ids[0]), ReadInt(ids[1]));
}

// The wheel setters share one "WheelOfFortune" object and each replaces only its own key.
void ProfileItems::SetStepFreeRotateWheelOfFortune(int step) {
  mWheelFreeStep = step;
  ObjectMember(ProgressRecord(), "WheelOfFortune")["SFR"] = step;
}

void ProfileItems::SetStepBuyRotateWheelOfFortune(int step) {
  mWheelBuyStep = step;
  ObjectMember(ProgressRecord(), "WheelOfFortune")["SBR"] = step;
}

bool ProfileItems::SetDailyReward(const Json::Value& reward) {
  const bool changed = reward != mDailyReward;
  mDailyReward = reward;
  ProgressRecord()["DailyReward"] = reward;
  return changed;
}

// Reports any difference, a lower version included, so true does not mean newer.
bool ProfileItems::SetUpdateVersion(double version) {
  const bool changed = version != mUpdateVersion;
  mUpdateVersion = version;
  DeviceRecord()["UpdateVersion"] = version;
  return changed;
}

bool ProfileItems::SetNewsVersion(unsigned version) {
  const bool changed = version != mNewsVersion;
  mNewsVersion = version;
  DeviceRecord()["NewsVersion"] = version;
  return changed;
}

void ProfileItems::SetObjectVersion(const std::string& name, double version) {
  mObjectVersions[name] = version;
  ObjectMember(DeviceRecord(), "ObjectVersion")[name] = version;
}

// Not a pure read: an unknown name is recorded with version 0.0 in the map and in the device
// record, so asking can change what gets saved.
double ProfileItems::GetObjectVersion(const std::string& name) {
  auto it = mObjectVersions.find(name);
  if (it != mObjectVersions.end()) return it->second;
  SetObjectVersion(name, 0.0);
  return 0.0;
}

bool ProfileItems::IsMultidev() {
  return ReadInt(Member(ProgressRecord(), "MultideviceCount")) > 1;
}

// Rebuilds the mirrors in memory from a document, mostly through the setters, which write to the
// records as well. The document is edited directly in one place, where older powerups are removed.
void ProfileItems::ApplyItems(Json::Value& doc) {
  // A named constant, so that the choices below bind references to existing values instead of
  // copying whole records.
  static const Json::Value null;
  // Lookups go through a constant view because indexing a mutable JSON value inserts missing
  // members.
  const Json::Value& records = doc;
  const Json::Value& deviceEntry = Member(records, "Device");
  const Json::Value& progressEntry = Member(records, "Progress");
  // Each entry is a pair with the record second; see IsRecordPair in SaveFile.cpp. An entry that
  // is no array reads as an empty record.
  const Json::Value& d = deviceEntry.isArray() ? deviceEntry[1] : null;
  const Json::Value& p = progressEntry.isArray() ? progressEntry[1] : null;

  SetBoosters(Member(d, "Boosters"));
  // Absent records stay absent in the document; only the mirrors clear.
  const Json::Value& reward = Member(p, "DailyReward");
  if (reward.isNull())
    mDailyReward = Json::Value();
  else
    SetDailyReward(reward);
  const Json::Value& action = Member(p, "Action");
  if (action.isNull())
    mAction = Json::Value();
  else
    SetAction(action);
  // Set directly, so unlike the setter calls below it writes nothing back.
  mMaxHearts = ReadInt(Member(p, "MaxHearts"));
  SetCoins(ReadInt(Member(d, "Coins")));
  SetCoinsSpent(ReadInt(Member(d, "CoinsSpent")));
  SetTimer(ReadInt(Member(d, "Timer")));
  SetHearts(ReadInt(Member(d, "Hearts")));
  SetUpdateVersion(ReadDouble(Member(d, "UpdateVersion")));
  SetNewsVersion(ReadUnsigned(Member(d, "NewsVersion")));
  // The document being applied is the whole truth for the versions and
  // offer times: nothing of an earlier one lingers in memory.
  mObjectVersions.clear();
  const Json::Value& objects = Member(d, "ObjectVersion");
  // getMemberNames returns its own list, so the loop holds even if SetObjectVersion writes to the
  // object being walked.
  if (objects.isObject())
    for (const std::string& name : objects.getMemberNames())
      SetObjectVersion(name, ReadDouble(objects[name]));
  SetGameTime(Member(d, "GameTime"));

  const Json::Value& olderPowerups = Member(p, "Powerups");
  // Powerups in the progress record win over the device's if there are any. With {"a": 3} there
  // and {"a": 1} in the device record, 3 is applied. An empty object does not count.
  if (olderPowerups.isObject() && !olderPowerups.empty()) {
    SetPowerups(olderPowerups, false);
    // Must follow SetPowerups, because olderPowerups refers to the member removed here. Without
    // the removal the old values would win again at the next apply.
    doc["Progress"][1].removeMember("Powerups");
  } else {
    SetPowerups(Member(d, "Powerups"), false);
  }

  const Json::Value& wheel = Member(p, "WheelOfFortune");
  // Only the mirrors are reset; the setters would add a "WheelOfFortune" object to a record that
  // has none.
  if (wheel.isNull()) {
    mWheelIds = {0, 0};
    mWheelBuyStep = mWheelFreeStep = 0;
  } else {
    SetIDBalanceWheelOfFortune(Member(wheel, "ID"));
    SetStepBuyRotateWheelOfFortune(ReadInt(Member(wheel, "SBR")));
    SetStepFreeRotateWheelOfFortune(ReadInt(Member(wheel, "SFR")));
  }

  // Clears the map alone. ClearOfferStartTime would also empty the times in the device record.
  mOfferStartTimes.clear();
  const Json::Value& offers = Member(d, "OfferStartTime");
  if (offers.isObject())
    for (const std::string& name : offers.getMemberNames())
      SetOfferStartTime(name, ReadUnsigned(offers[name]));
}

}  // namespace GamePlay
