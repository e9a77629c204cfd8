// Swaps played through the turn driver on ASCII boards: a matched four makes
// its special, specials swapped onto each other combine or do not, a
// multicolour piece takes a gem's colour, a swap without a line goes back,
// and one swap replays the same from one seed.
#include <gtest/gtest.h>

#include <algorithm>

#include <algorithm>

#include <set>
#include <string>
#include <vector>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/match3/rules/BlastBoard.h"
#include "tests/support/match3/BoardFixture.h"

using blasttest::BlastBoard;
using blasttest::BlastSounds;
using blasttest::Rows;

namespace {

constexpr float kFrame = 1 / 60.0f;

// Swaps and runs the frames until both pieces have arrived and the driver
// has answered (at most 30 frames).
void PlaySwap(BlastBoard& b, match3test::TurnDriver& driver, Kivo::TPoint<int> from,
              Kivo::TPoint<int> to) {
  // Fatal assertions need a function that returns void, and they end only this helper: the calling
  // test runs on after a failure here.
  ASSERT_TRUE(driver.Swap(from, to));
  // State 1 means that the swap is still under way. It ends at 0 when the swap is accepted and at
  // 2 when the pieces are being sent back, which the tests read afterwards. Thirty frames are half
  // a second.
  for (int i = 0; i < 30 && b.board.mSwapState == 1; ++i) driver.Frame(kFrame);
  ASSERT_NE(b.board.mSwapState, 1);
}

TEST(SwapTest, FourInARowMakesALineSpecialAndTheOthersFlyToIt) {
  BlastBoard b({"gybwo", "bbgbr", "ywory"});
  match3test::TurnDriver driver(b.board);
  match3test::SoundRecorder sounds;
  // The pointer is taken before the swap and follows the piece, which then moves down into the gap
  // of "bb.b" in row 1.
  TMatch3Piece* mover = b.At(2, 0);
  PlaySwap(b, driver, {2, 0}, {2, 1});
  EXPECT_EQ(driver.movesTaken, 1);
  EXPECT_EQ(b.board.mSwapState, 0);
  // Four across earn a vertical line on the piece that came in.
  EXPECT_EQ(mover->mSpecial, SPECIAL_VLINE);
  EXPECT_FALSE(mover->mReserved);
  EXPECT_FALSE(BlastBoard::Taken(mover));
  // Column 2 is left out because the piece that came in stays there as the special; the other
  // three are taken and fly to it.
  for (int x : {0, 1, 3}) {
    SCOPED_TRACE(x);
    const TMatch3Piece* p = b.At(x, 1);
    EXPECT_TRUE(BlastBoard::Taken(p));
    EXPECT_TRUE(p->mFlying);
    // Targets are in board units, not cells: column 2 and row 1 times the cell size.
    EXPECT_EQ(p->mFlyToX, 2.0f * match3test::kCell);
    EXPECT_EQ(p->mFlyToY, 1.0f * match3test::kCell);
  }
  EXPECT_FALSE(BlastBoard::Taken(b.At(4, 1)));
  EXPECT_EQ(BlastSounds(sounds.played), std::vector<std::string>{"match3.special"});
  // Four pieces at base 10, at the combo of a first line.
  EXPECT_EQ(b.board.mScore, 40);
}

TEST(SwapTest, ThreeInARowIsTakenWhole) {
  BlastBoard b({"gybwo", "bbgro", "ywory"});
  match3test::TurnDriver driver(b.board);
  PlaySwap(b, driver, {2, 0}, {2, 1});
  // Picture marks pieces by the cell they started in, so the blue gem that closed the three shows
  // up at (2,0), although it now stands in row 1.
  EXPECT_EQ(b.Picture(), (std::vector<std::string>{"..*..", "**...", "....."}));
  EXPECT_EQ(b.At(2, 0)->mSpecial, SPECIAL_NONE);
  // A three earns no special, so there is no piece for the others to fly to.
  EXPECT_FALSE(b.At(0, 1)->mFlying);
}

TEST(SwapTest, SpecialsInAMatchedThreeGoOff) {
  struct MatchCase {
    const char* name;
    char special;  // at the corner (0,0) of the three that the swap makes
    std::vector<std::string> taken;
    std::vector<std::string> sounds;
  };
  // The swap's own three give "***" in the top row. A bomb at the corner adds (0,1), and the fat
  // bomb reaches two cells out, adding (0,1), (1,1) and (0,2). The line adds the rest of column 0.
  const std::vector<MatchCase> cases = {
      {"a corner bomb takes three cells",
       'B',
       {"***..", "*....", ".....", ".....", "....."},
       {"match3.fx_bomb"}},
      {"a fat bomb's cells are clipped at the corner",
       'F',
       {"***..", "**...", "*....", ".....", "....."},
       {"match3.fx_fat", "match3.fx_bomb"}},
      {"a vertical line takes its column",
       'v',
       {"***..", "*....", "*....", "*....", "*...."},
       {"match3.fx_line"}},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> marks(5, ".....");
    marks[0][0] = c.special;
    BlastBoard b({"bbgyw", "oybrg", "wrbgo", "bgoyw", "oywrb"}, marks);
    match3test::TurnDriver driver(b.board);
    match3test::SoundRecorder sounds;
    // The blue gem at (2,1) comes up to close the top row's three.
    PlaySwap(b, driver, {2, 1}, {2, 0});
    // PictureNow goes by where the pieces stand after the swap, so the gem that came up counts in
    // the top row and not at its starting cell (2,1).
    EXPECT_EQ(b.PictureNow(), c.taken);
    EXPECT_EQ(BlastSounds(sounds.played), c.sounds);
    EXPECT_EQ(driver.movesTaken, 1);
  }
}

TEST(SwapTest, SpecialPairsCombineByTheirTable) {
  struct PairCase {
    const char* name;
    char first, second;  // the pieces at (3,4) and (4,4), or (4,3) and (4,4)
    bool stacked;
    std::set<int> rows, columns;
    bool accepted;
    std::vector<std::string> sounds;
  };
  // Lines act from the cells they reach. Two lines that would share one row or column are crossed
  // instead: two horizontals side by side take row 4 and also column 4. Two cross bombs take two
  // rows and two columns, whichever way they lie.
  const std::vector<PairCase> cases = {
      {"two vertical lines side by side", 'v', 'v', false, {}, {3, 4}, true, {"match3.fx_line"}},
      {"two vertical lines stacked", 'v', 'v', true, {4}, {4}, true, {"match3.fx_line"}},
      {"vertical with horizontal", 'v', 'h', false, {4}, {4}, true, {"match3.fx_line"}},
      {"horizontal with vertical", 'h', 'v', false, {4}, {3}, true, {"match3.fx_line"}},
      {"two horizontal lines side by side", 'h', 'h', false, {4}, {4}, true, {"match3.fx_line"}},
      {"two horizontal lines stacked", 'h', 'h', true, {3, 4}, {}, true, {"match3.fx_line"}},
      {"a line with a cross bomb", 'v', 'X', false, {4}, {3, 4}, true, {"match3.fx_line"}},
      {"two cross bombs side by side", 'X', 'X', false, {3, 4}, {3, 4}, true, {"match3.fx_line"}},
      {"two cross bombs stacked", 'X', 'X', true, {3, 4}, {3, 4}, true, {"match3.fx_line"}},
      {"multicolour with a bomb", 'M', 'B', false, {}, {}, false, {"match3.wrong_swap"}},
      {"multicolour with a fat bomb", 'F', 'M', false, {}, {}, false, {"match3.wrong_swap"}},
      {"two bombs", 'B', 'B', false, {}, {}, false, {"match3.wrong_swap"}},
      {"multicolour with a line", 'M', 'h', false, {}, {}, true, {"match3.special"}},
      {"multicolour with a cross bomb", 'X', 'M', false, {}, {}, true, {}},
      {"two multicolour pieces", 'M', 'M', false, {}, {}, true, {"match3.fx_multi"}},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> marks(9, ".........");
    // The first piece always travels to (4,4) and the second the other way. That is why 'v' with
    // 'h' clears column 4, while 'h' with 'v' clears column 3.
    const Kivo::TPoint<int> from = c.stacked ? Kivo::TPoint<int>(4, 3) : Kivo::TPoint<int>(3, 4);
    const Kivo::TPoint<int> to(4, 4);
    marks[from.y][from.x] = c.first;
    marks[to.y][to.x] = c.second;
    BlastBoard b(Rows(9, 9), marks);
    match3test::TurnDriver driver(b.board);
    match3test::SoundRecorder sounds;
    PlaySwap(b, driver, from, to);
    std::vector<std::string> expected(9, std::string(9, '.'));
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 9; ++x) {
        // A cell is expected to be taken if its row or its column is listed, so crossings need no
        // special handling.
        if (c.rows.count(y) || c.columns.count(x)) expected[y][x] = '*';
      }
    }
    // An accepted pair without rows or columns is one with a multicolour piece, where nothing is
    // taken yet. With a line both pieces already show 'R' for reserved; with a cross bomb or a
    // second multicolour piece both still show '.'.
    if (c.accepted && expected == std::vector<std::string>(9, std::string(9, '.'))) {
      // The longer combinations start with both pieces kept back.
      expected[from.y][from.x] = expected[to.y][to.x] =
          c.first == 'X' || c.second == 'X' || (c.first == 'M' && c.second == 'M') ? '.' : 'R';
    }
    EXPECT_EQ(b.Picture(), expected);
    // Only an accepted pair costs a move. A refused one is charged nothing and is on its way back,
    // in state 2.
    EXPECT_EQ(driver.movesTaken, c.accepted ? 1 : 0);
    EXPECT_EQ(BlastSounds(sounds.played), c.sounds);
    EXPECT_EQ(b.board.mSwapState, c.accepted ? 0 : 2);
  }
}

