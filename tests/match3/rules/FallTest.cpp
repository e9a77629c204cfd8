// Fall steps run through the board's frame update on ASCII boards: pieces
// drop, pull the ones above after them, ride teleports and call refills
// until every column settles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

struct Teleport {
  int fromX, fromY, toX, toY;
};

// Spawn cells on the top row, all six colours enabled for refills.
struct Board {
  Board(const std::vector<std::string>& rows, const std::vector<std::string>& marks,
        const std::vector<Teleport>& teleports)
      : board(1, 0, 0, false) {
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    if (!marks.empty()) match3test::Mark(board, marks);
    match3test::EnableRefills(board);
    for (const Teleport& t : teleports) {
      match3test::AddTeleport(board, t.fromX, t.fromY, t.toX, t.toY);
    }
    board.BuildFallLines();
  }
  // Runs frames until nothing falls and no refill waits (at most limit).
  bool Settle(match3test::TurnDriver& driver, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      driver.Frame(0.02f);
      bool pending = false;
      for (int x = 0; x < board.mWidth; ++x) pending |= board.mRefillPending[x];
      if (board.mFallingCount == 0 && !pending) return true;
    }
    return false;
  }
  // '*' a live piece, '.' a free cell, '#' a hole; '?' where map and pieces
  // disagree.
  std::vector<std::string> Occupancy() const {
    std::vector<std::string> rows(board.mHeight, std::string(board.mWidth, ' '));
    for (int y = 0; y < board.mHeight; ++y) {
      for (int x = 0; x < board.mWidth; ++x) {
        const TMatch3Piece* p = board.GetPiece(x, y);
        const bool live = p && !p->mDestroyed;
        const bool free = board.IsFreeArray(x, y);
        if (board.mFallStopMap[CellIndex(x, y)]) rows[y][x] = live ? '?' : '#';
        else rows[y][x] = live && !free ? '*' : !live && free ? '.' : '?';
      }
    }
    return rows;
  }
  int Live() const {
    int n = 0;
    for (const TMatch3Piece* p : board.mPieces) n += p && !p->mDestroyed && p->mY >= 0;
    return n;
  }
  TMatch3Puzzle board;
};

struct FallCase {
  const char* name;
  std::vector<std::string> rows, marks;
  std::vector<Teleport> teleports;
  Kivo::TPoint<int> start;  // the piece that is sent falling
  bool started;             // Fall answers a started step
  std::vector<std::string> settled;
  int created;              // pieces the board made or revived
};

TEST(FallTest, StepsSettleEveryColumn) {
  const std::vector<FallCase> cases = {
      {"straight column refills the spawn twice", {"b", ".", "."}, {}, {}, {0, 0}, true,
       {"*", "*", "*"}, 2},
      {"piece above follows, one refill per emptied spawn", {"b", "g", ".", "."}, {}, {},
       {0, 1}, true, {"*", "*", "*", "*"}, 2},
      {"a hole without a teleport keeps the piece", {"b", "#", "."}, {}, {}, {0, 0}, false,
       {"*", "#", "."}, 0},
      {"an occupied teleport exit keeps the piece", {"b", "g", "#", "#", "y"}, {}, {{0, 1, 0, 4}},
       {0, 1}, false, {"*", "*", "#", "#", "*"}, 0},
      {"a reserved piece never falls", {"b", "."}, {"R", "."}, {}, {0, 0}, false, {"*", "."}, 0},
      {"slides around a hole into the next column", {"bg", "#.", ".."}, {}, {}, {1, 0}, true,
       {"**", "#*", "**"}, -1},
  };
  for (const FallCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board b(c.rows, c.marks, c.teleports);
    match3test::TurnDriver driver(b.board);
    const size_t before = b.board.mPieces.size();
    EXPECT_EQ(b.board.Fall(b.board.GetPiece(c.start), FALL_NONE, 0), c.started);
    ASSERT_TRUE(b.Settle(driver));
    EXPECT_EQ(b.Occupancy(), c.settled);
    if (c.created >= 0) {
      EXPECT_EQ(static_cast<int>(b.board.mPieces.size() - before), c.created);
    }
    for (const TMatch3Piece* p : b.board.mPieces) {
      if (p->mDestroyed || p->mY < 0) continue;
      EXPECT_EQ(b.board.mColorMap[CellIndex(p->mX, p->mY)], p->mColor) << p->mX << "," << p->mY;
    }
  }
}

TEST(FallTest, OneRefillRequestPerEmptying) {
  Board b({"bo", "g.", ".."}, {}, {});
  TMatch3Piece* top = b.board.GetPiece(1, 0);
  ASSERT_TRUE(b.board.Fall(top, FALL_NONE, 0));
  // Asked again while the step runs, the piece keeps its one step.
  EXPECT_TRUE(b.board.Fall(top, FALL_NONE, 0));
  EXPECT_EQ(b.board.mRefillRequests[1], 1);
  EXPECT_EQ(b.board.mRefillRequests[0], 0);
  EXPECT_EQ(b.board.mFallingCount, 1);
  match3test::TurnDriver driver(b.board);
  ASSERT_TRUE(b.Settle(driver));
  // The spawn emptied twice: the gem's fall and the first refill passing on
  // down; the second refill stays.
  EXPECT_EQ(b.board.mRefillRequests[1], 2);
  EXPECT_EQ(b.board.mRefillRequests[0], 0);
  EXPECT_EQ(b.Occupancy(), (std::vector<std::string>{"**", "**", ".*"}));
}

