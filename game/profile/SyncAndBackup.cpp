// Keeping the backend in step during play: a level start takes what is
// newer on the server, a level exit pushes what is newer here, a coin
// purchase writes the device record. An answer carrying any error changes
// nothing and writes nothing back: an error is not an empty record, and
// treating it as one would overwrite what other devices stored.
#include "game/profile/PlayerProfile.h"
#include "game/profile/ProgressJson.h"
#include "game/profile/ProgressMerge.h"
#include "game/foundation/data/DataManager.h"
#include "halvex/core/MPTK.h"

namespace GamePlay {

using namespace progressjson;

namespace {

// Builds a query whose single constraint is the triple ["objectId", "equalTo", id]. The triple is
// appended to an array, so "constraint" is a list of conditions even with one in it.
Json::Value ByObjectId(const char* className, const std::string& id, const char* method) {
  Json::Value query(Json::objectValue);
  query["Method"] = method;
  query["settings"]["ClassName"] = className;
  Json::Value condition(Json::arrayValue);
  condition.append("objectId");
  condition.append("equalTo");
  condition.append(id);
  query["settings"]["constraint"].append(condition);
  return query;
}

// The pointer may lead into id itself, so it holds only as long as the caller's string lives and
// stays unchanged.
const char* Shown(const std::string& id) { return id.empty() ? "empty" : id.c_str(); }

}  // namespace

// Takes progress from one of two sources. A profile at hand is reshaped into a backend record and
// goes through SynchCallback at once; with a null profile the record is requested by mProgressId,
// and without an id nothing is sent.
void PlayerProfile::Synchronize(const Json::Value& profile) {
  mDeviceAnswer = false;
  mProgressAnswer = false;
  if (!profile.isNull()) {
    const Json::Value& section = Member(profile, "Progress");
    Json::Value record = At(section, 1);
    if (!record.isObject()) record = Json::Value(Json::objectValue);
    record["objectId"] = At(section, 0);
    // SynchCallback drops any answer whose class is not "Progress", so a record made from a
    // section needs this name to get through.
    record["className"] = "Progress";
    SynchCallback(record);
    return;
  }
  if (mProgressId.empty()) return;
  MPTK::logMessage("Send query for progress data");
  SendProgressRequest(ByObjectId("Progress", mProgressId, "synchronize"), false);
}

// Merges the server's progress into the local one in a fixed order: merge, upgrade, reload, save
// to disk, send. The upgrade runs on the merged record, so the fields loaded afterwards and the
// copy sent to the server both reflect it.
void PlayerProfile::SynchCallback(const Json::Value& answer) {
  if (IsErrorAnswer(answer)) {
    const Json::Value& error = answer["error"];
    if (error.isBool())
      MPTK::logMessage("SynchCallback has error in answer");
    else if (error.isString())
      MPTK::logMessage("SynchCallback has timeout response");
    else
      MPTK::logMessage("SynchCallback has error in aswer with code '%s', description '%s'",
                       StringOf(Member(error, "code")).c_str(), StringOf(Member(error, "description")).c_str());
    return;
  }
  if (StringOf(Member(answer, "className")) != "Progress") return;
  const Json::Value merged = CheckChangesInProfileData(answer, ProgressRecord(), true);
  // A null result is the merge's way of saying there is nothing to take, and the profile then
  // stays untouched, with no save and no request.
  if (merged.isNull()) return;
  ProgressRecord() = merged;
  RunUpgrade();
  // LoadProfile gets a copy, so its argument cannot change under it while it works on mDocument.
  const Json::Value document = mDocument;
  LoadProfile(document);
  // The merged levels are the player's now: a crash must not lose them.
  SaveProfile();
  SendProgressSave(true);
}

// Handles two layouts. With different ids the progress has a record of its own, which is fetched
// first, while the device record is saved straight away. With equal ids one "Devices" record
// carries both, and it is put together here and sent without asking for the server's copy.
void PlayerProfile::DoBackup() {
  if (mDeviceId.empty() || mProgressId.empty()) {
    MPTK::logMessage("ERROR: not found id for backup");
    return;
  }
  if (mDeviceId != mProgressId) {
    MPTK::logMessage("TProfile::DoBackup() - player has data in the tables \"Devices\" and \"Progress\"");
    SendProgressRequest(ByObjectId("Progress", mProgressId, "backup"), false);
    SendDeviceSave(CurrentFacebookId());
    return;
  }
  MPTK::logMessage("TProfile::DoBackup() - player has data in the table \"Devices\" only");
  std::string adId, vendorId;
  // The ids are stored in the record as the mark of the device that wrote it, which BackupCallback
  // compares, so nothing is sent when they cannot be had.
  if (!BothDeviceIds(&adId, &vendorId)) return;
  Json::Value record = DeviceRecord();
  if (!record.isObject()) record = Json::Value(Json::objectValue);
  const Json::Value& progress = ProgressRecord();
  // Progress members are laid over the device members, so for a name found in both the progress
  // value wins.
  if (progress.isObject())
    for (const std::string& key : progress.getMemberNames()) record[key] = progress[key];
  // Only the outgoing copy gets the short form; the local document keeps its full level entries.
  if (record.isMember("Progress")) record["Progress"] = ConvertProgressToServerFormat(record["Progress"]);
  record["objectId"] = mDeviceId;
  record["AdId"] = adId;
  record["VendorId"] = vendorId;
  Json::Value query(Json::objectValue);
  query["settings"]["ClassName"] = "Devices";
  query["Method"] = "save";
  query["data"].append(record);
  SendDeviceRequest(query, false);
}

// Decides by the record's ids who wrote it last. A record without ids is merged as it comes, one
// written by this device is simply saved over, and one written by another device is merged under
// the level count condition below.
void PlayerProfile::BackupCallback(const Json::Value& answer) {
  MPTK::logMessage("BackUpCallback with data:");
  LogJsonData(answer);
  if (IsErrorAnswer(answer)) {
    const Json::Value& error = answer["error"];
    if (error.isString() && error.asString() == "timeout")
      MPTK::logMessage("TProfile::BackupCallback() - timeout for request");
    else
      MPTK::logMessage("TProfile::BackupCallback() - error in answer, nothing written");
    return;
  }
  // The merge's result becomes the local progress and goes to the server.
  const auto push = [this](const Json::Value& server) {
    // The merge result is stored and saved to disk before it is sent, so the local file is not
    // behind what the server is given. A null result ends the step with no write at all.
    const Json::Value merged = CheckChangesInProfileData(server, ProgressRecord(), false);
    if (merged.isNull()) return;
    ProgressRecord() = merged;
    SaveProfile();
    SendProgressSave(false);
  };
  const std::string theirAd = StringOf(Member(answer, "AdId"));
  const std::string theirVendor = StringOf(Member(answer, "VendorId"));
  if (Member(answer, "AdId").isNull() && Member(answer, "VendorId").isNull()) {
    MPTK::logMessage("TProfile::BackupCallback() - \"AdId\" & \"VendorId\" not found in server data");
    push(answer);
  } else {
    MPTK::logMessage("Coming ad id is %s", Shown(theirAd));
    MPTK::logMessage("Coming vendor id is %s", Shown(theirVendor));
    std::string adId, vendorId;
    if (!BothDeviceIds(&adId, &vendorId)) {
      MPTK::logMessage("ERROR: cannot get device ids");
      return;
    }
    // This device wrote the record only when both its ids are there.
    if (adId == theirAd && vendorId == theirVendor) {
      MPTK::logMessage("TProfile::BackupCallback() - server data was NOT used by another device");
      SendProgressSave(false);
    } else {
      MPTK::logMessage("TProfile::BackupCallback() - server data was used by another device");
      if (answer.isMember("Progress")) {
        Json::Value server = answer;
        // The merge works with local progress, which maps level keys to entries, so the server's
        // short list is expanded first. The change is made on a copy because the answer is const.
        server["Progress"] = ConvertProgressFromServer(server["Progress"]);
        const Json::Value& local = Member(ProgressRecord(), "Progress");
        // Anything but an object counts as 0 levels. With 8 levels on the server and 10 here the
        // merge runs, as it does with 10 and 10; with 12 and 10 it does not.
        const unsigned theirs = server["Progress"].isObject() ? server["Progress"].size() : 0;
        const unsigned ours = local.isObject() ? local.size() : 0;
        if (theirs <= ours) push(server);
      }
    }
  }
  // Reached on every path that got past the error and device id checks, even when no progress was
  // pushed.
  SendDeviceSave(RecordFacebookId());
}

void PlayerProfile::BackupDevice() {
  if (mDeviceId.empty()) return;
  SendDeviceRequest(ByObjectId("Devices", mDeviceId, "backupSeparately"), false);
}

// Settles the device record by time: members of a server record with a later "lastGameTime"
// replace the local ones, then the answer's "time" becomes the new last game time and the record
// is sent back.
void PlayerProfile::BackupDeviceCallback(const Json::Value& answer) {
  MPTK::logMessage("TProfile::BackupDeviceCallback()");
  if (IsErrorAnswer(answer)) {
    const Json::Value& error = answer["error"];
    if (error.isString() && error.asString() == "timeout") MPTK::logMessage("timeout for request");
    return;
  }
  const Json::Value& last = Member(answer, "lastGameTime");
  // The inner cast to unsigned keeps a time beyond the int range from being sign-extended where
  // long has 64 bits: a stored -1 compares as 4294967295, not as a huge 64-bit number.
  if (!last.isNull() && UnsignedOf(last) > static_cast<unsigned long>(static_cast<unsigned>(mLastGameTime))) {
    Json::Value& device = DeviceRecord();
    for (const std::string& key : Kivo::DataManager::getInstance()->mDeviceProfileKeys) {
      const Json::Value& value = Member(answer, key);
      // A key the server lacks keeps its local value; only the keys of the device list are taken
      // over.
      if (!value.isNull()) device[key] = value;
    }
  }
  const unsigned long time = UnsignedOf(Member(answer, "time"));
  DeviceRecord()["lastGameTime"] = static_cast<Json::UInt64>(time);
  mLastGameTime = static_cast<int>(time);
  SendDeviceSave(RecordFacebookId());
}

}  // namespace GamePlay
