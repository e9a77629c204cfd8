// The refill step through the board's frame update: a column that asked
// for a piece waits out its timer, a column that cannot take one stops
// asking, and the drop panel may turn the new piece into a drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

// Column 0 empty under its spawn cell; every top cell a spawn cell.
struct Board {
  explicit Board(const std::vector<std::string>& rows = {".b", ".g"}) : board(1, 0, 0, false) {
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    for (int x = 0; x < board.mWidth; ++x) board.mSpawnMap[CellIndex(x, 0)] = true;
    for (int i = 0; i < 6; ++i) board.mTypeEnabled[i] = true;
    board.mTypeCount = 6;
    board.CalculatePieceVar();
    board.BuildFallLines();
    board.mRefillDrops = &drops;
  }
  // The live piece whose fall ends in the cell, or null.
  TMatch3Piece* At(int x, int y) const {
    TMatch3Piece* p = board.GetPiece(x, y);
    return p && !p->mDestroyed ? p : nullptr;
  }
  TMatch3Puzzle board;
  match3test::DropPanelFake drops;
};

struct TimerCase {
  float dt;
  int frame;  // the frame on which the new piece enters
};

TEST(RefillTest, ColumnWaitsOutItsTimer) {
  // 4 x 0.0125 is 0.05 exactly: the timer must pass it. Frames are capped
  // at 0.04 s.
  const std::vector<TimerCase> cases = {{0.0125f, 5}, {0.02f, 3}, {0.04f, 2}, {0.1f, 2}};
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(c.dt);
    Board b;
    match3test::TurnDriver driver(b.board);
    EXPECT_TRUE(b.board.RebornPiece(0));
    int entered = 0;
    for (int frame = 1; frame <= 10 && !entered; ++frame) {
      driver.Frame(c.dt);
      if (b.At(0, 0)) entered = frame;
    }
    EXPECT_EQ(entered, c.frame);
    EXPECT_FALSE(b.board.mRefillPending[0]);
    EXPECT_EQ(b.board.mRefillTimer[0], 0.0f);
  }
}

struct StopCase {
  const char* name;
  std::vector<std::string> rows;
  bool spawn;
};

TEST(RefillTest, ColumnThatCannotTakeAPieceStopsAsking) {
  const std::vector<StopCase> cases = {
      {"spawn cell taken meanwhile", {"ob", ".g"}, true},
      {"no spawn cell in the column", {".b", ".g"}, false},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board b(c.rows);
    b.board.mSpawnMap[CellIndex(0, 0)] = c.spawn;
    match3test::TurnDriver driver(b.board);
    const size_t pieces = b.board.mPieces.size();
    b.board.RebornPiece(0);
    driver.Frames(5, 0.02f);
    EXPECT_FALSE(b.board.mRefillPending[0]);
    EXPECT_EQ(b.board.mRefillTimer[0], 0.0f);
    EXPECT_EQ(b.board.mPieces.size(), pieces);
    EXPECT_EQ(b.drops.asked, 0);
  }
}

struct DropCase {
  const char* name;
  bool dropsGoal;
  std::vector<int> due;  // what the panel answers, in turn
  int kind;              // the new piece's drop kind
  int asked, resets;
};

TEST(RefillTest, DropPanelTurnsTheNewPieceIntoADrop) {
  const std::vector<DropCase> cases = {
      {"a drop due", true, {2}, 2, 1, 1},
      {"nothing due", true, {0}, 0, 1, 0},
      {"a level without the drops goal never asks", false, {2}, 0, 0, 0},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    if (c.dropsGoal) b.board.mGoals.push_back(Kivo::COND_DROPS);
    b.drops.due = c.due;
    match3test::TurnDriver driver(b.board);
    b.board.RebornPiece(0);
    driver.Frames(3, 0.02f);
    TMatch3Piece* p = b.At(0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mDropKind, c.kind);
    EXPECT_EQ(p->mIsDrop, c.kind > 0);
    EXPECT_EQ(b.drops.asked, c.asked);
    EXPECT_EQ(b.drops.resets, c.resets);
    EXPECT_EQ(b.drops.active[c.kind], c.kind > 0 ? 1 : 0);
    // A drop shows no colour to the matcher; a gem shows its own.
    EXPECT_EQ(b.board.mColorMap[CellIndex(0, 0)], c.kind > 0 ? COLOR_NONE : p->mColor);
  }
}