TEST(SwapTest, MulticolourCombinationsStartTheirSequences) {
  struct ComboCase {
    const char* name;
    char first, second;
    int kind;  // -1: the sweep
  };
  const std::vector<ComboCase> cases = {
      {"with a line", 'v', 'M', 0}, {"with a cross bomb", 'M', 'X', 6}, {"two", 'M', 'M', -1}};
  for (const ComboCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> marks(5, ".....");
    marks[2][1] = c.first;
    marks[2][2] = c.second;
    BlastBoard b(Rows(5, 5), marks);
    // The flag is raised beforehand so that finding it down at the end of the sweep case means
    // something.
    b.board.mInputReady = true;
    match3test::TurnDriver driver(b.board);
    PlaySwap(b, driver, {1, 2}, {2, 2});
    if (c.kind >= 0) {
      EXPECT_EQ(b.board.mComboStage, 1);
      EXPECT_EQ(b.board.mComboKind, c.kind);
      EXPECT_EQ(b.board.mComboTime, 0.0f);
      // The first piece now stands at (2,2), the second at (1,2).
      const float half = match3test::kCell / 2.0f;
      EXPECT_EQ(b.board.mComboFrom1.x, 2 * match3test::kCell + half);
      EXPECT_EQ(b.board.mComboFrom2.x, 1 * match3test::kCell + half);
      // The middle lies halfway between the two centres: 2.5 and 1.5 cells give 2 cells across.
      // Both pieces are in row 2, so the height is that row's centre, 2.5 cells.
      EXPECT_EQ(b.board.mComboMid.x, 2 * match3test::kCell);
      EXPECT_EQ(b.board.mComboMid.y, 2 * match3test::kCell + half);
      EXPECT_FALSE(b.board.mSweepAll);
      continue;
    }
    // Two multicolour pieces start the sweep instead of the staged combination, so mComboStage
    // stays at 0 here.
    EXPECT_TRUE(b.board.mSweepAll);
    EXPECT_EQ(b.board.mComboStage, 0);
    EXPECT_TRUE(b.board.mUltraBallPending);
    ASSERT_NE(b.board.mUltraBall, nullptr);
    EXPECT_EQ(b.board.mSweepColumn, 0);
    EXPECT_EQ(b.board.mSweepCell.x, 2);
    EXPECT_EQ(b.board.mSweepCell.y, 2);
    // One and a half cells is the centre of column 1, and both targets share it.
    EXPECT_EQ(b.board.mSweepTarget1.x, 1.5f * match3test::kCell);
    EXPECT_EQ(b.board.mSweepTarget2.x, b.board.mSweepTarget1.x);
    EXPECT_FALSE(b.board.mInputReady);
    // No piece may join a match while the sweep is pending.
    for (const TMatch3Piece* p : b.board.mPieces) EXPECT_FALSE(p->mMatchable);
  }
}

