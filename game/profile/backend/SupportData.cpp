/*
 * Fetches the grant records of this device, applies the new ones to the profile and has them
 * deleted on the backend. CheckSupportData sends the query, and CheckCallback applies, saves and
 * then calls SendDelete, in that order. DeleteCallback forgets the ids once the delete is
 * confirmed. The id list in the profile links these steps across runs, while mDeletes links each
 * running delete to its ids within one run.
 */
#include "game/profile/backend/SupportData.h"

#include <algorithm>
#include <string>

#include "game/profile/PlayerProfile.h"
#include "game/profile/backend/BackendAnswer.h"
#include "halvex/core/MPTK.h"

namespace {

// Kept outside the instance, so a hook stays set after Shutdown.
SupportData::StepHook gStepHook = nullptr;

void Reached(SupportData::Step step) {
  if (gStepHook) gStepHook(step);
}

// A code or description as text, whatever JSON form it came in.
std::string Text(const Json::Value& v) {
  // A numeric code 101 becomes "101"; null, an object or a fraction such as 1.5 becomes an empty
  // string.
  if (v.isString()) return v.asString();
  if (v.isIntegral()) return std::to_string(v.asLargestInt());
  return std::string();
}

// The answer's records, or false (logged) when it holds none to apply.
bool ReadRecords(const std::string& answer, Json::Value* records) {
  Json::Value root;
  if (!backend::ParseAnswer(answer, &root)) {
    MPTK::logMessage("ERROR parse support answer");
    return false;
  }
  switch (backend::ErrorOf(root)) {
    case backend::ErrorForm::kObject: {
      const Json::Value& error = root["error"];
      MPTK::logMessage(
          "SupportData::CheckCallback() error in answer. Code: '%s', description: '%s'",
          Text(backend::Member(error, "code")).c_str(),
          Text(backend::Member(error, "description")).c_str());
      return false;
    }
    // Only "timeout" ends the reading here. With another string, the checks below decide whether
    // there are records to use.
    case backend::ErrorForm::kString:
      if (root["error"].asString() == "timeout") {
        MPTK::logMessage("SupportData::CheckCallback() timeout for request");
        return false;
      }
      break;
    case backend::ErrorForm::kTrue:
      MPTK::logMessage("SupportData::CheckCallback() error in answer");
      return false;
    case backend::ErrorForm::kNone: break;
  }
  // A failed function found nothing: what it would have found stays for
  // the next start.
  if (backend::FunctionFailed(root)) {
    MPTK::logMessage("SupportData::CheckCallback() error in answer");
    return false;
  }
  *records = backend::Member(backend::Member(root, "result"), "result");
  // The list sits two levels down, as in {"result": {"result": []}}. An empty list is accepted, so
  // that CheckCallback can still repeat deletes left over from before.
  if (!records->isArray()) {
    MPTK::logMessage("ERROR parse support answer");
    return false;
  }
  return true;
}

}  // namespace

SupportData* SupportData::sInstance = nullptr;

SupportData* SupportData::GetInstance() {
  if (!sInstance) sInstance = new SupportData();
  return sInstance;
}

// Drops the ids of running deletes with the instance. The profile still lists them, so a later
// check sends them again.
void SupportData::Shutdown() {
  delete sInstance;
  sInstance = nullptr;
}

void SupportData::SetStepHook(StepHook hook) { gStepHook = hook; }

void SupportData::CheckSupportData() {
  const std::string device = GamePlay::PlayerProfile::GetProfile()->GetDeviceId();
  if (device.empty()) {
    MPTK::logMessage("SupportData::CheckSupportData() - no device record on the server yet");
    return;
  }
  Json::Value query;
  query["Method"] = "getObjects";
  query["settings"]["ClassName"] = "Support";
  // A condition is an array of field, comparison and value; here "user" must equal the device's
  // object id.
  Json::Value condition(Json::arrayValue);
  condition.append("user");
  condition.append("equalTo");
  condition.append(device);
  query["settings"]["constraint"].append(condition);
  QueryManager::GetInstance()->Push_query(query, this,
                                          AsQueryCallback(&SupportData::CheckCallback));
}

