// The item groups of the profile over a document the test holds: the
// profile's named values, clock and analytics switch as plain members, and
// the reports the groups send recorded in order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <json/json.h>

#include "game/profile/ProfileItems.h"

namespace itemstest {

// Every report sent since the last Clear, one line each: "Coins 30",
// "SwrveCurrencyGiven gold 100", "Powerup <text>",
// "SwrveSendEventPayload <name> [<keys>] [<values>]",
// "UpsightSendEventPayload <s0>|...|<s5> [<keys>] [<values>]".
std::vector<std::string>& Reports();

// Parses JSON text; fails the test when it does not parse.
Json::Value Parse(const std::string& text);
// The value as a saved file reads back: unsigned numbers in the signed
// range come back signed, so it compares equal to parsed text.
Json::Value Norm(const Json::Value& value);

class ItemsProfile : public GamePlay::ProfileItems {
 public:
  // An empty profile document: both records present and empty.
  ItemsProfile();

  Json::Value doc;
  long now = 1700000000;
  bool suppressed = false;
  int nextLevel = 1;
  std::map<std::string, bool> flags;
  std::map<std::string, int> integers;

  Json::Value& Device() { return doc["Device"][1]; }
  Json::Value& Progress() { return doc["Progress"][1]; }

 protected:
  Json::Value& DeviceRecord() override { return Device(); }
  Json::Value& ProgressRecord() override { return Progress(); }
  void SetBoolValue(const std::string& name, bool value) override { flags[name] = value; }
  int GetIntegerValue(const std::string& name, int fallback) override {
    auto it = integers.find(name);
    return it == integers.end() ? fallback : it->second;
  }
  void SetIntegerValue(const std::string& name, int value) override { integers[name] = value; }
  void RemoveIntegerValue(const std::string& name) override { integers.erase(name); }
  bool SaveProfile() override { return true; }
  bool LoadProfile(const Json::Value&) override { return false; }
  long Now() override { return now; }
  bool AnalyticsSuppressed() override { return suppressed; }
  int GetCurrentMatch3Level() override { return nextLevel; }
};

}  // namespace itemstest
