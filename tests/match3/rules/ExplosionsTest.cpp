// Blasts on ASCII boards: which cells each kind takes and in what order,
// what it scores, how specials in its way chain, and the pending colour
// blast of a multicolour piece.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/match3/rules/BlastBoard.h"
#include "tests/support/match3/BoardFixture.h"

using blasttest::BlastBoard;
using blasttest::Rows;

namespace {

// One blast on a w by h board. The strings in taken are compared with Picture() row by row from
// the top, with '*' for a cell the blast took, and score is what the blast alone adds.
struct BlastCase {
  const char* name;
  int w, h;
  Kivo::TPoint<int> at;
  eFXType kind;
  std::vector<std::string> taken;
  int score;
};

// Scores come to 30 a cell, three times the base of 10: the row takes 5 cells for 150 and the
// cross 8 for 240, its centre counted once. The power-up column pays 10 a cell, so 4 cells give
// 40. Cells off the board are dropped, which leaves the corner bomb 3 of its 5.
TEST(ExplosionsTest, EachKindTakesItsCellsAndScores) {
  const std::vector<BlastCase> cases = {
      {"row", 5, 4, {2, 1}, FX_ROW, {".....", "*****", ".....", "....."}, 150},
      {"column", 5, 4, {3, 2}, FX_COLUMN, {"...*.", "...*.", "...*.", "...*."}, 120},
      {"power-up column scores once a piece",
       5,
       4,
       {0, 0},
       FX_POWERUP_COLUMN,
       {"*....", "*....", "*....", "*...."},
       40},
      {"cross", 5, 4, {1, 2}, FX_CROSS, {".*...", ".*...", "*****", ".*..."}, 240},
      {"bomb in the middle", 5, 4, {2, 1}, FX_BOMB, {"..*..", ".***.", "..*..", "....."}, 150},
      {"bomb in a corner takes three cells",
       5,
       4,
       {0, 0},
       FX_BOMB,
       {"**...", "*....", ".....", "....."},
       90},
      {"bomb on the bottom row of a 9 x 7 board",
       9,
       7,
       {4, 6},
       FX_BOMB,
       {".........", ".........", ".........", ".........", ".........", "....*....", "...***..."},
       120},
      {"colour blast without a record",
       5,
       4,
       {2, 1},
       FX_MULTICAST,
       {".....", ".....", ".....", "....."},
       0},
  };
  for (const BlastCase& c : cases) {
    SCOPED_TRACE(c.name);
    BlastBoard b(Rows(c.w, c.h));
    // A multiplier other than 1 shows that blasts ignore it: the row would otherwise score 600
    // instead of 150. The last check makes sure the blast leaves it alone too.
    b.board.mAmplifier = 4;
    b.board.LineExplode(c.at, c.kind, true, nullptr);
    EXPECT_EQ(b.Picture(), c.taken);
    EXPECT_EQ(b.board.mScore, c.score);
    EXPECT_EQ(b.board.mAmplifier, 4);
  }
}

// The order of mDestroyList is the order in which cells were hit. On this 4 x 3 board the cross
// lists row 1 from left to right, then column 1 from y 2 up to y 0. The centre (1, 1) is already
// marked by the row, so the column does not list it again.
TEST(ExplosionsTest, ColumnsGoBottomUpAndCrossesRowFirst) {
  BlastBoard b(Rows(4, 3));
  b.board.LineExplode({1, 1}, FX_CROSS, false, nullptr);
  std::vector<std::pair<int, int>> order;
  for (const TMatch3Piece* p : b.board.mDestroyList) order.emplace_back(p->mX, p->mY);
  const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 1}, {2, 1},
                                                     {3, 1}, {1, 2}, {1, 0}};
  EXPECT_EQ(order, expected);
}

