// The profile's two sections as backend records and back: which members
// travel in which record comes from the game's settings ("ProfileKeys").
#pragma once

#include <json/json.h>

namespace GamePlay {

// [record's "objectId", {every key of the progress (device) key list: the
// record's member, null when it lacks it}]; other members are left out.
Json::Value ParseProgressJsonDataToProfileFormat(const Json::Value& record);
Json::Value ParseDeviceJsonDataToProfileFormat(const Json::Value& record);

}  // namespace GamePlay
