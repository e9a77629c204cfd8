// Moves taken by accepted swaps, booster moves first, the low-moves warning
// and its repeats, and the time running out in the middle of a swap.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/match3/input/InputBoard.h"
#include "tests/support/match3/BoardFixture.h"

using inputtest::InputBoard;
using Cell = Kivo::TPoint<int>;

namespace {

constexpr float kFrame = 1 / 60.0f;

TEST(MovesTest, ATakenMoveComesFromTheBoosterMovesFirst) {
  struct Case {
    int moves, booster;
    int movesAfter, boosterAfter;
    const char* movesText;
    const char* boosterText;
    bool low;
  };
  const Case cases[] = {
      {5, 0, 4, 0, "4", "+0", true}, {5, 2, 5, 1, "5", "+1", false}, {9, 1, 9, 0, "9", "+0", false},
      {0, 0, 0, 0, "0", "+0", true}, {1, 0, 0, 0, "0", "+0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.moves) + "+" + std::to_string(c.booster));
    InputBoard b({"bgo", "ywr", "gbo"});
    b.board.mMoves = c.moves;
    b.board.mBoosterMoves = c.booster;
    b.board.mMovesWarningLimit = 5;
    b.board.DecreaseMoves();
    EXPECT_EQ(b.board.mMoves, c.movesAfter);
    EXPECT_EQ(b.board.mBoosterMoves, c.boosterAfter);
    EXPECT_EQ(b.board.mMovesNumberText, Kivo::StringToKivoString(c.movesText));
    EXPECT_EQ(b.board.mBoosterMovesText, c.boosterText);
    EXPECT_EQ(b.board.mMovesLow, c.low);
  }
}

TEST(MovesTest, CrossingTheThresholdWarnsAtOnceThenEveryFourToElevenSeconds) {
  InputBoard b({"bgo", "ywr", "gbo"});
  b.board.Random().Seed(11);
  b.board.mMovesWarningLimit = 5;
  b.board.mMoves = 6;
  b.board.DecreaseMoves();  // 5 is not below the threshold yet
  EXPECT_EQ(b.board.mMovesWarningFx, nullptr);
  b.board.DecreaseMoves();  // 5 -> 4 crosses it: the first warning makes its emitter
  std::shared_ptr<TMyPyro> first = b.board.mMovesWarningFx;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(b.board.mMovesWarningOn);
  EXPECT_EQ(first->GetLayer(), 100);
  b.board.DecreaseMoves();  // 4 -> 3 does not warn again at once
  EXPECT_EQ(b.board.mMovesWarningFx, first);

  // Frames of 1/60 s, counted in hundredths as the board's update does.
  std::vector<int> warnedAt;
  std::shared_ptr<TMyPyro> last = first;
  for (int frame = 1; frame <= 60 * 60; ++frame) {
    b.board.UpdateFrac(100 * kFrame);
    if (b.board.mMovesWarningFx != last) {
      warnedAt.push_back(frame);
      last = b.board.mMovesWarningFx;
    }
  }
  ASSERT_GE(warnedAt.size(), 5u);
  int previous = 0;
  bool differ = false;
  for (size_t i = 0; i < warnedAt.size(); ++i) {
    const int gap = warnedAt[i] - previous;
    SCOPED_TRACE(i);
    EXPECT_GE(gap, 4 * 60);
    EXPECT_LE(gap, 11 * 60 + 1);
    if (i > 0 && gap != warnedAt[i - 1] - (i > 1 ? warnedAt[i - 2] : 0)) differ = true;
    previous = warnedAt[i];
  }
  EXPECT_TRUE(differ);

  // A won level warns no more.
  b.board.mWon = true;
  for (int frame = 0; frame < 12 * 60; ++frame) b.board.UpdateFrac(100 * kFrame);
  EXPECT_EQ(b.board.mMovesWarningFx, last);
}

TEST(MovesTest, AnAcceptedSwapTakesAMoveAndAWrongOneComesBack) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Cell from, to;
    int moves;
  };
  const Case cases[] = {
      {"a line of three", {"bbg", "ywb", "gro"}, {2, 0}, {2, 1}, 4},
      {"no line", {"bgo", "ywr", "gbo"}, {0, 0}, {1, 0}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    match3test::SoundRecorder sounds;
    InputBoard b(c.rows);
    b.board.mMoves = 5;
    TMatch3Piece* mover = b.At(c.from.x, c.from.y);
    b.TapCell(c.from.x, c.from.y);
    b.TapCell(c.to.x, c.to.y);
    for (int i = 0; i < 40; ++i) b.driver.Frame(kFrame);
    ASSERT_GT(b.driver.UntilQuiet(kFrame), 0);
    EXPECT_EQ(b.board.mSwapState, 0);
    EXPECT_EQ(b.board.mMoves, c.moves);
    EXPECT_TRUE(b.board.mInputReady);
    const bool accepted = c.moves < 5;
    EXPECT_EQ(b.driver.movesTaken, accepted ? 1 : 0);
    // A wrong swap brings the mover home; after an accepted one the little
    // board has no move left and its settle reshuffles it.
    if (!accepted) {
      EXPECT_EQ(mover->GetPoint(), c.from);
    }
    const bool wrong = std::find(sounds.played.begin(), sounds.played.end(),
                                 "match3.wrong_swap") != sounds.played.end();
    EXPECT_EQ(wrong, !accepted);
  }
}

TEST(MovesTest, TheTimeRunningOutMidSwapPutsBothPiecesBack) {
  InputBoard b({"bgb", "ywb", "gbo"});
  TMatch3Piece* a = b.At(1, 0);
  TMatch3Piece* c = b.At(2, 0);
  b.TapCell(1, 0);
  b.TapCell(2, 0);
  b.driver.Frames(3, kFrame);
  ASSERT_TRUE(a->mSwapping);
  ASSERT_GT(b.board.mSwapProgress, 0);
  b.board.TimerOut();
  EXPECT_TRUE(b.board.mTimeUp);
  EXPECT_TRUE(b.board.mCheckRequested);
  EXPECT_FALSE(b.board.mInputReady);
  EXPECT_EQ(b.board.mSwapState, 0);
  EXPECT_EQ(b.board.mSwapProgress, 0);
  for (TMatch3Piece* p : {a, c}) {
    EXPECT_FALSE(p->mSwapping);
    EXPECT_FALSE(p->mBusy);
  }
  EXPECT_EQ(a->GetPoint(), Cell(1, 0));
  EXPECT_EQ(c->GetPoint(), Cell(2, 0));
  EXPECT_EQ(a->mPosX, 64.0f);
  EXPECT_EQ(c->mPosX, 128.0f);
  // Nothing moves on afterwards and no move was taken.
  b.driver.Frames(30, kFrame);
  EXPECT_EQ(a->GetPoint(), Cell(1, 0));
  EXPECT_EQ(b.driver.movesTaken, 0);
  // Without a swap moving, the time-out touches no piece.
  InputBoard idle({"bgo", "ywr", "gbo"});
  idle.board.TimerOut();
  EXPECT_TRUE(idle.board.mTimeUp);
  EXPECT_EQ(idle.At(0, 0)->GetPoint(), Cell(0, 0));
}

}  // namespace