struct FinishedCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Kivo::TPoint<int>> finished;
  int falls;  // steps started at once
  int refills;
};

TEST(FallTest, FinishedDestructionsPullPiecesIn) {
  const std::vector<FinishedCase> cases = {
      {"a bottom gem: the column above follows", {"b", "g", "y"}, {{0, 2}}, 2, 1},
      {"the spawn gem: a refill only", {"b", "g"}, {{0, 0}}, 0, 1},
      {"two gems under the spawn gem: it and one refill pass on", {"b", "g", "y"}, {{0, 1}, {0, 2}}, 1, 2},
  };
  for (const FinishedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board b(c.rows, {}, {});
    for (const Kivo::TPoint<int>& at : c.finished) {
      TMatch3Piece* p = b.board.GetPiece(at);
      p->mDestroyed = true;
      b.board.mDestroyPendingMap[CellIndex(at.x, at.y)] = true;
      b.board.mFinishedList.push_back(p);
      ++b.board.mDestroyingCount;
    }
    EXPECT_EQ(b.board.DestroyPiecesCheck(), c.falls);
    EXPECT_TRUE(b.board.mFinishedList.empty());
    EXPECT_EQ(b.board.mDestroyingCount, 0);
    for (const Kivo::TPoint<int>& at : c.finished) {
      EXPECT_FALSE(b.board.mDestroyPendingMap[CellIndex(at.x, at.y)]);
    }
    match3test::TurnDriver driver(b.board);
    ASSERT_TRUE(b.Settle(driver));
    EXPECT_EQ(b.Live(), static_cast<int>(c.rows.size()));
    EXPECT_EQ(b.Occupancy(), std::vector<std::string>(c.rows.size(), "*"));
    EXPECT_EQ(b.board.mRefillRequests[0], c.refills);
    // Refills revive the finished pieces instead of making new ones.
    EXPECT_EQ(b.board.mPieces.size(), c.rows.size());
  }
}

TEST(FallTest, DirStayMarksTheCellAndMovesNothing) {
  Board b({"b", "."}, {}, {});
  TMatch3Piece* p = b.board.GetPiece(0, 0);
  b.board.SetFreeArray(0, 0, true);
  EXPECT_FALSE(b.board.Fall(p, FALL_STAY, 0));
  EXPECT_FALSE(b.board.IsFreeArray(0, 0));
  EXPECT_EQ(p->mY, 0);
  EXPECT_FALSE(p->mFalling);
}

// Holes at rows 2 and 3 with a teleport (0, 1) -> (0, 4).
struct TeleportCase {
  const char* name;
  std::string mark;
  bool samePiece;
};

TEST(FallTest, TeleportRideKeepsTheBotAndRecyclesAPlainPiece) {
  const std::vector<TeleportCase> cases = {
      {"a bot passes as itself", "6", true},
      {"a plain gem", ".", false},
      {"a diamond", "D", false},
      {"a drop", "d", false},
  };
  for (const TeleportCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board b({"b", "g", "#", "#", "."}, {".", c.mark, ".", ".", "."}, {{0, 1, 0, 4}});
    match3test::TurnDriver driver(b.board);
    TMatch3Piece* rider = b.board.GetPiece(0, 1);
    const std::wstring type = rider->mType;
    const eColor colour = rider->mColor;
    const bool bot = rider->mHasBot, diamond = rider->mIsDiamond, drop = rider->mIsDrop;
    const int dropKind = rider->mDropKind;
    ASSERT_TRUE(b.board.Fall(rider, FALL_NONE, 0));
    ASSERT_TRUE(b.Settle(driver));
    EXPECT_EQ(b.Occupancy(), (std::vector<std::string>{"*", "*", "#", "#", "*"}));
    TMatch3Piece* out = b.board.GetPiece(0, 4);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out == rider, c.samePiece);
    if (!c.samePiece) {
      EXPECT_TRUE(rider->mDestroyed);
    }
    EXPECT_EQ(out->mType, type);
    EXPECT_EQ(out->mColor, colour);
    EXPECT_EQ(out->mHasBot, bot);
    EXPECT_EQ(out->mIsDiamond, diamond);
    EXPECT_EQ(out->mIsDrop, drop);
    EXPECT_EQ(out->mDropKind, dropKind);
    EXPECT_EQ(b.board.mColorMap[CellIndex(0, 4)], colour);
    EXPECT_TRUE(out->mSettled);
    EXPECT_EQ(b.Live(), 3);
  }
}

}  // namespace
