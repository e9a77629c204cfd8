// The start arrangement over many seeds on several layouts: no line of
// three, a move on the layout maps, gems only where the fill may put them,
// presets kept, and one seed giving one board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

struct Layout {
  const char* name;
  std::vector<std::string> rows;
  // 'r' a rock, 'p' a preset colour 3 (brown), 'd' a diamond, '1' a drop.
  std::vector<std::string> marks;
  int colours;
};

const Layout kLayouts[] = {
    {"plain 9 x 9",
     std::vector<std::string>(9, "........."),
     {},
     6},
    {"7 x 6 with holes",
     {".......", "..#.#..", "..#.#..", ".......", "#.....#", "......."},
     {},
     5},
    {"rocks, presets, a diamond and a drop",
     {".....", ".....", ".....", ".....", "....."},
     {"r...p", ".p...", "..d..", "...1.", "p...r"},
     4},
    {"narrow 3 x 8 with four colours",
     std::vector<std::string>(8, "..."),
     {},
     4},
};

struct Board {
  Board(const Layout& l, long seed) : board(1, 0, 0, false) {
    match3test::LayOut(board, l.rows, match3test::GemsAtlas());
    for (int i = 0; i < l.colours; ++i) board.mTypeEnabled[i] = true;
    for (int y = 0; y < static_cast<int>(l.marks.size()); ++y) {
      for (int x = 0; x < static_cast<int>(l.marks[y].size()); ++x) {
        const int at = CellIndex(x, y);
        switch (l.marks[y][x]) {
          case 'r': board.mRockMap[at] = true; break;
          case 'p': board.mPresetColorMap[at] = COLOR_BROWN; break;
          case 'd': board.mDiamondMap[at] = true; break;
          case '1': board.mDropKindMap[at] = 1; break;
        }
      }
    }
    board.Random().Seed(seed);
  }
  char Mark(const Layout& l, int x, int y) const {
    return l.marks.empty() ? '.' : l.marks[y][x];
  }
  TMatch3Puzzle board;
};

TEST(InitialFillTest, EverySeedGivesAPlayableStart) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    for (long seed = 1; seed <= 200; ++seed) {
      Board b(l, seed);
      ASSERT_TRUE(b.board.DrawStartColours()) << "seed " << seed;
      ASSERT_FALSE(b.board.LookForMatchesFast()) << "seed " << seed;
      ASSERT_TRUE(b.board.LookForPossiblesFast(true, false, false)) << "seed " << seed;
      for (int x = 0; x < b.board.mWidth; ++x) {
        for (int y = 0; y < b.board.mHeight; ++y) {
          const int c = b.board.mColorMap[CellIndex(x, y)];
          const char m = b.Mark(l, x, y);
          if (l.rows[y][x] == '#' || m == 'r' || m == 'd' || m == '1') {
            ASSERT_EQ(c, COLOR_NONE) << x << "," << y;
          } else if (m == 'p') {
            ASSERT_EQ(c, COLOR_BROWN) << x << "," << y;
          } else {
            ASSERT_GE(c, 1);
            ASSERT_LE(c, l.colours) << x << "," << y;
          }
        }
      }
    }
  }
}

TEST(InitialFillTest, FillMarksFollowTheLayout) {
  Board b(kLayouts[2], 7);
  ASSERT_TRUE(b.board.DrawStartColours());
  EXPECT_TRUE(b.board.mFillRockMap[CellIndex(0, 0)]);
  EXPECT_TRUE(b.board.mFillRockMap[CellIndex(4, 4)]);
  EXPECT_TRUE(b.board.mFillDiamondMap[CellIndex(2, 2)]);
  EXPECT_FALSE(b.board.mFillRockMap[CellIndex(1, 1)]);
  EXPECT_EQ(std::count(std::begin(b.board.mFillRockMap), std::end(b.board.mFillRockMap), true), 2);
}

TEST(InitialFillTest, OneSeedOneBoard) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    Board first(l, 4242), second(l, 4242), other(l, 4243);
    ASSERT_TRUE(first.board.DrawStartColours());
    ASSERT_TRUE(second.board.DrawStartColours());
    ASSERT_TRUE(other.board.DrawStartColours());
    const auto& a = first.board.mColorMap;
    EXPECT_TRUE(std::equal(std::begin(a), std::end(a), std::begin(second.board.mColorMap)));
    EXPECT_FALSE(std::equal(std::begin(a), std::end(a), std::begin(other.board.mColorMap)));
  }
}

TEST(InitialFillTest, ImpossibleLayoutsLogAndKeepTheLastDraw) {
  struct Case {
    const char* what;
    int colours;
    bool line;
  } cases[] = {
      // One colour: every draw is a line of three.
      {"one colour", 1, true},
      // Two colours in a row of three: a swap never makes three alike.
      {"no move", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::LogCapture log;
    Layout l{"row of three", {"..."}, {}, c.colours};
    Board b(l, 3);
    EXPECT_FALSE(b.board.DrawStartColours());
    EXPECT_TRUE(log.contains("GENERATION NOT FOUND!"));
    EXPECT_EQ(b.board.LookForMatchesFast(), c.line);
    for (int x = 0; x < 3; ++x) EXPECT_NE(b.board.mColorMap[CellIndex(x, 0)], COLOR_NONE);
  }
}

TEST(InitialFillTest, NoEnabledTypeLeavesOnlyPresets) {
  testsupport::LogCapture log;
  Layout l{"presets only", {"...."}, {"p..p"}, 0};
  Board b(l, 1);
  EXPECT_FALSE(b.board.DrawStartColours());
  EXPECT_TRUE(log.contains("no piece type enabled"));
  EXPECT_EQ(b.board.mColorMap[CellIndex(0, 0)], COLOR_BROWN);
  EXPECT_EQ(b.board.mColorMap[CellIndex(1, 0)], COLOR_NONE);
}

}  // namespace

namespace {

TEST(InitialFillTest, SpawnCellsWhereTheMapPlacedNone) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int placedColumn;  // a spawn column the map set, or -1
    int noCellColumn;  // a column whose top cell has kind 0, or -1
    // Spawn row per column, -1 for none.
    std::vector<int> want;
  } cases[] = {
      {"plain cells", {"...", "..."}, -1, -1, {0, 0, 0}},
      {"a top hole spawns below it", {".#.", "..."}, -1, -1, {0, 1, 0}},
      {"a column without a top cell", {"...", "..."}, -1, 2, {0, 0, -1}},
      {"the map's own spawn cells stay", {"...", "..."}, 1, -1, {-1, 1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMatch3Puzzle board(1, 0, 0, false);
    match3test::LayOut(board, c.rows, match3test::GemsAtlas());
    if (c.noCellColumn >= 0) board.mFields[CellIndex(c.noCellColumn, 0)]->mKind = 0;
    if (c.placedColumn >= 0) {
      board.mSpawnColumnDone[c.placedColumn] = true;
      board.mSpawnMap[CellIndex(c.placedColumn, 1)] = true;
    }
    board.InitStartPos();
    for (int x = 0; x < kBoardSide; ++x) {
      const int want = x < static_cast<int>(c.want.size()) ? c.want[x] : -1;
      for (int y = 0; y < kBoardSide; ++y) {
        EXPECT_EQ(board.mSpawnMap[CellIndex(x, y)], y == want) << x << "," << y;
      }
    }
  }
}

}  // namespace
