/*
 * Defines the economy's event senders so that each payload event becomes one string in a shared
 * list, in call order, for tests to compare.
 */
#include "tests/map/bots/AnalyticsRecorder.h"

#include "game/economy/contract/ProfileStats.h"
#include "tests/support/TestSupport.h"

namespace botstest {

// The list outlives a single test, so a fixture clears it through this reference before it starts.
std::vector<std::string>& Reports() {
  static std::vector<std::string> reports;
  return reports;
}

std::vector<std::string> TakeCastleReports() {
  std::vector<std::string> out;
  for (const std::string& r : Reports())
    if (r.find("Building_") != std::string::npos) out.push_back(r);
  // Drops the reports without "Building_" too, though they were not returned.
  Reports().clear();
  return out;
}

}  // namespace botstest

namespace Economy {

void SwrveCurrencyGiven(const std::string&, int) {}
void SwrveSendEventPayload(const std::string& name, const std::vector<std::string>& keys,
                           const std::vector<std::string>& values) {
  botstest::Reports().push_back("Swrve " + name + " " + testsupport::bracketList(keys) + " " +
                                testsupport::bracketList(values));
}
// The two lists are left out of the record; empty parts keep their bars, as in "Upsight
// Levels|Chapters 1-5|Open_chests|||1".
void UpsightSendEventPayload(const std::string& name, const std::string& s1, const std::string& s2,
                             const std::string& s3, const std::string& s4, const std::string& s5,
                             const std::vector<std::string>&, const std::vector<std::string>&) {
  botstest::Reports().push_back("Upsight " + name + "|" + s1 + "|" + s2 + "|" + s3 + "|" + s4 +
                                "|" + s5);
}

}  // namespace Economy
