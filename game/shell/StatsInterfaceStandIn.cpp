// STAND-IN: the own analytics as a level's end reports to them, until the
// social library's own is linked: the reports are kept in memory, in order.
#include "game/economy/contract/EconomyWindows.h"

namespace {
StatsInterface* gStats = nullptr;
}  // namespace

__attribute__((weak)) StatsInterface* OwnStatsInterface() { return nullptr; }

StatsInterface* StatsInterface::GetInstance() {
  static StatsInterface standIn;
  if (gStats) return gStats;
  if (StatsInterface* own = OwnStatsInterface()) return own;
  return &standIn;
}
void StatsInterface::SetInstance(StatsInterface* stats) { gStats = stats; }