// Each case clears row 1 and lets the marked special go off as the row reaches it. The row adds no
// sound of its own, so the recorded sounds name just the specials, in the order their sounds were
// played.
TEST(ExplosionsTest, SpecialsInTheWayGoOffInTurn) {
  struct ChainCase {
    const char* name;
    std::vector<std::string> marks;
    std::vector<std::string> taken;
    std::vector<std::string> sounds;
  };
  // In the last case the row sets off the line at (0, 1), whose column reaches the bomb at (0, 3).
  // The bomb goes off inside the line's blast, so its sound comes before the line's, and it adds
  // (1, 3) to the picture.
  const std::vector<ChainCase> cases = {
      {"a vertical line in a row",
       {".....", ".v...", ".....", "....."},
       {".*...", "*****", ".*...", ".*..."},
       {"match3.fx_line"}},
      {"a horizontal line in a row sets nothing more off",
       {".....", "...h.", ".....", "....."},
       {".....", "*****", ".....", "....."},
       {"match3.fx_line"}},
      {"a bomb in a row",
       {".....", "....B", ".....", "....."},
       {"....*", "*****", "....*", "....."},
       {"match3.fx_bomb"}},
      {"a cross bomb in a row",
       {".....", "..X..", ".....", "....."},
       {"..*..", "*****", "..*..", "..*.."},
       {"match3.fx_cross"}},
      {"a line whose column holds a bomb",
       {".....", "v....", ".....", "B...."},
       {"*....", "*****", "*....", "**..."},
       {"match3.fx_bomb", "match3.fx_line"}},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    BlastBoard b(Rows(5, 4), c.marks);
    match3test::SoundRecorder sounds;
    b.board.RemoveRow(Kivo::TPoint<int>(0, 1), false);
    EXPECT_EQ(b.Picture(), c.taken);
    EXPECT_EQ(sounds.played, c.sounds);
  }
}

TEST(ExplosionsTest, BombTakesItselfOnceAndScoresItsCells) {
  BlastBoard b(Rows(5, 4), {".....", ".....", ".....", "....B"});
  match3test::SoundRecorder sounds;
  // Fetched before the blast so that the list can be searched for this very piece by pointer.
  TMatch3Piece* bomb = b.At(4, 3);
  b.board.RemoveRow(Kivo::TPoint<int>(0, 3), false);
  EXPECT_EQ(b.Picture(), (std::vector<std::string>{".....", ".....", "....*", "*****"}));
  EXPECT_EQ(bomb->mSpecial, SPECIAL_NONE);
  // The bomb is hit twice, by the row and as the centre of its own blast, yet it must stand in the
  // list once or the pass would meet it twice.
  int listed = 0;
  for (const TMatch3Piece* p : b.board.mDestroyList) listed += p == bomb;
  EXPECT_EQ(listed, 1);
  // The row's five pieces and the neighbour above; the bomb scores once as
  // a piece of the row and once as its own blast's centre.
  EXPECT_EQ(b.board.mScore, 7 * 30);
}

// The full shape is the 13 cells whose horizontal and vertical distances from the bomb add up to 2
// or less. In the corner 3 + 2 + 1 = 6 of them are on the board, at the left edge 1 + 2 + 3 + 2 +
// 1 = 9.
TEST(ExplosionsTest, FatBombTakesItsDiamondClippedAtTheEdges) {
  struct FatCase {
    const char* name;
    Kivo::TPoint<int> at;
    std::vector<std::string> taken;
  };
  const std::vector<FatCase> cases = {
      {"middle",
       {3, 3},
       {".......", "...*...", "..***..", ".*****.", "..***..", "...*...", "......."}},
      {"corner",
       {0, 0},
       {"***....", "**.....", "*......", ".......", ".......", ".......", "......."}},
      {"left edge",
       {0, 3},
       {".......", "*......", "**.....", "***....", "**.....", "*......", "......."}},
  };
  for (const FatCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> marks(7, ".......");
    marks[c.at.y][c.at.x] = 'F';
    BlastBoard b(Rows(7, 7), marks);
    b.board.FatExplode(c.at);
    EXPECT_EQ(b.Picture(), c.taken);
    // The pass scores what a fat bomb took; the bomb scores nothing itself.
    EXPECT_EQ(b.board.mScore, 0);
    EXPECT_EQ(b.At(c.at.x, c.at.y)->mSpecial, SPECIAL_NONE);
  }
}

