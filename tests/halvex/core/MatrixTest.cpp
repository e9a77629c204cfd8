/*
 * Pins down the conventions of MMatrix: how its sixteen floats are laid out, that builders replace
 * the whole matrix, and in which order a product acts. Vectors are columns, and a translation sits
 * in m[12] to m[14]. The product a * b applies a first, the reverse of usual column-vector
 * notation, so swapping operands changes results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "halvex/core/MMatrix.h"

namespace {

// Multiplies the matrix by a column vector. out must not be the same array as v, since each row is
// cleared and written while later rows still read v.
void apply(const MMatrix& a, const float v[4], float out[4]) {
  for (int r = 0; r < 4; ++r) {
    out[r] = 0;
    for (int k = 0; k < 4; ++k) out[r] += a.at(r, k) * v[k];
  }
}

TEST(MMatrix, NewMatrixIsIdentityAndBuildersOverwriteEverything) {
  MMatrix m;
  // Indices 0, 5, 10 and 15 are the diagonal.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;

  // Builders overwrite all sixteen elements, whatever was there before.
  for (float& f : m.m) f = 9.0f;
  m.scaling(2, 3, 4);
  const float scaled[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i], scaled[i]) << i;

  for (float& f : m.m) f = 9.0f;
  m.translation(5, 6, 7);
  const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i], moved[i]) << i;
}

TEST(MMatrix, ProductAppliesLeftOperandFirst) {
  struct Case {
    const char* what;
    MMatrix a, b;
    float in[4];
    float expected[4];
  };
  auto T = [](float x, float y, float z) {
    MMatrix m;
    m.translation(x, y, z);
    return m;
  };
  auto S = [](float x, float y, float z) {
    MMatrix m;
    m.scaling(x, y, z);
    return m;
  };
  auto R = [](float a) {
    MMatrix m;
    m.rotationZ(a);
    return m;
  };
  const float pi = 3.14159265358979f;
  // Each pair swaps the order to show that it matters. Scaling (1,1) gives (2,2), and moving it
  // gives (3,2). Moving (1,0) up by 5 gives (1,5), which a quarter turn takes to (-5,1); turning
  // first gives (0,1), then (0,6).
  Case cases[] = {
      {"translate then scale", T(1, 0, 0), S(2, 2, 2), {0, 0, 0, 1}, {2, 0, 0, 1}},
      {"scale then translate", S(2, 2, 2), T(1, 0, 0), {1, 1, 0, 1}, {3, 2, 0, 1}},
      {"rotate then translate", R(pi / 2), T(0, 5, 0), {1, 0, 0, 1}, {0, 6, 0, 1}},
      {"translate then rotate", T(0, 5, 0), R(pi / 2), {1, 0, 0, 1}, {-5, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    MMatrix p = c.a * c.b;
    float out[4];
    apply(p, c.in, out);
    // A tolerance is needed because the cosine of a float pi/2 is not exactly zero.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-5) << c.what << " " << i;
  }
  // The translation of a is scaled by b: m[12] of translation(1,0,0) * scaling(2,2,2) is 2.
  EXPECT_FLOAT_EQ((T(1, 0, 0) * S(2, 2, 2)).m[12], 2.0f);
}

TEST(MMatrix, RotationZQuarterTurnMapsXAxisToYAxis) {
  MMatrix r;
  r.rotationZ(3.14159265358979f / 2);
  const float v[4] = {1, 0, 0, 1};
  float out[4];
  apply(r, v, out);
  EXPECT_NEAR(out[0], 0, 1e-6);
  EXPECT_NEAR(out[1], 1, 1e-6);
  EXPECT_NEAR(out[2], 0, 1e-6);
  EXPECT_NEAR(out[3], 1, 1e-6);
  // Turning about z must leave the z and w diagonal elements at one.
  EXPECT_FLOAT_EQ(r.m[10], 1);
  EXPECT_FLOAT_EQ(r.m[15], 1);
}

}  // namespace
