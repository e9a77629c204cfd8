// The profile's side of its backend records outside a login: a first
// launch registers the device or asks about the progress found for it, the
// whole profile can be written into this device's record, and the records
// that travel are put together here.
#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/LoadProgress.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/ProgressJson.h"
#include "game/profile/ServerRecords.h"
#include "game/profile/backend/ProfileSynchronizer.h"
#include "halvex/core/MPTK.h"

namespace GamePlay {

using namespace progressjson;

namespace {

// Wraps one record in the backend's save request. "data" goes out as an array holding that single
// record, because append turns the new null member into an array.
Json::Value SaveQuery(const char* className, const Json::Value& record) {
  Json::Value query(Json::objectValue);
  query["Method"] = "save";
  query["settings"]["ClassName"] = className;
  query["data"].append(record);
  return query;
}

// Merges the top level only: a member of "from" replaces the whole member of the same name. {a:1,
// b:2} overlaid with {b:3} gives {a:1, b:3}. Whichever record is overlaid last therefore wins a
// shared key.
void Overlay(Json::Value& into, const Json::Value& from) {
  if (!into.isObject()) into = Json::Value(Json::objectValue);
  if (!from.isObject()) return;
  for (const std::string& key : from.getMemberNames()) into[key] = from[key];
}

}  // namespace

// The presence of the member counts, not its value. A null answer is no error, and
// RegisterAsNewDevice relies on that.
bool PlayerProfile::IsErrorAnswer(const Json::Value& answer) {
  return answer.isObject() && answer.isMember("error");
}

// While logged out this falls back on the id the app remembers, which is empty when there is no
// app object.
std::string PlayerProfile::RecordFacebookId() {
  return mLoginStatus ? CurrentFacebookId() : LastFacebookId();
}

// Both strings are filled even when the result is false, and FirstLaunch still puts them into the
// record it registers.
bool PlayerProfile::BothDeviceIds(std::string* adId, std::string* vendorId) {
  *adId = AdId();
  *vendorId = VendorId();
  return DeviceIdPresent(*adId) && DeviceIdPresent(*vendorId);
}

// Works on a copy, so converting the levels to the server's form leaves the profile's own document
// alone. The ids are written last and override whatever the stored record held under those names.
Json::Value PlayerProfile::ProgressSaveRecord() {
  Json::Value record = ProgressRecord();
  if (!record.isObject()) record = Json::Value(Json::objectValue);
  if (record.isMember("Progress")) record["Progress"] = ConvertProgressToServerFormat(record["Progress"]);
  record["Facebook_ID"] = RecordFacebookId();
  record["AdId"] = AdId();
  record["VendorId"] = VendorId();
  record["objectId"] = mProgressId;
  return record;
}

Json::Value PlayerProfile::DeviceSaveRecord(const std::string& facebookId) {
  Json::Value record = DeviceRecord();
  if (!record.isObject()) record = Json::Value(Json::objectValue);
  record["AdId"] = AdId();
  record["VendorId"] = VendorId();
  record["Facebook_ID"] = facebookId;
  record["objectId"] = mDeviceId;
  return record;
}

void PlayerProfile::SendProgressSave(bool needFacebookId) {
  const Json::Value record = ProgressSaveRecord();
  // Without the record's id the save would make a second progress record.
  if (record["objectId"].asString().empty()) return;
  // Callers that need the save tied to an account get no request at all when no Facebook id is
  // known.
  if (needFacebookId && record["Facebook_ID"].asString().empty()) return;
  SendProgressRequest(SaveQuery("Progress", record), false);
}

void PlayerProfile::SendDeviceSave(const std::string& facebookId) {
  SendDeviceRequest(SaveQuery("Devices", DeviceSaveRecord(facebookId)), false);
}

// Takes one of four ways. An error ends the question and sends nothing; an answer that is not this
// device's registers a new record; a found record without levels is overwritten with the local
// profile; one with levels opens the question window. Only the last way keeps
// "load_question_window" set.
void PlayerProfile::FirstLaunch(const Json::Value& answer) {
  if (IsErrorAnswer(answer)) {
    // An error doesn't tell whether a record exists, so nothing is registered and the stored ids
    // stay as they are.
    RemoveBoolValue("load_question_window");
    return;
  }
  std::string adId, vendorId;
  const bool ids = BothDeviceIds(&adId, &vendorId);
  // A record is this device's only when both its ids are this device's.
  const bool ours = answer.isObject() && ids && StringOf(Member(answer, "AdId")) == adId &&
                    StringOf(Member(answer, "VendorId")) == vendorId &&
                    !StringOf(Member(answer, "objectId")).empty();
  if (!ours) {
    MPTK::logMessage("Data for first launch NOT FOUND on server. Register new device data");
    RemoveBoolValue("load_question_window");
    // Must come before the overlay below, which copies the device document into the record being
    // sent. The member is zeroed too, so that it agrees with the document.
    DeviceRecord()["lastGameTime"] = 0;
    mLastGameTime = 0;
    Json::Value record = ProgressRecord();
    if (!record.isObject()) record = Json::Value(Json::objectValue);
    if (record.isMember("Progress")) record["Progress"] = ConvertProgressToServerFormat(record["Progress"]);
    Overlay(record, DeviceRecord());
    // Written after the overlay so that no stored account or device id survives into the new
    // record. No objectId is set here, unlike in the saves that update a known record.
    record["Facebook_ID"] = "";
    record["AdId"] = adId;
    record["VendorId"] = vendorId;
    SendDeviceRequest(SaveQuery("Devices", record), false);
    return;
  }
  MPTK::logMessage("Data for first launch FOUND on server");
  const std::string id = StringOf(answer["objectId"]);
  // The one record found holds both halves of the profile, so both ids point at it.
  mProgressId = id;
  mDeviceId = id;
  Json::Value server(Json::objectValue);
  // The same flat answer is parsed twice, once for the device half and once for the progress half.
  server["Device"] = ParseDeviceJsonDataToProfileFormat(answer);
  server["Progress"] = ParseProgressJsonDataToProfileFormat(answer);
  // A reference into "server", so the converted levels land in the very value handed to the
  // question window. The levels sit in the second element of the parsed progress, which therefore
  // has to be an array.
  Json::Value& levels = server["Progress"][1]["Progress"];
  levels = ConvertProgressFromServer(levels);
  // With no levels there is nothing to offer the player, so the local profile is saved under the
  // id just found and the question is called off.
  if (!levels.isObject() || levels.empty()) {
    MPTK::logMessage("Data for first launch haven't progress. Canceling restore process, deleting data on server");
    Json::Value record = DeviceRecord();
    Overlay(record, ProgressRecord());
    record["objectId"] = mDeviceId;
    SendDeviceRequest(SaveQuery("Devices", record), false);
    RemoveBoolValue("load_question_window");
    return;
  }
  // Comes before the assignment, after which mLoadQuestion names the new widget and the previous
  // pointer is gone.
  DropLoadQuestionWindow();
  mLoadQuestion = MakeLoadQuestion(server);
  mLoadQuestionShown = true;
  SetBoolValue("UpdWindowPush", true);
}

// The argument is ignored. Each known profile key starts as null and the current documents are
// laid over it, so a key the profile no longer holds is sent as an explicit null instead of being
// left out.
void PlayerProfile::ResetProfileOnServer(const std::string&) {
  std::string adId, vendorId;
  // Without both ids the record could be another device's.
  if (!BothDeviceIds(&adId, &vendorId)) return;
  Json::Value record(Json::objectValue);
  const Kivo::DataManager* data = Kivo::DataManager::getInstance();
  for (const std::string& key : data->mDeviceProfileKeys) record[key] = Json::Value();
  for (const std::string& key : data->mProgressProfileKeys) record[key] = Json::Value();
  Overlay(record, ProgressRecord());
  Overlay(record, DeviceRecord());
  record["objectId"] = mDeviceId;
  record["AdId"] = adId;
  record["VendorId"] = vendorId;
  record["Facebook_ID"] = RecordFacebookId();
  SendDeviceRequest(SaveQuery("Devices", record), false);
}

// A null answer is neither an error nor a record, so FirstLaunch goes straight to registering.
// Clearing the ids first cuts the tie to the old records.
void PlayerProfile::RegisterAsNewDevice() {
  mDeviceId.clear();
  mProgressId.clear();
  FirstLaunch(Json::Value());
}

// The flags are set after the start profile is loaded, so that they belong to the new profile and
// not to the one being replaced.
void PlayerProfile::CreateNewUser() {
  DeleteSaveFile();
  ClearValues();
  SetFirstLaunchFlag(true);
  SetFirstRateIt(false);
}

void PlayerProfile::ClearValues() { LoadStartProfile(); }

// --- the channels and the outside world ---

void PlayerProfile::SendDeviceRequest(const Json::Value& query, bool force) {
  ProfileSynchronizer::GetInstance()->SendDeviceRequest(query, force);
}

void PlayerProfile::SendProgressRequest(const Json::Value& query, bool force) {
  ProfileSynchronizer::GetInstance()->SendProgressRequest(query, force);
}

bool PlayerProfile::LastConnectionFailed() { return ProfileSynchronizer::GetInstance()->IsLastConnectionFail(); }

std::string PlayerProfile::AdId() { return Kivo::TInstances::GetTInst().GetAdId(); }
std::string PlayerProfile::VendorId() { return Kivo::TInstances::GetTInst().GetVendorId(); }

std::string PlayerProfile::LastFacebookId() {
  return Kivo::gKivoAppBase ? Kivo::KivoStringToString(Kivo::gKivoAppBase->GetLastFbId()) : std::string();
}

void PlayerProfile::SetLastFacebookId(const std::string& id) {
  // Without an app object the id is dropped silently.
  if (Kivo::gKivoAppBase) Kivo::gKivoAppBase->SetLastFbId(Kivo::StringToKivoString(id));
}

Kivo::Widget* PlayerProfile::MakeLoadQuestion(const Json::Value& serverProfile) {
  return new Kivo::LoadProgress(serverProfile, this);
}

}  // namespace GamePlay
