// The clocks and the device answers the offers' triggers, the user segments
// and the sales read: server seconds (the profile's server clock), the wall
// clock's seconds, the application clock's milliseconds and the country of
// the geolocation answer. Each member left empty asks the game's own;
// tests install theirs. Frame thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace economy {

struct Clocks {
  std::function<long long()> serverSeconds;
  std::function<long long()> wallSeconds;
  std::function<uint32_t()> appMilliseconds;
  // False while no geolocation answer has arrived.
  std::function<bool(std::string*)> country;
};

// Installs clocks (members left empty keep the game's own).
void SetClocks(const Clocks& clocks);
// Back to the game's own clocks.
void ResetClocks();

long long ServerSeconds();
long long WallSeconds();
uint32_t AppMilliseconds();
bool Country(std::string* out);

}  // namespace economy
