// Loading: from "player.prf" (or its kept copy), from the packaged start
// profile on a first launch, or a document the backend sent; then the
// version check.
#include <string>

#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/widgets/Widget.h"
#include "KivoRavez/app/KivoAppBase.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/PlayerProfile.h"
#include "game/social/contract/OwnFriend.h"
#include "halvex/android/Tools.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"
#include "halvex/util/MStartupJson.h"

namespace GamePlay {

namespace {
// A record pair with a null id or record made whole.
void MakeRecordPair(Json::Value& pair) {
  if (!pair.isArray()) pair = Json::Value(Json::arrayValue);
  if (!pair[0].isString()) pair[0] = "";
  if (!pair[1].isObject()) pair[1] = Json::Value(Json::objectValue);
}

std::string StringMember(const Json::Value& record, const char* key) {
  const Json::Value& v = record[key];
  return v.isString() ? v.asString() : std::string();
}
}  // namespace

bool PlayerProfile::DeviceIdPresent(const std::string& id) {
  for (char c : id)
    if (c != '-' && c != '0') return true;
  return false;
}

Json::Value PlayerProfile::FirstLaunchQuery(const std::string& adId, const std::string& vendorId) {
  Json::Value query;
  query["Method"] = "firstLaunch";
  Json::Value& settings = query["settings"];
  settings["ClassName"] = "Devices";
  auto condition = [](const char* field, const std::string& value) {
    Json::Value c(Json::arrayValue);
    c.append(field);
    c.append("equalTo");
    c.append(value);
    return c;
  };
  settings["predicate"].append(condition("AdId", adId));
  settings["predicate"].append(condition("VendorId", vendorId));
  settings["constraint"].append(condition("Facebook_ID", ""));
  return query;
}

bool PlayerProfile::LoadProfile(const Json::Value& document) {
  return document.isNull() ? LoadFromStorage() : ApplyDocument(document);
}

bool PlayerProfile::LoadFromStorage() {
  const std::string folder = AppDataFolder();
  const std::string path = folder + "player.prf";
  const std::string last = path + ".last";
  const bool present = !folder.empty() && Kivo::FileExists(path);
  // Only the kept copy: a start that stopped after setting an unreadable
  // file aside and before saving again.
  const bool lastOnly = !present && !folder.empty() && Kivo::FileExists(last);
  if (present || lastOnly) {
    Json::Value parsed;
    bool read = false;
    if (present) {
      MPTK::logMessage("loading profile from device");
      read = ReadSaveFile(path, parsed);
      // Kept for whoever can mend it; the copy of the save before it is
      // the best there is.
      if (!read) SetAside(path);
    }
    if (!read && Kivo::FileExists(last)) {
      read = ReadSaveFile(last, parsed);
      if (read) MPTK::logMessage("TProfile: loading player.prf.last");
    }
    if (read) {
      const bool changed = ApplyDocument(parsed);
      Json::Value& parsedProgress = parsed["Progress"][1];
      const Json::Value& stray = parsedProgress["Powerups"];
      if (!stray.isNull() && !stray.empty()) {
        const Json::Value& older = parsed["Profile"];
        if (older.isArray() && older.size() > 1 && older[1].isObject() &&
            older[1].isMember("Powerups"))
          ReapplyPowerups(older[1]["Powerups"]);
        parsedProgress.removeMember("Powerups");
      } else {
        const Json::Value& device = DeviceRecord();
        ReapplyPowerups(device["Powerups"]);
      }
      SaveProfile();
      if (!mDeviceId.empty()) Tools::setParam("SUPPORT_ID", "dev_" + mDeviceId);
      return changed;
    }
    if (present) {
      MPTK::logMessage("Parsing profile data failed. Loading startProfile.prf");
      LoadStartProfile();
      MarkFirstLaunch();
      // The marks of a fresh start reach the file at once.
      SaveProfile();
      return true;
    }
  }
  MPTK::logMessage("No player's profile detected. Loading startProfile.prf");
  LoadStartProfile();
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const std::string adId = inst.GetAdId();
  const std::string vendorId = inst.GetVendorId();
  const Json::Value query = FirstLaunchQuery(adId, vendorId);
  mTempJson = mDocument;
  SetBoolValue("load_question_window", true);
  // Without both ids the query could match another player's records.
  if (DeviceIdPresent(adId) && DeviceIdPresent(vendorId))
    SendDeviceRequest(query);
  else
    FirstLaunch(Json::Value());
  MarkFirstLaunch();
  SetBoolValue("just_installed", true);
  // What the first launch set is on disk at once, should the game be
  // killed before its next save.
  SaveProfile();
  return true;
}

void PlayerProfile::LoadStartProfile() {
  Kivo::Buffer buffer;
  Json::Value parsed;
  if (!Kivo::Buffer::ReadBufferFromFile(L"properties/startProfile.prf", buffer) ||
      !MStartupJson::parse(reinterpret_cast<const char*>(buffer.GetDataPtr()),
                           buffer.GetDataLen(), parsed) ||
      !parsed.isObject()) {
    MPTK::logMessage("TProfile: properties/startProfile.prf missing or unreadable");
    // Empty records, so that what the game sets from here on is kept.
    if (!mLoaded) {
      mDocument = Json::Value(Json::objectValue);
      MakeRecordPair(mDocument["Device"]);
      MakeRecordPair(mDocument["Progress"]);
      mLoaded = true;
    }
    return;
  }
  BeginStartProfile();
  ApplyDocument(parsed);
  mDeviceId.clear();
  mProgressId.clear();
  mDocument["Device"][0] = "";
  mDocument["Progress"][0] = "";
  SaveProfile();
}

bool PlayerProfile::ApplyDocument(const Json::Value& document) {
  const unsigned int started = MDisplay::getMilliseconds();
  Json::Value d = document;
  if (!d.isObject()) {
    MPTK::logMessage("TProfile::LoadProfile() - not a profile document");
    return false;
  }
  MakeRecordPair(d["Device"]);
  MakeRecordPair(d["Progress"]);
  const Json::Value& D = d["Device"][1];

  // 1. The document and the two object ids.
  mDocument = d;
  mLoaded = true;
  mDeviceId = d["Device"][0].asString();
  mProgressId = d["Progress"][0].asString();

  // --- the value groups of the profile's other parts: progress (levels,
  // buildings, tutorial, castle form, carriage, awards, first launch,
  // bonuses, chronology, castles), then items (boosters, daily reward,
  // sales, hearts, coins, versions, power-ups, wheel, offers) ---
  const bool changed = ApplyProgressGroups(d);
  ApplyItemGroups(d);

  // 7. Login status.
  mLoginStatus = d["LoginStatus"].isBool() && d["LoginStatus"].asBool();

  // 8. The player's own friend record, when there is one: the next level
  // to play and the carriage.
  if (Kivo::FBFriend* own = Kivo::TInstances::GetTInst().mMyFriend.get()) {
    Kivo::SetFriendLevel(own, ProfileProgress::GetCurrentMatch3Level());
    Kivo::SetFriendCarriageLevel(own, ProfileProgress::GetCarriageLevel());
  }

  // 14. Mail id.
  const Json::Value& mail = d["MailId"];
  if (!mail.isNull() && !mail.isString())
    MPTK::logMessage("TProfile::SetMailId(Json::Value) ERROR: incorrect type");
  mMailId = mail.isString() ? mail.asString() : std::string();
  ProgressRecord()["MailId"] = mMailId;

  // 16. Version check.
  if (!FirstLaunchFlag()) {
    const std::string version = StringMember(D, "GameVersion");
    CheckVersion(D.isMember("GameVersion") ? version : "1.1");
  }

  // 17. Platform-services login, true when absent.
  mGPLogin = !D["GPLogin"].isBool() || D["GPLogin"].asBool();

  // 18.
  MPTK::logMessage("Load profile time: %d milliseconds",
                   static_cast<int>(MDisplay::getMilliseconds() - started));

  // 19. Last game time.
  mLastGameTime = D["lastGameTime"].isInt() ? D["lastGameTime"].asInt() : 0;

  // 20. The crash flag (saves).
  if (d.isMember("DynamicCrashFlag"))
    SetDynamicCrashFlag(d["DynamicCrashFlag"].isBool() && d["DynamicCrashFlag"].asBool());

  // 21.
  if (!mDeviceId.empty()) LoadOwnStats(mDeviceId);

  // 22. The running version loaded it.
  const std::string running = RunningVersion();
  ProgressRecord()["Version"] = running;
  DeviceRecord()["GameVersion"] = running;
  return changed;
}

void PlayerProfile::RemoveLoadQuestions() {
  if (!mLoadQuestionShown) return;
  if (mLoadQuestion) {
    if (mLoadQuestion->GetParent()) mLoadQuestion->GetParent()->RemoveWidget(mLoadQuestion);
    if (Kivo::gKivoAppBase)
      Kivo::gKivoAppBase->SafeDeleteWidget(mLoadQuestion);
    else
      delete mLoadQuestion;
    mLoadQuestion = nullptr;
  }
  mLoadQuestionShown = false;
  if (mDeviceId.empty()) return;
  Json::Value record(Json::objectValue);
  record["objectId"] = mDeviceId;
  for (const std::string& key : DeviceRecord().getMemberNames()) record[key] = DeviceRecord()[key];
  for (const std::string& key : ProgressRecord().getMemberNames())
    record[key] = ProgressRecord()[key];
  Json::Value query;
  query["settings"]["ClassName"] = "Devices";
  query["data"].append(record);
  query["Method"] = "saveObjects";
  mTempJson = mDocument;
  PushQuery(query);
  SetBoolValue("noSynch", true);
}

void PlayerProfile::CheckVersion(const std::string& version) {
  if (version != RunningVersion() && !DeveloperMode()) {
    const std::string folder = AppDataFolder();
    if (!folder.empty()) {
      Kivo::Deltree(folder + "Updates/");
      Kivo::Deltree(folder + "arts_window/");
    }
  }
  if (!mTempJson.isNull()) {
    mVersionCheckPostponed = true;
    return;
  }
  if (version == "1.1") ClearLevelFlags();
  if (RunUpgrade()) {
    SaveProfile();
    SaveOnServer();
  }
}

}  // namespace GamePlay
