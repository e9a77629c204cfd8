// What the board does when each of its popups leaves the stage, by name
// and code, and the level's roads through the end windows: a loss bought
// back and won, the bank between a short purchase and the rebuilt window,
// the star continue, and giving up to the final lose window and the map.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/match3/ui/PuzzleLoseWindow.h"
#include "game/match3/ui/PuzzleLoseWindow2.h"
#include "game/match3/ui/PuzzleWinWindow.h"
#include "game/shell/windows/Button.h"
#include "game/social/contract/TopScoresGroup.h"
#include "tests/match3/outcomes/EndWindowsFixture.h"

namespace {

using Kivo::TPuzzleLoseWindow;

// True when every line of want appears in got, in that order.
::testing::AssertionResult InOrder(const std::vector<std::string>& got,
                                   const std::vector<std::string>& want) {
  size_t i = 0;
  for (const std::string& line : got)
    if (i < want.size() && line == want[i]) ++i;
  if (i == want.size()) return ::testing::AssertionSuccess();
  std::string all;
  for (const std::string& line : got) all += "[" + line + "] ";
  return ::testing::AssertionFailure() << "missing [" << want[i] << "] in " << all;
}

class OutcomesTest : public endtest::EndWindowsTest {
 protected:
  std::vector<std::wstring> Queued() const {
    std::vector<std::wstring> names;
    for (const auto& q : board->GetQueue()) names.push_back(q.name);
    return names;
  }
  std::wstring Reopen() const {
    return board->mReturnWindows.empty() ? L"" : board->mReturnWindows.back();
  }
  bool Flown(Kivo::FlyingWindow* w) {
    return StepUntil([&] { return w->GetFlyState() == Kivo::FlyingWindow::kIdle; }, 120) >= 0;
  }
  TPuzzleLoseWindow* ShownLoseWindow() {
    EXPECT_TRUE(StepUntilTop(L"loseWindow"));
    auto* w = dynamic_cast<TPuzzleLoseWindow*>(board->mLoseWindow);
    EXPECT_NE(w, nullptr);
    if (w) {
      EXPECT_TRUE(Flown(w));
    }
    return w;
  }
  template <class W>
  W* GroupWindow() {
    auto* group = dynamic_cast<Kivo::TopScoresGroup*>(board->mTopScores);
    return group ? dynamic_cast<W*>(group->GetWindow()) : nullptr;
  }
};

TEST_F(OutcomesTest, EachPopupsCodeLeadsOn) {
  struct Case {
    std::wstring name;
    int code;
    std::wstring previous;  // the re-open list's latest entry
    std::function<void(TMatch3Puzzle&, endtest::Ends&)> set;
    std::vector<std::string> calls;
    std::wstring queued, reopen;
  } cases[] = {
      {L"BuyLivesPopup", -5, L"", nullptr, {"bank 0 0"}, L"", L"BuyLivesPopup"},
      {L"BuyLivesPopup", -10, L"", nullptr, {"bank 1 12"}, L"", L"BuyLivesPopup"},
      {L"BuyLivesPopup", -20, L"", nullptr, {"ask window"}, L"", L"BuyLivesPopup"},
      {L"BuyLivesPopup", 3, L"", nullptr, {"pop 5 0"}, L"", L""},
      {L"BuyLivesPopup", 0, L"", nullptr, {"stop music", "trigger 2"}, L"puzzleLoseWindow2", L""},
      {L"BuyLivesPopup", -7, L"", nullptr, {"stop music"}, L"puzzleLoseWindow2", L""},
      {L"askWindow", 0, L"BuyLivesPopup", nullptr, {"buy lives 1 0"}, L"", L""},
      {L"askWindow", 1, L"", nullptr, {}, L"", L""},
      {L"bankWindow", 10, L"BuyLivesPopup", nullptr, {"buy lives 0 1", "press buy lives"},
       L"BuyLivesPopup", L""},
      {L"bankWindow", 10, L"loseWindow", nullptr, {"lose window 1"}, L"loseWindow", L""},
      // With the star's line still waiting the bank's 10 brings the window
      // back as any other code does: a blocked star gives reason 1, else 0.
      {L"bankWindow", 10, L"loseWindow",
       [](TMatch3Puzzle& b, endtest::Ends&) { b.mContinuePending = true; }, {"lose window 1"},
       L"loseWindow", L""},
      {L"bankWindow", 0, L"loseWindow", [](TMatch3Puzzle& b, endtest::Ends&) { b.mHasMoves = false; },
       {"lose window 0"}, L"loseWindow", L""},
      {L"bankWindow", 0, L"BuyLivesPopup", nullptr, {"buy lives 1 0"}, L"", L""},
      {L"bankWindow", 10, L"", nullptr, {}, L"", L""},
      {L"bankWindow", 10, L"loseWindow",
       [](TMatch3Puzzle& b, endtest::Ends& e) {
         b.mBankFromBoard = b.mBoardPopupOpen = true;
         b.mPendingItem = TMatch3Inventory::ITEM_SHUFFLE;
         e.bought = true;
       },
       {"bought? 2"}, L"", L""},
      {L"exitWindow", 1, L"", nullptr, {"trigger 3", "games 2", "result 1 exit", "pop 1 0", "backup"},
       L"", L""},
      // Declined after the back key: the confirmation's pause ends.
      {L"exitWindow", 0, L"", [](TMatch3Puzzle&, endtest::Ends& e) { e.paused = true; },
       {"resume", "open input"}, L"", L""},
      // Declined from the pause menu: the menu keeps the level paused.
      {L"exitWindow", 0, L"",
       [](TMatch3Puzzle&, endtest::Ends& e) { e.paused = e.pauseMenu = true; }, {"open input"}, L"",
       L""},
      {L"exitWindow", 4, L"", nullptr, {}, L"", L""},
      {L"puzzleLoseWindow2", -25, L"", nullptr, {"buy lives 1 0"}, L"", L""},
      {L"puzzleLoseWindow2", -15, L"", nullptr, {"buy lives 0 1"}, L"", L""},
      {L"puzzleLoseWindow2", -2, L"", nullptr, {}, L"", L""},
      {L"puzzleLoseWindow2", 1, L"", nullptr, {"backup", "pop 1 1"}, L"", L""},
      {L"puzzleLoseWindow2", 5, L"", nullptr, {"pop 5 0"}, L"", L""},
      // The exit fade pops the board with the code (checked below).
      {L"winWindow", 1, L"", nullptr, {}, L"", L""},
      {L"winWindow", 5, L"", nullptr, {}, L"", L""},
      {L"loseWindow", 0, L"", nullptr, {"stop music", "games 0", "result 1 lose", "stop music"},
       L"puzzleLoseWindow2", L""},
      {L"loseWindow", 5, L"", nullptr, {"pop 5 1"}, L"", L""},
      {L"loseWindow", 6, L"", [](TMatch3Puzzle& b, endtest::Ends&) { b.mBotsStepped = true; }, {},
       L"", L""},
      {L"loseWindow", 23, L"", nullptr, {"bank 1 9"}, L"bankWindow", L"loseWindow"},
      {L"loseWindow", 2, L"", nullptr, {}, L"", L""},
      {L"TutorialWindow", 0, L"", nullptr, {}, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Kivo::KivoStringToString(c.name) + " " + std::to_string(c.code) + " after " +
                 Kivo::KivoStringToString(c.previous));
    StartLevel();
    ASSERT_TRUE(StepUntil([&] { return BoardOnTop(); }, 10) >= 0);
    ends.paused = ends.pauseMenu = ends.bought = false;
    ends.log.clear();
    if (!c.previous.empty()) board->mReturnWindows.push_back(c.previous);
    if (c.set) c.set(*board, ends);
    board->mShowing = true;
    board->OnPop(c.name, c.code);
    EXPECT_FALSE(board->mShowing);
    EXPECT_TRUE(InOrder(ends.Calls(), c.calls));
    if (c.calls.empty()) {
      EXPECT_EQ(ends.Calls(), std::vector<std::string>{});
    }
    const std::vector<std::wstring> queued = Queued();
    EXPECT_EQ(queued.empty() ? L"" : queued.back(), c.queued);
    EXPECT_EQ(Reopen(), c.reopen);
    if (c.name == L"loseWindow" && c.code == 6) {
      EXPECT_FALSE(board->mBotsStepped);
    }
    if (c.name == L"winWindow") {
      const bool comic = !board->mEndComic.empty();
      EXPECT_EQ(board->mExitFade, !comic);
      if (!comic) {
        EXPECT_EQ(board->mExitCode, c.code);
      }
      EXPECT_EQ(board->mComicPlaying, comic && c.code != -2);
      if (comic && c.code != -2) {
        EXPECT_EQ(board->mEndComicCode, c.code == 1 ? 1 : 0);
      }
    }
    if (c.name == L"bankWindow" && ends.bought) {
      EXPECT_FALSE(board->mBankFromBoard);
      EXPECT_FALSE(board->mBoardPopupOpen);
      EXPECT_EQ(board->mPendingItem, TMatch3Inventory::ITEM_NONE);
    }
    if (c.queued == L"loseWindow" && c.code == 10 && !board->mContinuePending) {
      auto* w = dynamic_cast<TPuzzleLoseWindow*>(board->mLoseWindow);
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(w->mBuyOnArrival);
    }
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    board = nullptr;
  }
}

TEST_F(OutcomesTest, ALoginFromTheAskWindowLeavesThroughTheBoardOnly) {
  StartLevel();
  ASSERT_TRUE(StepUntil([&] { return BoardOnTop(); }, 10) >= 0);
  // Another popup the queue showed meanwhile stands on top: it keeps its
  // own code, and the board leaves at the next pop that finds it on top.
  board->mLoginFromAsk = true;
  stage_->Push(L"BuyLivesPopup", new endtest::PlainPopup, board, false, 0);
  Step();
  ASSERT_EQ(TopName(), L"BuyLivesPopup");
  ends.log.clear();
  board->OnPop(L"askWindow", 0);
  EXPECT_EQ(ends.Calls(), std::vector<std::string>{});
  EXPECT_TRUE(board->mLoginFromAsk);
  stage_->Pop(7, 0);
  Step();
  ASSERT_TRUE(BoardOnTop());
  // Whatever the popup and its code: the board goes to the map.
  EXPECT_EQ(ends.Calls(), std::vector<std::string>{"pop 1 1"});
  EXPECT_FALSE(board->mLoginFromAsk);
}

TEST_F(OutcomesTest, TheTutorialWindowTakesItsStepOffTheLevelsList) {
  StartLevel();
  board->mLevelTutorialSteps = {3, 4};
  board->mTutorialActive = true;
  board->OnPop(L"TutorialWindow", 0);
  EXPECT_EQ(board->mLevelTutorialSteps, std::vector<int>{3});
  EXPECT_TRUE(board->mTutorialActive);
  // Not while the textures are being restored.
  board->mRestoreState = 2;
  board->OnPop(L"TutorialWindow", 0);
  EXPECT_EQ(board->mLevelTutorialSteps, std::vector<int>{3});
  board->mRestoreState = 0;
  board->OnPop(L"TutorialWindow", 0);
  EXPECT_TRUE(board->mLevelTutorialSteps.empty());
  EXPECT_FALSE(board->mTutorialActive);
}

TEST_F(OutcomesTest, ALossBoughtBackWithCoinsCountsFiveMovesInAndIsWon) {
  Profile().AddCoins(20, false);
  StartLevel();
  // Past the opening: the banner and the interface's fade-in end frames.
  ASSERT_GE(StepUntil([&] { return !board->bStartAnim && !board->bStartGuiAlpha; }, 10 * 60), 0);
  board->mMoves = 0;
  board->Lose(false, false);
  TPuzzleLoseWindow* w = ShownLoseWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(ends.Count("lose window 1"), 1);
  w->ButtonDepress(TPuzzleLoseWindow::kPlayOn);
  EXPECT_EQ(Profile().GetCoins(), 20 - 9);
  EXPECT_EQ(board->mBoughtContinues, 1);
  EXPECT_EQ(board->mContinues, 2);
  EXPECT_FALSE(board->mLost);
  ASSERT_TRUE(StepUntil([&] { return BoardOnTop(); }, 200) >= 0);
  // Five moves, one every 0.4 s.
  ASSERT_GE(StepUntil([&] { return board->mMoves == 5 && !board->mExtraMovesRunning2; }, 4 * 60),
            0);
  // A win: the window shows the level's best stars and the profile keeps
  // the result.
  board->mScore = 1200;
  board->Win();
  ASSERT_TRUE(StepUntilTop(L"winWindow"));
  auto* win = GroupWindow<Kivo::TPuzzleWinWindow>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->mStarCount, 2);
  EXPECT_EQ(Profile().GetMatch3Level(1)->stars, 2);
  EXPECT_EQ(Profile().GetScoreOnLevel(1), 1200);
  EXPECT_EQ(Profile().GetIntegerValue("LastLevel", 0), 1);
  ASSERT_TRUE(Flown(win));
  win->ButtonDepress(Kivo::TPuzzleWinWindow::kNext);
  // The group pops with 1, the music fades, and the board leaves with 1.
  ASSERT_GE(StepUntil([&] { return !pops.empty() && pops.back() == "Match3Puzzle 1"; }, 400), 0);
  EXPECT_EQ(ends.Count("win window 2"), 1);
  EXPECT_TRUE(Profile().GetBoolValue("win_exit", false));
}

