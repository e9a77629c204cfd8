/*
 * Owns the single profile object and connects its parts to the JSON document they share. The items
 * and progress parts reach their records through DeviceRecord and ProgressRecord, so their setters
 * write straight into mDocument. Many of the short methods are virtual hooks that pass a step on
 * to the part or service that does the work. Changes stay in memory until SaveProfile runs, which
 * Shutdown calls before it destroys the object.
 */
#include "game/profile/PlayerProfile.h"

#include <memory>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/ProfileStats.h"
#include "game/profile/contract/BoardProfile.h"
#include "game/foundation/data/TInstances.h"
#include "halvex/android/Tools.h"
#include "halvex/core/MPTK.h"

namespace GamePlay {

namespace {
// A function-local static is built on first use, so GetProfile works even when called during
// static initialisation.
std::unique_ptr<PlayerProfile>& TheProfile() {
  static std::unique_ptr<PlayerProfile> profile;
  return profile;
}
}  // namespace

PlayerProfile::PlayerProfile() = default;
PlayerProfile::~PlayerProfile() = default;

PlayerProfile* PlayerProfile::GetProfile() {
  if (!TheProfile()) TheProfile().reset(new PlayerProfile());
  return TheProfile().get();
}

void PlayerProfile::Shutdown() {
  if (!TheProfile()) return;
  // The save must come before the reset, which destroys the document. Pointers taken from
  // GetProfile earlier dangle afterwards.
  TheProfile()->SaveProfile();
  TheProfile().reset();
}

// Element 0 of the pair is the backend id, element 1 the record. The non-const operator[] creates
// missing levels, so a read through here can grow the document, and the reference ends when
// mDocument is replaced.
Json::Value& PlayerProfile::DeviceRecord() { return mDocument["Device"][1]; }
Json::Value& PlayerProfile::ProgressRecord() { return mDocument["Progress"][1]; }

void PlayerProfile::SetLoginStatus(bool on) {
  mLoginStatus = on;
  mDocument["LoginStatus"] = on;
  mTempJson = Json::Value();
}

void PlayerProfile::SetGPLogin(bool on) {
  mGPLogin = on;
  DeviceRecord()["GPLogin"] = on;
  MPTK::logMessage("GPLogin is set to %s", on ? "true" : "false");
}

void PlayerProfile::SetDynamicCrashFlag(bool on) {
  mDocument["DynamicCrashFlag"] = on;
  SaveProfile();
}

bool PlayerProfile::GetDynamicCrashFlag() {
  // The const view keeps the lookup from adding a null "DynamicCrashFlag" member. With no document
  // loaded, flag refers to the null document itself and the answer is false.
  const Json::Value& document = mDocument;
  const Json::Value& flag = document.isObject() ? document["DynamicCrashFlag"] : document;
  return flag.isBool() && flag.asBool();
}

void PlayerProfile::ClearTempJson() { mTempJson = Json::Value(); }

void PlayerProfile::SetDeviceId(const std::string& id) {
  if (mDeviceId.empty()) mDeviceId = id;
}

void PlayerProfile::SaveOnServer() { MPTK::logMessage("TProfile::SaveOnServer()"); }

void PlayerProfile::LogJsonData(const Json::Value& value) {
  std::string text = Json::StyledWriter().write(value);
  // StyledWriter indents by three spaces. The search resumes at the tab just written, so six
  // spaces become two tabs.
  for (size_t at = text.find("   "); at != std::string::npos; at = text.find("   ", at))
    text.replace(at, 3, "\t");
  const size_t lastLine = text.rfind('\n');
  if (lastLine != std::string::npos) text.erase(lastLine);
  constexpr size_t kChunk = 2048;
  size_t at = 0;
  // A text of 5000 characters gives lines of 2048, 2048 and 904; one of exactly 4096 gives two and
  // no empty third. Going through "%s" keeps percent signs in the data from being read as formats.
  for (; text.size() - at >= kChunk; at += kChunk)
    MPTK::logMessage("%s", text.substr(at, kChunk).c_str());
  if (at < text.size()) MPTK::logMessage("%s", text.substr(at).c_str());
}

long PlayerProfile::Now() { return static_cast<long>(GetServerTime()); }
bool PlayerProfile::AnalyticsSuppressed() { return Kivo::TInstances::GetTInst().AnalyticsOff(); }

bool PlayerProfile::ApplyProgressGroups(Json::Value& document) { return ApplyProgress(document); }
void PlayerProfile::ApplyItemGroups(Json::Value& document) { ApplyItems(document); }

void PlayerProfile::ReapplyPowerups(const Json::Value& powerups) {
  // Passing false for fromServer takes the first-use flags from the stored records instead of
  // setting them all to true.
  SetPowerups(powerups, false);
}

bool PlayerProfile::FirstLaunchFlag() { return ProfileProgress::GetFirstLaunchMatch3(); }
void PlayerProfile::SetFirstLaunchFlag(bool on) { ProfileProgress::SetFirstLaunchMatch3(on); }

void PlayerProfile::BeginStartProfile() {
  SetFirstMatch3Level(0);
  ProfileProgress::SetFirstLaunchMatch3(true);
}

void PlayerProfile::MarkFirstLaunch() {
  ProfileProgress::SetFirstLaunchMatch3(true);
  SetFirstRateIt(false);
}

void PlayerProfile::ClearLevelFlags() { ResetFlags(); }
bool PlayerProfile::RunUpgrade() { return UpgradeProfile(); }
void PlayerProfile::LoadOwnStats(const std::string& deviceId) { StatsInterface::LoadData(deviceId); }

void PlayerProfile::PushQuery(const Json::Value& query) {
  QueryManager::GetInstance()->Push_query(query, this, nullptr);
}

bool PlayerProfile::DeveloperMode() { return Tools::getDevMode(); }

std::string PlayerProfile::RunningVersion() {
  return Kivo::KivoStringToString(Kivo::TInstances::GetTInst().mGameVersion);
}

std::string PlayerProfile::AppDataFolder() {
  return Kivo::KivoStringToString(Kivo::GetAppDataFolder(false));
}

}  // namespace GamePlay
