// Shape matching on ASCII boards: every fast template, arms that are missing,
// pieces that fail the test, the point matcher, the ordering of several
// cells, and the board-wide scan at the edges.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Bot.h"
#include "game/match3/rules/Match3Lines.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Keeps the list's order, so a comparison with expected cells also fails when the right cells come
// in the wrong order.
std::vector<std::pair<int, int>> CellsOf(const std::list<Kivo::TPoint<int>>& cells) {
  std::vector<std::pair<int, int>> out;
  for (const Kivo::TPoint<int>& c : cells) out.emplace_back(c.x, c.y);
  return out;
}

// A real puzzle filled from text rows, where a cell (x, y) is the character x of row y. Colours
// are in place once the layout is done, so the matchers can be called on a new board with no
// further setup. Marks are optional and use the same grid, with a dot for a cell left as it is.
struct Board {
  explicit Board(const std::vector<std::string>& rows, const std::vector<std::string>& marks = {})
      : board(1, 0, 0, false) {
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    if (!marks.empty()) match3test::Mark(board, marks);
  }
  TMatch3Puzzle board;
};

// One query to the fast matcher: the board, the cell asked about, and the exact answer.
struct FastCase {
  const char* what;
  std::vector<std::string> rows;
  std::vector<std::string> marks;
  // The cell the match is looked up from. The same line can answer differently by cell: in "bbbb",
  // x 1 gives all four with code 1, while x 0 gives only x 0 to 2 with code 0.
  std::pair<int, int> at;
  bool found;
  // In these cases 6 is five in a line or the cross, 4 an L or T, 1 a row of four, 2 a column of
  // four and 0 a plain three. It is compared only when a match is expected.
  int code;
  // Expected cells in the matcher's own order, the queried cell first. Empty when nothing may
  // match.
  Cells cells;
};