TEST(SwapTest, MulticolourTakesTheGemsColour) {
  // The multicolour piece at (1,0) meets the blue gem at (2,0); blue also
  // stands at (0,0) and (4,1).
  BlastBoard b({"bgbyw", "oywrb"}, {".M...", "....."});
  match3test::TurnDriver driver(b.board);
  match3test::SoundRecorder sounds;
  PlaySwap(b, driver, {1, 0}, {2, 0});
  EXPECT_EQ(driver.movesTaken, 1);
  ASSERT_EQ(b.board.mMultiCasts.size(), 1u);
  EXPECT_EQ(b.board.mMultiCasts[0]->color, COLOR_BLUE);
  // The cast first reserves its targets and takes nothing. Those are the three blue gems and the
  // multicolour piece itself, which started at (1,0).
  EXPECT_EQ(b.Picture(), (std::vector<std::string>{"RRR..", "....R"}));
  // Twenty frames of 0.04 s are 0.8 s, after which the same four cells have gone from reserved to
  // taken.
  driver.Frames(20, 0.04f);
  EXPECT_EQ(b.Picture(), (std::vector<std::string>{"***..", "....*"}));
  EXPECT_EQ(BlastSounds(sounds.played),
            (std::vector<std::string>{"match3.fx_multi", "match3.explosion"}));
}

