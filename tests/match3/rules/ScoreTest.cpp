// Points on the board: floating numbers that join points earned on one cell
// within 0.3 s, their place on a turned board, the score colours, and the
// gems booster's weighted draw on the board's own generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Score.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

// The delay is played before the award's own points are added, so it ages the numbers already on
// the board and not the new one.
struct Award {
  int points, x, y;
  float after;  // seconds since the award before
};

// The numbers are listed in the board's own order, and the cases compare that order too: the older
// number is expected first.
std::vector<std::string> Numbers(const TMatch3Puzzle& b) {
  std::vector<std::string> out;
  for (const TMatch3Score* s : b.mScores)
    out.push_back(std::to_string(s->GetPoints()) + "@" + std::to_string(s->GetCell().x) + "," +
                  std::to_string(s->GetCell().y));
  return out;
}

// The limit is strict: at exactly 0.3 s a second number appears. In the fourth case the 5 points
// come when the first number is 0.45 s old and the second 0.1 s, so they join the second, 20 + 5 =
// 25, and the 10 stays alone. The score adds up every award, whether its number joined another or
// has already gone.
TEST(ScoreTest, AwardsOnOneCellJoinWithinAShortTime) {
  struct Case {
    const char* name;
    std::vector<Award> awards;
    std::vector<std::string> numbers;
    int score;
  } cases[] = {
      {"0.2 s apart join", {{30, 2, 3, 0}, {40, 2, 3, 0.2f}}, {"70@2,3"}, 70},
      {"0.3 s apart stay two", {{30, 2, 3, 0}, {40, 2, 3, 0.3f}}, {"30@2,3", "40@2,3"}, 70},
      {"two cells in one frame", {{30, 2, 3, 0}, {40, 3, 2, 0}}, {"30@2,3", "40@3,2"}, 70},
      {"the oldest young number takes them",
       {{10, 1, 1, 0}, {20, 1, 1, 0.35f}, {5, 1, 1, 0.1f}}, {"10@1,1", "25@1,1"}, 35},
      {"nothing for no points", {{0, 2, 3, 0}}, {}, 0},
      {"a finished number is gone", {{30, 2, 3, 0}, {40, 2, 3, 1.0f}}, {"40@2,3"}, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMatch3Puzzle board(1, 0, 0, false);
    match3test::LayOut(board, std::vector<std::string>(9, "........."), match3test::GemsAtlas());
    TMatch3ScorePanel bar;
    board.mScorePanel = &bar;
    for (const Award& a : c.awards) {
      board.UpdateScores(a.after);
      board.AddScore(a.points, a.x, a.y, COLOR_BLUE);
    }
    EXPECT_EQ(Numbers(board), c.numbers);
    EXPECT_EQ(board.mScore, c.score);
    EXPECT_EQ(bar.GetQueuedPoints(), c.score);
    // The bar is declared after the board and so is destroyed before it; without this line the
    // board would hold a dangling pointer while its own destructor runs.
    board.mScorePanel = nullptr;  // the bar is the test's, not the board's
  }
}

// On the unturned board the point is the middle of the cell, 2 * 64 + 32 across and 3 * 64 + 32
// down. Turn 1 takes the cell to column 8 - 3 = 5, row 2, and the point to that cell's right edge,
// 64 * 6, and top edge, 128. Turn 2 takes it to column 6, row 5, again at the middle.
TEST(ScoreTest, NumberStandsAtTheTurnedCellsCorner) {
  // 9 x 9 cells of 64 at (100, 50): cell (2, 3).
  struct Case {
    int rotation;
    float x, y;
  } cases[] = {{0, 100 + 128 + 32, 50 + 192 + 32},
               {1, 100 + 64 * 6, 50 + 128},
               {2, 100 + 64 * 7 - 32, 50 + 64 * 6 - 32},
               {3, 100 + 192, 50 + 64 * 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    TMatch3Puzzle board(1, 0, 0, false);
    match3test::LayOut(board, std::vector<std::string>(9, "........."), match3test::GemsAtlas());
    // Origin and turn must be set before the award: the position is read straight after it, with
    // no update between.
    board.mOriginX = 100, board.mOriginY = 50;
    board.mRotation = c.rotation;
    board.AddScore(10, 2, 3, COLOR_RED);
    ASSERT_EQ(board.mScores.size(), 1u);
    EXPECT_FLOAT_EQ(board.mScores.front()->GetPosition().x, c.x);
    EXPECT_FLOAT_EQ(board.mScores.front()->GetPosition().y, c.y);
  }
}

// Colours 1 to 6 have their own shades; 0 and 7, on either side of that range, both give white.
TEST(ScoreTest, ColoursAreOpaque) {
  struct Case {
    int colour, r, g, b;
  } cases[] = {{1, 32, 196, 235},  {2, 71, 255, 24},  {3, 109, 61, 218},  {4, 255, 204, 21},
               {5, 255, 109, 207}, {6, 228, 36, 49}, {0, 255, 255, 255}, {7, 255, 255, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    const Kivo::KivoColor k = TMatch3Puzzle::GetScoreColor(static_cast<eColor>(c.colour));
    EXPECT_EQ(k.red, c.r);
    EXPECT_EQ(k.green, c.g);
    EXPECT_EQ(k.blue, c.b);
    EXPECT_EQ(k.alpha, 255);
  }
  // A colour passed with an alpha past a byte still shows.
  TMatch3Puzzle board(1, 0, 0, false);
  match3test::LayOut(board, {"..."}, match3test::GemsAtlas());
  // Cut down to a byte, 256 would become 0 and the number would be invisible; the alpha is
  // expected to be held at 255 instead.
  Kivo::KivoColor wide;
  wide.alpha = 256;
  board.AddScore(5, 0, 0, wide);
  EXPECT_EQ(board.mScores.front()->GetColour().alpha, 255);
}

// The fixed seed is needed only while the board is constructed and is cleared at once, so that
// later boards do not take it. The twin then steps along with the board, which holds only if each
// booster draw uses exactly one number.
TEST(ScoreTest, BoosterDrawFollowsTheWeights) {
  TBoardRandom::SetFixedSeed(4242);
  TMatch3Puzzle board(1, 0, 0, false);
  TBoardRandom::ClearFixedSeed();
  TBoardRandom twin(4242);
  board.mBoosterGemWeights = {{1, 4}, {2, 4}, {4, 2}};
  board.mBoosterGemTotal = 10;
  int seen[5] = {};
  for (int i = 0; i < 300; ++i) {
    const int r = static_cast<int>(twin.Next() % 10);
    // The weights 4, 4 and 2 split the remainders into 0 to 3, 4 to 7 and 8 to 9. A remainder of 7
    // is past the first 4 but below 8, so it gives item 2.
    const int expected = r < 4 ? 1 : r < 8 ? 2 : 4;
    const int got = board.drop_random_item();
    // Stopping at the first mismatch also keeps the count below inside its array, since the
    // expected items are only 1, 2 and 4.
    ASSERT_EQ(got, expected) << "draw " << i;
    ++seen[got];
  }
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[4], 0);
  // Weights short of the total leave the rest to nothing; no total, no draw.
  board.mBoosterGemWeights = {{1, 1}};
  // The total is still 10 with a weight of 1, so only remainder 0 gives the item and about 45 of
  // 50 draws give nothing; 30 leaves a wide margin.
  int none = 0;
  for (int i = 0; i < 50; ++i) none += board.drop_random_item() == 0;
  EXPECT_GT(none, 30);
  // The total is what the draw is divided by, so zero has to be answered before any remainder is
  // taken.
  board.mBoosterGemTotal = 0;
  EXPECT_EQ(board.drop_random_item(), 0);
}

}  // namespace