TEST_F(OutcomesTest, ShortOfCoinsTheBankComesBetweenAndTheRebuiltWindowBuysByItself) {
  for (int topUp : {20, 0}) {
    SCOPED_TRACE(topUp);
    ends.log.clear();
    NewPlayer();
    Profile().AddCoins(3, false);
    StartLevel();
    board->Lose(false, false);
    TPuzzleLoseWindow* w = ShownLoseWindow();
    ASSERT_NE(w, nullptr);
    w->ButtonDepress(TPuzzleLoseWindow::kPlayOn);
    EXPECT_EQ(w->GetReturnCode(), 23);
    ASSERT_TRUE(StepUntilTop(L"bankWindow"));
    EXPECT_EQ(Reopen(), L"loseWindow");
    // The bank closes itself with 10 once it reached the coins needed.
    Profile().AddCoins(topUp, false);
    auto* bank = dynamic_cast<Kivo::FlyingWindow*>(board->mBank);
    ASSERT_NE(bank, nullptr);
    bank->SetReturnCode(10);
    bank->Hide();
    // The second window may take the first one's place in memory.
    ASSERT_TRUE(StepUntil([&] { return ends.Count("lose window 1") == 2 && TopName() == L"loseWindow"; },
                          200) >= 0);
    // It buys as it arrives and leaves: 6, or 23 and the bank once more.
    ASSERT_GE(StepUntil([&] { return TopName() != L"loseWindow"; }, 200), 0);
    EXPECT_EQ(board->mBoughtContinues, topUp ? 1 : 0);
    EXPECT_EQ(Profile().GetCoins(), topUp ? 3 + topUp - 9 : 3);
    EXPECT_EQ(ends.Count("bank 1 9"), topUp ? 1 : 2);
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    board = nullptr;
  }
}

