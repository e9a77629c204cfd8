// A scene made is the map entered for the triggers, and its set-up asks the
// sales for their store and bank checks, in that order (the contract's
// recording bases answer without the economy).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/SaleReceivers.h"
#include "tests/map/scene/MapSceneTestSupport.h"

namespace {

class SceneSalesTest : public maptest::MapSceneTest {};

TEST_F(SceneSalesTest, TheSceneEntersTheMapAndChecksTheSales) {
  TriggerSystem triggers;
  Kivo::Stocks stocks;
  TriggerSystem::SetInstance(&triggers);
  Kivo::Stocks::SetInstance(&stocks);
  { Kivo::Scene made; }
  EXPECT_EQ(triggers.events, (std::vector<TriggerEvent>{TE_MAP_ENTERED}));
  EXPECT_TRUE(stocks.told.empty()) << "made, not set up";
  EXPECT_FALSE(stocks.localActionGlobalOff) << "no A/B answer offline";

  BuildScene(false);
  EXPECT_EQ(triggers.events, (std::vector<TriggerEvent>{TE_MAP_ENTERED, TE_MAP_ENTERED}));
  EXPECT_EQ(stocks.told, (std::vector<std::string>{"check store", "check bank"}));
  scene_.reset();
  TriggerSystem::SetInstance(nullptr);
  Kivo::Stocks::SetInstance(nullptr);
}

}  // namespace
