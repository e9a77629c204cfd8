// The power-up bar against the in-memory profile, the offer triggers and a
// recorder of analytics and windows: what a use takes from stock or coins,
// what the slot shows after, how taps select, the hint pulse, the events of
// each use, and the bank trip of a release short of coins.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/economy/contract/EconomyWindows.h"
#include "game/foundation/data/TInstances.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/LevelEndServices.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/shell/ProfileStandIn.h"
#include "tests/match3/input/InputBoard.h"
#include "tests/support/match3/LevelEndRecorder.h"

using Calls = std::vector<std::string>;

namespace {

// Width and height of a slot in pixels. The board covers x 100..291 and the first slot starts at
// 400, so no tap can reach both.
constexpr int kSlot = 80;

// The real bar on a started 3 x 3 board, its slots right of the board, and
// the profile, triggers and reports in memory.
struct BarBoard {
  // The profile, the trigger system and the purchase callback are global, so only one BarBoard may
  // live at a time. The board comes with a recording inventory, which is replaced here by the real
  // bar.
  BarBoard() : bar(&b.board) {
    GamePlay::TProfile::SetProfile(&profile);
    TriggerSystem::SetInstance(&triggers);
    bar.mCellW = bar.mCellH = kSlot;
    bar.mStartX = 400;
    bar.mStartY = 50;
    bar.mStepX = 100;
    b.board.mInventory = &bar;
    purchases = std::make_unique<inputtest::PurchaseRecorder>();
  }
  // Runs before the members are destroyed, so the board and the globals let go of the bar,
  // triggers and profile while these still exist.
  ~BarBoard() {
    b.board.mInventory = nullptr;
    TriggerSystem::SetInstance(nullptr);
    GamePlay::TProfile::SetProfile(nullptr);
  }
  // The middle of the slot of a kind.
  void TapSlot(eItemType kind) {
    // The slot must have been added first, as the pointer is used without a check. With the first
    // slot at x 400 the tap lands at 440.
    const TMatch3Item* item = bar.GetItem(kind);
    b.driver.Tap(static_cast<int>(item->mX) + kSlot / 2, static_cast<int>(item->mY) + kSlot / 2);
  }
  void TapCell(int x, int y) { b.TapCell(x, y); }

