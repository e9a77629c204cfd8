// The lose window's star continue on the real power-up bar: the level-end
// services select the bar's vertical line for the player, whatever was
// selected before, and the next tap on the board fires it and ends the
// waiting continue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/LevelEndServices.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/shell/ProfileStandIn.h"
#include "tests/match3/input/InputBoard.h"
#include "tests/support/match3/LevelEndRecorder.h"

namespace {

using Calls = std::vector<std::string>;

// A 3 x 3 board with the real bar right of it: hammer and vertical line,
// both at 10 coins.
struct StarLineBoard {
  StarLineBoard() : bar(&b.board) {
    GamePlay::TProfile::SetProfile(&profile);
    bar.mCellW = bar.mCellH = 80;
    bar.mStartX = 400;
    bar.mStartY = 50;
    bar.mStepX = 100;
    b.board.mInventory = &bar;
  }
  ~StarLineBoard() {
    b.board.mInventory = nullptr;
    GamePlay::TProfile::SetProfile(nullptr);
  }

  inputtest::InputBoard b{{"bgo", "ywr", "gbo"}};
  Kivo::ProfileStandIn profile;
  match3test::LevelEndRecorder recorder;
  TMatch3Inventory bar;
  inputtest::PurchaseRecorder purchases;
};

TEST(StarLineTest, TheStarContinueSelectsTheLineWhateverWasSelectedAndATapFiresIt) {
  for (bool hammerFirst : {false, true}) {
    SCOPED_TRACE(hammerFirst);
    StarLineBoard t;
    t.profile.AddCoins(10, false);
    t.bar.AddItem("hammer", 10, 1);
    t.bar.AddItem("vert_line", 10, 1);
    if (hammerFirst) {
      const TMatch3Item* hammer = t.bar.GetItem(ITEM_HAMMER);
      t.b.driver.Tap(static_cast<int>(hammer->mX) + 40, static_cast<int>(hammer->mY) + 40);
      ASSERT_EQ(t.bar.GetSelectedItem(), ITEM_HAMMER);
    }
    t.b.board.mContinuePending = true;
    match3::LevelEndServices services;
    services.SelectStarLine(t.b.board);
    EXPECT_TRUE(t.bar.IsTake());
    EXPECT_EQ(t.bar.GetSelectedItem(), ITEM_VERT_LINE);
    EXPECT_TRUE(t.bar.GetItem(ITEM_VERT_LINE)->mSelected);
    EXPECT_FALSE(t.bar.GetItem(ITEM_HAMMER)->mSelected);
    EXPECT_TRUE(t.bar.mSelectAnimPlaying);

    // The line strikes the tapped column, bought with the coins; the
    // continue no longer waits and the bar lets go of its selection.
    t.b.TapCell(1, 1);
    EXPECT_TRUE(t.b.board.mVertLineUsed);
    EXPECT_EQ(t.b.board.mPowerUpUses["line"], 1);
    EXPECT_FALSE(t.b.board.mContinuePending);
    EXPECT_FALSE(t.bar.IsTake());
    EXPECT_EQ(t.profile.GetCoins(), 0);
    EXPECT_EQ(t.purchases.reports, (Calls{"vert_line gold 10 1", "vert_line Used 1 1"}));
  }
}

TEST(StarLineTest, ABarWithoutTheLineIsLeftWithNothingSelected) {
  StarLineBoard t;
  t.bar.AddItem("hammer", 10, 1);
  const TMatch3Item* hammer = t.bar.GetItem(ITEM_HAMMER);
  t.b.driver.Tap(static_cast<int>(hammer->mX) + 40, static_cast<int>(hammer->mY) + 40);
  ASSERT_TRUE(t.bar.IsTake());
  match3::LevelEndServices services;
  services.SelectStarLine(t.b.board);
  EXPECT_FALSE(t.bar.IsTake());
  EXPECT_FALSE(t.bar.mSelectAnimPlaying);
  // And a board without a bar is left alone.
  t.b.board.mInventory = nullptr;
  services.SelectStarLine(t.b.board);
}

}  // namespace
