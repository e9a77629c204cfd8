// The fall-line table and the fall direction on ASCII boards. Tables are
// read back one letter per cell: which way its piece may fall (v down only,
// l and r with a diagonal, b both, . none, # a stop cell) and whether its
// line is fed from a source (f) or not (-).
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

// Spawn cells on the top row; a stop cell holds no room for a piece.
struct Board {
  Board(const std::vector<std::string>& rows, const std::vector<Teleport>& teleports = {})
      : board(1, 0, 0, false) {
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    for (int x = 0; x < board.mWidth; ++x) board.mSpawnMap[CellIndex(x, 0)] = true;
    for (int i = 0; i < kBoardCells; ++i) {
      if (board.mFallStopMap[i]) board.mFreeMap[i] = false;
    }
    for (const Teleport& t : teleports) {
      match3test::AddTeleport(board, t.fromX, t.fromY, t.toX, t.toY);
    }
    board.BuildFallLines();
  }
  std::vector<std::string> Directions() const {
    return Read([this](int i) {
      const bool* f = board.mFallLines[i];
      if (board.mFallStopMap[i]) return '#';
      if (!f[2]) return '.';
      return f[0] && f[1] ? 'b' : f[0] ? 'l' : f[1] ? 'r' : 'v';
    });
  }
  std::vector<std::string> Fed() const {
    return Read([this](int i) {
      return board.mFallStopMap[i] ? '#' : board.mFallLines[i][10] ? 'f' : '-';
    });
  }
  template <typename F>
  std::vector<std::string> Read(F letter) const {
    std::vector<std::string> rows(board.mHeight, std::string(board.mWidth, ' '));
    for (int y = 0; y < board.mHeight; ++y) {
      for (int x = 0; x < board.mWidth; ++x) rows[y][x] = letter(CellIndex(x, y));
    }
    return rows;
  }
  TMatch3Puzzle board;
};

struct LineCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Teleport> teleports;
  std::vector<std::string> directions, fed;
};

TEST(FallLinesTest, TablesOfThreeLayouts) {
  const LineCase cases[] = {
      {"straight", {"bgo", "ywr", "bgo"}, {}, {"vvv", "vvv", "vvv"}, {"fff", "fff", "fff"}},
      {"holes bridged by a teleport",
       {"bgo", "ywr", "b#o", "y#r", "bgo", "ywr"},
       {{1, 1, 1, 4}},
       {"vvv", "vvv", "v#v", "v#v", "vvv", "vvv"},
       {"fff", "fff", "f#f", "f#f", "fff", "fff"}},
      // The rock's neighbours slide into the column below it, and go on
      // feeding it diagonally down to the last row but one.
      {"rock fed diagonally", {"bgo", "y#r", "...", "bgo"}, {},
       {"vvv", "r#l", "rvl", "vvv"}, {"fff", "f#f", "fff", "fff"}},
      // Without a teleport the line below the holes is fed only from the sides.
      {"holes without a teleport", {"bgo", "ywr", "b#o", "y#r", "bgo"}, {},
       {"vvv", "vvv", "v#v", "r#l", "vvv"}, {"fff", "fff", "f#f", "f#f", "fff"}},
  };
  for (const LineCase& c : cases) {
    Board b(c.rows, c.teleports);
    EXPECT_EQ(b.Directions(), c.directions) << c.name;
    EXPECT_EQ(b.Fed(), c.fed) << c.name;
  }
}

TEST(FallLinesTest, RightEdgeFlagsStayOnTheBoard) {
  Board b({"bgo", "yw#", "bgo"});
  for (int y = 0; y < 3; ++y) {
    EXPECT_FALSE(b.board.mFallLines[CellIndex(2, y)][1]) << y;  // down-right
    EXPECT_FALSE(b.board.mFallLines[CellIndex(2, y)][4]) << y;  // fed from up-right
  }
}

struct DirCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Teleport> teleports;
  int x, y;
  eFallDir expected;
  bool pending = false;
};

TEST(FallLinesTest, DirectionNow) {
  const DirCase cases[] = {
      {"free below", {"bgo", "y#r", "...", "bgo"}, {}, 0, 1, FALL_DOWN},
      {"onto a rock", {"bgo", "y#r", "...", "bgo"}, {}, 1, 0, FALL_STAY},
      {"slides off the rock's side", {"bgo", "y#r", "o..", "bgo"}, {}, 0, 1, FALL_DOWN_RIGHT},
      {"slides the other way", {"bgo", "y#r", "..o", "bgo"}, {}, 2, 1, FALL_DOWN_LEFT},
      {"nowhere to go", {"bgo", "y#r", "ogy", "bgo"}, {}, 0, 1, FALL_STAY},
      {"bottom row", {"bgo", "y.r"}, {}, 0, 1, FALL_STAY},
      {"teleport with a free exit", {"bgo", "ywr", "b#o", "y#r", "b.o"}, {{1, 1, 1, 4}}, 1, 1,
       FALL_DOWN},
      {"teleport with an occupied exit", {"bgo", "ywr", "b#o", "y#r", "bgo"}, {{1, 1, 1, 4}}, 1,
       1, FALL_STAY},
      {"destroy pending", {"bgo", "y#r", "o..", "bgo"}, {}, 0, 1, FALL_STAY, true},
  };
  for (const DirCase& c : cases) {
    Board b(c.rows, c.teleports);
    b.board.mDestroyPendingMap[CellIndex(c.x, c.y)] = c.pending;
    EXPECT_EQ(b.board.CheckDir(b.board.GetPiece(c.x, c.y)), c.expected) << c.name;
  }
}

TEST(FallLinesTest, TeleportLookups) {
  Board b({"bgo", "ywr", "b#o", "y#r", "bgo"}, {{1, 1, 1, 4}});
  Kivo::TPoint<int> other;
  EXPECT_TRUE(b.board.GetTeleportDest({1, 1}, &other));
  EXPECT_EQ(other, Kivo::TPoint<int>(1, 4));
  EXPECT_TRUE(b.board.GetTeleportStart({1, 4}, &other));
  EXPECT_EQ(other, Kivo::TPoint<int>(1, 1));
  EXPECT_FALSE(b.board.GetTeleportDest({1, 4}, &other));
  EXPECT_FALSE(b.board.GetTeleportStart({1, 1}, &other));
  EXPECT_TRUE(b.board.IsBlocked(-1, 0));
  EXPECT_TRUE(b.board.IsBlocked(3, 0));
  EXPECT_FALSE(b.board.IsBlocked(0, 0));
}

TEST(FallLinesTest, TeleportLoopEnds) {
  // Two teleports leading into each other's lines must not build forever.
  Board b({"bg", "yw", "bg"}, {{0, 2, 1, 0}, {1, 2, 0, 0}});
  EXPECT_EQ(b.Directions(), (std::vector<std::string>{"vv", "vv", "vv"}));
}

}  // namespace
