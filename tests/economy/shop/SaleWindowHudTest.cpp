// The sale window's show button on a map scene with its HUD: the bank kind
// opens the bank and marks it open, the store kind opens the shop unless
// one is open already.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/segments/EconomyClocks.h"
#include "game/economy/shop/SaleWindow.h"
#include "tests/map/hud/HudTestSupport.h"

namespace {

// Presses the sale window's button against a map HUD and compares what was queued and marked;
// developer builds also check the windows the cheat services make. The window reaches its HUD
// through the static hook sHud, which the test points at the fixture's HUD and the fixture puts
// back afterwards.
class SaleWindowHudTest : public maptest::HudTest {
 protected:
  // The hook installed by the test refers to the fixture's HUD, so it is replaced before the base
  // class tears down.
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
    // The queue may already hold entries, so the comparison covers just what the press appended.
    const size_t before = Queued().size();
    auto* window = new Kivo::ShowAction(c.kind, false);
    window->ButtonDepress(0);
    const std::vector<std::string> all = Queued();
    EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()), c.queued);
    EXPECT_EQ(hud.mBankOpen, c.bankMark);
    EXPECT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
    // The window was never pushed to a queue, so the test still owns it.
    delete window;
  }
}

}  // namespace

#ifdef HALVEX_DEVELOPER_TOOLS
#include "game/shell/dev/CheatServices.h"

namespace {

TEST_F(SaleWindowHudTest, TheDeveloperPanelMakesTheShopAndBothPreviews) {
  // The map scene of the fixture gives the panel its windows.
  ASSERT_NE(Kivo::GetCheatServices().windows, nullptr);
  Kivo::Widget* store = Kivo::GetCheatServices().windows->MakeStore();
  EXPECT_NE(dynamic_cast<Kivo::TStore*>(store), nullptr);
  delete store;
  // A fixed stamp makes the preview's end predictable: 1000000 + 120000 = 1120000.
  Kivo::ShowAction::State::sPreviewStamp = [] { return 1000000LL; };
  struct Case {
    int kind;
    Kivo::ShowActionType made;
  } cases[] = {{0, Kivo::saBank}, {1, Kivo::saStore}};
  for (const Case& c : cases) {
    auto* window = dynamic_cast<Kivo::ShowAction*>(Kivo::GetCheatServices().windows->MakeShowAction(c.kind, true));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->mKind, c.made);
    EXPECT_EQ(window->mState->endTime, 1000000L + 120000L);
    delete window;
  }
  // TearDown() restores sHud alone, so this hook is set back to the server clock here.
  Kivo::ShowAction::State::sPreviewStamp = [] { return economy::ServerSeconds(); };
}

}  // namespace
#endif
