// The clean-up of a logged-in player's duplicate records on the backend:
// this device's other device records, the player's other progress records
// and device records left without device ids. A record is deleted only when
// it holds no level the local progress lacks, and never without both of this
// device's ids and its own record's id to keep.
#include <cstdlib>

#include "game/profile/PlayerProfile.h"
#include "game/profile/backend/CloudAnswer.h"
#include "game/profile/backend/CloudData.h"
#include "halvex/core/MPTK.h"

namespace {

// Limits each answer to the two fields CleanupCallBack reads: the id to delete by and the progress
// to compare.
Json::Value Select() {
  Json::Value s(Json::arrayValue);
  s.append("objectId");
  s.append("Progress");
  return s;
}

// True when the record's "Progress" (in either stored form) holds a level the
// local progress has no entry for.
bool HoldsLevelsWeLack(const Json::Value& progress, GamePlay::PlayerProfile* profile) {
  if (!progress.isObject()) return false;
  // Level numbers of zero or below never count as missing.
  auto lacks = [profile](int level) { return level > 0 && !profile->GetMatch3Level(level); };
  // In this form each entry is an array that starts with its level number: {"p": [[12], [13]]}
  // gives true when the profile has 12 but not 13. Once "p" is present, the "l" keys are not
  // looked at.
  if (progress.isMember("p")) {
    const Json::Value& entries = progress["p"];
    if (!entries.isArray()) return false;
    for (const Json::Value& e : entries)
      if (e.isArray() && !e.empty() && e[0].isInt() && lacks(e[0].asInt())) return true;
    return false;
  }
  for (const std::string& key : progress.getMemberNames()) {
    // In the other form the level is part of the key: "l12" is level 12. A bare "l" is too short,
    // and "l12x" is skipped because the number does not reach the end of the key.
    if (key.size() < 2 || key[0] != 'l') continue;
    char* end = nullptr;
    const long level = std::strtol(key.c_str() + 1, &end, 10);
    if (end && *end == '\0' && lacks(static_cast<int>(level))) return true;
  }
  return false;
}

}  // namespace

// Only asks; nothing is deleted here. Up to three queries go out, and CleanupCallBack handles each
// answer by itself, in whatever order they come.
void CloudData::CleanupServerData() {
  const std::string adId = mEnv.adId();
  const std::string vendorId = mEnv.vendorId();
  // Empty or all-zero ids name no device: they would match other players'
  // records.
  if (!GamePlay::PlayerProfile::DeviceIdPresent(adId) ||
      !GamePlay::PlayerProfile::DeviceIdPresent(vendorId)) {
    MPTK::logMessage("CloudData: Not found device ids");
    return;
  }
  GamePlay::PlayerProfile* profile = GamePlay::PlayerProfile::GetProfile();
  if (!profile->GetLoginStatus()) {
    MPTK::logMessage("CloudData: Cleanup run only for autorized user");
    return;
  }
  // Two of the queries select by this id, and an empty one would not single out the player's
  // records.
  const std::string facebookId = mEnv.facebookId();
  if (facebookId.empty()) {
    MPTK::logMessage("CloudData: Cleanup needs the player's Facebook id");
    return;
  }
  // The stored tag is how CleanupCallBack tells the three answers apart. A negative id gets no
  // entry. The query is taken by value, so the select goes into the lambda's own copy.
  auto send = [this](const char* tag, Json::Value query) {
    query["settings"]["select"] = Select();
    const int id = QueryManager::GetInstance()->Push_query(
        query, this, AsQueryCallback(&CloudData::CleanupCallBack));
    if (id >= 0) mCleanupTags[id] = tag;
  };
  Json::Value dev1 = cloud::GetObjects("Devices");
  dev1["settings"]["predicate"].append(cloud::Condition("AdId", "equalTo", adId));
  dev1["settings"]["predicate"].append(cloud::Condition("VendorId", "equalTo", vendorId));
  dev1["settings"]["constraint"].append(cloud::Condition("Facebook_ID", "equalTo", ""));
  send("dev1", dev1);
  Json::Value prog1 = cloud::GetObjects("Progress");
  prog1["settings"]["constraint"].append(cloud::Condition("Facebook_ID", "equalTo", facebookId));
  send("prog1", prog1);
  Json::Value dev2 = cloud::GetObjects("Devices");
  dev2["settings"]["predicate"].append(cloud::Condition("AdId", "equalTo", ""));
  dev2["settings"]["predicate"].append(cloud::Condition("VendorId", "equalTo", ""));
  dev2["settings"]["constraint"].append(cloud::Condition("Facebook_ID", "equalTo", facebookId));
  send("dev2", dev2);
}

