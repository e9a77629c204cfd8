// What the profile reports to the own analytics: its coins, its power-ups
// and the device whose stored results to load.
#include "game/economy/contract/ProfileStats.h"
#include "game/social/stats/StatsCalls.h"

namespace StatsInterface {

void Coins(int count) { Kivo::social::StatsCoins(count); }
void Powerup(const std::string& text) { Kivo::social::StatsPowerup(text); }
void LoadData(const std::string& deviceObjectId) { Kivo::social::StatsLoadData(deviceObjectId); }

}  // namespace StatsInterface