TEST(SwapTest, SwapWithoutALineGoesBack) {
  BlastBoard b(Rows(4, 3));
  // The map is copied before the swap, as it is the state that the board has to return to.
  const std::vector<int> colours = b.ColourMap();
  match3test::TurnDriver driver(b.board);
  match3test::SoundRecorder sounds;
  TMatch3Piece* first = b.At(1, 1);
  PlaySwap(b, driver, {1, 1}, {2, 1});
  EXPECT_EQ(b.board.mSwapState, 2);
  // The colour map is already restored while the pieces are still travelling back, so it must not
  // be taken as a sign that the move is over.
  EXPECT_EQ(b.ColourMap(), colours);
  EXPECT_EQ(sounds.played, std::vector<std::string>{"match3.wrong_swap"});
  // Half a second lets both pieces get home; only then is the state 0 again, and the move was
  // never charged.
  driver.Frames(30, kFrame);
  EXPECT_EQ(b.board.mSwapState, 0);
  EXPECT_EQ(first->GetPoint().x, 1);
  EXPECT_EQ(driver.movesTaken, 0);
}

// A three whose vertical line sets off a multicolour piece, which draws its
// colour from the board's generator.
struct Replay {
  std::vector<int> colours;
  int score;
  std::vector<std::string> sounds;
  std::vector<std::string> taken;
};

Replay PlayOnce(long seed) {
  BlastBoard b({"ogwyrb", "bbgwyr", "rwbgoy", "ywrbgo", "gorwby"},
               {"......", ".v....", "......", ".M....", "......"}, seed);
  match3test::TurnDriver driver(b.board);
  match3test::SoundRecorder sounds;
  // The blue gem from (2,2) closes bbb in row 1. The vertical line at (1,1) then clears column 1
  // and reaches the multicolour piece at (1,3). The check is not a fatal one because this function
  // returns a value.
  EXPECT_TRUE(driver.Swap({2, 2}, {2, 1}));
  driver.Frames(90, kFrame);
  // The cast must be over after these 1.5 s, or the snapshot below would catch it halfway.
  EXPECT_TRUE(b.board.mMultiCasts.empty());
  return {b.ColourMap(), b.board.mScore, sounds.played, b.Picture()};
}

TEST(SwapTest, OneSwapReplaysTheSameFromOneSeed) {
  const Replay first = PlayOnce(11);
  const Replay second = PlayOnce(11);
  EXPECT_EQ(first.colours, second.colours);
  EXPECT_EQ(first.score, second.score);
  EXPECT_EQ(first.sounds, second.sounds);
  EXPECT_EQ(first.taken, second.taken);
  // The explosion shows that the multicolour piece really went off. Without this check, two runs
  // in which it never drew a colour would agree just as well.
  EXPECT_NE(std::find(first.sounds.begin(), first.sounds.end(), "match3.explosion"),
            first.sounds.end());
}

}  // namespace
