// The map scene's set-up tells the own analytics of a login each time it
// runs (the service itself sends it once a run).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/contract/EconomyWindows.h"
#include "tests/map/scene/MapSceneTestSupport.h"

namespace {

class SceneLoginStatsTest : public maptest::MapSceneTest {};

TEST_F(SceneLoginStatsTest, EverySetUpOfTheSceneReportsALogin) {
  ::StatsInterface stats;
  ::StatsInterface::SetInstance(&stats);
  BuildScene(false);
  EXPECT_EQ(stats.reports, std::vector<std::string>{"login"});
  scene_->Init(Kivo::SceneRoradu::GetInstance()->GetLoader());
  EXPECT_EQ(stats.reports, (std::vector<std::string>{"login", "login"}));
  ::StatsInterface::SetInstance(nullptr);
}

}  // namespace
