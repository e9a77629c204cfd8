// STAND-IN: the own analytics as a level's end reports to them, until the
// economy installs its own: the reports are kept in memory, in order.
#include "game/economy/contract/EconomyWindows.h"

namespace {
StatsInterface* gStats = nullptr;
}  // namespace

StatsInterface* StatsInterface::GetInstance() {
  static StatsInterface standIn;
  return gStats ? gStats : &standIn;
}
void StatsInterface::SetInstance(StatsInterface* stats) { gStats = stats; }
