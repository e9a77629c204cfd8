// A profile of progress and map state over an in-memory document, and the
// small game-data tables its cases read through the real table readers.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <json/json.h>

#include "game/profile/ProfileProgress.h"

namespace progresstest {

// The document as the profile file holds it: "Device" and "Progress", each
// [object id, record]; the named integers and flags live here too.
class DocProfile : public GamePlay::ProfileProgress {
 public:
  DocProfile();

  Json::Value& D() { return doc["Device"][1]; }
  Json::Value& P() { return doc["Progress"][1]; }
  // Applies a document as the load does: the profile's copy, then the
  // progress steps.
  bool Apply(const Json::Value& d);

  Json::Value doc;
  std::map<std::string, int> ints;
  std::map<std::string, bool> flags;
  long now = 1700000000;
  int saves = 0;
  int serverSaves = 0;
  std::vector<Json::Value> loads;

 protected:
  Json::Value& DeviceRecord() override { return D(); }
  Json::Value& ProgressRecord() override { return P(); }
  void SetBoolValue(const std::string& key, bool value) override { flags[key] = value; }
  int GetIntegerValue(const std::string& key, int fallback) override;
  void SetIntegerValue(const std::string& key, int value) override { ints[key] = value; }
  void RemoveIntegerValue(const std::string& key) override { ints.erase(key); }
  bool SaveProfile() override;
  bool LoadProfile(const Json::Value& d) override;
  long Now() override { return now; }
  bool AnalyticsSuppressed() override { return false; }
  void SaveOnServer() override { ++serverSaves; }
  Json::Value DocumentCopy() override { return doc; }
};

Json::Value Parse(const std::string& text);

// Levels 1-12, all with the star limits 1000, 3000 and 6000 except level 9
// (500, 500, 900). Chapter 1: stage 1 = levels 1-3, stage 2 = levels 4-7;
// chapter 2: stage 3 = levels 8-12. Castle 1 on stage 2 (bad bots 2, good
// bots 2), castle 2 on stage 3 (bad 1, good 3). Buildings "well" (stage 1,
// 3 stars, carriage 2), "mill" (stage 1, 6 stars, carriage 3), "tower"
// (stage 2, 4 stars, carriage 4), "gate" (stage 3, 2 stars, carriage 5).
extern const std::map<std::string, std::string> kTables;

// Runs the body in a child process whose working folder holds the files,
// so the data manager reads them and forgets them afterwards.
void WithTables(const std::map<std::string, std::string>& files, const std::function<void()>& body);

}  // namespace progresstest
