// Colour choice on ASCII boards: the refill intervals from the enabled
// colours and weights, the difficulty rule against what it avoids (read back
// by replaying the board's generator), and the pickers on levels where
// nothing fits.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/match3/board/BoardRandom.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using Intervals = std::array<std::array<int, 2>, 6>;

struct Board {
  explicit Board(const std::vector<std::string>& rows, const std::string& enabled = "111111",
                 const std::vector<std::string>& marks = {})
      : board(1, 0, 0, false) {
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    if (!marks.empty()) match3test::Mark(board, marks);
    for (int k = 0; k < 6; ++k) board.mTypeEnabled[k] = enabled[k] == '1';
    board.CalculatePieceVar();
  }
  Intervals Read() const {
    Intervals out{};
    for (int k = 0; k < 6; ++k) out[k] = {board.mColorIntervals[k][0], board.mColorIntervals[k][1]};
    return out;
  }
  TMatch3Puzzle board;
};

struct IntervalCase {
  const char* name;
  std::string enabled;
  std::map<eColor, int> weights;
  Intervals expected;
};

TEST(ColourChoiceTest, IntervalsFromEnabledColoursAndWeights) {
  const IntervalCase cases[] = {
      {"six colours", "111111", {},
       {{{0, 16}, {16, 33}, {33, 50}, {50, 66}, {66, 83}, {83, 100}}}},
      {"four colours", "101101", {},
       {{{0, 25}, {-1, -1}, {25, 50}, {50, 75}, {-1, -1}, {75, 100}}}},
      // 33 + 100 + 33 = 166 scaled to 100: the heavy colour takes 61 of it.
      {"weight 300 of three", "111000", {{COLOR_GREEN, 300}},
       {{{0, 19}, {19, 80}, {80, 100}, {0, 0}, {0, 0}, {0, 0}}}},
      {"weights of zero", "110000", {{COLOR_BLUE, 0}, {COLOR_GREEN, 0}},
       {{{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}}},
  };
  for (const IntervalCase& c : cases) {
    Board b({"bgo", "ywr"}, c.enabled);
    b.board.mColorWeights = c.weights;
    b.board.mHasColorWeights = !c.weights.empty();
    b.board.CalculatePieceVar();
    EXPECT_EQ(b.Read(), c.expected) << c.name;
  }
}

TEST(ColourChoiceTest, ZeroWeightsDrawUniformly) {
  Board b({"bgo", "ywr"}, "110000");
  b.board.mColorWeights = {{COLOR_BLUE, 0}, {COLOR_GREEN, 0}};
  b.board.mHasColorWeights = true;
  b.board.CalculatePieceVar();
  std::set<eColor> seen;
  for (int d = 1; d <= 5; ++d) {
    b.board.mDifficulty = d;
    for (int i = 0; i < 40; ++i) seen.insert(b.board.GetRandomRebornColor2(1));
  }
  EXPECT_EQ(seen, (std::set<eColor>{COLOR_BLUE, COLOR_GREEN}));
}

// Column 1 lands on a blue piece in row 2, between red pieces on row 1; the
// column's last refill was yellow.
const std::vector<std::string> kLanding = {"...", "r.r", "wbg"};

int AvoidedShare(int difficulty) {
  int avoided = 0;
  for (long seed = 1; seed <= 3000; ++seed) {
    Board b(kLanding);
    b.board.mDifficulty = difficulty;
    b.board.mLastRefillColor[1] = COLOR_YELLOW;
    b.board.Random().Seed(seed);
    const eColor c = b.board.GetRandomRebornColor2(1);
    if (c == COLOR_BLUE || c == COLOR_YELLOW || (difficulty == 5 && c == COLOR_RED)) ++avoided;
  }
  return avoided;
}

TEST(ColourChoiceTest, HarderLevelsRepeatLess) {
  // Share per 3000 of new pieces that repeat what the rule avoids: a third by
  // plain weights, about half of that where half the draws avoid, and only
  // the uniform fallback's at the hardest.
  struct Case {
    int difficulty, low, high;
  } cases[] = {{1, 880, 1120}, {2, 880, 1120}, {3, 420, 580}, {4, 570, 730}, {5, 0, 30}};
  for (const Case& c : cases) {
    const int share = AvoidedShare(c.difficulty);
    EXPECT_GE(share, c.low) << "difficulty " << c.difficulty;
    EXPECT_LE(share, c.high) << "difficulty " << c.difficulty;
  }
}

TEST(ColourChoiceTest, HardestAvoidsUnlessTheDrawMissesEverything) {
  // The hardest rule spends five draws on the order, then one on r; only
  // r = 0, which no interval takes, may bring back an avoided colour.
  for (long seed = 1; seed <= 2000; ++seed) {
    Board b(kLanding);
    b.board.mDifficulty = 5;
    b.board.mLastRefillColor[1] = COLOR_YELLOW;
    b.board.Random().Seed(seed);
    const eColor c = b.board.GetRandomRebornColor2(1);
    TBoardRandom twin(seed);
    for (int i = 0; i < 5; ++i) twin.Next();
    if (twin.Next() % 101 == 0) continue;
    EXPECT_TRUE(c == COLOR_GREEN || c == COLOR_BROWN || c == COLOR_GREY) << "seed " << seed;
  }
}

TEST(ColourChoiceTest, PairOfEqualRefillsToTheLeftIsAvoided) {
  std::set<eColor> seen;
  for (long seed = 1; seed <= 300; ++seed) {
    Board b({"...", "...", "..."}, "111100");
    b.board.mDifficulty = 5;
    b.board.mLastRefillColor[0] = b.board.mLastRefillColor[1] = COLOR_GREEN;
    b.board.mLastRefillColor[2] = COLOR_BLUE;
    b.board.Random().Seed(seed);
    seen.insert(b.board.GetRandomRebornColor2(2));
  }
  // Green and blue are left only to the fallback, which 300 draws reach a few times.
  EXPECT_TRUE(seen.count(COLOR_BROWN) && seen.count(COLOR_YELLOW));
  EXPECT_FALSE(seen.count(COLOR_GREY) || seen.count(COLOR_RED) || seen.count(COLOR_NONE));
}

TEST(ColourChoiceTest, EverythingAvoidedIgnoresTheAvoidList) {
  // Only blue and red exist and both are avoided: both still come out.
  std::set<eColor> seen;
  for (long seed = 1; seed <= 200; ++seed) {
    Board b(kLanding, "100001");
    b.board.mDifficulty = 5;
    b.board.Random().Seed(seed);
    seen.insert(b.board.GetRandomRebornColor2(1));
  }
  EXPECT_EQ(seen, (std::set<eColor>{COLOR_BLUE, COLOR_RED}));
}

TEST(ColourChoiceTest, PickersStopWhenNothingFits) {
  Board none({"b"}, "000000");
  EXPECT_EQ(none.board.GetRandomColor2(), COLOR_NONE);
  EXPECT_EQ(none.board.GetRandomColor(), L"");
  for (int d = 1; d <= 5; ++d) {
    none.board.mDifficulty = d;
    EXPECT_EQ(none.board.GetRandomRebornColor2(0), COLOR_NONE) << d;
  }
  Board one({"b"}, "001000");
  EXPECT_EQ(one.board.GetRandomColor2(), COLOR_BROWN);
  EXPECT_EQ(one.board.GetRandomColor(), L"2");
  EXPECT_EQ(one.board.GetRandomColorExcept(L"2", L""), L"");
  Board two({"b"}, "011000");
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(two.board.GetRandomColorExcept(L"2", L""), L"1");
    EXPECT_EQ(two.board.GetRandomColorExcept(L"1", L"3"), L"2");
  }
}

