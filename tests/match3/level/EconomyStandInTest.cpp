// The stand-in economy's windows on the real stage: a bank and a buy-lives
// popup close with the code the test sets, a purchase reaches the bank's
// listener, and buying lives takes their price or closes with -10.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/contract/EconomyWindows.h"
#include "tests/support/match3/LevelHarness.h"

namespace {

class EconomyStandInTest : public match3test::LevelTest {};

// Counts the bank's calls; each case makes a fresh one, so its expected count starts from zero.
struct CoinsText : Kivo::IBankListener {
  void UpdateCoinsText() override { ++updates; }
  int updates = 0;
};

TEST_F(EconomyStandInTest, WindowsCloseWithTheTestsCode) {
  // A bank closed with 10 updates the listener once, while a close with 0 leaves it alone; the
  // lives code has no part in that count.
  struct Case {
    int bankCode, livesCode, listenerUpdates;
  } cases[] = {{0, 1, 0}, {10, -5, 1}, {0, -20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bankCode);
    popuptest::Owner owner;
    CoinsText coins;
    // The codes are static, so they are set before the windows that close with them are pushed.
    Kivo::Bank::sCloseCode = c.bankCode;
    Kivo::BuyLivesPopup::sCloseCode = c.livesCode;
    stage_->Push(L"bankWindow", new Kivo::Bank({0, 0, 10, 10}, &coins, false, "m3"), &owner,
                 false, 0);
    // The bank has to close in this frame, before the popup is pushed, for the owner to hear the
    // two pops in the expected order.
    Step();
    stage_->Push(L"BuyLivesPopup", new Kivo::BuyLivesPopup(false, "m3", false), &owner, false, 0);
    Step();
    EXPECT_EQ(owner.pops, (std::vector<std::string>{"bankWindow " + std::to_string(c.bankCode),
                                                    "BuyLivesPopup " + std::to_string(c.livesCode)}));
    EXPECT_EQ(coins.updates, c.listenerUpdates);
  }
  // Static codes outlive the test, so 0 and 1 are put back for whatever runs next in this process.
  Kivo::Bank::sCloseCode = 0;
  Kivo::BuyLivesPopup::sCloseCode = 1;
}

TEST_F(EconomyStandInTest, BuyingLivesTakesTheirPriceOrAsksTheBank) {
  struct Case {
    int coins, code, coinsAfter;
  } cases[] = {{50, -10, 50}, {100, 5, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    popuptest::Owner owner;
    // Adds only the difference, so the balance is exact: the second case finds 50 left and adds 50
    // to reach 100.
    profile.AddCoins(c.coins - profile.GetCoins(), false);
    profile.AddHearts(-5);
    auto* popup = new Kivo::BuyLivesPopup(false, "m3", false);
    stage_->Push(L"BuyLivesPopup", popup, &owner, false, 0);
    // Pressed before any frame has run, and the pop is checked before the next Step, so the code
    // comes from the press itself.
    popup->ButtonDepress(0);
    EXPECT_EQ(owner.pops, std::vector<std::string>{"BuyLivesPopup " + std::to_string(c.code)});
    EXPECT_EQ(profile.GetCoins(), c.coinsAfter);
    Step();
  }
}

TEST_F(EconomyStandInTest, TriggersAndLevelEndReportsAreKept) {
  // Both recorders are shared instances that keep earlier entries, and the exact lists below need
  // them empty.
  TriggerSystem::GetInstance()->events.clear();
  StatsInterface::GetInstance()->reports.clear();
  TriggerSystem::GetInstance()->Event(2);
  TriggerSystem::GetInstance()->Event(8);
  StatsInterface::SetPlayersGamesInfo(0);
  StatsInterface::LevelWinLoseAndExit(4, "lose", "", "");
  EXPECT_EQ(TriggerSystem::GetInstance()->events, (std::vector<TriggerEvent>{2, 8}));
  EXPECT_EQ(StatsInterface::GetInstance()->reports,
            (std::vector<std::string>{"games 0", "level 4 lose"}));
}

}  // namespace
