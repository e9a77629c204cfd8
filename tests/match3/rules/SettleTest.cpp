// What the settle step decides once a move has come to rest: the win check,
// and the loss of a moves level that has no move left; the pre-win phase two
// seconds after the win is reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/match3/rules/BlastBoard.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/support/match3/LevelEndRecorder.h"

using blasttest::BlastBoard;

namespace {

constexpr float kFrame = 1 / 60.0f;

// Until the destruction pass takes them, the test parks the pieces a move
// took, as the pass ends with them.
void TakeMarked(TMatch3Puzzle& board) {
  for (TMatch3Piece* p : board.mPieces) {
    if (!p || p->mDestroyed || !(p->mMarked || p->mDying || p->mFlying)) continue;
    p->InstantDestroy(false);
    p->mMarked = p->mDying = p->mFlying = false;
  }
}

// Frames until the driver saw the move settle (at most 900).
void RunUntilSettled(TMatch3Puzzle& board, match3test::TurnDriver& driver,
                     const std::function<void()>& eachFrame = nullptr) {
  for (int i = 0; i < 900 && driver.settles == 0; ++i) {
    if (eachFrame) eachFrame();
    driver.Frame(kFrame);
    if (board.mSwapState == 0) TakeMarked(board);
  }
}

// One swap that makes a line of four, played until its cascade settles.
void PlayOneMove(BlastBoard& b, match3test::TurnDriver& driver) {
  ASSERT_TRUE(driver.Swap({2, 0}, {2, 1}));
  RunUntilSettled(b.board, driver);
  ASSERT_EQ(driver.settles, 1);
  EXPECT_TRUE(driver.Idle());
}

TEST(SettleTest, AfterTheLastMoveTheLevelIsWonOrLost) {
  const std::string below = "1 Chapters 1-5.Levels general.Level Finish.Get Targets Before "
                            "First Star {Get Targets Before First Star=#0001}";
  struct Case {
    const char* name;
    int moves;
    int winScore;     // the score goal
    int star1Offset;  // the first star relative to the score made
    bool reached, lost;
    int belowReports;
  } cases[] = {
      {"goals and first star met", 1, 0, 0, true, false, 0},
      {"score goal missed with no move left", 1, 1000000, -1000000, false, true, 0},
      {"score goal missed with a move left", 2, 1000000, -1000000, false, false, 0},
      {"goals met one point below the first star", 1, 0, 1, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    match3test::LevelEndRecorder rec;
    BlastBoard b({"gybwo", "bbgbr", "ywory"});
    TMatch3Puzzle& board = b.board;
    board.mMode = 1;
    board.mMoves = c.moves;
    board.mGoals = {Kivo::COND_SCORE};
    board.mWinScore = c.winScore;
    // The score the move makes is known only afterwards: the first star is
    // set from it before the settle, through the first frames.
    match3test::TurnDriver driver(board);
    ASSERT_TRUE(driver.Swap({2, 0}, {2, 1}));
    board.mStar1Score = 1 << 30;
    RunUntilSettled(board, driver, [&] {
      if (board.mScore > 0) board.mStar1Score = std::max(0, board.mScore + c.star1Offset);
    });
    ASSERT_EQ(driver.settles, 1);
    EXPECT_GT(board.mScore, 0);
    EXPECT_EQ(board.mMoves, c.moves - 1);
    EXPECT_EQ(board.mWinReached, c.reached);
    EXPECT_EQ(board.mLost, c.lost);
    EXPECT_EQ(rec.Count("lose window 1"), c.lost ? 1 : 0);
    EXPECT_EQ(rec.Count(below), c.belowReports);
  }
}

TEST(SettleTest, ThePreWinPhaseBeginsTwoSecondsAfterTheWin) {
  match3test::LevelEndRecorder rec;
  BlastBoard b({"gybwo", "bbgbr", "ywory"});
  b.board.mMode = 1;
  b.board.mMoves = 5;
  b.board.mGoals = {Kivo::COND_SCORE};
  b.board.mStar1Score = 0;
  match3test::TurnDriver driver(b.board);
  PlayOneMove(b, driver);
  ASSERT_TRUE(b.board.mWinReached);
  driver.Frames(119, kFrame);
  EXPECT_FALSE(b.board.bPreWin);
  driver.Frames(2, kFrame);
  EXPECT_TRUE(b.board.bPreWin);
  EXPECT_FALSE(b.board.mWinReached);
  EXPECT_EQ(rec.Count("win taunt"), 1);
}

}  // namespace