TEST(ShapeMatchingTest, FastTemplatesInOrder) {
  // The marked cases show how a bad partner is handled. In the reserved five, x 4 drops out and x
  // 0 to 3 remain, so the query at x 2 becomes the third cell of a four. In the exploding case the
  // mark sits at (0, 1), inside the upward arm, so the L is broken and only the bottom row is
  // left.
  const FastCase cases[] = {
      {"five in a row", {"ogyrw", "rwogy", "bbbbb", "ygwro", "worgy"}, {}, {2, 2}, true, 6,
       {{2, 2}, {3, 2}, {4, 2}, {1, 2}, {0, 2}}},
      {"nine-cell cross", {"ogbrw", "rwbgy", "bbbbb", "ygbro", "wobgy"}, {}, {2, 2}, true, 6,
       {{2, 2}, {3, 2}, {4, 2}, {1, 2}, {0, 2}, {2, 1}, {2, 0}, {2, 3}, {2, 4}}},
      {"five in a column", {"obw", "rby", "wbo", "gby", "rbw"}, {}, {1, 2}, true, 6,
       {{1, 2}, {1, 3}, {1, 4}, {1, 1}, {1, 0}}},
      {"L from its corner (row right, arm up)", {"bgo", "bry", "bbb"}, {}, {0, 2}, true, 4,
       {{0, 2}, {1, 2}, {2, 2}, {0, 1}, {0, 0}}},
      {"L from its arm's end", {"bgo", "bry", "bbb"}, {}, {2, 2}, true, 0,
       {{2, 2}, {1, 2}, {0, 2}}},
      {"L corner on the right, arm down", {"bbb", "ryb", "gob"}, {}, {2, 0}, true, 4,
       {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {2, 2}}},
      {"T from the middle of its bar", {"bbb", "rbo", "gby"}, {}, {1, 0}, true, 4,
       {{1, 0}, {2, 0}, {0, 0}, {1, 1}, {1, 2}}},
      {"T on its side from the middle of its column", {"bry", "bbb", "bgo"}, {}, {0, 1}, true, 4,
       {{0, 1}, {0, 0}, {0, 2}, {1, 1}, {2, 1}}},
      {"column of three with a row arm to the left", {"ryb", "bbb", "gob"}, {}, {2, 1}, true, 4,
       {{2, 1}, {2, 0}, {2, 2}, {1, 1}, {0, 1}}},
      {"row with no arm falls to a plain three", {"bbbr", "rgoy"}, {}, {0, 0}, true, 0,
       {{0, 0}, {1, 0}, {2, 0}}},
      {"four in a row from its second cell", {"bbbb", "rgoy"}, {}, {1, 0}, true, 1,
       {{1, 0}, {2, 0}, {3, 0}, {0, 0}}},
      {"four in a row from its end cell", {"bbbb", "rgoy"}, {}, {0, 0}, true, 0,
       {{0, 0}, {1, 0}, {2, 0}}},
      {"four in a row from its third cell", {"bbbb", "rgoy"}, {}, {2, 0}, true, 1,
       {{2, 0}, {1, 0}, {0, 0}, {3, 0}}},
      {"four in a column from its second cell", {"br", "bg", "bo", "by"}, {}, {0, 1}, true, 2,
       {{0, 1}, {0, 2}, {0, 3}, {0, 0}}},
      {"three in a column from its bottom", {"br", "bg", "bo"}, {}, {0, 2}, true, 0,
       {{0, 2}, {0, 1}, {0, 0}}},
      {"three centred in a row", {"bbb", "rgo"}, {}, {1, 0}, true, 0, {{1, 0}, {2, 0}, {0, 0}}},
      {"three centred in a column", {"br", "bg", "bo"}, {}, {0, 1}, true, 0,
       {{0, 1}, {0, 0}, {0, 2}}},
      {"a reserved end of five falls to four", {"ogyrw", "rwogy", "bbbbb", "ygwro", "worgy"},
       {".....", ".....", "....R", ".....", "....."}, {2, 2}, true, 1,
       {{2, 2}, {1, 2}, {0, 2}, {3, 2}}},
      {"an exploding corner leaves the row", {"bgo", "bry", "bbb"},
       {"...", "E..", "..."}, {0, 2}, true, 0, {{0, 2}, {1, 2}, {2, 2}}},
      {"a piece losing its chain spoils every template", {"bbb", "rgo"}, {"..L", "..."}, {1, 0},
       false, 0, {}},
      {"a piece in its special pulse", {"bbb", "rgo"}, {"P..", "..."}, {1, 0}, false, 0, {}},
      {"an empty cell never matches", {"b.b", "bbb"}, {}, {1, 0}, false, 0, {}},
      {"two apart is no three", {"bgb", "roy"}, {}, {0, 0}, false, 0, {}},
  };
  for (const FastCase& c : cases) {
    SCOPED_TRACE(c.what);
    Board b(c.rows, c.marks);
    sPieces found;
    EXPECT_EQ(b.board.CheckFast(Kivo::TPoint<int>(c.at.first, c.at.second), &found), c.found);
    // Checked for refused cells too: a failed query must leave no cells of a half-tried template
    // behind.
    EXPECT_EQ(CellsOf(found.cells), c.cells);
    if (!c.found) continue;
    EXPECT_EQ(found.code, c.code);
    // Has to stop the test on a mismatch, since the loop below indexes the pieces by the cell
    // count.
    ASSERT_EQ(found.pieces.size(), c.cells.size());
    for (size_t i = 0; i < c.cells.size(); ++i) {
      // Pieces and cells run in parallel: entry i of one belongs to entry i of the other.
      EXPECT_EQ(found.pieces[i], b.board.GetPiece(c.cells[i].first, c.cells[i].second));
    }
  }
}

TEST(ShapeMatchingTest, OffBoardCellsAreRefused) {
  Board b({"bbb"});
  sPieces found;
  EXPECT_FALSE(b.board.CheckFast(Kivo::TPoint<int>(-1, 0), &found));
  EXPECT_FALSE(b.board.CheckFast(Kivo::TPoint<int>(3, 0), &found));
  // A stale colour past the edge is never read as a partner.
  b.board.mColorMap[CellIndex(3, 0)] = COLOR_BLUE;
  // Were the blue at x 3 read, x 2 would be the third cell of a four and give code 1 with four
  // cells. The board's edge has to win, leaving x 0 to 2.
  EXPECT_TRUE(b.board.CheckFast(Kivo::TPoint<int>(2, 0), &found));
  EXPECT_EQ(found.code, 0);
  EXPECT_EQ(found.cells.size(), 3u);
  // The setter ignores a cell off the board, so the raw entry stays blue, and the getter reports
  // no colour there whatever the raw entry holds.
  b.board.SetColorMap(3, 0, COLOR_RED);
  EXPECT_EQ(b.board.mColorMap[CellIndex(3, 0)], COLOR_BLUE);
  EXPECT_EQ(b.board.GetColorMap(3, 0), COLOR_NONE);
}

