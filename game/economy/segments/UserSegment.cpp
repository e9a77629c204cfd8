/*
 * Decides whether the current player belongs to an audience. The conditions are filled from an XML
 * element or a sale's JSON, and both readers go through the same setters, so a missing or unknown
 * value ends up as "no condition" either way. The check then reads the profile, the server clock
 * and the country afresh on each call.
 */
#include "game/economy/segments/UserSegment.h"

#include <json/json.h>

#include <pugixml.hpp>

#include "game/economy/segments/EconomyClocks.h"
#include "game/profile/PlayerProfile.h"

namespace {

// "nonpayer" and "payer" are the only words; shoppers use the same two.
int SpenderKind(const std::string& word) {
  // The numbers match both EPayerType and EShopperType, which is why one result can be cast to
  // either; an unknown word gives 0, the "any" value.
  if (word == "nonpayer") return 1;
  if (word == "payer") return 2;
  return 0;
}

std::string JsonText(const Json::Value& v, const char* key) {
  const Json::Value& m = v[key];
  return m.isString() ? m.asString() : std::string();
}

unsigned JsonNumber(const Json::Value& v, const char* key) {
  const Json::Value& m = v[key];
  if (m.isInt()) return static_cast<unsigned>(m.asInt());
  if (m.isUInt()) return m.asUInt();
  return 0;
}

}  // namespace

void UserSegment::SetLevels(unsigned min, unsigned max) {
  mMinLevel = min;
  mMaxLevel = max;
}

void UserSegment::SetLimitPayday(unsigned days) {
  // Held in 32 bits: beyond that many days the limit stays at its most
  // rather than wrapping round to a short one.
  const uint64_t seconds = uint64_t{days} * kDaySeconds;
  // 49710 days are 4294944000 seconds and still fit; 49711 would not and are held at UINT32_MAX.
  mPaydayLimit = seconds > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(seconds);
}

void UserSegment::InitFromXML(pugi::xml_node* node) {
  if (!node) return;
  SetPayer(static_cast<EPayerType>(SpenderKind(node->attribute("payer").as_string())));
  SetShopper(static_cast<EShopperType>(SpenderKind(node->attribute("shopper").as_string())));
  SetLevels(node->attribute("min_level").as_uint(0), node->attribute("max_level").as_uint(0));
  SetLimitPayday(node->attribute("payday").as_uint(0));
  SetLevelStuck(node->attribute("levelStuck").as_int(0) == 1);
  SetCountry(node->attribute("country").as_string());
}

void UserSegment::InitFromJson(Json::Value* sale) {
  if (!sale || !sale->isObject() || !sale->isMember("segment")) return;
  const Json::Value& s = (*sale)["segment"];
  if (!s.isObject()) return;
  SetPayer(static_cast<EPayerType>(SpenderKind(JsonText(s, "payer"))));
  SetShopper(static_cast<EShopperType>(SpenderKind(JsonText(s, "shopper"))));
  SetLevels(JsonNumber(s, "min_level"), JsonNumber(s, "max_level"));
  SetLimitPayday(JsonNumber(s, "payday"));
  SetLevelStuck(s["levelStuck"].isInt() && s["levelStuck"].asInt() == 1);
  SetCountry(JsonText(s, "country"));
}

bool UserSegment::IsUserInSegment() {
  GamePlay::PlayerProfile* profile = GamePlay::PlayerProfile::GetProfile();
  const unsigned level = static_cast<unsigned>(profile->GetCurrentMatch3Level());
  const long long now = economy::ServerSeconds();
  std::string country;
  const bool located = economy::Country(&country);
  unsigned long lastWin = 0;
  // Without a recorded win the stuck condition counts from 0, so such a player passes it as stuck.
  if (!profile->GetLastWinYear(lastWin)) lastWin = 0;

  if (level < mMinLevel) return false;
  if (mMaxLevel != 0 && level > mMaxLevel) return false;
  if (mPayer != PAYER_ANY && profile->IsPaying() != (mPayer == PAYER_PAYER)) return false;
  if (mShopper != SHOPPER_ANY && profile->IsShopper() != (mShopper == SHOPPER_SHOPPER))
    return false;
  // A limit of 3 days keeps the player out until 259200 seconds after the last shop purchase.
  if (mPaydayLimit != 0 &&
      now < static_cast<long long>(profile->GetStorePayday()) + static_cast<long long>(mPaydayLimit))
    return false;
  if (mLevelStuck &&
      static_cast<unsigned long long>(now) < static_cast<unsigned long long>(lastWin) + kStuckSeconds)
    return false;
  if (mCountry.empty()) return true;
  // A segment with a country refuses the player while the location is unknown.
  return located && country == mCountry;
}
