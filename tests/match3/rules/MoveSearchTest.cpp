// The possible-move search on ASCII boards: each of the sixteen patterns at
// its bound and with the board one cell too small, the live and layout cell
// tests, the specials pass against the pairs the combinations take, the hint
// lists and the scan order.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using Cell = std::pair<int, int>;

struct Board {
  explicit Board(const std::vector<std::string>& rows, const std::vector<std::string>& marks = {})
      : board(1, 0, 0, false) {
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    if (!marks.empty()) match3test::Mark(board, marks);
  }
  TMatch3Piece* At(Cell c) { return board.GetPiece(c.first, c.second); }
  // The swap the search reports: the moving piece and its target.
  std::vector<TMatch3Piece*> Swap() {
    board.mHintPieces.clear();
    if (!board.LookForPossiblesFast(false, false, true)) return {};
    return {board.mHintPieces.begin(), board.mHintPieces.end()};
  }
  TMatch3Puzzle board;
};

struct PatternCase {
  int order;
  std::vector<std::string> rows;
  Cell p0, p3;
  char cut;  // 'w' or 'h': the board one column or row short drops a partner
};

TEST(MoveSearchTest, EachPatternAtItsBound) {
  const PatternCase cases[] = {
      {1, {"brbb"}, {0, 0}, {1, 0}, 'w'},
      {2, {"bbrb"}, {3, 0}, {2, 0}, 0},
      {3, {"b", "r", "b", "b"}, {0, 0}, {0, 1}, 'h'},
      {4, {"b", "b", "r", "b"}, {0, 3}, {0, 2}, 0},
      {5, {"br", ".b", ".b"}, {0, 0}, {1, 0}, 'h'},
      {6, {"rb", "b.", "b."}, {1, 0}, {0, 0}, 'h'},
      {7, {".b", "br", ".b"}, {0, 1}, {1, 1}, 'h'},
      {8, {"b.", "rb", "b."}, {1, 1}, {0, 1}, 'h'},
      {9, {".b", ".b", "br"}, {0, 2}, {1, 2}, 0},
      {10, {"b.", "b.", "rb"}, {1, 2}, {0, 2}, 0},
      {11, {"b..", "rbb"}, {0, 0}, {0, 1}, 'w'},
      {12, {"rbb", "b.."}, {0, 1}, {0, 0}, 'w'},
      {13, {".b.", "brb"}, {1, 0}, {1, 1}, 'w'},
      {14, {"brb", ".b."}, {1, 1}, {1, 0}, 'w'},
      {15, {"..b", "bbr"}, {2, 0}, {2, 1}, 0},
      {16, {"bbr", "..b"}, {2, 1}, {2, 0}, 0},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pattern " << c.order);
    Board b(c.rows);
    const std::vector<TMatch3Piece*> swap = b.Swap();
    ASSERT_EQ(swap.size(), 2u);
    EXPECT_EQ(swap[0], b.At(c.p0));
    EXPECT_EQ(swap[1], b.At(c.p3));
    if (!c.cut) continue;
    // The partner past the edge keeps its piece and its colour: only the
    // bound stops the search from reading it.
    if (c.cut == 'w') --b.board.mWidth;
    if (c.cut == 'h') --b.board.mHeight;
    EXPECT_FALSE(b.board.LookForPossiblesFast(false, false, false));
    EXPECT_FALSE(b.board.LookForPossiblesFast(true, false, false));
  }
}

TEST(MoveSearchTest, ANineWideRowIsTriedUpToItsSixthColumn) {
  // "brbb" would start at column 6 and end past the board, past the grid
  // too: the sanitizer build catches any read there.
  Board b({"ogyrwobrb"});
  EXPECT_FALSE(b.board.LookForPossiblesFast(false, false, false));
  Board fits({"ogyrwbrbb"});
  EXPECT_TRUE(fits.board.LookForPossiblesFast(false, false, false));
}

