// The sale window's show button on a map scene with its HUD: the bank kind
// opens the bank and marks it open, the store kind opens the shop unless
// one is open already.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/shop/SaleWindow.h"
#include "tests/map/hud/HudTestSupport.h"

namespace {

class SaleWindowHudTest : public maptest::HudTest {
 protected:
  void TearDown() override {
    Kivo::ShowAction::State::sHud = saved_hud_;
    maptest::HudTest::TearDown();
  }
  std::function<Kivo::UpperInterface*()> saved_hud_ = Kivo::ShowAction::State::sHud;
};

TEST_F(SaleWindowHudTest, TheShowButtonOpensTheBankOrTheShopThroughTheHud) {
  struct Case {
    const char* what;
    Kivo::ShowActionType kind;
    bool storeOpen;
    std::vector<std::string> queued;
    bool bankMark;
  } cases[] = {
      {"the bank sale", Kivo::saBank, false, {"bankWindow"}, true},
      {"the store sale", Kivo::saStore, false, {"tstore"}, false},
      {"the store sale with a shop open", Kivo::saStore, true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kivo::UpperInterface& hud = Hud();
    Kivo::ShowAction::State::sHud = [&hud] { return &hud; };
    hud.mStoreOpen = c.storeOpen;
    const size_t before = Queued().size();
    auto* window = new Kivo::ShowAction(c.kind, false);
    window->ButtonDepress(0);
    const std::vector<std::string> all = Queued();
    EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()), c.queued);
    EXPECT_EQ(hud.mBankOpen, c.bankMark);
    EXPECT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
    delete window;
  }
}

}  // namespace
