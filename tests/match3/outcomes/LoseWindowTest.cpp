// The first lose window of a level: its countdown and give-up, the offer by
// how the level was lost, the bought and the star continue with their codes,
// the bonus table, the texts by reason, the own bank hook, and the
// background composed once and read back from its PNG.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/match3/ui/PuzzleLoseWindow.h"
#include "game/shell/windows/Button.h"
#include "tests/match3/outcomes/EndWindowsFixture.h"
#include "tests/support/gl/GLTestSupport.h"

namespace {

using Kivo::TPuzzleLoseWindow;

class LoseWindowTest : public endtest::EndWindowsTest {
 protected:
  // A moves level lost for lack of moves, its window flown in.
  TPuzzleLoseWindow* LoseAndShow(bool noMoves = false) {
    StartLevel();
    // The shuffle that found no move clears the board's star block.
    if (noMoves) board->mHasMoves = false;
    board->Lose(noMoves, false);
    EXPECT_TRUE(StepUntilTop(L"loseWindow"));
    auto* window = dynamic_cast<TPuzzleLoseWindow*>(board->mLoseWindow);
    EXPECT_NE(window, nullptr);
    return window;
  }
  bool Flown(TPuzzleLoseWindow* w) {
    return StepUntil([&] { return w->GetFlyState() == Kivo::FlyingWindow::kIdle; }, 120) >= 0;
  }
};

TEST_F(LoseWindowTest, TheCountdownShowsTenToZeroAndGivesUpOnceAtTenSeconds) {
  TPuzzleLoseWindow* w = LoseAndShow();
  ASSERT_NE(w, nullptr);
  const int stopsBefore = ends.Count("stop music");
  std::vector<int> shown{w->ShownSeconds()};
  int frames = 0;
  while (w->GetFlyState() != Kivo::FlyingWindow::kFlyingOut && frames < 700) {
    Step();
    ++frames;
    if (w->ShownSeconds() != shown.back()) shown.push_back(w->ShownSeconds());
  }
  EXPECT_EQ(shown, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  // Its clock began with its first update, a frame before it was seen here.
  EXPECT_NEAR(w->mTimer, 10.0f, 2.0f / 60);
  EXPECT_EQ(w->GetReturnCode(), 0);
  // Every frame after still sees fewer than two seconds: the window flies
  // out once, stops the music once and reaches the board once.
  Steps(10);
  EXPECT_EQ(ends.Count("stop music") - stopsBefore, 1);
  ASSERT_TRUE(StepUntilTop(L"puzzleLoseWindow2", 300));
  EXPECT_EQ(ends.Count("games 0"), 1);
  EXPECT_EQ(ends.Count("result 1 lose"), 1);
}

TEST_F(LoseWindowTest, ATakenOfferFreezesTheCountdownAndTheCloseButton) {
  TPuzzleLoseWindow* w = LoseAndShow();
  ASSERT_NE(w, nullptr);
  Steps(60);
  w->mBusy = true;
  w->ButtonDepress(TPuzzleLoseWindow::kClose);
  Steps(12 * 60);
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kIdle);
  EXPECT_EQ(w->mRemaining, 10);
  EXPECT_EQ(w->ShownSeconds(), 11 - 13 - 1);  // the shown seconds run on
  EXPECT_FALSE(w->mClosing);
  w->mBusy = false;
  Step();
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
}

TEST_F(LoseWindowTest, TheOfferFollowsHowTheLevelWasLost) {
  struct Case {
    const char* name;
    bool noMoves, lineWaits, star;
  } cases[] = {
      {"out of moves", false, false, false},
      {"no move after the shuffle", true, false, true},
      {"the star's line not fired yet", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel();
    board->mHasMoves = !c.noMoves;
    board->mContinuePending = c.lineWaits;
    auto* w = new TPuzzleLoseWindow(board);
    EXPECT_EQ(w->StarOffer(), c.star);
    EXPECT_EQ(w->mGoldPanel != nullptr, !c.star);
    ASSERT_NE(w->mOfferButton, nullptr);
    EXPECT_EQ(w->mOfferButton->GetID(), c.star ? 2 : 1);
    // Taking the star's window blocks the next offer of a star.
    EXPECT_TRUE(board->mHasMoves);
    Dispose(w);
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
  }
}

TEST_F(LoseWindowTest, PlayOnChargesThePriceOrAsksForTheBank) {
  struct Case {
    int coins;
    int code, coinsAfter, bought;
    bool trigger;
  } cases[] = {{8, 23, 8, 0, true}, {9, 6, 0, 1, false}, {30, 6, 21, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    NewPlayer();
    Profile().AddCoins(c.coins, false);
    TPuzzleLoseWindow* w = LoseAndShow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Flown(w));
    w->ButtonDepress(TPuzzleLoseWindow::kPlayOn);
    EXPECT_EQ(w->GetReturnCode(), c.code);
    EXPECT_EQ(Profile().GetCoins(), c.coinsAfter);
    EXPECT_EQ(board->mBoughtContinues, c.bought);
    EXPECT_EQ(board->mLoseWindowDone, c.bought == 1);
    EXPECT_EQ(ends.Count("trigger 6"), c.trigger ? 1 : 0);
    // A second press while the offer is taken does nothing.
    w->ButtonDepress(TPuzzleLoseWindow::kPlayOn);
    EXPECT_EQ(Profile().GetCoins(), c.coinsAfter);
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    ends.log.clear();
  }
}

TEST_F(LoseWindowTest, RebuiltAfterTheBankItBuysByItselfOnceItHasFlownIn) {
  for (int coins : {9, 3}) {
    SCOPED_TRACE(coins);
    ends.log.clear();
    sounds.clear();
    NewPlayer();
    Profile().AddCoins(coins, false);
    StartLevel();
    board->Lose(false, false);
    auto* w = dynamic_cast<TPuzzleLoseWindow*>(board->mLoseWindow);
    ASSERT_NE(w, nullptr);
    w->SetBuyMoves(true);
    EXPECT_TRUE(w->mOfferButton->IsDisabled());
    ASSERT_TRUE(StepUntilTop(L"loseWindow"));
    // It buys as it arrives and leaves at once, taking the window with it:
    // what it did is read from the board and the profile.
    ASSERT_GE(StepUntil([&] { return TopName() != L"loseWindow"; }, 200), 0);
    EXPECT_EQ(board->mBoughtContinues, coins >= 9 ? 1 : 0);
    EXPECT_EQ(Profile().GetCoins(), coins >= 9 ? 0 : coins);
    EXPECT_EQ(ends.Count("trigger 6"), coins >= 9 ? 0 : 1);
    EXPECT_EQ(ends.Count("bank 1 9"), coins >= 9 ? 0 : 1);  // 23 opens the bank
    for (const std::string& s : sounds) EXPECT_NE(s, "match3.lose");
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
  }
}

TEST_F(LoseWindowTest, TheStarContinueSelectsTheLineAndClosesWithTwo) {
  TPuzzleLoseWindow* w = LoseAndShow(true);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->StarOffer());
  ASSERT_TRUE(Flown(w));
  EXPECT_EQ(sounds.back(), "match3.lose");
  w->ButtonDepress(TPuzzleLoseWindow::kStar);
  EXPECT_EQ(w->GetReturnCode(), 2);
  EXPECT_TRUE(board->mContinuePending);
  EXPECT_EQ(ends.Count("star line"), 1);
  // The board takes 2 as nothing of its own; a second loss before the line
  // is fired offers the star again.
  ASSERT_TRUE(StepUntil([&] { return BoardOnTop(); }, 200) >= 0);
  board->Lose(false, false);
  ASSERT_TRUE(StepUntilTop(L"loseWindow"));
  auto* again = dynamic_cast<TPuzzleLoseWindow*>(board->mLoseWindow);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->StarOffer());
}

