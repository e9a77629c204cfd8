// What the profile reports as its coins, power-ups and boosters change: the
// own statistics service, and the two analytics services the economy routes
// the shop's reports through. The economy layer defines these; until it is
// linked the profile's fallbacks send the analytics reports straight to the
// platform's fronts and keep no statistics.
#pragma once

#include <string>
#include <vector>

namespace StatsInterface {

// The player's coin count after a change.
void Coins(int count);
// The power-up counts, as styled JSON text of name to count.
void Powerup(const std::string& text);
// Loads the service's saved state for the device's backend object.
void LoadData(const std::string& deviceObjectId);

}  // namespace StatsInterface

namespace Economy {

// A currency given: "gold" for coins, "Used" for power-ups.
void SwrveCurrencyGiven(const std::string& currency, int amount);
// A named event with parallel key and value lists.
void SwrveSendEventPayload(const std::string& name, const std::vector<std::string>& keys,
                           const std::vector<std::string>& values);
// An event of six strings with parallel key and value lists.
void UpsightSendEventPayload(const std::string& name, const std::string& s1, const std::string& s2,
                             const std::string& s3, const std::string& s4, const std::string& s5,
                             const std::vector<std::string>& keys,
                             const std::vector<std::string>& values);

}  // namespace Economy