void CloudData::CleanupCallBack(int id, std::string text) {
  auto found = mCleanupTags.find(id);
  if (found == mCleanupTags.end()) return;
  // A copy, because erasing the map entry below destroys the string that the iterator refers to.
  const std::string tag = found->second;
  const cloud::Answer answer = cloud::ReadAnswer(text);
  if (answer.IsErrorForm()) {
    cloud::LogErrorForm(answer, "CleanupCallBack");
    return;
  }
  // From here on the id is used up, whatever the remaining checks find: a second answer with the
  // same id is ignored.
  mCleanupTags.erase(found);
  if (!answer.parsed) {
    MPTK::logMessage(
        "CloudData: CloudData::CleanupCallBack() - cann't parse incoming data for request %s",
        tag.c_str());
    return;
  }
  if (answer.error != cloud::Answer::kNone) {
    MPTK::logMessage("CloudData: CloudData::CleanupCallBack() - wrong incoming data for request %s",
                     tag.c_str());
    return;
  }
  if (answer.FunctionFailed()) {
    MPTK::logMessage("CloudData: CloudData::CleanupCallBack() - request %s finised with error",
                     tag.c_str());
    return;
  }
  const Json::Value& records = answer.Records();
  if (records.empty()) {
    MPTK::logMessage(
        "CloudData: CloudData::CleanupCallBack() - no data for cleanup on sever for request %s",
        tag.c_str());
    return;
  }
  GamePlay::PlayerProfile* profile = GamePlay::PlayerProfile::GetProfile();
  // Record ids are compared within one class: "prog1" answers against the progress id, "dev1" and
  // "dev2" answers against the device id.
  const bool progressClass = tag == "prog1";
  const std::string own = progressClass ? profile->GetProgressId() : profile->GetDeviceId();
  if (own.empty()) {
    // Without its own record to keep, every record found may be the
    // player's only one.
    MPTK::logMessage("CloudData: no own record id: nothing deleted for request %s", tag.c_str());
    return;
  }
  Json::Value remove(Json::arrayValue);
  bool ownFound = false;
  for (const Json::Value& record : records) {
    const std::string objectId = cloud::Text(record["objectId"]);
    if (objectId.empty()) continue;
    // Tested before the levels are compared, so the own record is never put on the delete list.
    // With own id "a" and records a, b and c, where c alone holds a level missing locally, only b
    // is deleted.
    if (objectId == own) {
      ownFound = true;
      continue;
    }
    // A record without a "Progress" object has no levels to lose, so it goes on the delete list.
    if (HoldsLevelsWeLack(record["Progress"], profile)) {
      MPTK::logMessage("CloudData: record %s kept: it holds levels this device lacks",
                       objectId.c_str());
      continue;
    }
    Json::Value entry(Json::objectValue);
    entry["objectId"] = objectId;
    remove.append(entry);
  }
  // The own record turning up in this answer means that it lacks the device ids. It is kept, and
  // both ids are written into it by its objectId, while the other records found may still be
  // deleted below.
  if (tag == "dev2" && ownFound) {
    MPTK::logMessage(
        "CloudData: Warning: fields AdId and VendorId not filled in server data. Try to fill...");
    Json::Value save(Json::objectValue);
    save["Method"] = "saveObjects";
    save["settings"]["ClassName"] = "Devices";
    save["settings"]["shortResult"] = true;
    Json::Value record(Json::objectValue);
    record["objectId"] = own;
    record["AdId"] = mEnv.adId();
    record["VendorId"] = mEnv.vendorId();
    save["data"].append(record);
    QueryManager::GetInstance()->Push_query(save, nullptr, nullptr);
  }
  // Reached with an empty list when only the own record or records with missing levels were found;
  // no delete is sent then.
  if (remove.empty()) return;
  Json::Value query(Json::objectValue);
  query["Method"] = "deleteObjects2";
  query["settings"]["ClassName"] = progressClass ? "Progress" : "Devices";
  query["data"] = remove;
  // Sent without a listener, so the outcome of the delete is not followed here.
  QueryManager::GetInstance()->Push_query(query, nullptr, nullptr);
}