TEST_F(LoseWindowTest, PressesAfterTheCountdownReachedZeroAreIgnored) {
  Profile().AddCoins(50, false);
  TPuzzleLoseWindow* w = LoseAndShow();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Flown(w));
  w->mRemaining = 0;
  w->BuyExtraTime();
  w->UseStar();
  w->OpenBankPanel();
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kIdle);
  EXPECT_EQ(Profile().GetCoins(), 50);
  EXPECT_FALSE(board->mContinuePending);
}

TEST_F(LoseWindowTest, TheBonusIsTheHighestRecordUpToTheContinuesWhosePowerUpIsOnTheBar) {
  const std::vector<std::string> all = {"hammer", "shuffle", "vert_line", "exchange"};
  struct Case {
    int n;
    std::vector<std::string> names;
    std::string item;
    int count;
    std::wstring text;
  } cases[] = {
      {0, all, "", 0, L""},                      // no continue granted yet
      {1, all, "hammer", 1, L""},                // num 1 shows no count
      {2, all, "vert_line", 3, L"x3"},
      {9, all, "shuffle", 2, L"x2"},             // above every id: the largest
      {3, {"hammer"}, "hammer", 1, L""},         // ids 3 and 2 are not on the bar
      {2, {"exchange"}, "", 0, L""},
  };
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    auto* w = new TPuzzleLoseWindow(board);
    w->AddBonus(c.n, c.names);
    EXPECT_EQ(w->mBonusName, c.item);
    EXPECT_EQ(w->mBonusCount, c.count);
    EXPECT_EQ(w->mBonusText, c.text);
    EXPECT_EQ(w->mBonusSprite != nullptr, !c.item.empty());
    Dispose(w);
  }
}

