// The pre-level boosters on laid-out boards over the shell's profile
// stand-in, and the pre-win switch in the middle of a swap, a shuffle and a
// timer running out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/TauntManager.h"
#include "game/shell/ProfileStandIn.h"
#include "tests/match3/rules/BlastBoard.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/support/match3/LevelEndRecorder.h"

namespace {

using blasttest::BlastBoard;
// Five columns by four rows with no three alike in a line, so the layout itself holds no match
// that would clear.
const std::vector<std::string> kRows = {"gybwo", "bbgbr", "ywory", "oybgw"};

int Specials(const TMatch3Puzzle& b, eSpecial kind) {
  int n = 0;
  for (const TMatch3Piece* p : b.mPieces)
    if (p && !p->mDestroyed && p->mSpecial == kind) ++n;
  return n;
}
int Lines(const TMatch3Puzzle& b) {
  return Specials(b, SPECIAL_VLINE) + Specials(b, SPECIAL_HLINE) + Specials(b, SPECIAL_CROSS_BOMB);
}

// The profile is reached through a global pointer, so TearDown takes it back before the member it
// points to is destroyed.
class BoostersTest : public ::testing::Test {
 protected:
  void SetUp() override { GamePlay::TProfile::SetProfile(&profile_); }
  void TearDown() override { GamePlay::TProfile::SetProfile(nullptr); }
  // runFor sets the end of the timed run relative to the server clock: 0 means no run, a negative
  // number one that is already over.
  void Own(const std::string& name, int count, long runFor) {
    auto& b = profile_.GetBoosters()[name];
    b.count = count;
    b.timeEnd = runFor == 0 ? 0 : static_cast<int>(ServerTime::GetTime() + runFor);
  }
  Kivo::ProfileStandIn profile_;
  testsupport::LogCapture log_;
};

TEST_F(BoostersTest, BoostersComeOnceByTimeFirstAndByCountOtherwise) {
  // A running timed booster is used before the count: with one counted gems and a run of 600,
  // three lines appear, the count stays 1 and mUsedBoosters names it. With a count of 2 and no
  // run, the count falls to 1 and the list stays empty.
  struct Case {
    const char* name;
    int gemsCount;
    long gemsRun;
    int discoCount;
    long discoRun;
    int lines, multicolor, gemsLeft, discoLeft;
    std::vector<std::string> used;
  } cases[] = {
      {"timed and counted gems", 1, 600, 0, 0, 3, 0, 1, 0, {"gems"}},
      {"counted gems and disco", 2, 0, 1, 0, 3, 1, 1, 0, {}},
      {"expired timed disco", 0, 0, 0, -5, 0, 0, 0, 0, {}},
      {"timed disco", 0, 0, 0, 600, 0, 1, 0, 0, {"disco"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile_.GetBoosters().clear();
    profile_.boosterStats.clear();
    if (c.gemsCount || c.gemsRun) Own("gems", c.gemsCount, c.gemsRun);
    if (c.discoCount || c.discoRun) Own("disco", c.discoCount, c.discoRun);
    BlastBoard b(kRows);
    b.board.AddBooster();
    EXPECT_EQ(Lines(b.board), c.lines);
    EXPECT_EQ(Specials(b.board, SPECIAL_MULTICOLOR), c.multicolor);
    EXPECT_EQ(b.board.mUsedBoosters, c.used);
    for (const std::string& name : c.used) EXPECT_EQ(profile_.boosterStats[name].first, 1);
    // Asked with count first, because operator[] would add a missing booster.
    if (profile_.GetBoosters().count("gems")) {
      EXPECT_EQ(profile_.GetBoosters()["gems"].count, c.gemsLeft);
    }
    if (profile_.GetBoosters().count("disco")) {
      EXPECT_EQ(profile_.GetBoosters()["disco"].count, c.discoLeft);
      // An expired run is retired in the profile.
      if (c.discoRun < 0) {
        EXPECT_EQ(profile_.GetBoosters()["disco"].timeEnd, 0);
      }
    }
  }
}

TEST_F(BoostersTest, ABoardWithFewQualifyingPiecesGetsFewerSpecialsAndNoError) {
  // One plain piece among specials, a diamond and a bot rider.
  BlastBoard b({"gyb", "bgo", "ywo"}, {"vhB", "X.D", "6Mv"});
  // The layout already holds lines, so the gain is measured. Gems give three specials on a full
  // plain board; here they find one free piece, make one special, and the count is still spent.
  const int before = Lines(b.board);
  Own("gems", 1, 0);
  b.board.AddBooster();
  EXPECT_EQ(Lines(b.board), before + 1);
  EXPECT_EQ(b.board.GetPiece(1, 1)->mSpecial != SPECIAL_NONE, true);
  EXPECT_EQ(profile_.GetBoosters()["gems"].count, 0);
}

TEST_F(BoostersTest, APendingTutorialPostponesTheBoostersUntilItsLastStep) {
  Own("gems", 1, 0);
  // An expired run, to show that postponing still retires it while the counted gems stay unspent.
  Own("disco", 0, -5);
  BlastBoard b(kRows);
  b.board.mTutorialActive = true;
  b.board.mLevelTutorialSteps = {4};
  b.board.AddBooster();
  EXPECT_EQ(Lines(b.board) + Specials(b.board, SPECIAL_MULTICOLOR), 0);
  EXPECT_TRUE(profile_.GetBoolValue("bBooster", false));
  EXPECT_EQ(profile_.GetBoosters()["gems"].count, 1);
  EXPECT_EQ(profile_.GetBoosters()["disco"].timeEnd, 0);
  // The tutorial's steps are still there: the turn loop waits.
  b.board.StepTutorialAndBoosters(0.02f);
  EXPECT_EQ(Lines(b.board), 0);
  // The last tutorial window closed.
  b.board.mTutorialActive = false;
  // Both the flag and the step list are cleared before the next step hands out the postponed
  // specials. That step also drops bBooster, and the one after it adds none.
  b.board.mLevelTutorialSteps.clear();
  b.board.StepTutorialAndBoosters(0.02f);
  EXPECT_EQ(Lines(b.board), 3);
  EXPECT_FALSE(profile_.GetBoolValue("bBooster", false));
  EXPECT_EQ(profile_.GetBoosters()["gems"].count, 0);
  b.board.StepTutorialAndBoosters(0.02f);
  EXPECT_EQ(Lines(b.board), 3);
}

TEST_F(BoostersTest, TheKindDrawSplitsTenValuesFourFourTwo) {
  BlastBoard b(kRows);
  b.board.AddBooster();  // no booster owned: only the weights
  EXPECT_EQ(b.board.mBoosterGemTotal, 10);
  // Seeds of the board's generator whose first draw modulo 10 is each value.
  for (int want = 0; want < 10; ++want) {
    long seed = 1;
    for (;; ++seed) {
      // A generator with the same seed repeats the board's sequence, so the search can pick the
      // value that drop_random_item will draw first.
      TBoardRandom r(seed);
      if (r.Next() % 10 == want) break;
    }
    SCOPED_TRACE(want);
    b.board.Random().Seed(seed);
    const int kind = b.board.drop_random_item();
    // The weights cut 0 to 9 into 0-3, 4-7 and 8-9: a draw of 7 gives SPECIAL_HLINE, a draw of 8
    // SPECIAL_CROSS_BOMB.
    EXPECT_EQ(kind, want < 4 ? SPECIAL_VLINE : want < 8 ? SPECIAL_HLINE : SPECIAL_CROSS_BOMB);
  }
  b.board.mBoosterGemWeights.clear();
  b.board.mBoosterGemTotal = 0;
  EXPECT_EQ(b.board.drop_random_item(), 0);
}

class PreWinTest : public ::testing::Test {
 protected:
  // Counts the log lines that end with their first PREWIN, so a message that goes on after the
  // word is left out.
  int PreWins() const {
    int n = 0;
    for (const std::string& l : log_.lines())
      if (l.find("PREWIN") != std::string::npos && l.find("PREWIN") + 6 == l.size()) ++n;
    return n;
  }
  match3test::LevelEndRecorder rec_;
  testsupport::LogCapture log_;
};

TEST_F(PreWinTest, ASwapOrAShuffleInProgressStopsWithEveryPieceOnItsCell) {
  for (bool shuffle : {false, true}) {
    SCOPED_TRACE(shuffle ? "shuffle" : "swap");
    BlastBoard b(kRows);
    TMatch3Puzzle& board = b.board;
    // Values that PreWin must reset, set beforehand so that the checks below can't pass on
    // defaults.
    board.mInputReady = true;
    board.mBoardPopupOpen = true;
    board.mComboCount = 4;
    if (shuffle) {
      board.Shuffle(true);
      ASSERT_TRUE(board.mShuffling);
      for (int i = 0; i < 20; ++i) board.ShuffleUpdate(1 / 64.0f);
    } else {
      board.mSwapPiece1 = board.GetPiece(0, 0);
      board.mSwapPiece2 = board.GetPiece(1, 0);
      board.SwapPieces();
      ASSERT_GT(board.mSwapProgress, 0);
      // The pieces are updated without the board: they move along, but the board gets no frame in
      // which to finish the swap before PreWin.
      for (TMatch3Piece* p : board.mPieces) p->Update(0.05f);
    }
    board.PreWin();
    EXPECT_TRUE(board.bPreWin);
    EXPECT_FALSE(board.mInputReady);
    EXPECT_FALSE(board.mBoardPopupOpen);
    EXPECT_EQ(board.mComboCount, 0);
    EXPECT_FALSE(board.mShuffling);
    EXPECT_EQ(board.mSwapProgress, 0);
    EXPECT_EQ(board.mSwapState, 0);
    // Positions are compared exactly: a piece in column 3 must stand at 3 * mCellW, so PreWin has
    // to put pieces on their cells and can't leave them nearly there.
    for (const TMatch3Piece* p : board.mPieces) {
      const Kivo::TPoint<int> at = p->GetPoint();
      EXPECT_FALSE(p->mSwapping);
      EXPECT_EQ(p->mPosX, static_cast<float>(at.x * board.mCellW)) << at.x << "," << at.y;
      EXPECT_EQ(p->mPosY, static_cast<float>(at.y * board.mCellH)) << at.x << "," << at.y;
    }
  }
}

TEST_F(PreWinTest, ATimerRunningOutWithTheGoalsMetStartsThePreWinOnce) {
  BlastBoard b({"gybwo", "bbgbr", "ywory"}, {"v....", ".....", "....."});
  TMatch3Puzzle& board = b.board;
  board.mMode = 0;
  // A first-star score of 0 is reached without a point, so the goals count as met from the start.
  board.mStar1Score = 0;
  board.mTimeUp = true;
  // The settle's CheckWin raises the pending wait as it finds the time up.
  match3test::TurnDriver driver(board);
  board.mCheckRequested = true;
  driver.Frames(2, 0.02f);
  EXPECT_TRUE(board.bPreWin);
  EXPECT_EQ(PreWins(), 1);
  EXPECT_FALSE(board.mWinReached);
  // The special on the board went off.
  EXPECT_TRUE(b.Taken(b.At(0, 0)));
  driver.Frames(200, 0.02f);
  EXPECT_EQ(PreWins(), 1);
  // Called directly as well: with bPreWin already set, a repeat logs nothing.
  board.PreWin();
  EXPECT_EQ(PreWins(), 1);
}

}  // namespace

namespace {

TEST(WinTextTest, TheGoalsMetShowTheWinTextOnTheBoardsPraiseQueue) {
  testsupport::LogCapture log;
  BlastBoard b(kRows);
  b.board.mStar1Score = 0;
  TTauntManager taunts;
  b.board.mTauntManager = &taunts;
  EXPECT_TRUE(b.board.CheckWin());
  // The board keeps a plain pointer, and taunts, declared later, is destroyed first; clearing the
  // pointer keeps the board from outliving the manager it refers to.
  b.board.mTauntManager = nullptr;
  ASSERT_EQ(taunts.Queue().size(), 1u);
  EXPECT_EQ(taunts.Queue().front()->name, "win");
  EXPECT_FALSE(taunts.IsShowing());
}

}  // namespace