// Offsets from the centre run column by column from left to right, and from top to bottom within a
// column, giving 1, 3, 5, 3 and 1 cells. No piece is marked as a fat bomb here: the call works
// from the cell it is given.
TEST(ExplosionsTest, FatBombOrderFollowsItsDiamond) {
  BlastBoard b(Rows(7, 7));
  b.board.FatExplode({3, 3});
  std::vector<std::pair<int, int>> order;
  for (const TMatch3Piece* p : b.board.mDestroyList) order.emplace_back(p->mX - 3, p->mY - 3);
  const std::vector<std::pair<int, int>> expected = {{-2, 0}, {-1, -1}, {-1, 0}, {-1, 1}, {0, -2},
                                                     {0, -1}, {0, 0},   {0, 1},  {0, 2},  {1, -1},
                                                     {1, 0},  {1, 1},   {2, 0}};
  EXPECT_EQ(order, expected);
}

TEST(ExplosionsTest, RefusedPiecesStayAndDropsKeepTheirPlace) {
  // Reserved, pulsing, drop and diamond pieces are passed over; a chained
  // piece is marked but scores nothing.
  BlastBoard b(Rows(6, 3), {"......", "RPdcD.", "......"});
  b.board.RemoveRow(Kivo::TPoint<int>(0, 1), false);
  // The reserved piece keeps its R, while the pulsing, drop and diamond pieces show as untouched
  // dots. The stars are the chained piece at x 3 and the plain one at x 5, and the plain one alone
  // makes up the 30 points.
  EXPECT_EQ(b.Picture()[1], "R..*.*");
  EXPECT_FALSE(b.At(1, 1)->mMarked);
  EXPECT_FALSE(b.At(2, 1)->mMarked);
  EXPECT_TRUE(b.At(3, 1)->mMarked);
  EXPECT_FALSE(b.At(4, 1)->mMarked);
  EXPECT_EQ(b.board.mScore, 30);
}

// The cast takes nothing yet: it reserves the pieces of the colour together with the multicolour
// piece itself at (4, 0), and queues a record whose time starts at 0. With a colour no piece has,
// the caster is still reserved and the record still queued.
TEST(ExplosionsTest, MultiCastReservesItsColourAndWaits) {
  struct CastCase {
    const char* name;
    eColor colour;
    std::vector<std::string> reserved;
  };
  // Colours of Rows(6, 2): "bgoywr" over "oywrbg".
  const std::vector<CastCase> cases = {
      {"blue", COLOR_BLUE, {"R...R.", "....R."}},
      {"a colour no piece has", COLOR_NONE, {"....R.", "......"}},
  };
  for (const CastCase& c : cases) {
    SCOPED_TRACE(c.name);
    BlastBoard b(Rows(6, 2), {"....M.", "......"});
    // Set beforehand so that the check below can see the cast turn input off.
    b.board.mInputReady = true;
    match3test::SoundRecorder sounds;
    b.board.MultiCast({4, 0}, c.colour, false);
    EXPECT_EQ(b.Picture(), c.reserved);
    ASSERT_EQ(b.board.mMultiCasts.size(), 1u);
    EXPECT_EQ(b.board.mMultiCasts[0]->color, c.colour);
    EXPECT_EQ(b.board.mMultiCasts[0]->time, 0.0f);
    EXPECT_EQ(b.At(4, 0)->mSpecial, SPECIAL_NONE);
    EXPECT_TRUE(b.At(4, 0)->mMultiTarget);
    EXPECT_FALSE(b.board.mInputReady);
    EXPECT_TRUE(b.board.mMulticastFxCells.empty());
    EXPECT_EQ(sounds.played, std::vector<std::string>{"match3.fx_multi"});
  }
}

