// STAND-IN: see ProfileStandIn.h.
#include "game/shell/ProfileStandIn.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>

#include <json/json.h>

#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/profile/contract/ProfileOwner.h"
#include "halvex/core/MPTK.h"

namespace GamePlay {

namespace {
TProfile*& Installed() {
  static TProfile* profile = nullptr;
  return profile;
}
}  // namespace

TProfile* TProfile::GetProfile() {
  static Kivo::ProfileStandIn standIn;
  if (Installed()) return Installed();
  if (TProfile* own = OwnProfile()) return own;
  return &standIn;
}

void TProfile::SetProfile(TProfile* profile) { Installed() = profile; }

}  // namespace GamePlay

namespace ServerTime {
long GetTime() { return static_cast<long>(std::time(nullptr)); }
}  // namespace ServerTime

namespace Kivo {

namespace {
// The power-ups by the names the map and the boosters use.
int PowerupKind(const std::string& name) {
  // Zero means an unknown name, which LoadStartStock skips and SetPowerup refuses. Two names share
  // kind 4, so they also share one count.
  if (name == "hammer") return 1;
  if (name == "shuffle") return 2;
  if (name == "vert_line") return 3;
  if (name == "exchange" || name == "disco") return 4;
  return 0;
}
}  // namespace

bool ProfileStandIn::IsTutorialOn() {
  // The environment is read at most once, while the field is still -1; an earlier SetTutorialOn
  // settles the answer without it. Only the exact text "1" turns tutorials on.
  if (mTutorialOn < 0) {
    const char* on = std::getenv("HALVEX_TUTORIALS");
    mTutorialOn = on && std::string(on) == "1" ? 1 : 0;
  }
  return mTutorialOn == 1;
}

void ProfileStandIn::LoadStartStock() {
  if (mStockLoaded) return;
  // Set before reading, so a failed load is not tried again and a second load can't overwrite
  // coins or power-ups changed since.
  mStockLoaded = true;
  Buffer buffer;
  if (!Buffer::ReadBufferFromFile(L"properties/startProfile.prf", buffer)) return;
  const char* text = reinterpret_cast<const char*>(buffer.GetDataPtr());
  Json::Value doc;
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(text, text + buffer.GetDataLen(), &doc, &errors) || !doc.isObject()) {
    MPTK::logMessage("startProfile.prf: %s", errors.c_str());
    return;
  }
  // The record is element 1 of the array. Through const references JsonCpp gives a null value for
  // a missing index or key, so the type checks below turn away incomplete records.
  const Json::Value& device = doc["Device"];
  if (!device.isArray() || !device[1].isObject()) return;
  const Json::Value& coins = device[1]["Coins"];
  if (coins.isInt() && coins.asInt() > 0) mCoins = coins.asInt();
  const Json::Value& powerups = device[1]["Powerups"];
  if (!powerups.isObject()) return;
  for (const std::string& name : powerups.getMemberNames()) {
    const Json::Value& entry = powerups[name];
    const int kind = PowerupKind(name);
    // For example, "hammer": [3, false] gives mPowerups[1] = 3 and marks kind 1 as used. With [3]
    // alone the flag is null, not a bool, so the first use stays open.
    if (kind == 0 || !entry.isArray() || !entry[0].isInt()) continue;
    if (entry[0].asInt() > 0) mPowerups[kind] = entry[0].asInt();
    if (entry[1].isBool() && !entry[1].asBool()) mUsedPowerups[kind] = true;
  }
}

int ProfileStandIn::GetCoins() {
  LoadStartStock();
  return mCoins;
}

bool ProfileStandIn::GetFirstPowerup(int kind) {
  LoadStartStock();
  return !mUsedPowerups.count(kind);
}

void ProfileStandIn::AddCoins(int amount, bool) {
  // The stock must be in first, because loading assigns mCoins and would wipe out an earlier
  // change. A balance of 10 with amount -15 ends at 0.
  LoadStartStock();
  mCoins += amount;
  if (mCoins < 0) mCoins = 0;
}

void ProfileStandIn::AddHearts(int delta) {
  mHearts += delta;
  if (mHearts < 0) mHearts = 0;
  if (mHearts > 5) mHearts = 5;
}

int ProfileStandIn::GetHearts() { return mHearts; }

