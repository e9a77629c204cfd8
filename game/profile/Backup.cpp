// Leaving a level: the profile is saved, then its records are backed up to
// the backend, as two records or, when one backend object holds both, as one.
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/data/TInstances.h"
#include "game/profile/PlayerProfile.h"
#include "halvex/core/MPTK.h"

namespace GamePlay {

void PlayerProfile::DoBackup() {
  // The level's result is on disk whatever the backend does with it.
  SaveProfile();
  if (mDeviceId.empty() || mProgressId.empty()) {
    MPTK::logMessage("ERROR: not found id for backup");
    return;
  }
  for (const BackupRequest& request : BackupRequests()) SendBackupRequest(request);
}

std::vector<PlayerProfile::BackupRequest> PlayerProfile::BackupRequests() {
  std::vector<BackupRequest> requests;
  if (mDeviceId.empty() || mProgressId.empty()) return requests;
  const std::pair<std::string, std::string> ids = DeviceIds();
  Json::Value record = DeviceRecord();
  auto save = [](Json::Value data) {
    Json::Value query;
    query["settings"]["ClassName"] = "Devices";
    query["Method"] = "save";
    query["data"].append(std::move(data));
    return query;
  };
  if (mDeviceId != mProgressId) {
    MPTK::logMessage(
        "TProfile::DoBackup() - player has data in the tables \"Devices\" and \"Progress\"");
    Json::Value backup;
    backup["settings"]["ClassName"] = "Progress";
    Json::Value condition(Json::arrayValue);
    condition.append("objectId");
    condition.append("equalTo");
    condition.append(mProgressId);
    backup["settings"]["constraint"].append(condition);
    backup["Method"] = "backup";
    requests.push_back({BackupChannel::Progress, backup});
    record["AdId"] = ids.first;
    record["VendorId"] = ids.second;
    record["Facebook_ID"] = FacebookUserId();
    record["objectId"] = mDeviceId;
    requests.push_back({BackupChannel::Device, save(record)});
    return requests;
  }
  MPTK::logMessage("TProfile::DoBackup() - player has data in the table \"Devices\" only");
  const Json::Value& progress = ProgressRecord();
  for (const std::string& key : progress.getMemberNames()) record[key] = progress[key];
  record["Progress"] = ConvertProgressToServerFormat(progress["Progress"]);
  record["objectId"] = mDeviceId;
  record["AdId"] = ids.first;
  record["VendorId"] = ids.second;
  // One record holds the whole progress: without both ids it could land on
  // another device's.
  if (DeviceIdPresent(ids.first) && DeviceIdPresent(ids.second))
    requests.push_back({BackupChannel::Device, save(record)});
  return requests;
}

std::pair<std::string, std::string> PlayerProfile::DeviceIds() {
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  return {inst.GetAdId(), inst.GetVendorId()};
}

// STAND-IN: no Facebook client in this build, so no user is signed in.
std::string PlayerProfile::FacebookUserId() { return ""; }

void PlayerProfile::SendBackupRequest(const BackupRequest& request) {
  // STAND-IN: no backend client yet; the requests are built, not sent.
  MPTK::logMessage("TProfile::DoBackup(): %s on the %s channel not sent (no backend client)",
                   request.query["Method"].asCString(),
                   request.channel == BackupChannel::Device ? "device" : "progress");
}

}  // namespace GamePlay
