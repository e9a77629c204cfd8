// The board's generator against glibc's own srand48/lrand48, and what may
// and may not move its sequence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <numeric>
#include <vector>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/BoardRandom.h"
#include "game/match3/board/Match3Fx.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

// The fixed seed is static state shared by every board in the process, so it is cleared after each
// test; otherwise a seed set in one would carry into the next.
class BoardRandomTest : public ::testing::Test {
 protected:
  void TearDown() override { TBoardRandom::ClearFixedSeed(); }
};

TEST_F(BoardRandomTest, FollowsGlibcLrand48ForEverySeed) {
  // srand48 keeps only the low 32 bits of its seed, so the negative and the wider-than-32-bit
  // values check that ours cuts them the same way.
  for (long seed : {0L, 1L, 42L, -7L, 123456789L, 0x7fffffffL, 0x1234567890L}) {
    SCOPED_TRACE(seed);
    TBoardRandom ours(seed);
    srand48(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.Next(), lrand48()) << "draw " << i;
  }
}

TEST_F(BoardRandomTest, RangesAndShuffleDrawAsTheLibraryWould) {
  TBoardRandom ours(99);
  srand48(99);
  for (int i = 0; i < 200; ++i) {
    // n cycles through 1 to 9. At n = 1 the library side still uses up a draw, so a one-value
    // range must draw too or the sequences fall out of step.
    const int n = 1 + i % 9;
    ASSERT_EQ(ours.RandomInRange(0, n - 1), static_cast<int>(lrand48() % n));
  }
  // An empty range draws nothing and answers its low end.
  const long before = TBoardRandom(5).Next();
  TBoardRandom empty(5);
  // Had this call drawn, the next line would see the seed's second number instead of its first.
  EXPECT_EQ(empty.RandomInRange(0, -1), 0);
  EXPECT_EQ(empty.Next(), before);

  std::vector<int> ourCards(30), theirCards(30);
  std::iota(ourCards.begin(), ourCards.end(), 0);
  std::iota(theirCards.begin(), theirCards.end(), 0);
  TBoardRandom shuffler(2024);
  shuffler.Shuffle(ourCards.begin(), ourCards.end());
  srand48(2024);
  // Swaps from the back: card 29 with one of 0 to 29, then card 28 with one of 0 to 28, for 29
  // draws in all. Another order or draw count gives a different deal.
  for (long n = 30; n > 1; --n) std::swap(theirCards[n - 1], theirCards[lrand48() % n]);
  EXPECT_EQ(ourCards, theirCards);
}

TEST_F(BoardRandomTest, TwoBoardsWithOneSeedDrawAlike) {
  TBoardRandom::SetFixedSeed(31337);
  TMatch3Puzzle first(1, 0, 0, false);
  TMatch3Puzzle second(1, 0, 0, false);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(first.Random().Next(), second.Random().Next());
  TBoardRandom expected(31337);
  TMatch3Puzzle third(2, 0, 0, false);
  // Matches a fresh generator's first draw only if building the board has drawn nothing.
  EXPECT_EQ(third.RandomInRange(0, 1000), expected.RandomInRange(0, 1000));
}

TEST_F(BoardRandomTest, SeedComesFromTheHostsSeedOption) {
  struct Case {
    const char* text;
    bool taken;
  } cases[] = {{"1234", true}, {"-99", true}, {"12x", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    setenv("HALVEX_SEED", c.text, 1);
    const long seed = TBoardRandom::BoardSeed();
    if (c.taken) {
      EXPECT_EQ(seed, std::strtol(c.text, nullptr, 10));
    } else {
      // Rejected text, even with leading digits as in "12x", falls back to the clock; the 5
      // seconds allow for time passing between the two readings.
      EXPECT_NEAR(static_cast<double>(seed), static_cast<double>(std::time(nullptr)), 5.0);
    }
  }
  setenv("HALVEX_SEED", "1234", 1);
  // The fixed seed wins over the environment, which still holds 1234 here.
  TBoardRandom::SetFixedSeed(8);
  EXPECT_EQ(TBoardRandom::BoardSeed(), 8);
  unsetenv("HALVEX_SEED");
}

TEST_F(BoardRandomTest, BurstLeavesTheBoardsAndTheLibrarysDrawsAlone) {
  TBoardRandom::SetFixedSeed(77);
  TMatch3Puzzle quiet(1, 0, 0, false);
  TMatch3Puzzle busy(1, 0, 0, false);
  auto atlas = match3test::MakeAtlas({"blow1", "circle", "destroy"});
  srand48(5);
  const long libraryNext = lrand48();
  // Rewinds the library after the peek, so the last check fails if a burst calls lrand48 even
  // once.
  srand48(5);
  for (int i = 0; i < 20; ++i) {
    TDestroyFx burst;
    burst.Init(atlas, "blow1", Kivo::KivoVector2(10, 10));
    while (burst.Update(1 / 60.0f)) {
    }
    ASSERT_EQ(busy.Random().Next(), quiet.Random().Next());
  }
  EXPECT_EQ(lrand48(), libraryNext);
}

}  // namespace
