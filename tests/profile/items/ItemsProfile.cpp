/*
 * Builds the in-memory profile document the items tests run on, and turns each statistics call
 * into one line of text. The statistics functions append to the single list behind Reports in call
 * order, so a test can compare a whole sequence. That list lives as long as the process and
 * nothing here empties it, so a test clears it just before the step it checks.
 */
#include "tests/profile/items/ItemsProfile.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/economy/contract/ProfileStats.h"
#include "tests/support/TestSupport.h"

namespace itemstest {

std::vector<std::string>& Reports() {
  static std::vector<std::string> reports;
  return reports;
}

Json::Value Parse(const std::string& text) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string error;
  // A parse failure is recorded without stopping the test, so the caller still gets a value back,
  // possibly null or partial.
  EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &error))
      << error << " in " << text;
  return value;
}

Json::Value Norm(const Json::Value& value) {
  return Parse(Json::FastWriter().write(value));
}

ItemsProfile::ItemsProfile() {
  // Each record is a two-element array whose object sits at index 1, the place Device() and
  // Progress() return.
  doc = Parse(R"({"Device": ["", {}], "Progress": ["", {}]})");
}

}  // namespace itemstest

// The recording stand-ins of what the economy defines.
namespace StatsInterface {
void Coins(int count) { itemstest::Reports().push_back("Coins " + std::to_string(count)); }
void Powerup(const std::string& text) { itemstest::Reports().push_back("Powerup " + text); }
void LoadData(const std::string& id) { itemstest::Reports().push_back("LoadData " + id); }
}  // namespace StatsInterface

namespace Economy {
void SwrveCurrencyGiven(const std::string& currency, int amount) {
  itemstest::Reports().push_back("SwrveCurrencyGiven " + currency + " " + std::to_string(amount));
}
void SwrveSendEventPayload(const std::string& name, const std::vector<std::string>& keys,
                           const std::vector<std::string>& values) {
  itemstest::Reports().push_back("SwrveSendEventPayload " + name + " " +
                                 testsupport::bracketList(keys) + " " +
                                 testsupport::bracketList(values));
}
void UpsightSendEventPayload(const std::string& name, const std::string& s1,
                             const std::string& s2, const std::string& s3,
                             const std::string& s4, const std::string& s5,
                             const std::vector<std::string>& keys,
                             const std::vector<std::string>& values) {
  // The strings are joined by bars even when empty, so an empty s4 before an s5 of 1 shows as
  // "||1".
  itemstest::Reports().push_back("UpsightSendEventPayload " + name + "|" + s1 + "|" + s2 + "|" +
                                 s3 + "|" + s4 + "|" + s5 + " " + testsupport::bracketList(keys) +
                                 " " + testsupport::bracketList(values));
}
}  // namespace Economy