TEST(ShapeMatchingTest, PointsAreOrderedBySizeThenByCellAndCheckedOnce) {
  Board b({"bbb..", ".....", "yyyy.", ".....", "..ggg"});
  // The points are given out of size order and (0, 0) twice, so both the sorting and the dropping
  // of the repeat show in the result.
  const std::list<sPieces> found = b.board.CheckPointsFast(
      {Kivo::TPoint<int>(0, 0), Kivo::TPoint<int>(1, 2), Kivo::TPoint<int>(2, 4),
       Kivo::TPoint<int>(0, 0)});
  ASSERT_EQ(found.size(), 3u);
  auto it = found.begin();
  EXPECT_EQ(CellsOf(it->cells), (Cells{{1, 2}, {2, 2}, {3, 2}, {0, 2}}));
  EXPECT_EQ(it->code, 1);
  ++it;  // equal sizes: the cell far from the corner first
  EXPECT_EQ(CellsOf(it->cells), (Cells{{2, 4}, {3, 4}, {4, 4}}));
  ++it;
  EXPECT_EQ(CellsOf(it->cells), (Cells{{0, 0}, {1, 0}, {2, 0}}));
  // A cell without a match adds nothing.
  EXPECT_TRUE(b.board.CheckPointsFast({Kivo::TPoint<int>(4, 0)}).empty());
}

// Unlike the fast matcher, this one tests only the piece it starts from; the other cells count by
// colour, so a reserved neighbour still joins the line. It also finds a four from its end cell: in
// "rbbbb", x 1 gives x 1 to 4 with code 1.
TEST(ShapeMatchingTest, PointMatcherTakesTheFirstTemplate) {
  struct Case {
    const char* what;
    std::vector<std::string> rows, marks;
    std::pair<int, int> at;
    int code;
    Cells cells;
    // Empty for a five and also when nothing matched, so it cannot tell the two apart.
    std::wstring name;
  } cases[] = {
      {"five down a column from its top", {"b", "b", "b", "b", "b"}, {}, {0, 0}, 6,
       {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, L""},
      {"a five passes on colours alone", {"bbbbb"}, {"..c.."}, {2, 0}, 6,
       {{2, 0}, {3, 0}, {4, 0}, {1, 0}, {0, 0}}, L""},
      {"an L", {"bbb", "bor", "byg"}, {}, {0, 0}, 4, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}},
       L"0"},
      {"four in a row", {"rbbbb"}, {}, {1, 0}, 1, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, L"0"},
      {"four in a column", {"b", "b", "b", "b"}, {}, {0, 3}, 2,
       {{0, 3}, {0, 2}, {0, 1}, {0, 0}}, L"0"},
      {"three", {"gbbb"}, {}, {2, 0}, 0, {{2, 0}, {3, 0}, {1, 0}}, L"0"},
      {"only the first piece is tested", {"bbb"}, {".R."}, {0, 0}, 0,
       {{0, 0}, {1, 0}, {2, 0}}, L"0"},
      {"a reserved first piece fails", {"bbb"}, {"R.."}, {0, 0}, 0, {}, L""},
      {"a hole breaks the line", {"bb#b"}, {}, {0, 0}, 0, {}, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b(c.rows, c.marks);
    const sLine line = b.board.Check(Kivo::TPoint<int>(c.at.first, c.at.second));
    // The cells are what tells a failure from a plain three, as both have code 0.
    EXPECT_EQ(CellsOf(line.cells), c.cells);
    EXPECT_EQ(line.code, c.code);
    EXPECT_EQ(line.name, c.name);
  }
  // The piece's own cell is its destination while it falls.
  Board b({"bbb", "..."});
  TMatch3Piece* piece = b.board.GetPiece(0, 0);
  piece->Fall(FALL_DOWN, false, 0, Kivo::TPoint<int>(-1, -1));
  // The blues beside its starting cell in row 0 do not count: the search starts from (0, 1), and
  // row 1 has no colours yet.
  EXPECT_TRUE(b.board.CheckPieceDynamic(piece).cells.empty());
  // Only the colour map is filled; no pieces stand at (1, 1) and (2, 1). The line is found all the
  // same, because partners are read from the map.
  b.board.SetColorMap(0, 1, COLOR_BLUE);
  b.board.SetColorMap(1, 1, COLOR_BLUE);
  b.board.SetColorMap(2, 1, COLOR_BLUE);
  EXPECT_EQ(CellsOf(b.board.CheckPieceDynamic(piece).cells), (Cells{{0, 1}, {1, 1}, {2, 1}}));
}