int ProfileStandIn::GetPowerup(int kind) {
  LoadStartStock();
  auto it = mPowerups.find(kind);
  return it == mPowerups.end() ? 0 : it->second;
}

// The second argument is a change, not a new total: owning 1 with delta -3 leaves 0. Kinds outside
// 1 to 4 are dropped before the load and the statistic.
void ProfileStandIn::SetPowerup(int kind, int delta) {
  if (kind < 1 || kind > 4) return;
  LoadStartStock();
  int& owned = mPowerups[kind];
  owned += delta;
  if (owned < 0) owned = 0;
  SendPowerUpForVanteoStat();
}

void ProfileStandIn::AddPowerup(const std::string& name, int count) {
  SetPowerup(PowerupKind(name), count);
}

void ProfileStandIn::SetFirstPowerup(bool first, int kind) {
  // Without this, a later load could mark the kind as used again after the erase.
  LoadStartStock();
  if (first)
    mUsedPowerups.erase(kind);
  else
    mUsedPowerups[kind] = true;
}

int ProfileStandIn::GetMissions(const std::string& name) {
  auto it = mMissions.find(name);
  return it == mMissions.end() ? 0 : it->second;
}

bool ProfileStandIn::ValidateBoosterCount(const std::string& name) {
  auto it = mBoosters.find(name);
  if (it == mBoosters.end()) return false;
  if (it->second.count <= 0) it->second.count = 0;
  return it->second.count > 0;
}

// A timeEnd of 0 means no timed booster. The end second itself is already over: with timeEnd 1000,
// time 999 is valid, while 1000 returns false and clears the field.
bool ProfileStandIn::ValidateBoosterTime(const std::string& name) {
  auto it = mBoosters.find(name);
  if (it == mBoosters.end() || it->second.timeEnd == 0) return false;
  if (it->second.timeEnd > ServerTime::GetTime()) return true;
  it->second.timeEnd = 0;
  return false;
}

void ProfileStandIn::UseBooster(const std::string& name) {
  auto it = mBoosters.find(name);
  if (it != mBoosters.end() && it->second.count > 0) --it->second.count;
}

void ProfileStandIn::AddBoosterStat(const std::string& name, bool run) {
  std::pair<int, int>& stat = boosterStats[name];
  (run ? stat.first : stat.second) += 1;
}

bool ProfileStandIn::GetBoolValue(const std::string& key, bool) {
  auto it = mBools.find(key);
  return it != mBools.end() && it->second;
}

void ProfileStandIn::SetBoolValue(const std::string& key, bool value) { mBools[key] = value; }

void ProfileStandIn::RemoveBoolValue(const std::string& key) { mBools.erase(key); }

int ProfileStandIn::GetIntegerValue(const std::string& key, int fallback) {
  auto it = mIntegers.find(key);
  return it == mIntegers.end() ? fallback : it->second;
}

// Stars and score are separate bests: 3 stars with 500, then 1 star with 900, leaves 3 and 900.
int ProfileStandIn::SaveLevel(int level, int stars, int score) {
  sLevelResult& r = mLevels[level];
  r.level = level;
  if (stars > r.stars) r.stars = stars;
  if (score > r.score) r.score = score;
  return 1;
}

const GamePlay::TProfile::sLevelResult* ProfileStandIn::GetMatch3Level(int level) {
  auto it = mLevels.find(level);
  return it == mLevels.end() ? nullptr : &it->second;
}

int ProfileStandIn::GetScoreOnLevel(int level) {
  const sLevelResult* r = GetMatch3Level(level);
  return r ? r->score : 0;
}

// The lowest level from 1 up without a saved result: with 1, 2 and 4 saved it is 3.
int ProfileStandIn::GetCurrentMatch3Level() {
  int next = 1;
  while (mLevels.count(next)) ++next;
  return next;
}

bool ProfileStandIn::GetFirstLaunchMatch3() {
  // Looked up once and kept, so a settings file written later in the run does not change the
  // answer.
  if (mFirstLaunch < 0) {
    const std::string settings = KivoStringToString(GetAppDataFolder()) + "settings_reg.xml";
    mFirstLaunch = std::ifstream(settings).good() ? 0 : 1;
  }
  return mFirstLaunch == 1;
}

}  // namespace Kivo
