/*
 * Checks MTRand against std::mt19937 under equal seeds, with the reference cut to its low 31 bits.
 * Generators are stepped side by side, so both must draw the same number of values for the
 * comparisons to hold.
 */
#include <gtest/gtest.h>

#include <random>

#include "KivoRavez/util/MTRand.h"

namespace {

TEST(MTRand, MatchesTheReferenceGeneratorNarrowedTo31Bits) {
  for (unsigned long seed : {5489ul, 4357ul, 1ul, 0xFFFFFFFFul}) {
    SCOPED_TRACE(seed);
    Kivo::MTRand ours(seed);
    std::mt19937 reference(static_cast<std::mt19937::result_type>(seed));
    // Past the second regeneration of the state.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.Next(), reference() & 0x7FFFFFFFu) << i;
  }
  EXPECT_EQ(Kivo::MTRand(5489).Next(), 1351727964ul);
}

TEST(MTRand, SeedZeroAndTheDefaultAreSeed4357) {
  Kivo::MTRand zero(0), fixed(4357), byDefault;
  Kivo::MTRand reseeded(99);
  reseeded.SRand(0);
  // 700 draws go beyond the 624-word state, so a regeneration is compared too.
  for (int i = 0; i < 700; ++i) {
    unsigned long v = fixed.Next();
    ASSERT_EQ(zero.Next(), v);
    ASSERT_EQ(byDefault.Next(), v);
    ASSERT_EQ(reseeded.Next(), v);
  }
}

TEST(MTRand, Ranges) {
  // b supplies the raw value behind each result of a, so a call on a has to use up exactly one
  // draw, the one with limit 0 included.
  Kivo::MTRand a(7), b(7);
  for (int i = 0; i < 1000; ++i) {
    unsigned long raw = b.Next();
    switch (i % 4) {
      case 0: ASSERT_EQ(a.Next(1ul), 0ul); break;
      case 1: ASSERT_EQ(a.Next(10ul), raw % 10); break;
      case 2: {
        float f = a.Next(1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        // Dividing by 2147483647, the largest raw value, makes 1.0 itself reachable.
        ASSERT_FLOAT_EQ(f, static_cast<float>(raw / 2147483647.0));
        break;
      }
      default: ASSERT_EQ(a.NextNoAssert(0ul), 0ul); break;  // no division by zero
    }
  }
}

TEST(MTRand, GlobalShortcuts) {
  Kivo::SRand(5489);
  std::mt19937 reference(5489);
  EXPECT_EQ(Kivo::Rand(), reference() & 0x7FFFFFFFu);
  EXPECT_EQ(Kivo::Rand(100), (reference() & 0x7FFFFFFFu) % 100);
  EXPECT_EQ(Kivo::Rand(0), 0ul);
  float f = Kivo::Rand(2.0f);
  EXPECT_GE(f, 0.0f);
  EXPECT_LE(f, 2.0f);
}

}  // namespace