void SupportData::CheckCallback(int, std::string answer) {
  Json::Value records;
  if (!ReadRecords(answer, &records)) return;
  GamePlay::PlayerProfile::LogJsonData(records);

  GamePlay::PlayerProfile* profile = GamePlay::PlayerProfile::GetProfile();
  std::vector<std::string> granted = profile->GetSupportGrantIds();
  // Deleted again with this answer's records: their delete is not confirmed.
  std::vector<std::string> erase = granted;
  bool applied = false;
  for (const Json::Value& record : records) {
    const Json::Value& id = backend::Member(record, "objectId");
    if (!id.isString() || id.asString().empty()) {
      // Never deleted, it would be granted at every start.
      MPTK::logMessage("SupportData::CheckCallback() - a record without an id is not granted");
      continue;
    }
    // With a stored and an answer of a and b, the delete carries a and b, but only b is applied
    // below.
    if (std::find(erase.begin(), erase.end(), id.asString()) == erase.end())
      erase.push_back(id.asString());
    // The list also grows inside this loop, so a record that appears twice in one answer is
    // applied once.
    if (std::find(granted.begin(), granted.end(), id.asString()) != granted.end()) continue;
    profile->ApplySupportGrant(record);
    granted.push_back(id.asString());
    applied = true;
  }
  // When the answer brought only known records, the profile has not changed and the delete goes
  // out without a save.
  if (applied) {
    Reached(Step::Granted);
    // The ids must be set before the save, so that grant and ids are stored together. A grant
    // saved without its id would be applied again when the record comes back.
    profile->SetSupportGrantIds(granted);
    // Unsaved, the grant would be lost with the process while the delete
    // went ahead: the records stay on the backend until a save holds them.
    if (!profile->SaveProfile()) {
      MPTK::logMessage(
          "SupportData::CheckCallback() - grants not saved; records kept on the server");
      return;
    }
    Reached(Step::Saved);
  }
  if (!erase.empty()) SendDelete(erase);
}

void SupportData::SendDelete(const std::vector<std::string>& ids) {
  Json::Value query;
  query["Method"] = "deleteObjects2";
  query["settings"]["ClassName"] = "Support";
  Json::Value& data = query["data"];
  // A reference into the query, so the appends below fill the query itself.
  data = Json::Value(Json::arrayValue);
  for (const std::string& id : ids) {
    Json::Value record;
    record["objectId"] = id;
    data.append(record);
  }
  const int id = QueryManager::GetInstance()->Push_query(
      query, this, AsQueryCallback(&SupportData::DeleteCallback));
  // Remembers which ids this delete carries, since DeleteCallback gets only the query id and the
  // answer text. With a negative id nothing is stored here, and the ids wait in the profile for
  // the next check.
  if (id >= 0) mDeletes[id] = ids;
}

void SupportData::DeleteCallback(int id, std::string answer) {
  auto it = mDeletes.find(id);
  if (it == mDeletes.end()) return;
  // Moved out first, because the erase destroys the map entry.
  const std::vector<std::string> deleted = std::move(it->second);
  mDeletes.erase(it);
  Json::Value root;
  // Parsing has to come first, as the other two checks read the root it fills. After a failure the
  // profile keeps the ids, and CheckCallback adds them to its next delete.
  if (!backend::ParseAnswer(answer, &root) || backend::ErrorOf(root) != backend::ErrorForm::kNone ||
      backend::FunctionFailed(root)) {
    MPTK::logMessage(
        "SupportData::DeleteCallback() - granted records not deleted; again next start");
    return;
  }
  Reached(Step::Deleted);
  GamePlay::PlayerProfile* profile = GamePlay::PlayerProfile::GetProfile();
  // Read afresh, since more ids may have been stored after this delete was sent. With a, b and c
  // stored and a and b deleted, c stays.
  std::vector<std::string> granted = profile->GetSupportGrantIds();
  granted.erase(std::remove_if(granted.begin(), granted.end(),
                               [&](const std::string& g) {
                                 return std::find(deleted.begin(), deleted.end(), g) !=
                                        deleted.end();
                               }),
                granted.end());
  profile->SetSupportGrantIds(granted);
  // Should this save fail, the stored profile still lists the ids, and a later run includes them
  // in its delete again.
  profile->SaveProfile();
}
