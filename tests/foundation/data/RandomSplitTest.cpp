/*
 * Holds the random generator to the known MT19937 outputs, to repeatable defaults and to doubles
 * in [0, 1), then checks how text is cut at a separator character. The tests share no state: each
 * makes its own generators or strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/data/SplitString.h"
#include "game/foundation/data/TRandom.h"

namespace {

TEST(TRandomTest, PublishedReferenceOutputs) {
  // The first outputs of MT19937 for its reference seeds.
  TRandom single;
  single.Seed(5489u);
  EXPECT_EQ(single.Rand32(), 3499211612u);
  EXPECT_EQ(single.Rand32(), 581869302u);
  EXPECT_EQ(single.Rand32(), 3890346734u);

  const uint32_t key[4] = {0x123, 0x234, 0x345, 0x456};
  TRandom byArray;
  byArray.SeedArray(key, 4);
  const uint32_t expected[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u};
  for (uint32_t e : expected) EXPECT_EQ(byArray.Rand32(), e);

  // The 10000th output for seed 5489, past many regenerations.
  TRandom far;
  // MT19937 makes its numbers 624 at a time, so the 10000th comes from the 17th block (16 * 624 =
  // 9984).
  far.Seed(5489u);
  uint32_t last = 0;
  for (int i = 0; i < 10000; ++i) last = far.Rand32();
  EXPECT_EQ(last, 4123659995u);
}

TEST(TRandomTest, DefaultGeneratorsRepeatAndDoublesStayBelowOne) {
  TRandom a, b;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.Rand32(), b.Rand32());
  TRandom c;
  // Both start at the wrong end of the range, so the first draw replaces them.
  double lowest = 1, highest = 0;
  for (int i = 0; i < 100000; ++i) {
    double d = c.RandDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    lowest = std::min(lowest, d);
    highest = std::max(highest, d);
  }
  EXPECT_LT(lowest, 0.001);
  EXPECT_GT(highest, 0.999);
}

TEST(SplitTest, Pieces) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"", {}},    {"a,,b", {"a", "", "b"}}, {"a,b,", {"a", "b"}},  {",a", {"", "a"}},
      {",", {""}}, {",,", {"", ""}},         {"1, 2", {"1", " 2"}}, {"solo", {"solo"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Kivo::StringUtils::splitString(c.text, ','), c.pieces) << '"' << c.text << '"';

  // split adds to the vector and does not clear it, so the entry already there must survive in
  // front.
  std::vector<std::string> out = {"kept"};
  Kivo::split("x;y", ';', out);
  EXPECT_EQ(out, (std::vector<std::string>{"kept", "x", "y"}));
}

}  // namespace
