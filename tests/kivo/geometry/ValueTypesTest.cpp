/*
 * Pins the edge behaviour of the small value types: rectangles, colours, tints and vectors. Most
 * tests walk a table of inputs with hand-worked results, and a trace or message names the failing
 * row. The rectangle rows concentrate on empty, negative and near-limit integer sizes, where plain
 * int sums would overflow. The colour rows separate what is stored from what is packed, and the
 * tint rows build on that by comparing the converted fractions with stored colours.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/geometry/Tint.h"
#include "KivoRavez/graphics/KivoColor.h"

namespace {

using Kivo::KivoColor;
using Kivo::TPoint;
using Kivo::TRect;

// The left and top edges belong to the rectangle, the right and bottom ones do not: x = 0 with
// width 10 covers 0 to 9, and x = -5 with width 3 covers -5 to -3. For x = INT_MAX - 5 and width
// 10 the right edge would be INT_MAX + 5, which an int cannot hold.
TEST(TRect, ContainsIsHalfOpen) {
  struct Case {
    TRect<int> r;
    int x, y;
    bool inside;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, 0, 0, true},
      {{0, 0, 10, 10}, 9, 9, true},
      {{0, 0, 10, 10}, 10, 5, false},
      {{0, 0, 10, 10}, 5, 10, false},
      {{0, 0, 10, 10}, -1, 5, false},
      {{-5, -5, 3, 3}, -5, -3, true},
      {{-5, -5, 3, 3}, -2, -3, false},
      {{0, 0, 0, 10}, 0, 0, false},    // no width, no cells
      {{10, 0, -5, 10}, 7, 5, false},  // negative width, no cells
      // The right edge lies beyond INT_MAX: no overflow, the point is inside.
      {{INT_MAX - 5, 0, 10, 10}, INT_MAX, 0, true},
      {{0, INT_MAX - 1, 5, 10}, 0, INT_MAX, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.r.x << ", " << c.r.y << ", " << c.r.width << ", "
                                    << c.r.height << ") point " << c.x << ", " << c.y);
    EXPECT_EQ(c.r.Contains(c.x, c.y), c.inside);
    // The point overload has to agree with the two-number one on every row.
    EXPECT_EQ(c.r.Contains(TPoint<int>(c.x, c.y)), c.inside);
  }
}

// The result runs from the larger left edge to the smaller right edge, and likewise in y. Touching
// rectangles give 10 to 10, a width of 0 that keeps its position. If either extent comes out
// negative, all four fields become 0, even when the other axis overlaps, as in the row apart in y
// only.
TEST(TRect, Intersection) {
  struct Case {
    const char* what;
    TRect<int> a, b, expected;
  };
  const Case cases[] = {
      {"overlap", {0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
      {"inside", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {"same", {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"touching edge keeps its corner", {0, 0, 10, 10}, {10, 2, 5, 5}, {10, 2, 0, 5}},
      {"touching corner", {0, 0, 10, 10}, {10, 10, 5, 5}, {10, 10, 0, 0}},
      {"apart in x", {0, 0, 10, 10}, {20, 0, 5, 5}, {0, 0, 0, 0}},
      {"apart in y only", {0, 0, 10, 10}, {2, 30, 3, 3}, {0, 0, 0, 0}},
      {"negative width", {0, 0, 10, 10}, {8, 0, -4, 10}, {0, 0, 0, 0}},
      {"edges beyond INT_MAX",
       {INT_MAX - 10, 0, 10, 10},
       {INT_MAX - 5, 5, 100, 100},
       {INT_MAX - 5, 5, 5, 5}},
      {"edges below INT_MIN",
       {INT_MIN, INT_MIN, 10, 10},
       {INT_MIN + 5, INT_MIN, -100, 5},
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.a.Intersection(c.b), c.expected);
    // Swapping the operands must not change the result, so each row also tests the mirrored call.
    EXPECT_EQ(c.b.Intersection(c.a), c.expected);
  }
  // In x the overlap is 1 to 1.5 and in y it is 0.5 to 1.5. These values are exact in binary, so
  // plain equality works.
  const TRect<double> d = TRect<double>(0, 0, 1.5, 1.5).Intersection(TRect<double>(1, 0.5, 2, 2));
  EXPECT_EQ(d, TRect<double>(1, 0.5, 0.5, 1));
}

// The packed form is alpha, red, green, blue from the top byte down, so (1, 2, 3, 4) packs to
// 0x04010203. With a single packed argument an alpha byte of 0 means opaque; a separate alpha
// argument replaces that byte and is taken literally, 0 included.
TEST(KivoColor, PackingTable) {
  const int rgb[3] = {10, 20, 30};
  struct Case {
    const char* what;
    KivoColor c;
    int r, g, b, a;  // stored components
    uint32_t packed;
  };
  const Case cases[] = {
      {"default", KivoColor(), 0, 0, 0, 255, 0xFF000000u},
      {"Black", KivoColor::Black, 0, 0, 0, 255, 0xFF000000u},
      {"White", KivoColor::White, 255, 255, 255, 255, 0xFFFFFFFFu},
      {"packed, alpha byte 0 is opaque", KivoColor(0x00112233), 0x11, 0x22, 0x33, 255, 0xFF112233u},
      {"packed, alpha byte 128", KivoColor(0x80112233), 0x11, 0x22, 0x33, 128, 0x80112233u},
      {"packed negative int: no sign spill into red", KivoColor(static_cast<int>(0xFFEE2233u)),
       0xEE, 0x22, 0x33, 255, 0xFFEE2233u},
      {"packed with alpha 0", KivoColor(0x7F112233, 0), 0x11, 0x22, 0x33, 0, 0x00112233u},
      {"packed with alpha 77", KivoColor(static_cast<int>(0xAB112233u), 77), 0x11, 0x22, 0x33, 77,
       0x4D112233u},
      {"rgb", KivoColor(1, 2, 3), 1, 2, 3, 255, 0xFF010203u},
      {"rgba", KivoColor(1, 2, 3, 4), 1, 2, 3, 4, 0x04010203u},
      {"int array", KivoColor(rgb), 10, 20, 30, 255, 0xFF0A141Eu},
      {"null array", KivoColor(static_cast<const int*>(nullptr)), 0, 0, 0, 255, 0xFF000000u},
      // Stored as given, clamped only when packed.
      {"above 255", KivoColor(300, 256, 128, 1000), 300, 256, 128, 1000, 0xFFFFFF80u},
      {"negative", KivoColor(-1, 5, -300, -200), -1, 5, -300, -200, 0x00000500u},
      {"int extremes", KivoColor(INT_MIN, INT_MAX, 0, 255), INT_MIN, INT_MAX, 0, 255, 0xFF00FF00u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.c.GetRed(), c.r);
    EXPECT_EQ(c.c.GetGreen(), c.g);
    EXPECT_EQ(c.c.GetBlue(), c.b);
    EXPECT_EQ(c.c.GetAlpha(), c.a);
    // Clamping works per component: (-1, 5, -300, -200) packs to 0x00000500, though the getters
    // still return the negative numbers.
    EXPECT_EQ(c.c.ToInt(), c.packed);
    // A packed colour with a non-zero alpha reads back unchanged.
    if (c.packed >> 24) {
      // Alpha 0 is left out because the one-argument constructor would make it 255: 0x00112233
      // would come back as 0xFF112233.
      EXPECT_EQ(KivoColor(static_cast<int>(c.packed)).ToInt(), c.packed);
    }
  }
  // Evaluated while compiling, so constants that stop being constant expressions break the build
  // rather than a test run.
  static_assert(KivoColor::White.GetRed() == 255 && KivoColor::Black.GetAlpha() == 255,
                "the constants are ready before any dynamic initialisation");
  // The two colours differ only in alpha, so the comparison must include it.
  EXPECT_TRUE(KivoColor(1, 2, 3, 4) != KivoColor(1, 2, 3, 5));
  EXPECT_FALSE(KivoColor(1, 2, 3, 4) != KivoColor(1, 2, 3, 4));
}

// Each fraction is multiplied by 255 and cut towards zero, not rounded: 0.5 gives 127 from 127.5,
// and -0.5 gives -127 rather than -128. NaN becomes 0, while infinities and values such as 1e30
// end at the nearest int limit.
TEST(Tint, FractionsTruncateTo255Scale) {
  struct Case {
    float r, g, b, a;
    KivoColor expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {1, 0.5f, 0, 1, {255, 127, 0, 255}},
      {0.999f, 0.004f, 0.25f, 0, {254, 1, 63, 0}},
      // Out-of-range fractions stay out of range (clamped when packed); values
      // outside int saturate instead of being undefined.
      {2, -0.5f, nan, inf, {510, -127, 0, INT_MAX}},
      {-inf, 1e30f, 0, 1, {INT_MIN, INT_MAX, 0, 255}},
  };
  for (const Case& c : cases) {
    const Kivo::Tint t(c.r, c.g, c.b, c.a);
    EXPECT_FALSE(t.color != c.expected) << c.r << " " << c.g << " " << c.b << " " << c.a;
  }
}

TEST(KivoVector2, Magnitude) {
  // The sign of a component drops out: 9 + 16 = 25, whose root is 5. The default vector must have
  // length 0.
  EXPECT_FLOAT_EQ(Kivo::KivoVector2(3, -4).Magnitude(), 5);
  EXPECT_FLOAT_EQ(Kivo::KivoVector2().Magnitude(), 0);
}

}  // namespace
