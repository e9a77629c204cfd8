// Grants support staff store for this device: applied to the items, and the
// ids of the records applied kept in the document until their delete on the
// backend is confirmed.
#include "game/profile/PlayerProfile.h"

namespace GamePlay {

namespace {
constexpr const char* kGrantIds = "SupportGrants";
}  // namespace

void PlayerProfile::ApplySupportGrant(const Json::Value& record) {
  const Json::Value& coins = Member(record, "Coins");
  if (!coins.isNull()) AddCoins(ReadInt(coins), false);
  const Json::Value& hearts = Member(record, "Hearts");
  if (!hearts.isNull()) AddHearts(ReadInt(hearts));
  const Json::Value& powerups = Member(record, "Powerups");
  if (powerups.isObject()) {
    for (const std::string& name : powerups.getMemberNames())
      ProfileItems::AddPowerup(name, ReadInt(powerups[name]));
  }
  const Json::Value& boosters = Member(record, "Boosters");
  if (boosters.isObject()) {
    for (const std::string& name : boosters.getMemberNames()) {
      const Json::Value& booster = boosters[name];
      AddBooster(name, ReadInt(Member(booster, "dur")), ReadInt(Member(booster, "count")));
    }
  }
}

std::vector<std::string> PlayerProfile::GetSupportGrantIds() const {
  std::vector<std::string> ids;
  const Json::Value& stored = Member(mDocument, kGrantIds);
  if (!stored.isArray()) return ids;
  for (const Json::Value& id : stored)
    if (id.isString() && !id.asString().empty()) ids.push_back(id.asString());
  return ids;
}

void PlayerProfile::SetSupportGrantIds(const std::vector<std::string>& ids) {
  if (ids.empty()) {
    if (mDocument.isObject()) mDocument.removeMember(kGrantIds);
    return;
  }
  Json::Value stored(Json::arrayValue);
  for (const std::string& id : ids) stored.append(id);
  mDocument[kGrantIds] = stored;
}

}  // namespace GamePlay
