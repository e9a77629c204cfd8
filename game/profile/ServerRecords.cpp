// The profile's backend records: sections made from them, and what a save
// confirmation teaches the profile about its record ids.
#include "game/profile/ServerRecords.h"

#include <string>
#include <vector>

#include "game/foundation/data/DataManager.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/ProgressJson.h"
#include "game/profile/ProgressMerge.h"
#include "game/profile/backend/CloudData.h"
#include "halvex/android/Tools.h"
#include "halvex/core/MPTK.h"

namespace GamePlay {

using namespace progressjson;

namespace {

Json::Value Section(const Json::Value& record, const std::vector<std::string>& keys) {
  Json::Value members(Json::objectValue);
  for (const std::string& key : keys) members[key] = Member(record, key);
  Json::Value section(Json::arrayValue);
  section.append(StringOf(Member(record, "objectId")));
  section.append(members);
  return section;
}

// Element 0 of a document's section, where the document has that section.
void SetSectionId(Json::Value& document, const char* section, const std::string& id) {
  // Indexing a null value by name would turn it into an object, and an array cannot be indexed
  // that way, so both are left alone.
  if (!document.isObject()) return;
  Json::Value& s = document[section];
  if (s.isArray() && !s.empty()) s[0] = id;
}

}  // namespace

Json::Value ParseProgressJsonDataToProfileFormat(const Json::Value& record) {
  return Section(record, Kivo::DataManager::getInstance()->mProgressProfileKeys);
}

Json::Value ParseDeviceJsonDataToProfileFormat(const Json::Value& record) {
  return Section(record, Kivo::DataManager::getInstance()->mDeviceProfileKeys);
}

// Routes a save's answer by its "className". An error, an empty id or a table other than the two
// handled here leaves the ids as they were. A known id is kept both in a field and in element 0 of
// its section, and the two are set together so that they cannot drift apart.
void PlayerProfile::ObjectWasSavedOnServer(const Json::Value& answer) {
  const std::string table = StringOf(Member(answer, "className"));
  const Json::Value& error = Member(answer, "error");
  if (!error.isNull()) {
    if (error.isString() && error.asString() == "timeout")
      MPTK::logMessage("time out for response to table %s", table.c_str());
    else if (error.isBool() && error.asBool())
      MPTK::logMessage("ERROR for response to table %s", table.c_str());
    return;
  }
  // A confirmation without an id would leave the profile without its
  // records, and every later backup without a target.
  const std::string id = StringOf(Member(answer, "objectId"));
  if (id.empty()) return;
  if (table == "Progress") {
    // Compared before the assignment below, since afterwards the old id is gone. Only a real move
    // to another record starts the cleanup; repeated saves of the same record do not.
    const bool moved = mProgressId != id;
    mProgressId = id;
    SetSectionId(mDocument, "Progress", id);
    if (!mTempJson.isNull()) SetSectionId(mTempJson, "Progress", id);
    if (moved) CleanupCloudServerData();
    return;
  }
  if (table != "Devices") return;
  // Equal ids mean that the progress lives inside the device record, so the progress id has to
  // follow the device id. The test must come before mDeviceId changes. With both ids empty, an
  // answer "a1" sets both to "a1"; with "a1" and "p7", only the device id changes.
  if (mDeviceId == mProgressId) {
    mProgressId = id;
    SetSectionId(mDocument, "Progress", id);
  }
  mDeviceId = id;
  SetSectionId(mDocument, "Device", id);
  MPTK::logMessage("Device was saved on server");
  Tools::setParam("SUPPORT_ID", "dev_" + mDeviceId);
}

// WeedDeviceRecords works on the caller's list itself, not on a copy. A null query means that
// there is nothing to delete, and then nothing is queued.
void PlayerProfile::WeedDevice(Json::Value* records) {
  if (!records) return;
  const Json::Value query = DeleteRecordsQuery("Devices", WeedDeviceRecords(*records));
  if (!query.isNull()) PushQuery(query);
}

void PlayerProfile::WeedProgress(Json::Value* records) {
  if (!records) return;
  const Json::Value query = DeleteRecordsQuery("Progress", WeedProgressRecords(*records));
  if (!query.isNull()) PushQuery(query);
}

void PlayerProfile::CleanupCloudServerData() { CloudData::GetInstance()->CleanupServerData(); }

}  // namespace GamePlay