TEST(ColourChoiceTest, RandomPieceSkipsDropsDiamondsAndFalling) {
  struct Case {
    const char* name;
    std::vector<std::string> rows, marks;
    bool found;
  } cases[] = {
      {"only collectibles", {"bg", "oy"}, {"dD", "Dd"}, false},
      {"one gem", {"bg", "oy"}, {"dD", "D."}, true},
      {"empty cells", {"..", ".."}, {"..", ".."}, false},
  };
  for (const Case& c : cases) {
    Board b(c.rows, "111111", c.marks);
    TMatch3Piece* p = b.board.GetRandomPiece();
    EXPECT_EQ(p != nullptr, c.found) << c.name;
    if (p) {
      EXPECT_EQ(p, b.board.GetPiece(1, 1)) << c.name;
    }
  }
  Board falling({"b"});
  falling.board.GetPiece(0, 0)->mFalling = true;
  EXPECT_EQ(falling.board.GetRandomPiece(), nullptr);
}

}  // namespace

namespace {

std::vector<std::string> Colours(const TMatch3Puzzle& board) {
  const char letters[] = ".bgoywr";
  std::vector<std::string> rows(board.mHeight, std::string(board.mWidth, '.'));
  for (int y = 0; y < board.mHeight; ++y) {
    for (int x = 0; x < board.mWidth; ++x) rows[y][x] = letters[board.mColorMap[CellIndex(x, y)]];
  }
  return rows;
}

TEST(ColourChoiceTest, ChangingColoursPermutesEveryGem) {
  struct Case {
    const char* name;
    bool change, random;
    bool moved;
  } cases[] = {{"changing", true, false, true},
               {"random level", true, true, false},
               {"plain level", false, false, false}};
  for (const Case& c : cases) {
    bool moved = false;
    for (long seed = 1; seed <= 5; ++seed) {
      Board b({"bgoyw", "rbgoy"}, "111111", {"6....", ".d..."});
      b.board.mChangeColors = c.change;
      b.board.mRandomLevel = c.random;
      b.board.Random().Seed(seed);
      const std::vector<std::string> before = Colours(b.board);
      b.board.ChangeColors();
      const std::vector<std::string> after = Colours(b.board);
      if (after != before) moved = true;
      // The bot's rider and the drop keep their colours; equal colours stay
      // equal and different ones different.
      EXPECT_EQ(after[0][0], before[0][0]) << c.name;
      EXPECT_EQ(after[1][1], before[1][1]) << c.name;
      std::map<char, char> mapping;
      for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x) {
          if ((x == 0 && y == 0) || (x == 1 && y == 1)) continue;
          auto it = mapping.emplace(before[y][x], after[y][x]).first;
          EXPECT_EQ(it->second, after[y][x]) << c.name;
          const TMatch3Piece* p = b.board.GetPiece(x, y);
          EXPECT_EQ(p->mColor, b.board.mColorMap[CellIndex(x, y)]) << c.name;
          EXPECT_EQ(p->mType, b.board.GetColorByColor2(p->mColor, SPECIAL_NONE)) << c.name;
        }
      }
      std::set<char> images;
      for (auto& m : mapping) images.insert(m.second);
      EXPECT_EQ(images.size(), mapping.size()) << c.name;
    }
    EXPECT_EQ(moved, c.moved) << c.name;
  }
}

}  // namespace
