// Lives, coins, the store purchase under way and the paying history, and
// the tolerant reads the item groups share.
#include <algorithm>
#include <climits>

#include "game/economy/contract/ProfileStats.h"
#include "game/profile/ProfileItems.h"

namespace GamePlay {

// A number that fits reads as itself; a signed one read as unsigned wraps,
// as the stored form's readers always took it.
int ProfileItems::ReadInt(const Json::Value& v, int fallback) {
  // Booleans read as 1 or 0 and never reach the fallback.
  if (v.isBool()) return v.asBool() ? 1 : 0;
  if (!v.isNumeric()) return fallback;
  if (v.isInt()) return v.asInt();
  // A whole number that gets this far does not fit an int: 3000000000 gives the fallback, not a
  // clamped value.
  if (v.isIntegral()) return fallback;
  const double d = v.asDouble();
  // The range is checked before the cast because converting an out-of-range double to int is
  // undefined. NaN fails both comparisons and gives the fallback; 2.9 is cut to 2.
  return d >= INT_MIN && d <= INT_MAX ? static_cast<int>(d) : fallback;
}

unsigned ProfileItems::ReadUnsigned(const Json::Value& v) {
  if (v.isBool()) return v.asBool() ? 1u : 0u;
  if (!v.isNumeric()) return 0;
  if (v.isUInt()) return v.asUInt();
  // A stored -1 comes out as 4294967295, while a fractional -1.5 falls through to the range check
  // below and gives 0.
  if (v.isInt()) return static_cast<unsigned>(v.asInt());
  if (v.isIntegral()) return 0;
  const double d = v.asDouble();
  return d >= 0 && d <= UINT_MAX ? static_cast<unsigned>(d) : 0u;
}

double ProfileItems::ReadDouble(const Json::Value& v) {
  return v.isNumeric() || v.isBool() ? v.asDouble() : 0.0;
}

// Any number but zero is true. Strings, "true" included, give the fallback.
bool ProfileItems::ReadBool(const Json::Value& v, bool fallback) {
  if (v.isBool()) return v.asBool();
  if (v.isNumeric()) return v.asDouble() != 0;
  return fallback;
}

std::string ProfileItems::ReadString(const Json::Value& v) {
  return v.isString() ? v.asString() : std::string();
}

// The lookup for writing: it creates what is missing and replaces a parent or member that is not
// an object, discarding its old value. Reads go through Member, which changes nothing.
Json::Value& ProfileItems::ObjectMember(Json::Value& parent, const std::string& key) {
  if (!parent.isObject()) parent = Json::Value(Json::objectValue);
  Json::Value& member = parent[key];
  if (!member.isObject()) member = Json::Value(Json::objectValue);
  return member;
}

const Json::Value& ProfileItems::Member(const Json::Value& parent, const std::string& key) {
  // Static so that a reference can be returned when the parent is no object. An absent key also
  // reads as null, so nested lookups can be chained without checks.
  static const Json::Value null;
  return parent.isObject() ? parent[key] : null;
}

bool ProfileItems::SetHearts(int count) {
  // Compares the requested count, before clamping: at 5 hearts with a maximum of 5, asking for 7
  // returns true and leaves 5.
  const bool changed = count != mHearts;
  mHearts = std::max(0, std::min(count, mMaxHearts));
  DeviceRecord()["Hearts"] = mHearts;
  return changed;
}

void ProfileItems::AddHearts(int delta) {
  // Summed in a wider type so that a large delta can't overflow before the clamp. 4 hearts plus 3
  // with a maximum of 5 gives 5.
  const long long wanted = static_cast<long long>(mHearts) + delta;
  mHearts = static_cast<int>(std::max(0LL, std::min<long long>(wanted, mMaxHearts)));
  DeviceRecord()["Hearts"] = mHearts;
}

void ProfileItems::SetTimer(int value) {
  mTimer = value;
  DeviceRecord()["Timer"] = value;
}

void ProfileItems::SetGameTime(const Json::Value& value) {
  // Null means no value came, and the known time is kept. Any other value that is not a number is
  // stored as 0.
  if (value.isNull()) return;
  mGameTime = ReadUnsigned(value);
  DeviceRecord()["GameTime"] = mGameTime;
}

// Stores the count as given, with no clamp and no report; AddCoins does both.
bool ProfileItems::SetCoins(int count) {
  const bool changed = count != mCoins;
  mCoins = count;
  DeviceRecord()["Coins"] = count;
  return changed;
}

// "report" governs only the notice of coins given. The new balance goes to the statistics either
// way, unless analytics are suppressed.
void ProfileItems::AddCoins(int amount, bool report) {
  const bool suppressed = AnalyticsSuppressed();
  if (report && amount > 0 && !suppressed) Economy::SwrveCurrencyGiven("gold", amount);
  // The balance is kept between 0 and INT_MAX, with the sum taken in a wider type so that it can't
  // overflow first.
  const long long sum = static_cast<long long>(mCoins) + amount;
  mCoins = static_cast<int>(std::max(0LL, std::min<long long>(sum, INT_MAX)));
  DeviceRecord()["Coins"] = mCoins;
  if (!suppressed) StatsInterface::Coins(mCoins);
  if (amount < 0) {
    // The amount is negative, so subtracting it raises the total spent. The full amount counts
    // even if the balance ran out: spending 50 with 30 coins leaves 0 and adds 50 here.
    const long long spent = static_cast<long long>(mCoinsSpent) - amount;
    mCoinsSpent = static_cast<int>(std::min<long long>(spent, INT_MAX));
    DeviceRecord()["CoinsSpent"] = mCoinsSpent;
    SetBoolValue("use_coins", true);
  }
}

// Starts a purchase afresh: the coin count is zeroed and the items of the previous one are
// removed. It has to be called before the gold, powerup and booster setters, or it wipes what they
// stored.
void ProfileItems::SetPurchaseBundle(const std::string& bundle) {
  Json::Value& purchase = ObjectMember(DeviceRecord(), "SavedPurchase");
  purchase["Bundle"] = bundle;
  purchase["CoinsCount"] = 0;
  purchase.removeMember("Powerup");
  purchase.removeMember("Booster");
}

void ProfileItems::SetPurchaseGold(int count) {
  ObjectMember(DeviceRecord(), "SavedPurchase")["CoinsCount"] = count;
}

void ProfileItems::SetPurchasePowerup(const std::string& name, int count) {
  // Setting the same name again replaces its count; it does not add to it.
  ObjectMember(ObjectMember(DeviceRecord(), "SavedPurchase"), "Powerup")[name] = count;
}

void ProfileItems::SetPurchaseBooster(const std::string& name, long time) {
  ObjectMember(ObjectMember(DeviceRecord(), "SavedPurchase"), "Booster")[name] =
      static_cast<Json::UInt>(time);
}

// These getters read through Member, so asking when no purchase is saved gives an empty result and
// creates nothing in the document.
std::string ProfileItems::GetPurchaseBundle() {
  return ReadString(Member(Member(DeviceRecord(), "SavedPurchase"), "Bundle"));
}

int ProfileItems::GetPurchaseCoinsCount() {
  return ReadInt(Member(Member(DeviceRecord(), "SavedPurchase"), "CoinsCount"));
}

std::map<std::string, int> ProfileItems::GetPurchasePowerup() {
  std::map<std::string, int> out;
  const Json::Value& items = Member(Member(DeviceRecord(), "SavedPurchase"), "Powerup");
  if (items.isObject())
    for (const std::string& name : items.getMemberNames()) out[name] = ReadInt(items[name]);
  return out;
}

std::map<std::string, unsigned> ProfileItems::GetPurchaseBooster() {
  std::map<std::string, unsigned> out;
  const Json::Value& items = Member(Member(DeviceRecord(), "SavedPurchase"), "Booster");
  // A name whose value is not a number stays in the map with 0.
  if (items.isObject())
    for (const std::string& name : items.getMemberNames()) out[name] = ReadUnsigned(items[name]);
  return out;
}

int ProfileItems::GetPurchaseCount() { return ReadInt(Member(DeviceRecord(), "PurchaseCount")); }

void ProfileItems::AddPurchase() { DeviceRecord()["PurchaseCount"] = GetPurchaseCount() + 1; }

// The paying marks live in the progress record, while the purchase count above is kept in the
// device record.
bool ProfileItems::IsPaying() { return ReadBool(Member(ProgressRecord(), "Paying")); }

void ProfileItems::SetPaying(bool paying) { ProgressRecord()["Paying"] = paying; }

bool ProfileItems::IsShopper() { return ReadBool(Member(ProgressRecord(), "Shopper")); }

void ProfileItems::SetShopper(bool shopper) { ProgressRecord()["Shopper"] = shopper; }

void ProfileItems::SetStorePayday(long time, bool onlyIfAbsent) {
  Json::Value& progress = ProgressRecord();
  // Keeps the first date: with 100 stored, a call with 200 and onlyIfAbsent changes nothing, and
  // without it stores 200.
  if (onlyIfAbsent && progress.isObject() && progress.isMember("StorePayday")) return;
  progress["StorePayday"] = static_cast<Json::UInt>(time);
}

// Returns 0 when no payday was ever stored.
unsigned ProfileItems::GetStorePayday() {
  return ReadUnsigned(Member(ProgressRecord(), "StorePayday"));
}

}  // namespace GamePlay