TEST_F(OutcomesTest, AStarContinueAfterANoMoveLossResumesPlayWithTheLineSelected) {
  StartLevel();
  board->mHasMoves = false;  // the shuffle found no move
  board->Lose(true, false);
  TPuzzleLoseWindow* w = ShownLoseWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->StarOffer());
  w->ButtonDepress(TPuzzleLoseWindow::kStar);
  EXPECT_EQ(ends.Count("star line"), 1);
  EXPECT_FALSE(board->mLost);
  EXPECT_TRUE(board->mInputReady);
  EXPECT_EQ(board->mContinues, 2);
  EXPECT_EQ(board->mBoughtContinues, 0);
  ASSERT_TRUE(StepUntil([&] { return BoardOnTop(); }, 200) >= 0);
  EXPECT_EQ(ends.Calls().back(), "star line");
}

TEST_F(OutcomesTest, GivingUpShowsTheFinalLoseWindowAndItsCloseGoesToTheMap) {
  StartLevel();
  SetLives(4);
  board->Lose(false, false);
  TPuzzleLoseWindow* w = ShownLoseWindow();
  ASSERT_NE(w, nullptr);
  w->KeyUp(TPuzzleLoseWindow::kBackKey);
  ASSERT_TRUE(StepUntilTop(L"puzzleLoseWindow2"));
  auto* final = GroupWindow<Kivo::TPuzzleLoseWindow2>();
  ASSERT_NE(final, nullptr);
  EXPECT_EQ(final->HeartText(), L"5");
  ASSERT_GE(StepUntil([&] { return final->HeartText() == L"4"; }, 60), 0);
  ASSERT_TRUE(Flown(final));
  final->ButtonDepress(Kivo::TPuzzleLoseWindow2::kClose);
  ASSERT_TRUE(StepUntil([&] { return BoardOnTop(); }, 200) >= 0);
  EXPECT_TRUE(InOrder(ends.Calls(), {"games 0", "result 1 lose", "trigger 2", "backup", "pop 1 1"}));
  EXPECT_TRUE(board->mLoseWindowDone);
  EXPECT_EQ(board->mTopScores, nullptr);
}

}  // namespace