TEST(MoveSearchTest, LiveCellTest) {
  struct Case {
    const char* what;
    std::vector<std::string> rows, marks;
    bool move;
  } cases[] = {
      {"plain", {"brbb"}, {}, true},
      {"an empty target", {"b.bb"}, {}, false},
      {"a hole as target", {"b#bb"}, {}, false},
      {"a chained target", {"brbb"}, {".c.."}, false},
      {"a chained mover", {"brbb"}, {"c..."}, false},
      {"a chained partner", {"brbb"}, {"..c."}, true},
      {"a drop partner", {"brbb"}, {"...d"}, false},
      {"a diamond partner", {"brbb"}, {"..D."}, false},
      {"a drop mover", {"brbb"}, {"d..."}, false},
      {"a drop target still moves", {"brbb"}, {".d.."}, true},
      {"a diamond target still moves", {"brbb"}, {".D.."}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b(c.rows, c.marks);
    EXPECT_EQ(b.board.LookForPossiblesFast(false, false, false), c.move);
  }
}

TEST(MoveSearchTest, LayoutCellTest) {
  enum Map { ROCK, DIAMOND, DROP, CHAIN, MUSHROOM, FALLSTOP };
  struct Case {
    const char* what;
    Map map;
    int x;
    bool move;
  } cases[] = {
      {"a rock target", ROCK, 1, false},       {"a rock partner", ROCK, 2, true},
      {"a diamond partner", DIAMOND, 3, false}, {"a diamond target", DIAMOND, 1, true},
      {"a drop mover", DROP, 0, false},        {"a drop target", DROP, 1, true},
      {"a chained mover", CHAIN, 0, false},    {"a chained target", CHAIN, 1, false},
      {"a chained partner", CHAIN, 2, true},   {"a mushroom target", MUSHROOM, 1, false},
      {"a mushroom partner", MUSHROOM, 3, true}, {"a stop target", FALLSTOP, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The layout test looks at marks only: the target cell may be empty.
    Board b({"b.bb"});
    const int at = CellIndex(c.x, 0);
    switch (c.map) {
      case ROCK: b.board.mFillRockMap[at] = true; break;
      case DIAMOND: b.board.mFillDiamondMap[at] = true; break;
      case DROP: b.board.mDropKindMap[at] = 2; break;
      case CHAIN: b.board.mFillChainMap[at] = true; break;
      case MUSHROOM: b.board.mMushroomMap[at] = true; break;
      case FALLSTOP: b.board.mFallStopMap[at] = true; break;
    }
    EXPECT_EQ(b.board.LookForPossiblesFast(true, false, false), c.move);
    EXPECT_FALSE(b.board.LookForPossiblesFast(false, false, false));
  }
}

TEST(MoveSearchTest, SpecialsMoveOnlyWhereTheCombinationTakesThem) {
  struct Case {
    const char* marks;
    bool move;
  } cases[] = {
      {"vh", true},  {"vv", true},  {"hX", true},  {"XX", true},  {"Mv", true},
      {"XM", true},  {"MM", true},  {"Mr", true},  {"rM", true},  {"v.", false},
      {"BB", false}, {"BX", false}, {"vF", false}, {"FF", false}, {"MB", false},
      {"FM", false}, {"MD", false}, {"dM", false}, {"M6", false}, {"v6", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marks);
    std::string marks = c.marks;
    for (char& m : marks) {
      if (m == 'r') m = '.';
    }
    Board b({"bg"}, {marks});
    EXPECT_EQ(b.board.LookForPossiblesFast(false, false, false), c.move);
    // Specials are live pieces whatever the layout marks say.
    EXPECT_EQ(b.board.LookForPossiblesFast(true, false, false), c.move);
  }
  // Above and below count as neighbours too.
  Board column({"b", "g"}, {"X", "v"});
  EXPECT_TRUE(column.board.LookForPossiblesFast(false, false, false));
  // An unsettled special takes no part.
  Board moving({"bg"}, {"vh"});
  moving.At({0, 0})->mSettled = false;
  moving.At({1, 0})->mSettled = false;
  EXPECT_FALSE(moving.board.LookForPossiblesFast(false, false, false));
}

TEST(MoveSearchTest, HintListsOfThreeAndTwo) {
  Board pattern({"brbb"});
  pattern.board.mHintPieces.clear();
  ASSERT_TRUE(pattern.board.LookForPossiblesFast(false, true, false));
  EXPECT_EQ(std::vector<TMatch3Piece*>(pattern.board.mHintPieces.begin(),
                                       pattern.board.mHintPieces.end()),
            (std::vector<TMatch3Piece*>{pattern.At({0, 0}), pattern.At({2, 0}),
                                        pattern.At({3, 0})}));
  pattern.board.mHintPieces.clear();
  ASSERT_TRUE(pattern.board.LookForPossiblesFast(false, true, true));
  EXPECT_EQ(pattern.board.mHintPieces.size(), 5u);
  pattern.board.mHintPieces.clear();
  ASSERT_TRUE(pattern.board.LookForPossiblesFast(false, false, false));
  EXPECT_TRUE(pattern.board.mHintPieces.empty());

  // A special move lists the neighbour, then the special.
  Board special({"gbrb"}, {"M..."});
  special.board.mHintPieces.clear();
  ASSERT_TRUE(special.board.LookForPossiblesFast(false, true, false));
  EXPECT_EQ(std::vector<TMatch3Piece*>(special.board.mHintPieces.begin(),
                                       special.board.mHintPieces.end()),
            (std::vector<TMatch3Piece*>{special.At({1, 0}), special.At({0, 0})}));
}

TEST(MoveSearchTest, ScanOrderDecidesTheReportedMove) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    Cell p0, p3;
  } cases[] = {
      // Column 0 holds a move lower down; the top row's move sits in column 1.
      {"the leftmost column first", {".brbb", "b....", "r....", "b....", "b...."}, {0, 1}, {0, 2}},
      {"then the topmost row", {"brbb", "brbb"}, {0, 0}, {1, 0}},
      {"then the table order", {"brbb", "r...", "b...", "b..."}, {0, 0}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b(c.rows);
    const std::vector<TMatch3Piece*> swap = b.Swap();
    ASSERT_EQ(swap.size(), 2u);
    EXPECT_EQ(swap[0], b.At(c.p0));
    EXPECT_EQ(swap[1], b.At(c.p3));
  }
}

}  // namespace
