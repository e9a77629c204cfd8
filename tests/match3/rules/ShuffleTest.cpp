// The reshuffle on ASCII boards through the test turn driver: a board that
// can never be dealt fails its tries and loses only when the game asked,
// fixed pieces keep their cells, refused requests, the glide's length at two
// frame rates and what its end opens, and the driver's reshuffle of a stuck
// board.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/match3/rules/HintBoards.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/support/match3/LevelEndRecorder.h"

namespace {

using Cell = std::pair<int, int>;

using match3test::RecordingTaunts;
using match3test::StuckRows;

struct Board {
  explicit Board(const std::vector<std::string>& rows, const std::vector<std::string>& marks = {})
      : board(1, 0, 0, false) {
    board.Random().Seed(7);
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    if (!marks.empty()) match3test::Mark(board, marks);
    board.CreateColorMap();
    board.mTauntManager = &taunts;
  }
  ~Board() { board.mTauntManager = nullptr; }
  // Each live piece's cell.
  std::map<const TMatch3Piece*, Cell> Cells() const {
    std::map<const TMatch3Piece*, Cell> cells;
    for (const TMatch3Piece* p : board.mPieces) {
      if (p && !p->mDestroyed) cells[p] = {p->GetPoint().x, p->GetPoint().y};
    }
    return cells;
  }
  RecordingTaunts taunts;
  TMatch3Puzzle board;
};

TEST(ShuffleTest, OneColourFailsEveryTryAndLosesOnlyWhenTheGameAsked) {
  // The loss's window is a plain widget: a real lose window takes the star
  // offer, which sets the flag this test reads.
  match3test::LevelEndRecorder ends;
  const std::vector<std::string> rows = {"bbbb", "bbbb", "bbbb", "bbbb"};
  for (bool byGame : {true, false}) {
    SCOPED_TRACE(byGame ? "game" : "power-up");
    Board b(rows);
    const auto before = b.Cells();
    b.board.Shuffle(byGame);
    EXPECT_TRUE(b.board.mShuffleFailed);
    EXPECT_EQ(b.board.mLost, byGame);
    EXPECT_EQ(b.board.mHasMoves, !byGame);
    // Every try dealt the same cells, so the board is still whole.
    std::set<Cell> cells;
    for (const auto& pc : b.Cells()) cells.insert(pc.second);
    EXPECT_EQ(cells.size(), before.size());
    // Each try adds one cell to a mover's recent cells; the oldest go.
    const TMatch3Piece* any = b.board.GetPiece(0, 0);
    ASSERT_NE(any, nullptr);
    EXPECT_GE(any->mPath.size(), 20u);
    EXPECT_LE(any->mPath.size(), 21u);
    // The game's failed shuffle loses the level, which pauses the taunts.
    const std::vector<std::string> taunts = byGame
                                                ? std::vector<std::string>{"resume", "shuffle", "pause"}
                                                : std::vector<std::string>{};
    EXPECT_EQ(b.taunts.calls, taunts);
  }
}

TEST(ShuffleTest, FixedPiecesKeepTheirCellsThroughShuffles) {
  const std::vector<std::string> rows = {"bgoyw", "rbgoy", "wrbgo", "ywrbg", "oywrb"};
  const std::vector<std::string> marks = {"c....", ".d...", "..D..", "...6.", "....."};
  Board b(rows, marks);
  match3test::TurnDriver driver(b.board);
  const auto start = b.Cells();
  std::map<const TMatch3Piece*, Cell> fixed;
  for (const auto& pc : start) {
    if (!TMatch3Puzzle::ShuffleMover(pc.first)) fixed.insert(pc);
  }
  ASSERT_EQ(fixed.size(), 4u);
  bool anyMoved = false;
  for (int round = 0; round < 5; ++round) {
    b.board.Shuffle(false);
    ASSERT_FALSE(b.board.mShuffleFailed);
    // Drawn above the gliding pieces until the glide ends.
    for (const auto& pc : fixed) EXPECT_EQ(pc.first->mSprite->GetLayer(), 3);
    for (int i = 0; i < 200 && b.board.mShuffling; ++i) driver.Frame(1 / 60.0f);
    ASSERT_FALSE(b.board.mShuffling);
    for (const auto& pc : fixed) EXPECT_EQ(pc.first->mSprite->GetLayer(), 5);
    const auto now = b.Cells();
    for (const auto& pc : fixed) EXPECT_EQ(now.at(pc.first), pc.second) << "round " << round;
    for (const auto& pc : now) anyMoved = anyMoved || pc.second != start.at(pc.first);
    EXPECT_FALSE(b.board.LookForMatchesFast());
    EXPECT_TRUE(b.board.LookForPossiblesFast(false, false, false));
  }
  EXPECT_TRUE(anyMoved);
}

TEST(ShuffleTest, ABoardOfFixedPiecesHasNothingToDeal) {
  Board b({"bgo", "ywr"}, {"ccc", "dD6"});
  const auto before = b.Cells();
  b.board.Shuffle(true);
  EXPECT_TRUE(b.board.mShuffleFailed);
  EXPECT_TRUE(b.board.mLost);
  EXPECT_EQ(b.Cells(), before);
}

TEST(ShuffleTest, RequestsThatDoNothing) {
  struct Case {
    const char* name;
    bool byGame;
    std::function<void(Board&)> set;
    bool runs;
  };
  const Case cases[] = {
      {"a piece falls", false, [](Board& b) { b.board.GetPiece(2, 2)->mFalling = true; }, false},
      {"a piece falls, game", true, [](Board& b) { b.board.GetPiece(0, 1)->mFalling = true; },
       false},
      {"pre-win", false, [](Board& b) { b.board.bPreWin = true; }, false},
      {"pre-win, game", true, [](Board& b) { b.board.bPreWin = true; }, false},
      {"lost", false, [](Board& b) { b.board.mLost = true; }, false},
      {"lost, game", true, [](Board& b) { b.board.mLost = true; }, false},
      {"continue offered, game", true, [](Board& b) { b.board.mContinuePending = true; }, false},
      {"continue offered, power-up", false, [](Board& b) { b.board.mContinuePending = true; },
       true},
      {"idle board", false, [](Board&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b(StuckRows(4, 4));
    c.set(b);
    b.board.mInputReady = true;
    const auto before = b.Cells();
    b.board.Shuffle(c.byGame);
    EXPECT_EQ(b.board.mShuffling, c.runs);
    EXPECT_EQ(b.board.mInputReady, !c.runs);
    if (!c.runs) {
      EXPECT_EQ(b.Cells(), before);
      EXPECT_TRUE(b.taunts.calls.empty());
    }
  }
}

TEST(ShuffleTest, TheGlideTakesFourThirdsOfASecondAtAnyFrameRate) {
  for (int fps : {30, 60}) {
    SCOPED_TRACE(fps);
    const float dt = 1.0f / fps;
    Board b(StuckRows(5, 5));
    match3test::TurnDriver driver(b.board);
    b.board.Shuffle(true);
    ASSERT_TRUE(b.board.mShuffling);
    ASSERT_FALSE(b.board.mShuffleFailed);
    // A mover that changed cell, to watch on its way.
    const TMatch3Piece* mover = nullptr;
    for (const TMatch3Piece* p : b.board.mPieces) {
      if (p && (p->mX != p->mShuffleX || p->mY != p->mShuffleY)) mover = p;
    }
    ASSERT_NE(mover, nullptr);
    const float fromX = mover->mShuffleX * 64 + 32.0f, fromY = mover->mShuffleY * 64 + 32.0f;
    const float toX = mover->mX * 64 + 32.0f, toY = mover->mY * 64 + 32.0f;
    int frames = 0;
    while (b.board.mShuffling && frames < 1000) {
      EXPECT_FALSE(b.board.mInputReady);
      driver.Frame(dt);
      ++frames;
      if (frames == fps * 2 / 3 && b.board.mShuffling) {
        // Halfway through the time, halfway along the way.
        EXPECT_NEAR(mover->mSprite->spec.transform.m20, (fromX + toX) / 2, 1.0f);
        EXPECT_NEAR(mover->mSprite->spec.transform.m21, (fromY + toY) / 2, 1.0f);
      }
    }
    EXPECT_NEAR(frames * dt, 4.0f / 3.0f, dt * 1.01f);
    EXPECT_GE(frames * dt, 4.0f / 3.0f - 1e-4f);
    EXPECT_TRUE(b.board.mInputReady);
    // The glide's end asks for a settle, which the same frame's settle step
    // takes.
    EXPECT_FALSE(b.board.mCheckRequested);
    EXPECT_FLOAT_EQ(mover->mSprite->spec.transform.m20, toX);
    EXPECT_FLOAT_EQ(mover->mSprite->spec.transform.m21, toY);
    EXPECT_FLOAT_EQ(mover->mShuffleFromX, toX);
    EXPECT_FLOAT_EQ(b.board.mShuffleProgress, 0.0f);
  }
}

TEST(ShuffleTest, TheDriverReshufflesAStuckBoardWithItsTaunt) {
  match3test::LevelEndRecorder ends;
  Board b(StuckRows(6, 6));
  ASSERT_FALSE(b.board.LookForPossiblesFast(false, false, false));
  match3test::TurnDriver driver(b.board);
  driver.reshuffleWhenStuck = true;
  driver.Frame(1 / 60.0f);
  EXPECT_TRUE(b.board.mShuffling);
  EXPECT_FALSE(b.board.mInputReady);
  // Nothing asks again while the board glides.
  driver.Frames(10, 1 / 60.0f);
  EXPECT_EQ(b.taunts.calls, (std::vector<std::string>{"resume", "shuffle"}));
  driver.Frames(100, 1 / 60.0f);
  EXPECT_FALSE(b.board.mShuffling);
  EXPECT_TRUE(b.board.LookForPossiblesFast(false, false, false));
  EXPECT_FALSE(b.board.LookForMatchesFast());
  EXPECT_FALSE(b.board.mLost);

  // Six colours on six cells: no deal ever makes a move, so the game's
  // reshuffle ends the level, once.
  Board lone({"bgo", "ywr"});
  match3test::TurnDriver loneDriver(lone.board);
  loneDriver.reshuffleWhenStuck = true;
  loneDriver.Frames(200, 1 / 60.0f);
  EXPECT_TRUE(lone.board.mShuffleFailed);
  EXPECT_TRUE(lone.board.mLost);
  EXPECT_FALSE(lone.board.mHasMoves);
  // The lose window holds the board: the last deal's glide waits under it.
  EXPECT_TRUE(lone.board.mShuffling);
  EXPECT_EQ(lone.taunts.calls, (std::vector<std::string>{"resume", "shuffle", "pause"}));
}

}  // namespace
