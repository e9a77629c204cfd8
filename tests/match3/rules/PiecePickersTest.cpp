// The piece pickers on ASCII boards: the near piece around a centre cell
// with its filters and second choices, the booster pick with its filters,
// the first special piece, the line pick, and the refill request.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/match3/board/BoardRandom.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

// The generator is seeded last, after the layout and the marks, so a test's first pick starts from
// the first number of its seed. The twin generator in the shuffled order test depends on this.
struct Board {
  Board(const std::vector<std::string>& rows, const std::vector<std::string>& marks = {},
        long seed = 1)
      : board(1, 0, 0, false) {
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    if (!marks.empty()) match3test::Mark(board, marks);
    board.Random().Seed(seed);
  }
  TMatch3Puzzle board;
};

// No piece becomes {-1, -1}, a cell no board has, so a pick that found nothing lands in the set of
// seen cells like any other result and can be expected or caught there.
std::pair<int, int> CellOf(TMatch3Piece* p) {
  if (!p) return {-1, -1};
  return {p->GetPoint().x, p->GetPoint().y};
}

struct NearCase {
  const char* name;
  std::vector<std::string> rows, marks;
  bool onlyNeighbours, noCollectibles, preferSpecial, allowBot;
  Cells expected;  // every cell some seed gives; {-1, -1} for none
};

// Each row is played on a fresh board for seeds 1 to 60 and the cells picked are gathered in a
// set. Comparing whole sets checks both ways: a cell that should never come fails the row, and so
// does an expected cell that no seed gives. The last two rows share one board and differ only in
// the collectible and bot flags; the chained cell (2, 1) stays out of both.
TEST(PiecePickersTest, NearPieceAroundTheCentre) {
  const NearCase cases[] = {
      {"four specials come out at random",
       {"b.g.b", ".gog.", "goyog", ".gog.", "b.g.b"},
       {".....", "..v..", ".h.B.", "..X..", "....."}, true, false, false, false,
       {{2, 1}, {1, 2}, {3, 2}, {2, 3}}},
      {"a plain neighbour beats specials",
       {"b.g.b", ".gog.", "goyog", ".gog.", "b.g.b"},
       {".....", "..v..", ".h.B.", "....."}, true, false, false, false, {{2, 3}}},
      {"empty neighbours", {"b.g.b", ".....", "g.y.g", ".....", "b.g.b"}, {}, true, false,
       false, false, {{-1, -1}}},
      {"the line beyond empty neighbours", {"..g..", ".....", "..y..", ".....", "....."}, {},
       false, false, false, false, {{2, 0}}},
      {"chained, bots and collectibles pass", {".....", "..o..", ".oyo.", "..o..", "....."},
       {".....", "..c..", ".6.d.", "..D..", "....."}, true, true, false, false, {{-1, -1}}},
      {"bots and collectibles allowed", {".....", "..o..", ".oyo.", "..o..", "....."},
       {".....", "..c..", ".6.d.", "..D..", "....."}, true, false, false, true,
       {{1, 2}, {3, 2}, {2, 3}}},
  };
  for (const NearCase& c : cases) {
    Cells seen;
    for (long seed = 1; seed <= 60; ++seed) {
      Board b(c.rows, c.marks, seed);
      seen.insert(CellOf(b.board.GetRandomNearPiece({2, 2}, {}, c.onlyNeighbours,
                                                    c.noCollectibles, c.preferSpecial,
                                                    c.allowBot)));
    }
    EXPECT_EQ(seen, c.expected) << c.name;
  }
}

// All four neighbours are special, so whichever comes first after the shuffle must be the pick. A
// second generator with the same seed repeats that shuffle outside the board; the two agree only
// while the picker draws nothing before it shuffles.
TEST(PiecePickersTest, PreferredSpecialIsTheFirstInTheShuffledOrder) {
  for (long seed = 1; seed <= 40; ++seed) {
    Board b({"b.g.b", ".gog.", "goyog", ".gog.", "b.g.b"},
            {".....", "..v..", ".h.B.", "..X..", "....."}, seed);
    // The starting order, above, below, left, right, is part of the check: the same seed applied
    // to another order would bring a different cell to the front.
    Kivo::TPoint<int> around[4] = {{2, 1}, {2, 3}, {1, 2}, {3, 2}};
    TBoardRandom twin(seed);
    twin.Shuffle(around, around + 4);
    TMatch3Piece* p = b.board.GetRandomNearPiece({2, 2}, {}, true, false, true, false);
    EXPECT_EQ(CellOf(p), std::make_pair(around[0].x, around[0].y)) << "seed " << seed;
  }
}