TEST_F(LoseWindowTest, TheTextsFollowTheReasonAndAnUnknownReasonLeavesThemEmpty) {
  struct Case {
    int reason;
    std::wstring title, text;
  } cases[] = {
      {0, L"stuck", L"no move left"},   {1, L"moves", L"take 5 moves"},
      {2, L"time", L"take 20 seconds"}, {3, L"flower", L"take 5 moves"},
      {4, L"flowers", L"take 5 moves"}, {5, L"", L""},
      {-1, L"", L""},
  };
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    auto* w = new TPuzzleLoseWindow(board);
    w->Init(0, 0, static_cast<TPuzzleLoseWindow::Reason>(c.reason));
    EXPECT_EQ(w->mTitle, c.title);
    EXPECT_EQ(w->mDescription, c.text);
    Dispose(w);
  }
}

TEST_F(LoseWindowTest, ItsOwnBankHookNeverChargesOrRestarts) {
  Profile().AddCoins(50, false);
  TPuzzleLoseWindow* w = LoseAndShow();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Flown(w));
  // The bank pops as "bankWindow", and to the board: the hook waits for a
  // name no actor has.
  for (int code : {10, 0, 5}) w->OnPop(L"bankWindow", code);
  EXPECT_EQ(Profile().GetCoins(), 50);
  EXPECT_EQ(w->GetReturnCode(), 0);
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kIdle);
  EXPECT_EQ(board->mBoughtContinues, 0);
}

TEST_F(LoseWindowTest, TheBackgroundIsComposedOnTheFirstLossAndReadFromItsPngOnTheSecond) {
  const std::string cache = dir_.file("appdata/arts_window/loseWindow.png");
  TPuzzleLoseWindow* first = LoseAndShow();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(Flown(first));
  ASSERT_TRUE(Kivo::FileExists(cache));
  // The saved picture: cream inside, the red side border down the left.
  gltest::Image png = gltest::decodePNG(cache);
  ASSERT_EQ(png.width, 200);
  ASSERT_EQ(png.height, 150);
  EXPECT_EQ(png.at(100, 60), (gltest::RGBA{244, 234, 163, 255}));
  EXPECT_EQ(png.at(2, 60), (gltest::RGBA{255, 0, 0, 255}));
  // On screen the plate stands at (100, 50).
  gltest::Image screen = Screen();
  EXPECT_EQ(screen.at(100 + 100, 50 + 60), (gltest::RGBA{244, 234, 163, 255}));
  Kivo::KivoImage* composed = first->mBackgroundImage.Get();
  first->ButtonDepress(TPuzzleLoseWindow::kClose);
  ASSERT_TRUE(StepUntilTop(L"puzzleLoseWindow2", 300));

  // Without its layout the second loss still shows the same plate: read
  // from the PNG, so the layout's error is never logged.
  std::remove(dir_.file("properties/lose_window.xml").c_str());
  testsupport::LogCapture log;
  auto* second = new TPuzzleLoseWindow(board);
  ASSERT_TRUE(second->mBackgroundImage);
  EXPECT_EQ(second->mBackgroundImage->GetWidth(), 200);
  EXPECT_EQ(second->mBackgroundImage->GetHeight(), 150);
  EXPECT_FALSE(log.contains("lose_window.xml load error"));
  EXPECT_NE(second->mBackgroundImage.Get(), composed);
  Dispose(second);
}

}  // namespace
