// The merge of the backend's progress record with the local one, and the
// weeding of duplicate backend records. Pure functions of their arguments
// (apart from the game's building table, the level table and the seeded
// generator the levels' server form reads); the callers send what follows.
#pragma once

#include <string>
#include <vector>

#include <json/json.h>

namespace GamePlay {

// How IsEqualsJson reads the two members.
enum JsonValueType {
  JsonValueInt = 0,
  JsonValueUInt = 1,
  JsonValueBool = 2,
  JsonValueString = 3,
};

// Member key of a and b: equal when both lack it (or hold null), unequal
// when one does, else compared as kind; any other kind is unequal.
bool IsEqualsJson(const Json::Value& a, const Json::Value& b, const std::string& key, JsonValueType kind);

// Merges the server's progress record into a copy of the local one. With
// synchronise true the result comes back when it took anything from the
// server, with false when the local record holds anything the server lacks
// or has behind; otherwise null. No level result the player earned on
// either side is ever dropped.
Json::Value CheckChangesInProfileData(Json::Value server, Json::Value local, bool synchronise);

// Leave one record in the array and return the object ids to delete on the
// backend. A record holding a level the survivor lacks is never among them.
std::vector<std::string> WeedDeviceRecords(Json::Value& records);
std::vector<std::string> WeedProgressRecords(Json::Value& records);

// {"Method": "deleteObjects2", ...} for the ids; null when there are none.
Json::Value DeleteRecordsQuery(const std::string& className, const std::vector<std::string>& ids);

}  // namespace GamePlay
