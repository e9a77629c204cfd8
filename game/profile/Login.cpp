// A Facebook login ties the profile to the user's backend records: both
// records are fetched, then the server profile is merged into the local one
// (the same user as last time) or adopted (another user, or the first one).
// Any error in an answer ends the login with a Facebook logout; an error
// document is never taken for a record.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/util/PathUtils.h"
#include "game/economy/contract/ProfileStats.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/map/contract/MapScene.h"
#include "game/match3/contract/TutorialStep.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/ProgressJson.h"
#include "game/profile/ProgressMerge.h"
#include "game/profile/ServerRecords.h"
#include "game/social/contract/FacebookAccount.h"
#include "halvex/core/MPTK.h"
#include "halvex/util/MStartupJson.h"

namespace GamePlay {

using namespace progressjson;

namespace {

// One search term in the form the backend queries use, a list of three: Condition("objectId",
// "a1") gives ["objectId", "equalTo", "a1"].
Json::Value Condition(const char* field, const std::string& value) {
  Json::Value c(Json::arrayValue);
  c.append(field);
  c.append("equalTo");
  c.append(value);
  return c;
}

// The part common to the queries here; callers add search terms under "settings" or records under
// "data".
Json::Value Query(const char* className, const char* method) {
  Json::Value query(Json::objectValue);
  query["Method"] = method;
  query["settings"]["ClassName"] = className;
  return query;
}

// Logs an error answer of a login channel; false when there is none.
bool LoginError(const Json::Value& answer, const char* channel) {
  if (!PlayerProfile::IsErrorAnswer(answer)) return false;
  const Json::Value& error = answer["error"];
  if (error.isString() && error.asString() == "timeout") {
    MPTK::logMessage("ERROR: timeout for Login request (%s)", channel);
  } else {
    // An error may be an object, a string or a boolean. Only the object has a code; for the other
    // two the value itself becomes the description and the code is logged empty.
    std::string code = StringOf(Member(error, "code")), description = StringOf(Member(error, "description"));
    if (error.isString()) description = error.asString();
    if (error.isBool()) description = error.asBool() ? "true" : "false";
    MPTK::logMessage("ERROR in answer to login callback %s. Code: %s, description: %s",
                     std::string(channel) == "Device" ? "device" : "progress", code.c_str(), description.c_str());
  }
  return true;
}

// The outer "Progress" is a pair of id and record, and the record has its own "Progress" member
// with the levels. The result refers into the document, so it must not outlive it or be held
// across a change to it.
const Json::Value& Levels(const Json::Value& document) {
  return Member(At(Member(document, "Progress"), 1), "Progress");
}

// The characters are taken as unsigned because isdigit is undefined for negative values. "1002"
// passes; an empty id or "10/2" does not.
bool AllDigits(const std::string& id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

bool PlayerProfile::HasPlayerRecord() { return Kivo::FacebookAccount::HasPlayer(); }
std::string PlayerProfile::CurrentFacebookId() { return Kivo::FacebookAccount::PlayerId(); }
void PlayerProfile::FacebookLogout() { Kivo::FacebookAccount::Logout(); }
void PlayerProfile::FacebookProfileCame() { Kivo::FacebookAccount::ProfileCame(); }

void PlayerProfile::Login(bool check) {
  // Cleared before the early returns, so a login that cannot start leaves no document for
  // CompareWithTemp to adopt.
  mTempJson = Json::Value();
  mProgressDiffers = false;
  if (!HasPlayerRecord()) return;
  const std::string facebookId = CurrentFacebookId();
  // An empty id names every record that belongs to nobody.
  if (facebookId.empty()) {
    MPTK::logMessage("ERROR: login without a Facebook id");
    return;
  }
  Kivo::Buffer buffer;
  Json::Value start;
  if (Kivo::Buffer::ReadBufferFromFile(L"properties/startProfile.prf", buffer) &&
      MStartupJson::parse(reinterpret_cast<const char*>(buffer.GetDataPtr()), buffer.GetDataLen(), start) &&
      IsProfileDocument(start)) {
    SetFirstLaunchFlag(BoolOf(Member(ProgressRecord(), "FirstLaunchMatch3")));
    SetFirstMatch3Level(IntOf(Member(ProgressRecord(), "FirstMatch3Level")));
    // The answers fill in the Device and Progress sections of this copy, and CompareWithTemp later
    // merges or adopts the whole. Starting from the start profile keeps the previous user's data
    // out of it.
    mTempJson = start;
  } else {
    MPTK::logMessage("CANN'T READ START PROFILE for login");
    mTempJson = mDocument;
  }
  mCheckMode = check;
  std::string adId, vendorId;
  const bool deviceIds = BothDeviceIds(&adId, &vendorId);
  if (!check) {
    // A full login looks for the device record by both device ids and the user, but for the
    // progress record by the user alone, since progress follows the user from one device to
    // another.
    Json::Value device = Query("Devices", "login");
    device["settings"]["predicate"].append(Condition("AdId", adId));
    device["settings"]["predicate"].append(Condition("VendorId", vendorId));
    device["settings"]["constraint"].append(Condition("Facebook_ID", facebookId));
    // Without both ids the search could find another device's record.
    if (deviceIds) SendDeviceRequest(device, true);
    mDeviceAnswer = false;
    Json::Value progress = Query("Progress", "login");
    progress["settings"]["constraint"].append(Condition("Facebook_ID", facebookId));
    SendProgressRequest(progress, true);
  } else if (!mDeviceId.empty() && !mProgressId.empty() && mDeviceId != mProgressId) {
    // A check asks for exactly the two records the profile already names, so it needs both object
    // ids, and they must differ.
    Json::Value device = Query("Devices", "login");
    device["settings"]["constraint"].append(Condition("objectId", mDeviceId));
    SendDeviceRequest(device, true);
    Json::Value progress = Query("Progress", "login");
    progress["settings"]["constraint"].append(Condition("objectId", mProgressId));
    SendProgressRequest(progress, true);
  } else {
    MPTK::logMessage("ERROR!!! Call login for check with empty deviceObjectId or progressObjectId");
    // Falls back to a full login. The call cannot repeat itself, because this branch is reached
    // only with check set.
    Login(false);
    return;
  }
  mProgressAnswer = false;
  mLoginRelation = 0;
  // No device request went out above, so an empty answer is delivered here in its place; otherwise
  // the login would wait for a device answer that never comes. It follows the resets because the
  // handler marks the device answer as received.
  if (!check && !deviceIds) LoginCallback(Json::Value(), true);
}

void PlayerProfile::LoginCallback(const Json::Value& answer, bool device) {
  Kivo::ClearMapSceneBusy();
  if (device)
    LoginDeviceAnswer(answer);
  else
    LoginProgressAnswer(answer);
}

// The progress and device answers may come in either order. Each handler marks its own as
// received, fills its section of mTempJson, and the one that finds the other already marked
// reports both as complete.
void PlayerProfile::LoginProgressAnswer(const Json::Value& answer) {
  mProgressAnswer = true;
  if (LoginError(answer, "Progress")) {
    // Nothing of a failed login may be adopted later.
    mTempJson = Json::Value();
    FacebookLogout();
    return;
  }
  // A check never creates a record. When the one it named is not found, it turns into a full
  // login, provided the device answer is already in.
  if (answer.isNull() && mCheckMode) {
    if (mDeviceAnswer) Login(false);
    return;
  }
  // An error on the other channel has cleared the document, so an answer arriving after it is
  // dropped here.
  if (!mTempJson.isObject()) return;
  const std::string current = CurrentFacebookId();
  const std::string last = LastFacebookId();
  if (answer.isObject()) {
    MPTK::logMessage("Progress data for login FOUND");
    Json::Value record = answer;
    // The levels leave their server form first; the parse then builds the pair of id and record
    // that the profile document uses.
    if (record.isMember("Progress")) record["Progress"] = ConvertProgressFromServer(record["Progress"]);
    mTempJson["Progress"] = ParseProgressJsonDataToProfileFormat(record);
    // Old-form castles are brought up to date by the load that adopts the
    // record, under its own version test.
    const Json::Value& theirs = Levels(mTempJson);
    const Json::Value& ours = Levels(mDocument);
    const unsigned theirCount = theirs.isObject() ? theirs.size() : 0;
    const unsigned ourCount = ours.isObject() ? ours.size() : 0;
    mProgressDiffers = theirCount != ourCount;
    // With "win_exit" set, one more level here than on the server is no difference: 12 here
    // against 11 there passes. The loop below goes through the server's levels only, so the extra
    // one is not compared.
    if (GetBoolValue("win_exit", false) && ourCount == theirCount + 1) mProgressDiffers = false;
    if (!mProgressDiffers && theirs.isObject()) {
      for (const std::string& key : theirs.getMemberNames()) {
        const Json::Value& mine = Member(ours, key);
        // Only elements 1 and 2 of a level entry decide; a change in its other elements is not
        // seen as a difference.
        if (IntOf(At(theirs[key], 1)) != IntOf(At(mine, 1)) || IntOf(At(theirs[key], 2)) != IntOf(At(mine, 2)))
          mProgressDiffers = true;
      }
    }
    const Json::Value& theirBuildings = Member(At(mTempJson["Progress"], 1), "Buildings");
    const Json::Value& ourBuildings = Member(ProgressRecord(), "Buildings");
    if (!mProgressDiffers && theirBuildings.size() != ourBuildings.size()) mProgressDiffers = true;
    if (!mProgressDiffers && theirBuildings.isArray()) {
      // The order of the buildings does not matter: with equal counts, each server name only has
      // to occur somewhere in the local list.
      for (const Json::Value& name : theirBuildings) {
        bool found = false;
        if (ourBuildings.isArray())
          for (const Json::Value& n : ourBuildings) found = found || n == name;
        if (!found) mProgressDiffers = true;
      }
    }
    // The relation is 3 when no user was logged in before, 2 for the same user as last time and 1
    // for another user. CompareWithTemp picks merging or adopting by it.
    mLoginRelation = last.empty() ? 3 : last == current ? 2 : 1;
  } else {
    MPTK::logMessage("Progress data for login NOT FOUND. Creating new Progress data on server");
    // CompareWithTemp reads this flag to pay the first login reward, so it is set only where the
    // user had no progress record yet.
    SetBoolValue("FirstLogin", true);
    SetBoolValue("FirstLoginShowMessage", true);
    Json::Value record;
    if (last.empty()) {
      mLoginRelation = 3;
      // What the guest played becomes the user's first progress, both in the record to be saved
      // and in the document to be adopted.
      record = ProgressRecord();
      mTempJson["Progress"] = mDocument["Progress"];
    } else if (last == current) {
      mLoginRelation = 2;
      MPTK::logMessage("ERROR: possible duplication progress data on server for player %s", current.c_str());
      mTempJson["Progress"][1] = ProgressRecord();
      record = ProgressRecord();
    } else {
      mLoginRelation = 1;
      // Another user must not inherit the levels of the last one, so the new record comes from the
      // prepared document, not from the local progress.
      record = At(mTempJson["Progress"], 1);
    }
    if (!record.isObject()) record = Json::Value(Json::objectValue);
    // Only the copy to be sent is converted; the local and the prepared documents stay in profile
    // form.
    if (record.isMember("Progress")) record["Progress"] = ConvertProgressToServerFormat(record["Progress"]);
    record["AdId"] = AdId();
    record["VendorId"] = VendorId();
    record["Facebook_ID"] = current;
    record.removeMember("objectId");
    Json::Value query = Query("Progress", "save");
    query["data"].append(record);
    SendProgressRequest(query, false);
  }
  if (mDeviceAnswer) {
    mBothAnswers = true;
    FacebookProfileCame();
  }
  MultideviceCheck();
}

void PlayerProfile::LoginDeviceAnswer(const Json::Value& answer) {
  mDeviceAnswer = true;
  if (LoginError(answer, "Device")) {
    // Nothing of a failed login may be adopted later.
    mTempJson = Json::Value();
    FacebookLogout();
    return;
  }
  if (answer.isNull() && mCheckMode) {
    if (mProgressAnswer) Login(false);
    return;
  }
  if (!mTempJson.isObject()) return;
  const std::string current = CurrentFacebookId();
  const std::string last = LastFacebookId();
  if (answer.isObject()) {
    MPTK::logMessage("Device data for login FOUND");
    // For the same user the local device record stays in force, and the server's one is adopted
    // only when the user changes.
    if (last != current)
      mTempJson["Device"] = ParseDeviceJsonDataToProfileFormat(answer);
    else
      mTempJson["Device"] = mDocument["Device"];
    const std::string found = StringOf(Member(answer, "objectId"));
    // A guest's device record is left over when the login finds another one. With no last user, a
    // local id "d1" and a found id "d7", "d1" is remembered here and CompareWithTemp asks for its
    // deletion. For a known last user nothing is deleted.
    mDeviceToDelete = last.empty() && mDeviceId != found ? mDeviceId : std::string();
  } else {
    MPTK::logMessage("Device data for login NOT FOUND");
    Json::Value record;
    if (!last.empty()) {
      record = At(mTempJson["Device"], 1);
    } else {
      // The time is kept both in the record and in a field, so both are reset, and before the
      // record is copied into mTempJson.
      DeviceRecord()["lastGameTime"] = 0;
      mLastGameTime = 0;
      mDeviceId = StringOf(At(mDocument["Device"], 0));
      mTempJson["Device"] = mDocument["Device"];
      record = Json::Value(Json::objectValue);
      record["objectId"] = mDeviceId;
      // A guest's device record also carries progress members. They are sent as null, because from
      // now on progress has a record of its own.
      for (const std::string& key : Kivo::DataManager::getInstance()->mProgressProfileKeys)
        record[key] = Json::Value();
    }
    if (!record.isObject()) record = Json::Value(Json::objectValue);
    // A record without an id is a new one.
    if (StringOf(Member(record, "objectId")).empty()) record.removeMember("objectId");
    record["AdId"] = AdId();
    record["VendorId"] = VendorId();
    record["Facebook_ID"] = current;
    Json::Value query = Query("Devices", "save");
    query["data"].append(record);
    SendDeviceRequest(query, false);
  }
  if (mProgressAnswer) {
    mBothAnswers = true;
    FacebookProfileCame();
  }
  MultideviceCheck();
}

// Asks for the device records that carry this Facebook id in order to count them. A first user
// always asks; otherwise a count already in the progress record is kept and no query is sent.
void PlayerProfile::MultideviceCheck() {
  const std::string current = CurrentFacebookId();
  if (current.empty()) return;
  if (mLoginRelation != 3 && !Member(ProgressRecord(), "MultideviceCount").isNull()) return;
  Json::Value query = Query("Devices", "getObjects");
  query["settings"]["constraint"].append(Condition("Facebook_ID", current));
  LogJsonData(query);
  PushAnsweredQuery(query);
}

void PlayerProfile::PushAnsweredQuery(const Json::Value& query) {
  QueryManager::GetInstance()->Push_query(query, this, AsQueryCallback(&PlayerProfile::MultideviceCallback));
}

// An error can stand at the top of the answer or inside "result", so both places are tested. On an
// error, an empty list or unreadable text the stored count stays as it was; a list of three
// records stores 3.
void PlayerProfile::MultideviceCallback(int, std::string text) {
  Json::Value answer;
  if (!Json::Reader().parse(text, answer)) {
    MPTK::logMessage("Invalid incoming value for Multidevice request");
    return;
  }
  const Json::Value& error = Member(answer, "error");
  if (!error.isNull()) {
    if (error.isObject())
      MPTK::logMessage("TProfile::MultideviceCallback() error in answer. Code: '%s', description: '%s'",
                       StringOf(Member(error, "code")).c_str(), StringOf(Member(error, "description")).c_str());
    else if (error.isString())
      MPTK::logMessage("TProfile::MultideviceCallback() timeout for request");
    else
      MPTK::logMessage("TProfile::MultideviceCallback() error in answer");
    return;
  }
  const Json::Value& result = Member(answer, "result");
  if (BoolOf(Member(result, "error"))) {
    MPTK::logMessage("Multidevice response completed with ERROR");
  } else if (Member(result, "result").isArray() && !result["result"].empty()) {
    ProgressRecord()["MultideviceCount"] = result["result"].size();
    MPTK::logMessage("Multidevice count = %d", static_cast<int>(result["result"].size()));
  } else {
    MPTK::logMessage("Multidevice response is EMPTY");
  }
}

// CheckVersion postpones itself as long as mTempJson is not null, so callers clear that document
// first. The flag is reset before the call because CheckVersion may set it again.
void PlayerProfile::RunPostponedVersionCheck() {
  if (!mVersionCheckPostponed) return;
  mVersionCheckPostponed = false;
  const Json::Value& version = Member(DeviceRecord(), "GameVersion");
  CheckVersion(version.isString() ? version.asString() : "1.1");
}

// Carries out what the two answers prepared: a merge for the same user, adoption for another or a
// first one. It does nothing when mTempJson is null or not a profile document. The two ids are
// read first because mTempJson is cleared further down.
void PlayerProfile::CompareWithTemp() {
  if (mTempJson.isNull() || !IsProfileDocument(mTempJson)) return;
  const std::string deviceId = StringOf(At(mTempJson["Device"], 0));
  const std::string progressId = StringOf(At(mTempJson["Progress"], 0));
  mBothAnswers = true;
  if (!mDeviceToDelete.empty()) {
    Json::Value query = Query("Devices", "delete");
    Json::Value one(Json::objectValue);
    one["objectId"] = mDeviceToDelete;
    query["data"].append(one);
    SendDeviceRequest(query, false);
    mDeviceToDelete.clear();
  }
  const std::string current = CurrentFacebookId();
  if (mLoginRelation == 2) {
    const Json::Value snapshot = mTempJson;
    // Works on a copy, and mTempJson is cleared before the postponed version check, which would
    // otherwise only be postponed once more.
    Synchronize(snapshot);
    RunUpgrade();
    mTempJson = Json::Value();
    SetLoginStatus(true);
    SaveProfile();
    RunPostponedVersionCheck();
    SetLastFacebookId(current);
    return;
  }
  // The first user on this device: what the guest played is merged into the
  // adopted record, so no level is lost by logging in.
  Json::Value guestMerge;
  if (mLoginRelation == 3) guestMerge = CheckChangesInProfileData(ProgressRecord(), At(mTempJson["Progress"], 1), true);
  // A null merge result leaves the adopted record as the server sent it.
  if (!guestMerge.isNull()) mTempJson["Progress"][1] = guestMerge;
  SetLastFacebookId(current);
  Json::Value snapshot = mTempJson;
  // Loading takes the login status from the document, and a missing one counts as logged out.
  snapshot["LoginStatus"] = true;
  // mTempJson is still set here, so the version check inside the load is put off until the ids,
  // the reward and the save are done.
  LoadProfile(snapshot);
  SetLoginStatus(true);
  mDeviceId = deviceId;
  mDocument["Device"][0] = deviceId;
  mProgressId = progressId;
  mDocument["Progress"][0] = progressId;
  if (RunUpgrade()) SaveOnServer();
  mTempJson = Json::Value();
  ReloadTutorialStep();
  if (GetBoolValue("FirstLogin", false)) {
    // Removed before the coins are added, so the reward is paid once.
    RemoveBoolValue("FirstLogin");
    AddCoins(Kivo::DataManager::getInstance()->getFBLoginCost(), false);
    if (!AnalyticsSuppressed()) {
      const int level = GetCurrentMatch3Level();
      const std::string label = Kivo::TInstances::GetTInst().GenerateSWRVEChapter(level);
      // The level is padded to four digits, so 7 gives "#0007"; 16 bytes hold even the longest
      // int.
      char code[16];
      std::snprintf(code, sizeof code, "#%04d", level);
      Economy::SwrveSendEventPayload(label + ".Bank.Get Free Coins", {"Get free coins"}, {"login_fb"});
      Economy::UpsightSendEventPayload("login_fb", label, "Bank", "Get_free_coins", "", "", {}, {});
      Economy::SwrveSendEventPayload(label + ".Facebook.Facebook first login", {"Login level"}, {code});
      // The level in this event is capped, so 300 is sent as "255".
      Economy::UpsightSendEventPayload("login_fb", label, "Facebook_share", "Facebook_first_login", "",
                                       std::to_string(std::min(level, 255)), {}, {});
    }
  }
  SaveProfile();
  // Only a merge gives the local progress something the server's record lacks, so only then is it
  // sent back.
  if (!guestMerge.isNull()) SendProgressSave(false);
  RunPostponedVersionCheck();
  CleanupCloudServerData();
}

void PlayerProfile::ReloadTutorialStep() { Kivo::TutorialManager::getInstance()->CheckTutorialStep(); }

// A backup is written only when the last connection failed, as the server may then lack the latest
// progress.
void PlayerProfile::Logout(const std::string& facebookId) {
  mTempJson = Json::Value();
  if (facebookId.empty() || !LastConnectionFailed()) return;
  WriteBackupFile(facebookId);
}

// Writes the current document to a file named after the user. It returns false without writing for
// an id that is not all digits or when there is no data folder.
bool PlayerProfile::WriteBackupFile(const std::string& facebookId) {
  // The id names a file: only a plain number may.
  if (!AllDigits(facebookId)) return false;
  const std::string folder = AppDataFolder();
  if (folder.empty()) return false;
  Kivo::MkDir(folder);
  std::string text = Json::StyledWriter().write(mDocument);
  // In developer mode the backup stays readable JSON; otherwise the text is converted in place
  // before it is written.
  if (!DeveloperMode()) ConvertData(text);
  return Kivo::WriteFileAtomically(folder + facebookId + ".bkp", text.data(), text.size());
}

}  // namespace GamePlay