// Three of the four plain neighbours are on the skip list, which leaves (2, 3). The 40 picks run
// on one generator, and a single pick that found nothing would add {-1, -1} and fail the
// comparison.
TEST(PiecePickersTest, SkippedNeighboursAreNotTaken) {
  Board b({".....", "..o..", ".oyo.", "..o..", "....."});
  Cells seen;
  for (int i = 0; i < 40; ++i)
    seen.insert(CellOf(b.board.GetRandomNearPiece({2, 2}, {{2, 1}, {1, 2}, {3, 2}}, true, false,
                                                  false, false)));
  EXPECT_EQ(seen, (Cells{{2, 3}}));
}

struct AltCase {
  const char* name;
  bool noSpecial, noBot, noSkull;
  eColor color;
  Cells expected;
};

TEST(PiecePickersTest, BoosterPickFilters) {
  // Only the plain blue at (2, 0) passes every filter.
  const std::vector<std::string> rows = {"bbbg", "gggg"};
  // Even the row without filters expects none of the c, d and D cells. The v goes with the special
  // filter and the 6 with the bot filter: "blue, no special" still expects the 6 at (1, 0).
  const std::vector<std::string> marks = {"v6.c", "dDc."};
  const AltCase cases[] = {
      {"any", false, false, false, COLOR_NONE, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
      {"no special, no bot", true, true, false, COLOR_NONE, {{2, 0}, {3, 1}}},
      {"blue, no special", true, false, false, COLOR_BLUE, {{1, 0}, {2, 0}}},
      {"a colour nobody has", false, false, false, COLOR_RED, {{-1, -1}}},
  };
  for (const AltCase& c : cases) {
    Board b(rows, marks);
    // Rock covers (3, 1) in the red row alone. The first two rows expect that cell, so it must
    // stay open for them.
    b.board.mRockMap[CellIndex(3, 1)] = c.color == COLOR_RED;
    Cells seen;
    for (int i = 0; i < 80; ++i)
      seen.insert(CellOf(b.board.GetRandomPieceAlt(c.noSpecial, c.noBot, c.noSkull, c.color)));
    EXPECT_EQ(seen, c.expected) << c.name;
  }
  // The only piece is a plain gem that no filter would refuse, so the null comes from the rock on
  // its cell.
  Board rock({"b"});
  rock.board.mRockMap[CellIndex(0, 0)] = true;
  EXPECT_EQ(rock.board.GetRandomPieceAlt(false, false, false, COLOR_NONE), nullptr);
}

// No seed matters here: the pick is the first special not on the skip list. Skipping (0, 0) and
// (1, 0) leads to (3, 0), because the chained gem at (2, 0) is no special.
TEST(PiecePickersTest, SpecialAndLinePicks) {
  Board b({"bgoy"}, {"vBcX"});
  EXPECT_EQ(CellOf(b.board.GetRandomSpecialPiece()), std::make_pair(0, 0));
  EXPECT_EQ(CellOf(b.board.GetRandomSpecialPiece({{0, 0}})), std::make_pair(1, 0));
  EXPECT_EQ(CellOf(b.board.GetRandomSpecialPiece({{0, 0}, {1, 0}})), std::make_pair(3, 0));
  EXPECT_EQ(b.board.GetRandomSpecialPiece({{0, 0}, {1, 0}, {3, 0}}), nullptr);

  // The first two cells hold specials, so the gem at (2, 0) is taken; its chain does not rule it
  // out here.
  sLine line;
  line.cells = {{0, 0}, {1, 0}, {2, 0}};
  EXPECT_EQ(CellOf(b.board.GetRandomPieceFromLine(line)), std::make_pair(2, 0));
  line.cells = {{0, 0}, {3, 0}};  // no plain piece: the last cell's
  EXPECT_EQ(CellOf(b.board.GetRandomPieceFromLine(line)), std::make_pair(3, 0));

  // A time left over from before must not count towards the new wait, so the request sets the
  // timer back to zero as well as marking the column.
  b.board.mRefillTimer[2] = 0.5f;
  EXPECT_TRUE(b.board.RebornPiece(2));
  EXPECT_TRUE(b.board.mRefillPending[2]);
  EXPECT_EQ(b.board.mRefillTimer[2], 0.0f);
}

}  // namespace
