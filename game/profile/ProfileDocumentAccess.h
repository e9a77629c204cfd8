/*
 * Gives the profile's parts access to the shared document, named values, clock and saving without
 * depending on the class that implements them. ProfileItems inherits it virtually, so
 * PlayerProfile's overrides serve its calls.
 */
#pragma once

#include <string>

#include <json/json.h>

namespace GamePlay {

class ProfileDocumentAccess {
 public:
  virtual ~ProfileDocumentAccess() = default;

 protected:
  virtual Json::Value& DeviceRecord() = 0;
  virtual Json::Value& ProgressRecord() = 0;
  virtual void SetBoolValue(const std::string&, bool) = 0;
  virtual int GetIntegerValue(const std::string&, int) = 0;
  virtual void SetIntegerValue(const std::string&, int) = 0;
  virtual void RemoveIntegerValue(const std::string&) = 0;
  virtual bool SaveProfile() = 0;
  virtual bool LoadProfile(const Json::Value&) = 0;
  virtual long Now() = 0;
  virtual bool AnalyticsSuppressed() = 0;
};

}  // namespace GamePlay
