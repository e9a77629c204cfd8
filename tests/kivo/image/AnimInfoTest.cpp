/*
 * Checks how AnimInfo turns a time into a cel number and how KivoImage turns a cel number into a
 * rectangle of its grid. Compute settles the step order, the delay of each step and the total time
 * from the fields set before it, and GetAnimCel then looks times up in that result. The grid tests
 * join the two by giving a computed AnimInfo to images laid out as strips. Zero counts, zero
 * delays and negative times are covered as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KivoRavez/images/AnimInfo.h"
#include "KivoRavez/images/KivoImage.h"

namespace {

using Kivo::AnimInfo;

// One animation setup with its expected total time and pairs of time and expected cel.
struct AnimCase {
  const char* name;
  int type, frameDelay, cels, begin, end;
  std::vector<int> perFrameDelay, frameMap;
  int total;
  std::vector<std::pair<int, int>> timeToCel;
};

TEST(AnimInfoTest, CelsOverTime) {
  // With begin 50, end 100 and a delay of 10, three cels last 50 + 10 + 100 = 160, so time 50 is
  // already cel 1. Delays {0, 6} with a frame delay of 4 give 4 + 6 + 4 = 14. A loop wraps
  // negative times too: -5 in a total of 30 counts as 25, cel 2.
  const AnimCase cases[] = {
      {"ping-pong of 4 cels",
       2,
       1,
       4,
       0,
       0,
       {},
       {},
       6,
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 1}, {6, 0}, {9, 3}}},
      {"ping-pong of 1 cel stays", 2, 5, 1, 0, 0, {}, {}, 5, {{0, 0}, {7, 0}}},
      {"once holds the last cel",
       1,
       10,
       3,
       0,
       0,
       {},
       {},
       30,
       {{0, 0}, {15, 1}, {29, 2}, {30, 2}, {1000, 2}}},
      {"loop wraps", 0, 10, 3, 0, 0, {}, {}, 30, {{29, 2}, {30, 0}, {45, 1}, {-5, 2}}},
      {"other types loop", 7, 10, 2, 0, 0, {}, {}, 20, {{25, 0}}},
      {"begin and end times",
       0,
       10,
       3,
       50,
       100,
       {},
       {},
       160,
       {{49, 0}, {50, 1}, {59, 1}, {60, 2}, {159, 2}, {160, 0}}},
      {"per-cel delays below 1 take the frame delay",
       0,
       4,
       3,
       0,
       0,
       {0, 6},
       {},
       14,
       {{3, 0}, {4, 1}, {9, 1}, {10, 2}, {13, 2}}},
      {"frame map", 0, 5, 9, 0, 0, {}, {2, 0, 1}, 15, {{0, 2}, {5, 0}, {10, 1}, {15, 2}}},
      {"once with a map ends on its last entry",
       1,
       5,
       1,
       0,
       0,
       {},
       {3, 1},
       10,
       {{4, 3}, {9, 1}, {10, 1}, {99, 1}}},
      {"zero frame delay becomes 1", 0, 0, 2, 0, 0, {}, {}, 2, {{1, 1}, {2, 0}}},
      {"no cels become one", 0, 3, 0, 0, 0, {}, {}, 3, {{2, 0}}},
  };
  for (const AnimCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The inputs must be in place before Compute, which derives the total and the steps from them.
    AnimInfo info;
    info.animType = c.type;
    info.frameDelay = c.frameDelay;
    info.perFrameDelay = c.perFrameDelay;
    info.frameMap = c.frameMap;
    info.Compute(c.cels, c.begin, c.end);
    EXPECT_EQ(info.totalAnimTime, c.total);
    for (const auto& tc : c.timeToCel)
      EXPECT_EQ(info.GetAnimCel(tc.first), tc.second) << "t=" << tc.first;
  }
}

TEST(AnimInfoTest, ComputeSettlesStepsAndDelays) {
  AnimInfo info;
  info.animType = 2;
  info.frameDelay = 3;
  // Four ping-pong cels make six steps. Begin time 7 replaces the first delay, while end time 0
  // leaves the last at 3, so the total is 7 + 5 * 3 = 22.
  info.Compute(4, 7, 0);
  EXPECT_EQ(info.frameMap, (std::vector<int>{0, 1, 2, 3, 2, 1}));
  EXPECT_EQ(info.numCels, 6);
  EXPECT_EQ(info.perFrameDelay, (std::vector<int>{7, 3, 3, 3, 3, 3}));
  EXPECT_EQ(info.totalAnimTime, 22);

  AnimInfo copy = info;
  EXPECT_EQ(copy.frameMap, info.frameMap);
  EXPECT_EQ(copy.perFrameDelay, info.perFrameDelay);
  EXPECT_EQ(copy.totalAnimTime, 22);

  AnimInfo grow;
  // Setting index 3 of an empty list grows it to four entries, filled with 0; Compute later reads
  // such zeros as the frame delay.
  grow.SetPerFrameDelay(3, 9);
  EXPECT_EQ(grow.perFrameDelay, (std::vector<int>{0, 0, 0, 9}));
}

TEST(AnimInfoTest, UncomputedTimingNeverDividesByZero) {
  AnimInfo info;  // total 0
  EXPECT_EQ(info.GetAnimCel(0), 0);
  EXPECT_EQ(info.GetAnimCel(12345), 0);
  // A total set by hand without Compute gets past any check for a zero total, leaving a zero delay
  // and zero cels as possible divisors.
  info.totalAnimTime = 10;
  info.frameDelay = 0;
  info.numCels = 0;
  EXPECT_EQ(info.GetAnimCel(7), 0);
  info.animType = 1;
  EXPECT_EQ(info.GetAnimCel(-1), 0);
}

TEST(KivoImageGridTest, CelRectangles) {
  Kivo::KivoImage img;
  img.Create(64, 32);
  img.SetRows(2);
  img.SetColumns(2);
  img.SetTotalCels(4);
  EXPECT_EQ(img.GetCelWidth(), 32);
  EXPECT_EQ(img.GetCelHeight(), 16);
  EXPECT_EQ(img.GetCelRect(5), (Kivo::TRect<int>(32, 0, 32, 16)));  // 5 mod 4: column 1, row 0
  // Cels are numbered row by row: with two columns, cel 2 is column 0, row 1.
  EXPECT_EQ(img.GetCelRect(2), (Kivo::TRect<int>(0, 16, 32, 16)));
  EXPECT_EQ(img.GetCelRect(3, 5), (Kivo::TRect<int>(32, 16, 32, 16)));  // wrapped to (1, 1)

  // Four cels of 10 each: time 25 is cel 2, at y = 2 * 16 = 32 in the vertical strip, and time 35
  // is cel 3, at x = 48 in the horizontal one.
  Kivo::AnimInfo strip;
  strip.frameDelay = 10;
  strip.Compute(4);
  Kivo::KivoImage vertical;
  vertical.Create(16, 64);
  vertical.SetRows(4);
  vertical.SetAnimInfo(strip);
  EXPECT_EQ(vertical.GetAnimCelRect(25), (Kivo::TRect<int>(0, 32, 16, 16)));
  Kivo::KivoImage horizontal;
  horizontal.Create(64, 16);
  horizontal.SetColumns(4);
  horizontal.SetAnimInfo(strip);
  EXPECT_EQ(horizontal.GetAnimCelRect(35), (Kivo::TRect<int>(48, 0, 16, 16)));
}

// Zero rows, columns and cels must give empty rectangles rather than a division by zero.
TEST(KivoImageGridTest, EmptyGridsGiveEmptyCels) {
  Kivo::KivoImage img;
  img.Create(64, 32);
  img.SetRows(0);
  img.SetColumns(0);
  img.SetTotalCels(0);
  EXPECT_EQ(img.GetCelWidth(), 0);
  EXPECT_EQ(img.GetCelHeight(), 0);
  EXPECT_EQ(img.GetCelRect(3), (Kivo::TRect<int>(0, 0, 0, 0)));
  EXPECT_EQ(img.GetCelRect(2, 2), (Kivo::TRect<int>(0, 0, 0, 0)));
}

}  // namespace
