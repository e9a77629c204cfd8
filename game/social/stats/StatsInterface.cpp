/*
 * Builds analytics events as string maps and hands them to Halvex::MStats, and keeps a capped list
 * of recent level results in a small local file. Events pass through one of two senders, which
 * stamp the stored key, turn empty values into "unknown" and drop the event when the user id is
 * unknown. Results go from PlayersGamesInfo into mGames and straight to disk, and LastGameStatus
 * sums them up. LoadData should run before the first result is recorded, because SaveData rewrites
 * the whole file from the document in memory.
 */
#include "game/social/stats/StatsInterface.h"

#include "game/social/stats/StatsCalls.h"

#include <pugixml.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/social/SocialJson.h"
#include "game/social/SocialProfile.h"
#include "game/social/contract/FriendRecord.h"
#include "halvex/android/Tools.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"
#include "halvex/network/MGeoLocation.h"
#include "halvex/network/MStats.h"

namespace Kivo {
namespace social {

namespace {

StatsInterface* gStats = nullptr;

std::string Number(int v) { return std::to_string(v); }

// "LocalFile" "game_memory_size" of the settings, 10 without one.
int GameMemorySize() {
  pugi::xml_document doc;
  if (!TInstances::GetTInst().LoadFile("properties/settings.xml", doc)) return 10;
  // The first "LocalFile" node that carries the attribute decides; later ones are not looked at.
  for (pugi::xml_node n : doc.first_child().children("LocalFile")) {
    pugi::xml_attribute a = n.attribute("game_memory_size");
    // Zero, negative or non-numeric text falls back to 10, so the cap is at least 1 and the newest
    // result always has room.
    if (a) return a.as_int(10) > 0 ? a.as_int(10) : 10;
  }
  return 10;
}

}  // namespace

StatsInterface* StatsInterface::GetInstance() {
  if (!gStats) gStats = new StatsInterface;
  return gStats;
}

// Null before the first GetInstance and after Shutdown; lets a caller look without creating the
// object.
StatsInterface* StatsInterface::Existing() { return gStats; }

// A GetInstance after this builds a new object with no key, no results and the login flag cleared,
// so Initialization and LoadData are needed again.
void StatsInterface::Shutdown() {
  if (!gStats) return;
  gStats->Save();
  delete gStats;
  gStats = nullptr;
}

StatsInterface::StatsInterface() : mMaxGames(GameMemorySize()) {}

void StatsInterface::Initialization(bool dev) {
  DataManager* data = DataManager::getInstance();
  Initialization(data->GetStatsURL(dev), data->GetApiKey(dev));
}

void StatsInterface::Initialization(const std::string& url, const std::string& key) {
  // Kept because both senders stamp it on every event; an event sent before this point carries
  // "unknown" as its key.
  mApiKey = key;
  Halvex::MStats::getInstance()->initialize(url, mApiKey, GetAppDataFolder());
}

void StatsInterface::Sync() {
  if (Tools::isInternet()) Halvex::MStats::getInstance()->sync();
}

void StatsInterface::Save() { Halvex::MStats::getInstance()->save(); }

void StatsInterface::OnFocusLost() {
  Halvex::MStats::getInstance()->syncPaused = true;
  Save();
}

std::string StatsInterface::UserId() { return Kivo::social::Profile()->GetDeviceId(); }

// The map is taken by value, so the caller's copy stays as it was. The common fields are written
// over entries of the same name that the caller passed.
void StatsInterface::SendEventFull(const std::string& type, std::map<std::string, std::string> params) {
  params["apikey"] = mApiKey;
  params["user_id"] = UserId();
  params["version"] = Tools::get_app_version();
  params["type"] = type;
  char resolution[32];
  // Without an app object the resolution is sent as "0x0" and not left out.
  std::snprintf(resolution, sizeof resolution, "%dx%d", gKivoAppBase ? gKivoAppBase->GetWidth() : 0,
                gKivoAppBase ? gKivoAppBase->GetHeight() : 0);
  params["screen_resolution"] = resolution;
  params["device_id_vendor"] = Tools::idForDevice_vendor();
  params["device_id_ad"] = Tools::idForDevice_ad();
  params["os"] = "Android";
  params["system_lang"] = Tools::get_lang();
  params["game_lang"] = TInstances::GetTInst().mLanguage;
  const float diagonal = Tools::getScreenMagnitude();
  // A zero diagonal is left out of the event altogether; 5.5 would be sent as "5.500000".
  if (diagonal != 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(diagonal));
    params["diagonal"] = text;
  }
  params["os_version"] = MDisplay::getOSVersion();
  params["device_model"] = Tools::get_device_name();
  // Runs after the fields above are filled in, so an empty device fact is reported as "unknown".
  // The country is added later and is not covered by this loop.
  for (auto& p : params)
    if (p.second.empty()) p.second = "unknown";
  // An empty device id has just become "unknown" in the loop above, so this is the test for a
  // missing user.
  if (params["user_id"] == "unknown") return;
  if (Halvex::MGeoLocation::instance)
    if (Halvex::sLocation* where = Halvex::MGeoLocation::instance->getLocation()) params["country"] = where->country;
  Halvex::MStats::getInstance()->report(params);
  // Set only once the event has been handed over: a login dropped for want of a user id can be
  // tried again by the next Login call.
  if (type == "login") mLoginSent = true;
}

// The light sender: it adds type, key and version but no device fields. It does not add "user_id"
// either, so each caller has to put it in the map.
void StatsInterface::SendEventDefault(const std::string& type, std::map<std::string, std::string> params) {
  params["type"] = type;
  params["apikey"] = mApiKey;
  for (auto& p : params)
    if (p.second.empty()) p.second = "unknown";
  if (params["user_id"] == "unknown") return;
  // Written after the loop, so an empty version goes out empty and not as "unknown".
  params["version"] = Tools::get_app_version();
  Halvex::MStats::getInstance()->report(params);
}

std::map<std::string, std::string> StatsInterface::GetProfileParams() {
  std::map<std::string, std::string> out;
  FBFriend* own = TInstances::GetTInst().mMyFriend.get();
  // Without a Facebook id the map stays empty, and Profile then sends an event with the common
  // fields alone.
  if (!own || own->facebookId.empty()) return out;
  out["facebook_id"] = own->facebookId;
  out["sex"] = own->gender == "female" ? "1" : own->gender == "male" ? "2" : "0";
  std::string first, last;
  UTF8ToMultibyte(own->firstName, first);
  UTF8ToMultibyte(own->name, last);
  out["name"] = first + " " + last;
  out["ref"] = Tools::getParam("mstat_ref");
  return out;
}

void StatsInterface::Profile() { SendEventFull("profile", GetProfileParams()); }

void StatsInterface::Login() {
  // One login per instance: the flag is set by SendEventFull and lives as long as this object.
  if (!mLoginSent) SendEventFull("login", {});
}

void StatsInterface::LevelEnd(int level, const std::string& state, const std::string& last3,
                              const std::string& last5) {
  std::map<std::string, std::string> p = {{"user_id", UserId()}, {"level", Number(level)}, {"state", state}};
  // Empty summaries are left out here, since SendEventDefault would otherwise send them as
  // "unknown".
  if (!last3.empty()) p["last3"] = last3;
  if (!last5.empty()) p["last5"] = last5;
  SendEventDefault("level", p);
}

void StatsInterface::Coins(int balance) { SendEventDefault("coins", {{"user_id", UserId()}, {"coins", Number(balance)}}); }

void StatsInterface::Powerup(const std::string& counts) {
  SendEventDefault("powerup", {{"user_id", UserId()}, {"powerups", counts}});
}

void StatsInterface::WheelSpin() { SendEventDefault("wheel_spin", {{"user_id", UserId()}}); }

void StatsInterface::Purchase(int amount, const std::string& price, int level, const std::string& iapId,
                              const std::string& offerId) {
  SendEventDefault("money_purchase", {{"user_id", UserId()},
                                      {"amount", Number(amount)},
                                      {"price", price},
                                      {"level", Number(level)},
                                      {"iap_id", iapId},
                                      {"offer_id", offerId}});
}

void StatsInterface::Friends(int count) { SendEventDefault("friends", {{"user_id", UserId()}, {"count", Number(count)}}); }

void StatsInterface::LevelStart(int level) {
  // The coin balance is read at the moment of the call, so it is the balance at level start.
  SendEventDefault("level_start",
                   {{"user_id", UserId()}, {"level", Number(level)}, {"coin", Number(Kivo::social::Profile()->GetCoins())}});
}

// --- level results ---

void StatsInterface::PlayersGamesInfo(int status) {
  // The words chosen here are what LastGameStatus compares and what the file stores. A status
  // outside the enum records nothing and writes no file.
  switch (status) {
    case win: SetPlayersGamesInfo("win"); break;
    case exit: SetPlayersGamesInfo("exit"); break;
    case lose: SetPlayersGamesInfo("lose"); break;
    default: break;
  }
}

// Drops the oldest results before adding, so the list never ends above the cap: with a cap of 10
// and 10 stored, one goes and the new one makes 10 again. The file is rewritten on each result.
void StatsInterface::SetPlayersGamesInfo(const std::string& result) {
  while (!mGames.empty() && static_cast<int>(mGames.size()) >= mMaxGames) mGames.pop_front();
  mGames.push_back(result);
  SaveData();
}

// Looks at up to count results from the newest back. An "exit" adds to total but to neither tally:
// win, win, exit gives 2 wins of 3, so "most_win", while one win and one loss give an empty
// string.
std::string StatsInterface::LastGameStatus(int count) {
  if (mGames.empty() || count <= 0) return std::string();
  int total = 0, wins = 0, losses = 0;
  for (auto it = mGames.rbegin(); it != mGames.rend() && total < count; ++it, ++total) {
    wins += *it == "win";
    losses += *it == "lose";
  }
  // total is at least 1 here because of the early return, so no tally can match it as 0 == 0.
  if (wins == total) return "win";
  if (losses == total) return "lose";
  if (wins > losses) return "most_win";
  if (losses > wins) return "most_lose";
  return std::string();
}

std::string StatsInterface::FilePath() { return KivoStringToString(GetAppDataFolder()) + "local.prf"; }

void StatsInterface::SaveData() {
  const std::string user = UserId();
  Json::Value games(Json::arrayValue);
  for (const std::string& g : mGames) games.append(g);
  // A null or non-object document is replaced first, since JsonCpp allows member access by name
  // only on objects and null.
  if (!mDocument.isObject()) mDocument = Json::Value(Json::objectValue);
  // Replaces this user's list only; entries of other users in the document are written back with
  // it.
  mDocument[user]["games"] = games;
  std::string text = mDocument.toStyledString();
  if (text.size() > kMaxText) {
    // Other users' entries go first, so that the player's own still fit.
    Json::Value own(Json::objectValue);
    // The cut-down document also replaces the one in memory, so the dropped entries do not come
    // back with the next save.
    own[user] = mDocument[user];
    mDocument = own;
    text = mDocument.toStyledString();
  }
  if (text.size() > kMaxText) {
    MPTK::logMessage("StatsInterface: local.prf not written, its text is %d bytes", static_cast<int>(text.size()));
    // Returns before the file is opened, because opening truncates it; the previous contents stay
    // on disk.
    return;
  }
  const uint16_t length = static_cast<uint16_t>(text.size());
  std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
  // The length goes low byte first: 300 is 0x012C and is written as 2C 01. The limit of 32767
  // keeps the top bit clear, so LoadData reads the number back as positive.
  const char head[2] = {static_cast<char>(length & 0xff), static_cast<char>(length >> 8)};
  out.write(head, 2);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string StatsInterface::LoadData(const std::string& userId) {
  std::ifstream in(FilePath(), std::ios::binary);
  // Without a file the document and results in memory are left as they are.
  if (!in) return "1.5.0";
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The casts to unsigned char stop a byte such as 0xC8 from turning negative before the two are
  // joined. A stored 0x8000 or above becomes negative and is refused below, as is a file shorter
  // than two bytes.
  const int length = bytes.size() >= 2 ? static_cast<int16_t>(static_cast<unsigned char>(bytes[0]) |
                                                              (static_cast<unsigned char>(bytes[1]) << 8))
                                       : -1;
  Json::Value doc;
  // Checks that the promised bytes are there before cutting them out; bytes after them are
  // ignored.
  if (length < 0 || bytes.size() < 2 + static_cast<size_t>(length) ||
      !ParseJson(bytes.substr(2, static_cast<size_t>(length)), &doc)) {
    MPTK::logMessage("ERROR! Cann't parse local.prf");
    return "1.5.0";
  }
  // Assigned only after a good parse, so a damaged file does not disturb what is in memory.
  mDocument = doc;
  // Cleared so that loading twice does not double the results.
  mGames.clear();
  std::string version = "1.5.0";
  if (!mDocument.isObject()) {
    // Valid JSON that is not an object cannot hold entries by user, so the file goes and the
    // document restarts as null, which SaveData turns into an object.
    std::remove(FilePath().c_str());
    mDocument = Json::Value();
    return "1.4.0";
  }
  // An older layout keys entries as "player_0" and so on, each an array with the "UserId" object
  // first and the "LastGame" holder second. The matching entry is moved under the user's id,
  // unless the user already has one. The move happens in memory; the file changes with the next
  // SaveData.
  if (mDocument.isMember("player_0") && !mDocument["player_0"].isNull() && !mDocument.isMember(userId)) {
    version = "1.4.0";
    for (const std::string& name : mDocument.getMemberNames()) {
      const Json::Value& old = mDocument[name];
      if (!old.isArray() || old.size() < 2 || !old[0].isObject() || old[0].get("UserId", "").asString() != userId)
        continue;
      // A copy, not a reference: old points into the member that the next line removes.
      const Json::Value last = old[1].isObject() ? old[1]["LastGame"] : Json::Value();
      mDocument.removeMember(name);
      for (const Json::Value& g : last) mDocument[userId]["games"].append(g);
      break;
    }
  }
  // isMember is asked first because indexing a non-const document with an unknown id would create
  // an entry for it. The loop below trims from the front, since the file may hold more results
  // than the current cap.
  if (mDocument.isMember(userId) && mDocument[userId]["games"].isArray())
    for (const Json::Value& g : mDocument[userId]["games"]) mGames.push_back(g.asString());
  while (static_cast<int>(mGames.size()) > mMaxGames) mGames.pop_front();
  return version;
}

// These three forwarders create the instance on first use, so they may run before Initialization.
void StatsCoins(int balance) { StatsInterface::GetInstance()->Coins(balance); }
void StatsPowerup(const std::string& counts) { StatsInterface::GetInstance()->Powerup(counts); }
void StatsLoadData(const std::string& userId) { StatsInterface::GetInstance()->LoadData(userId); }

}  // namespace social
}  // namespace Kivo

// Sits outside the namespaces, so the returned type is the global base class and callers need not
// see the derived one.
StatsInterface* OwnStatsInterface() { return Kivo::social::StatsInterface::GetInstance(); }