TEST(ExplosionsTest, PendingColourBlastGoesOffAfterItsWait) {
  // The magic ball's blast scores once a piece instead of three times.
  for (bool magic : {false, true}) {
    SCOPED_TRACE(magic ? "magic ball" : "multicolour piece");
    BlastBoard b(Rows(6, 2), {"....M.", "......"});
    match3test::TurnDriver driver(b.board);
    match3test::SoundRecorder sounds;
    b.board.MultiCast({4, 0}, COLOR_BLUE, false);
    // Set after the cast and before the wait runs out, because the score rate is chosen when the
    // blast goes off. Three pieces give 30 points with it and 90 without, and the blast clears the
    // flag.
    b.board.mPowerUpRunning = magic;
    // Frames count at most 0.04 s: 0.64 s after 16 frames, 0.68 s after 17.
    driver.Frames(16, 0.1f);
    EXPECT_EQ(b.board.mMultiCasts.size(), 1u);
    EXPECT_TRUE(b.board.mMultiCastPending);
    EXPECT_EQ(b.Picture(), (std::vector<std::string>{"R...R.", "....R."}));
    driver.Frame(0.04f);
    EXPECT_TRUE(b.board.mMultiCasts.empty());
    EXPECT_EQ(b.Picture(), (std::vector<std::string>{"*...*.", "....*."}));
    EXPECT_EQ(b.board.mScore, 3 * (magic ? 10 : 30));
    EXPECT_FALSE(b.board.mPowerUpRunning);
    EXPECT_FALSE(b.board.mByMagicBall);
    EXPECT_EQ(sounds.played.back(), "match3.explosion");
    // The queue is empty in the frame of the blast, but the pending flag is checked one frame
    // later.
    driver.Frame(0.04f);
    EXPECT_FALSE(b.board.mMultiCastPending);
  }
}

TEST(ExplosionsTest, SkullOnABlastedPieceAddsTheButterflyBonus) {
  BlastBoard b(Rows(5, 2));
  TMatch3Piece* skull = b.At(2, 1);
  skull->InitSkull(true);
  b.board.RemoveRow(Kivo::TPoint<int>(0, 1), false);
  // Five pieces at three times base, and base times the balance's
  // "butterfly" value (1 by default) for the skull's piece.
  EXPECT_EQ(b.board.mScore, 5 * 30 + 10);
  // The mark keeps the destruction pass from adding base points for a piece its blast has already
  // scored.
  EXPECT_TRUE(skull->mScored);
  EXPECT_FALSE(skull->mHasSkull);
}

// A reserved piece normally refuses a blast. With a colour blast pending, the row takes its target
// at (4, 1) and clears the target flag, while the reserved pieces in row 0, outside the blast,
// stay as they were.
TEST(ExplosionsTest, BlastsFreeColourTargetsWhileOneIsPending) {
  BlastBoard b(Rows(6, 2), {"....M.", "......"});
  b.board.MultiCast({4, 0}, COLOR_BLUE, false);
  b.board.mMultiCastPending = true;
  b.board.RemoveRow(Kivo::TPoint<int>(0, 1), false);
  EXPECT_EQ(b.Picture(), (std::vector<std::string>{"R...R.", "******"}));
  EXPECT_FALSE(b.At(4, 1)->mMultiTarget);
}

// Each of the first three blue pieces carries a mark that rules it out, which leaves the plain one
// at (0, 3).
TEST(ExplosionsTest, PiecesByColourLeaveOutReservedSpecialAndBotPieces) {
  // Blue stands at (0,0), (4,1), (2,2) and (0,3).
  BlastBoard b(Rows(6, 4), {"R.....", "....v.", "..6...", "......"});
  std::vector<std::pair<int, int>> cells;
  for (const TMatch3Piece* p : b.board.GetPiecesByColor(COLOR_BLUE))
    cells.emplace_back(p->mX, p->mY);
  EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{0, 3}}));
}

}  // namespace