struct PoolCase {
  const char* name;
  bool dying, waiting;
  bool reused;
};

// A refill revives a destroyed piece only once its destruction is over: one
// still in its destroy animation, or waiting to free its cell, is left be
// and a new piece comes instead.
TEST(RefillTest, RefillTakesOnlyPiecesDoneWithTheirCells) {
  const std::vector<PoolCase> cases = {
      {"parked", false, false, true},
      {"still dying", true, false, false},
      {"waiting to free its cell", false, true, false},
  };
  for (const PoolCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board b({".b", "gg"});
    TMatch3Piece* gone = b.board.GetPiece(0, 1);
    gone->Destroy();
    gone->mDying = c.dying;
    if (c.waiting) {
      gone->mDestroyEnded = true;
      b.board.mFinishedList.push_back(gone);
      b.board.mDestroyPendingMap[CellIndex(0, 1)] = true;
      ++b.board.mDestroyingCount;
    }
    b.board.mGemsAtlas = match3test::GemsAtlas();
    b.board.mUnderPiecesLayer = TSprite::Create(0);
    const size_t pieces = b.board.mPieces.size();
    ASSERT_TRUE(b.board.DoReborn(0));
    TMatch3Piece* in = b.At(0, 0);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in == gone, c.reused);
    EXPECT_EQ(b.board.mPieces.size(), pieces + (c.reused ? 0 : 1));
    if (!c.reused) {
      // A new piece joins the pieces' atlas and layer, so it shows.
      EXPECT_EQ(in->mAtlas, b.board.mGemsAtlas);
      EXPECT_EQ(in->mSprite->GetParent(), b.board.mUnderPiecesLayer.get());
      EXPECT_EQ(in->mColor, b.board.GetPieceColor2(in->mType));
    }
    if (c.waiting) {
      // Its cell is freed where it was, and then it may be revived.
      b.board.DestroyPiecesCheck();
      EXPECT_TRUE(b.board.IsFreeArray(0, 1));
      EXPECT_EQ(b.board.GetDestroyedPiece(L"1", nullptr), gone);
    }
  }
}

struct PlainCase {
  const char* name;
  std::wstring left2, left1;  // the last new types of the two columns to the left
  bool avoided;               // type "2" never comes
};

// Column 2 of nine empty cells fills by plain draws: no new piece repeats
// the one that left the spawn cell before it, and none makes a third of a
// pair along the top.
TEST(RefillTest, PlainDrawLinesUpNothing) {
  const std::vector<PlainCase> cases = {
      {"a pair to the left", L"2", L"2", true},
      {"no pair", L"3", L"2", false},
  };
  std::vector<std::string> rows(9, "bg.");
  for (const PlainCase& c : cases) {
    SCOPED_TRACE(c.name);
    int twos = 0;
    for (long seed = 1; seed <= 40; ++seed) {
      Board b(rows);
      b.board.Random().Seed(seed);
      b.board.mLastRebornType[0] = c.left2;
      b.board.mLastRebornType[1] = c.left1;
      match3test::TurnDriver driver(b.board);
      b.board.RebornPiece(2);
      for (int i = 0; i < 400 && (b.board.mFallingCount || b.board.mRefillPending[2] ||
                                  !b.At(2, 0));
           ++i) {
        driver.Frame(0.02f);
      }
      std::wstring below;
      for (int y = 8; y >= 0; --y) {
        TMatch3Piece* p = b.At(2, y);
        ASSERT_NE(p, nullptr) << y;
        EXPECT_NE(p->mType, below) << seed << " row " << y;
        below = p->mType;
        twos += p->mType == L"2";
      }
    }
    EXPECT_EQ(twos == 0, c.avoided);
  }
}

}  // namespace