// The first two boards hold their threes in the last possible place, x 2 to 4 of five columns and
// y 2 to 4 of five rows, so a scan that stops one start too early misses them. The pair at the
// right edge guards the opposite slip, counting a cell beyond the board.
TEST(ShapeMatchingTest, BoardScanAtTheEdges) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    bool found;
  } cases[] = {
      {"a three touching the right edge", {"rgbbb", "gryog"}, true},
      {"a three touching the bottom edge", {"rg", "gr", "bo", "bo", "bo"}, true},
      {"two at the right edge", {"rgobb", "groyg"}, false},
      {"a checkered board", {"bgbg", "gbgb", "bgbg"}, false},
      {"a hole between", {"bb#b"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b(c.rows);
    EXPECT_EQ(b.board.LookForMatchesFast(), c.found);
  }
  // A placed bot's colour joins the map before the scan.
  Board b({"bb.", "gor"});
  sBot bot;
  bot.x = 2, bot.y = 0, bot.color = 0;  // type index 0: blue
  b.board.mBots.push_back(&bot);
  // Row 0 has only two blue pieces, so the bot at (2, 0) must supply the third.
  EXPECT_TRUE(b.board.LookForMatchesFast());
  // The board holds a pointer to a local that is destroyed before the board is, so it must be let
  // go here.
  b.board.mBots.clear();
}

TEST(ShapeMatchingTest, ColourMapUpkeepAndMainPiece) {
  Board b({"bg", "or"}, {"c.", ".."});
  b.board.GetPiece(1, 1)->mSettled = false;
  b.board.ResetColorMap();
  // The two ways of filling the map differ on chained pieces: this one enters them, while the
  // refresh below leaves them out and keeps the free ones.
  b.board.CreateColorMap();
  EXPECT_EQ(b.board.GetColorMap(0, 0), COLOR_BLUE);  // chained counts
  EXPECT_EQ(b.board.GetColorMap(1, 1), COLOR_NONE);  // on its way
  // Clears the first fill, so that the values read next come from the refresh alone.
  b.board.ResetColorMap();
  b.board.RefreshColorMap();
  EXPECT_EQ(b.board.GetColorMap(0, 0), COLOR_NONE);
  EXPECT_EQ(b.board.GetColorMap(1, 0), COLOR_GREEN);

  Board m({"bbb"}, {"vc."});
  sPieces found;
  ASSERT_TRUE(m.board.CheckFast(Kivo::TPoint<int>(0, 0), &found));
  // The main piece need not be the queried one: x 0 and x 1 carry marks, so the choice passes to
  // the unmarked piece at x 2.
  EXPECT_EQ(m.board.GetMainPiece(&found), m.board.GetPiece(2, 0));
  Board all({"bbb"}, {"vhv"});
  // The result object is reused and must be overwritten, not added to; otherwise the unmarked
  // piece of the previous board would still be chosen.
  ASSERT_TRUE(all.board.CheckFast(Kivo::TPoint<int>(1, 0), &found));
  // With every piece marked, the choice falls back to the first in the match, which is the queried
  // cell x 1 and not the leftmost.
  EXPECT_EQ(all.board.GetMainPiece(&found), all.board.GetPiece(1, 0));
  sPieces empty;
  EXPECT_EQ(all.board.GetMainPiece(&empty), nullptr);
}

}  // namespace
