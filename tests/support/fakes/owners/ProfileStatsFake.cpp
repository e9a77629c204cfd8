// Test fake of the social library's profile statistics for binaries that
// link without it: nothing is kept. Weak: a test may record them itself.
#include "game/economy/contract/ProfileStats.h"

namespace StatsInterface {

__attribute__((weak)) void Coins(int) {}
__attribute__((weak)) void Powerup(const std::string&) {}
__attribute__((weak)) void LoadData(const std::string&) {}

}  // namespace StatsInterface