  // Declared before the bar, because members are built in this order and the bar's constructor
  // takes the board's address.
  inputtest::InputBoard b{{"bgo", "ywr", "gbo"}};
  Kivo::ProfileStandIn profile;
  TriggerSystem triggers;
  match3test::LevelEndRecorder recorder;
  TMatch3Inventory bar;
  // Holds the static purchase callback for as long as it lives; the callback points into this
  // object, and its destructor clears it.
  std::unique_ptr<inputtest::PurchaseRecorder> purchases;
};

TEST(InventoryTest, AUseTakesFromStockOrBuysAndTheSlotShowsWhatIsLeft) {
  struct Case {
    const char* name;
    // Stock and coins before the use, and how many pieces one purchase gives.
    int owned, coins, buyCount;
    bool used;
    int coinsAfter, ownedAfter;
    bool countShown;
    int countText;
    // The bundle size belongs to the price: it shows only when the price does and the bundle holds
    // more than one.
    bool buyCountShown;
    std::vector<int> triggers;
  };
  // A purchase fills the stock and the use takes one from it at once: 250 - 100 leaves 150 coins,
  // and a bundle of 3 leaves 2. An owned piece costs nothing, even with no coins. At 99 coins the
  // use is refused, nothing is taken and event 8 is triggered; exactly 100 is enough.
  const Case cases[] = {
      {"a bundle of 3 bought", 0, 250, 3, true, 150, 2, true, 2, false, {}},
      {"one bought", 0, 250, 1, true, 150, 0, false, 0, false, {}},
      {"the last owned one", 1, 0, 3, true, 0, 0, false, 0, true, {}},
      {"99 coins for 100", 0, 99, 1, false, 99, 0, false, 0, false, {8}},
      {"100 coins for 100", 0, 100, 1, true, 0, 0, false, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarBoard t;
    t.profile.SetPowerup(ITEM_HAMMER, c.owned);
    t.profile.AddCoins(c.coins, false);
    ASSERT_EQ(t.bar.AddItem("hammer", 100, c.buyCount), ITEM_HAMMER);
    // Brings the slot in line with the profile before the use, so that an owned piece counts from
    // the start.
    t.bar.Refresh();
    EXPECT_EQ(t.bar.ItemUsed(ITEM_HAMMER), c.used);
    EXPECT_EQ(t.profile.GetCoins(), c.coinsAfter);
    EXPECT_EQ(t.profile.GetPowerup(ITEM_HAMMER), c.ownedAfter);
    const TMatch3Item* slot = t.bar.GetItem(ITEM_HAMMER);
    EXPECT_EQ(slot->mOwnedShown, c.countShown);
    // A slot shows either its price or its count, never both.
    EXPECT_EQ(slot->mPriceShown, !c.countShown);
    EXPECT_EQ(slot->mCountShown, c.countText);
    EXPECT_EQ(slot->mBuyCountShown, c.buyCountShown);
    EXPECT_EQ(t.triggers.events, c.triggers);
    // A purchase is reported in gold; a use from stock is not a purchase.
    const bool bought = c.used && c.owned == 0;
    // The report's last number is 1 for the bundle of 3 as well: it counts purchases, not pieces.
    EXPECT_EQ(t.purchases->reports, bought ? Calls{"hammer gold 100 1"} : Calls{});
    // A refused use must leave no trace in the mission count or the use_powerups flag.
    EXPECT_EQ(t.profile.GetMissions("hammer"), c.used ? 1 : 0);
    EXPECT_EQ(t.profile.GetBoolValue("use_powerups", false), c.used);
  }
}

// The slot looks at the stock at intervals, not on each tick. After UpdatePUCount, 4.0 seconds are
// too few and 4.0 + 1.1 = 5.1 are enough.
TEST(InventoryTest, APowerUpBoughtAtTheBankShowsWithinFiveSeconds) {
  BarBoard t;
  t.bar.AddItem("hammer", 100, 3);
  // The first tick looks at once and finds none.
  t.bar.Update(0.1f);
  const TMatch3Item* slot = t.bar.GetItem(ITEM_HAMMER);
  EXPECT_TRUE(slot->mPriceShown);
  t.profile.SetPowerup(ITEM_HAMMER, 3);
  t.bar.UpdatePUCount();
  t.bar.Update(4.0f);
  EXPECT_TRUE(slot->mPriceShown);
  t.bar.Update(1.1f);
  EXPECT_TRUE(slot->mOwnedShown);
  EXPECT_EQ(slot->mCountShown, 3);
  // Once showing a count the slot stops looking until the bank tells it.
  t.profile.SetPowerup(ITEM_HAMMER, 2);
  // Six seconds are longer than the interval, so the unchanged 3 shows that the slot has stopped
  // looking and is not merely waiting.
  t.bar.Update(6.0f);
  EXPECT_EQ(slot->mCountShown, 3);
  t.bar.UpdatePUCount();
  t.bar.Update(5.1f);
  // SetPowerup adds to the stock rather than replacing it: 3 + 2 = 5.
  EXPECT_EQ(slot->mCountShown, 5);
}

TEST(InventoryTest, SlotsByNameAndKindAndTheirPlaces) {
  BarBoard t;
  // An unknown name gives 0 and makes no slot; the list of names below does not contain it.
  EXPECT_EQ(t.bar.AddItem("magnet", 10, 1), 0);
  t.bar.AddItem("hammer", 10, 1);
  t.bar.AddItem("vert_line", 20, 2);
  t.bar.AddItem("shuffle", 30, 1);
  t.bar.AddItem("exchange", 40, 4);
  EXPECT_EQ(t.bar.GetItemNames(), (Calls{"hammer", "vert_line", "shuffle", "exchange"}));
  EXPECT_EQ(t.bar.GetItem("disco"), nullptr);
  // Both lookups must give the same slot object, and a name without a slot gives null.
  EXPECT_EQ(t.bar.GetItem("exchange"), t.bar.GetItem(ITEM_EXCHANGE));
  EXPECT_EQ(t.bar.GetCost(ITEM_SHUFFLE), 30);
  EXPECT_EQ(t.bar.GetCost(ITEM_NONE), 0);
  // On a phone the slots stand in a row, step x apart.
  ASSERT_TRUE(Kivo::TInstances::GetTInst().mIsPhone);
  // Start x 400 plus the index times the step of 100. The refused "magnet" takes up no place.
  const float xs[] = {400, 500, 600, 700};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.bar.Items()[i]->mX, xs[i]) << i;
}

// "100" measures 30 pixels and just fits, so it keeps scale 1. "1000" measures 40 and is scaled by
// 30 / 40 = 0.75.
TEST(InventoryTest, APriceWiderThanItsBoxShrinks) {
  // Ten pixels a character against a 30 pixel box.
  auto measure = TMatch3Item::sMeasure;
  // The measure is static and shared by all slots, so it is put back at the end; otherwise later
  // tests would measure with this one.
  TMatch3Item::sMeasure = [](const std::string& s) { return static_cast<int>(s.size()) * 10; };
  BarBoard t;
  t.bar.mLayout["text_w"] = 30;
  t.bar.AddItem("hammer", 100, 1);
  t.bar.AddItem("shuffle", 1000, 1);
  EXPECT_FLOAT_EQ(t.bar.GetItem(ITEM_HAMMER)->mPriceScale, 1.0f);
  EXPECT_FLOAT_EQ(t.bar.GetItem(ITEM_SHUFFLE)->mPriceScale, 0.75f);
  TMatch3Item::sMeasure = measure;
}

// Selecting a slot dims the others to half, and a tap on another slot moves the selection in one
// step. A tap on the selected slot ends it and restores full strength.
TEST(InventoryTest, TapsSelectDimAndDeselect) {
  BarBoard t;
  t.bar.AddItem("hammer", 10, 1);
  t.bar.AddItem("shuffle", 10, 1);
  t.TapSlot(ITEM_HAMMER);
  EXPECT_EQ(t.bar.GetSelectedItem(), ITEM_HAMMER);
  EXPECT_TRUE(t.bar.IsTake());
  EXPECT_TRUE(t.bar.mSelectAnimPlaying);
  EXPECT_FLOAT_EQ(t.bar.GetItem(ITEM_SHUFFLE)->mBoostAlpha, 0.5f);
  EXPECT_FLOAT_EQ(t.bar.GetItem(ITEM_HAMMER)->mBoostAlpha, 1.0f);
  // The press bounce runs its course before the next press counts.
  for (int i = 0; i < 40; ++i) t.bar.Update(1.0f / 60);
  t.TapSlot(ITEM_SHUFFLE);
  EXPECT_EQ(t.bar.GetSelectedItem(), ITEM_SHUFFLE);
  EXPECT_FLOAT_EQ(t.bar.GetItem(ITEM_HAMMER)->mBoostAlpha, 0.5f);
  for (int i = 0; i < 40; ++i) t.bar.Update(1.0f / 60);
  t.TapSlot(ITEM_SHUFFLE);
  EXPECT_FALSE(t.bar.IsTake());
  EXPECT_FALSE(t.bar.mSelectAnimPlaying);
  EXPECT_FLOAT_EQ(t.bar.GetItem(ITEM_HAMMER)->mBoostAlpha, 1.0f);
  // Dropping a selection costs nothing here because mContinuePending is not set; the next test
  // shows the other case.
  EXPECT_FALSE(t.b.board.mLost);
}

TEST(InventoryTest, GivingUpTheStarContinuesLineLosesTheLevel) {
  BarBoard t;
  t.bar.AddItem("vert_line", 10, 1);
  // The lose window's star continue selected the line for the player.
  t.bar.GetItem(ITEM_VERT_LINE)->mSelected = true;
  // The selection is set directly on the slot, with no tap behind it, so the bar has to be told to
  // start the ring.
  t.bar.PlayStarSelectAnim();
  t.b.board.mContinuePending = true;
  // (410, 60) lies inside the first slot, which begins at (400, 50). With the continue pending,
  // giving up the selected line also loses the level.
  EXPECT_EQ(t.bar.MouseUp(410, 60), TMatch3Inventory::RELEASE_DESELECTED);
  EXPECT_TRUE(t.b.board.mLost);
}

// The calls come in a fixed order: the reset drops the old hammer selection, the line is marked,
// and then the ring starts and the other slot dims. A reset after the marking would drop the line
// again.
TEST(InventoryTest, TheStarContinuesLineIsSelectedWithoutAClickAndFiresOnTheBoard) {
  BarBoard t;
  match3test::SoundRecorder sounds;
  // One line in stock and no coins, so the shot can only be paid from stock.
  t.profile.SetPowerup(ITEM_VERT_LINE, 1);
  t.bar.AddItem("hammer", 10, 1);
  t.bar.AddItem("vert_line", 10, 1);
  t.bar.Refresh();
  // A hammer was picked before the level was lost.
  t.TapSlot(ITEM_HAMMER);
  for (int i = 0; i < 40; ++i) t.bar.Update(1.0f / 60);
  // Forgets what the hammer's tap played, so that the later check covers the continue alone.
  sounds.played.clear();
  // The lose window's star continue.
  t.b.board.mContinuePending = true;
  t.bar.ResetInventory();
  t.bar.GetItem("vert_line")->mSelected = true;
  t.bar.PlayStarSelectAnim();
  EXPECT_TRUE(t.bar.IsTake());
  EXPECT_EQ(t.bar.GetSelectedItem(), ITEM_VERT_LINE);
  EXPECT_TRUE(t.bar.mSelectAnimPlaying);
  EXPECT_FALSE(t.bar.GetItem(ITEM_HAMMER)->mSelected);
  EXPECT_FLOAT_EQ(t.bar.GetItem(ITEM_HAMMER)->mBoostAlpha, 0.5f);
  EXPECT_TRUE(sounds.played.empty()) << "no click: the player tapped nothing";
  // A tap on a piece fires the line down its column, taken from stock.
  t.TapCell(1, 1);
  EXPECT_EQ(t.b.board.mPowerUpUses["line"], 1);
  EXPECT_EQ(t.profile.GetPowerup(ITEM_VERT_LINE), 0);
  // Firing the line settles the continue, so the selection can end without losing the level.
  EXPECT_FALSE(t.b.board.mContinuePending);
  EXPECT_FALSE(t.bar.IsTake());
  EXPECT_FALSE(t.bar.mSelectAnimPlaying);
  EXPECT_FALSE(t.b.board.mLost);
}

// Seven ticks of 0.5 make 3.5 seconds, too early for the hint; 0.6 more make 4.1 and it starts.
// Without mHurry the same wait must bring nothing.
TEST(InventoryTest, TheHammerPulsesOnAnIdleBoardOnceTheHurryUpHasFired) {
  for (bool hurry : {false, true}) {
    SCOPED_TRACE(hurry);
    BarBoard t;
    t.bar.AddItem("hammer", 10, 1);
    t.b.board.mInputReady = true;
    t.b.board.mHurry = hurry;
    for (int i = 0; i < 7; ++i) t.bar.Update(0.5f);
    EXPECT_FALSE(t.bar.GetItem(ITEM_HAMMER)->mHintOn);
    t.bar.Update(0.6f);
    EXPECT_EQ(t.bar.GetItem(ITEM_HAMMER)->mHintOn, hurry);
    t.bar.Update(0.1f);
    // The icon begins to shrink on the tick after the hint is switched on.
    EXPECT_EQ(t.bar.GetItem(ITEM_HAMMER)->mIconScale < 1.0f, hurry);
  }
}

TEST(InventoryTest, EachUseSendsItsEventsInOrder) {
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  // The expected texts are built from the same generator the game uses, asked for level 1. That
  // must match the mLevel set below, or no line would agree.
  const std::string C = inst.GenerateSWRVEChapter(1), V = inst.GenerateSWRVELevelValue(1),
                    U = inst.GenerateUpsightLevelValue(1);
  enum Bot { NONE, GOOD, BAD };
  struct Case {
    const char* name;
    Bot bot;
    bool developer;
    bool tutorial;
    Calls reports;
  };
  const std::string good = C + ".Building_7.PowerUps_for_goodBots";
  const std::string bad = C + ".Building_7.PowerUps_for_badBots";
  // Reports for the bot come first, then those for the power-up, then one round per level goal.
  // With a bot the "without bots" lines are missing, and without one they follow their general
  // line. Under the tutorial only the bot's reports are left, and the developer setting silences
  // even those.
  const Case cases[] = {
      {"a good bot", GOOD, false, false,
       {"1 " + good + " {Hammer_PU=" + V + "}",
        "2 Hammer_PU|" + C + "|Building_7|PowerUps_for_goodBots||" + U,
        "1 " + good + " {All_PU=" + V + "}",
        "2 All_PU_for_bot|" + C + "|Building_7|PowerUps_for_goodBots||" + U,
        "1 " + C + ".Powerups.First Hammer {First Hammer use=" + V + "}",
        "2 First_Hammer_use|" + C + "|Powerups|||" + U,
        "1 " + C + ".Powerups.Use Hammer {Use Hammer=" + V + "}",
        "2 Use_Hammer|" + C + "|Powerups|||" + U,
        "1 " + C + ".Powerups.Use All Powerups {Use all powerups=" + V + "}",
        "2 Use_all_powerups|" + C + "|Powerups|||" + U,
        "1 " + C + ".Levels general.Level Finish.Targets {Power Ups=Score}",
        "2 PowerUps_Score|" + C + "|Level_finish|Targets||" + U,
        "1 " + C + ".Levels general.Level Finish.Targets {}"}},
      {"a bad bot in a tutorial", BAD, false, true,
       {"1 " + bad + " {Hammer_PU=" + V + "}",
        "2 Hammer_PU|" + C + "|Building_7|PowerUps_for_badBots||" + U,
        "1 " + bad + " {All_PU=" + V + "}",
        "2 All_PU_for_bot|" + C + "|Building_7|PowerUps_for_badBots||" + U}},
      {"no bot", NONE, false, false,
       {"1 " + C + ".Powerups.First Hammer {First Hammer use=" + V + "}",
        "2 First_Hammer_use|" + C + "|Powerups|||" + U,
        "1 " + C + ".Powerups.Use Hammer {Use Hammer=" + V + "}",
        "2 Use_Hammer|" + C + "|Powerups|||" + U,
        "1 " + C + ".Powerups.Use HammerWithout Bots {Use Hammer=" + V + "}",
        "2 Use_Hammer_without_bots|" + C + "|Powerups|||" + U,
        "1 " + C + ".Powerups.Use All Powerups {Use all powerups=" + V + "}",
        "2 Use_all_powerups|" + C + "|Powerups|||" + U,
        "1 " + C + ".Powerups.Use All Powerups Without Bots {Use all powerups=" + V + "}",
        "2 Use_all_powerups_without_bots|" + C + "|Powerups|||" + U,
        "1 " + C + ".Levels general.Level Finish.Targets {Power Ups=Score}",
        "2 PowerUps_Score|" + C + "|Level_finish|Targets||" + U,
        "1 " + C + ".Levels general.Level Finish.Targets {}"}},
      {"analytics off", GOOD, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarBoard t;
    t.b.board.mLevel = 1;
    // The score goal gives a filled report and its partner line. The second goal, value 6, has no
    // text here and gives only a report with empty braces.
    t.b.board.mGoals = {Kivo::COND_SCORE, static_cast<Kivo::eCondition>(6)};
    t.recorder.castleBot = c.bot != NONE;
    t.recorder.goodBot = c.bot == GOOD;
    // Shows up in the expected reports as Building_7.
    t.recorder.castle = 7;
    t.recorder.developer = c.developer;
    t.bar.mTutorialShown = c.tutorial;
    // Two in stock, so the use needs no coins.
    t.profile.SetPowerup(ITEM_HAMMER, 2);
    t.bar.AddItem("hammer", 10, 1);
    ASSERT_TRUE(t.bar.ItemUsed(ITEM_HAMMER));
    EXPECT_EQ(t.recorder.Reports(), c.reports);
    // Under the tutorial window the use still counts for the mission.
    EXPECT_EQ(t.profile.GetMissions("hammer"), 1);
    EXPECT_TRUE(t.profile.GetBoolValue("use_powerups", false));
    EXPECT_EQ(t.bar.mUsedPowerUp, !c.tutorial);
    // The first-use mark stays set when the use happens under the tutorial, and an ordinary use
    // clears it, even with analytics off.
    EXPECT_EQ(t.profile.GetFirstPowerup(ITEM_HAMMER), c.tutorial);
  }
}

// With 99 coins for a price of 100, the tap on the board cannot pay, so the item is kept as
// pending and the bank opens. No coins are taken and the hammer does not strike until the bank
// closes.
TEST(InventoryTest, AHammerShortOfCoinsGoesToTheBankAndHitsItsTargetOnceBought) {
  BarBoard t;
  t.profile.AddCoins(99, false);
  t.bar.AddItem("hammer", 100, 1);
  t.TapSlot(ITEM_HAMMER);
  TMatch3Piece* target = t.b.At(1, 1);
  t.TapCell(1, 1);
  EXPECT_EQ(t.triggers.events, std::vector<int>{8});
  EXPECT_EQ(t.recorder.Count("bank 1 100"), 1);
  EXPECT_NE(t.b.board.mBank, nullptr);
  EXPECT_EQ(t.b.board.mPendingItem, ITEM_HAMMER);
  EXPECT_FALSE(t.b.board.mHammerPending);
  EXPECT_EQ(t.profile.GetCoins(), 99);
  // The target survives the trip.
  EXPECT_EQ(t.b.board.mTouchedPiece, target);
  // Coins bought: the bank's pop tries the release point again.
  t.profile.AddCoins(1, false);
  // The board is told by hand that the bank window closed, with code 10. No second tap is made, so
  // the retry has to work from the remembered item and target.
  t.b.board.OnPop(L"bankWindow", 10);
  EXPECT_EQ(t.b.board.mPendingItem, ITEM_NONE);
  EXPECT_EQ(t.b.board.mHammerPiece, target);
  EXPECT_TRUE(t.b.board.mHammerPending);
  EXPECT_EQ(t.profile.GetCoins(), 0);
  // Still a single event 8: the retry could pay and did not trigger the offer again.
  EXPECT_EQ(t.triggers.events, std::vector<int>{8});
}

TEST(InventoryTest, TheBoardsBankPaysTheHudAndKnowsTheBarAndTheBarFadesWithTheLevel) {
  BarBoard t;
  t.profile.AddCoins(40, false);
  match3::LevelEndServices services;
  struct Case {
    bool flag;
    // The price handed to MakeBank and the amount the bank should then ask for; a price of -1
    // becomes 0, not a negative need.
    int price, needed;
  };
  // A power-up's price is the amount to reach; the HUD's own bank button
  // (-1) needs none.
  for (const Case c : {Case{true, 100, 100}, Case{false, -1, 0}}) {
    SCOPED_TRACE(c.price);
    // MakeBank returns a raw pointer; the test takes ownership and deletes the widget at the end
    // of each round.
    std::unique_ptr<Kivo::Widget> widget(services.MakeBank(t.b.board, c.flag, c.price));
    // The cast gives null for any other kind of widget, and the assertion below stops the test
    // before the pointer is used.
    auto* bank = dynamic_cast<Kivo::Bank*>(widget.get());
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->mListener, &t.b.hud);
    EXPECT_EQ(bank->mInventory, &t.bar);
    EXPECT_EQ(bank->mSource, "match3");
    EXPECT_EQ(bank->mCoinsNeeded, c.needed);
    // Coins bought: the HUD's counter shows them.
    Kivo::Bank::sCloseCode = 10;
    EXPECT_EQ(bank->CloseCode(), 10);
    Kivo::Bank::sCloseCode = 0;
    EXPECT_EQ(t.b.hud.GetShownCoins(), 40);
  }
  // The slot has to exist before the fade, since the alpha is checked on the bar and on its slot.
  t.bar.AddItem("hammer", 10, 1);
  t.b.board.SetInterfaceAlpha(0.25f);
  EXPECT_FLOAT_EQ(t.bar.mAlpha, 0.25f);
  EXPECT_FLOAT_EQ(t.bar.GetItem(ITEM_HAMMER)->mAlpha, 0.25f);
}

}  // namespace
