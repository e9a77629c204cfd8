// The own analytics as a level's end reports to them: the instance set by
// SetInstance, else the social library's, else a base that keeps the
// reports in memory, in order.
#include "game/economy/contract/EconomyWindows.h"

namespace {
StatsInterface* gStats = nullptr;
}  // namespace

StatsInterface* StatsInterface::GetInstance() {
  static StatsInterface base;
  if (gStats) return gStats;
  if (StatsInterface* own = OwnStatsInterface()) return own;
  return &base;
}
void StatsInterface::SetInstance(StatsInterface* stats) { gStats = stats; }
