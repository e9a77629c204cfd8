// The board's level-start report reaches the own analytics through the
// economy's hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/LevelStartStats.h"

namespace {

TEST(LevelStartReport, EachLevelStartReachesTheOwnAnalyticsWithItsLevel) {
  ::StatsInterface stats;
  ::StatsInterface::SetInstance(&stats);
  for (int level : {1, 12, 0}) Economy::StatsLevelStart(level);
  EXPECT_EQ(stats.reports, (std::vector<std::string>{"level start 1", "level start 12", "level start 0"}));
  ::StatsInterface::SetInstance(nullptr);
}

}  // namespace
