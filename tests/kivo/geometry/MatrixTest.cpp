// KivoMatrix3 / KivoTransform2D: the column-vector form (translation in m02,
// m12) that the centred image path reads, and the row-vector form (position in
// m20, m21) that the sprite tree reads from the same nine floats.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "KivoRavez/geometry/KivoTransform2D.h"

namespace {

using Kivo::KivoMatrix3;
using Kivo::KivoTransform2D;
using Kivo::KivoVector2;
using Kivo::KivoVector3;

constexpr float kEps = 1e-5f;
constexpr float kHalfPi = 1.5707964f;

// The sprite tree's reading: (x*m00 + y*m10 + m20, x*m01 + y*m11 + m21).
KivoVector2 RowForm(const KivoMatrix3& m, KivoVector2 p) {
  return KivoVector2(p.x * m.m00 + p.y * m.m10 + m.m20, p.x * m.m01 + p.y * m.m11 + m.m21);
}

void ExpectMatrix(const KivoMatrix3& actual, const KivoMatrix3& expected, float eps = kEps) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(actual.At(r, c), expected.At(r, c), eps) << "element " << r << c;
}

TEST(KivoTransform2D, OperationsInBothReadings) {
  struct Case {
    const char* what;
    std::function<void(KivoTransform2D&)> build;
    KivoVector2 in, column, row;
  };
  const Case cases[] = {
      {"identity", [](KivoTransform2D&) {}, {3, 4}, {3, 4}, {3, 4}},
      // The translation is invisible to the row reading.
      {"translate", [](KivoTransform2D& t) { t.Translate(5, 7); }, {1, 1}, {6, 8}, {1, 1}},
      // m01 = sin, m10 = -sin: one matrix, opposite turns in the two readings.
      {"rotate 90", [](KivoTransform2D& t) { t.RotateDeg(90); }, {1, 0}, {0, -1}, {0, 1}},
      {"rotate 90 then translate",
       [](KivoTransform2D& t) {
         t.RotateDeg(90);
         t.Translate(10, 0);
       },
       {1, 0},
       {10, -1},
       {0, 1}},
      {"translate then rotate 90 (translation turned too)",
       [](KivoTransform2D& t) {
         t.Translate(10, 0);
         t.RotateDeg(90);
       },
       {1, 0},
       {0, -11},
       {0, 1}},
      {"scale then translate",
       [](KivoTransform2D& t) {
         t.Scale(2, 3);
         t.Translate(5, 7);
       },
       {1, 1},
       {7, 10},
       {2, 3}},
      {"translate then scale drops the translation",
       [](KivoTransform2D& t) {
         t.Translate(5, 7);
         t.Scale(2, 3);
       },
       {1, 1},
       {2, 3},
       {2, 3}},
      {"Rotate acts before the 2x2 part and drops the translation",
       [](KivoTransform2D& t) {
         t.Scale(2, 1);
         t.Translate(3, 4);
         t.Rotate(kHalfPi);
       },
       {1, 0},
       {0, -1},
       {0, 2}},
      {"scale 2 about (10, 20)",
       [](KivoTransform2D& t) {
         t.Scale(2, 2);
         t.Translate(-10, -20);
       },
       {11, 20},
       {12, 20},
       {22, 40}},
      // Row 2 survives Scale: a sprite's position is not scaled.
      {"row-vector position kept by Scale",
       [](KivoTransform2D& t) {
         t.m20 = 100;
         t.m21 = 50;
         t.Scale(2, 2);
       },
       {1, 1},
       {2, 2},
       {102, 52}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KivoTransform2D t;
    c.build(t);
    const KivoVector2 col = t * c.in;
    EXPECT_NEAR(col.x, c.column.x, kEps);
    EXPECT_NEAR(col.y, c.column.y, kEps);
    const KivoVector2 row = RowForm(t, c.in);
    EXPECT_NEAR(row.x, c.row.x, kEps);
    EXPECT_NEAR(row.y, c.row.y, kEps);
    // The transposed copy reads in column form what the original gives in row form.
    KivoMatrix3 tr = t;
    tr.Transpose();
    const KivoVector3 v = tr * KivoVector3(c.in.x, c.in.y, 1);
    EXPECT_NEAR(v.x, c.row.x, kEps);
    EXPECT_NEAR(v.y, c.row.y, kEps);
  }
}

TEST(KivoMatrix3, ProductsAndRotationBuilders) {
  KivoMatrix3 translate;  // (x + 1, y)
  translate.m02 = 1;
  const KivoMatrix3 scale(2, 0, 0, 0, 2, 0, 0, 0, 1);
  // a * b applies b first: scale, then translate.
  const KivoVector2 p = (translate * scale) * KivoVector2(1, 1);
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 2);
  KivoMatrix3 acc = translate;
  acc *= scale;
  ExpectMatrix(acc, translate * scale, 0);

  const KivoMatrix3 a(1, 2, 3, 4, 5, 6, 7, 8, 9);
  const KivoMatrix3 b(2, 0, 1, 1, 3, 1, 5, 5, 5);
  ExpectMatrix(a * b, KivoMatrix3(19, 21, 18, 43, 45, 39, 67, 69, 60), 0);
  // Upper-left 2x2 product, zero translation column, a's row 2 kept.
  ExpectMatrix(a % b, KivoMatrix3(4, 6, 0, 13, 15, 0, 7, 8, 9), 0);
  const KivoVector3 v = a * KivoVector3(1, 0, -1);
  EXPECT_FLOAT_EQ(v.x, -2);
  EXPECT_FLOAT_EQ(v.y, -2);
  EXPECT_FLOAT_EQ(v.z, -2);

  // GetRotation (double sine/cosine) and RotateRad (float) agree on the layout.
  KivoTransform2D r;
  r.RotateRad(0.5f);
  ExpectMatrix(KivoMatrix3::GetRotation(0.5f), r);
  ExpectMatrix(KivoMatrix3::GetRotation(kHalfPi), KivoMatrix3(0, 1, 0, -1, 0, 0, 0, 0, 1));
}

TEST(KivoTransform2D, InverseAndDeterminant) {
  KivoTransform2D turnAndMove;  // maps (1, 0) to (10, -1)
  turnAndMove.RotateDeg(90);
  turnAndMove.Translate(10, 0);
  const KivoMatrix3 I;
  struct Case {
    const char* what;
    KivoMatrix3 m;
    double det;
    KivoMatrix3 inverse;
  };
  const Case cases[] = {
      {"diagonal", KivoMatrix3(2, 0, 0, 0, 4, 0, 0, 0, 1), 8,
       KivoMatrix3(0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 1)},
      {"translation", KivoMatrix3(1, 0, 3, 0, 1, -2, 0, 0, 1), 1,
       KivoMatrix3(1, 0, -3, 0, 1, 2, 0, 0, 1)},
      {"rotation and translation", turnAndMove, 1, KivoMatrix3(0, -1, 0, 1, 0, -10, 0, 0, 1)},
      {"full 3x3", KivoMatrix3(2, 1, 1, 1, 3, 2, 1, 0, 0), -1,
       KivoMatrix3(0, 0, 1, -2, 1, 3, 3, -1, -5)},
      {"determinant 0.005 is taken as singular", KivoMatrix3(0.05f, 0, 0, 0, 0.1f, 0, 0, 0, 1),
       0.005, I},
      {"determinant 0.02 still inverts", KivoMatrix3(0.1f, 0, 0, 0, 0.2f, 0, 0, 0, 1), 0.02,
       KivoMatrix3(10, 0, 0, 0, 5, 0, 0, 0, 1)},
      {"singular", KivoMatrix3(1, 2, 0, 2, 4, 0, 0, 0, 1), 0, I},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KivoTransform2D m(c.m);
    EXPECT_NEAR(m.GetDeterminant(), c.det, 1e-6);
    const KivoTransform2D inv = m.Inverse();
    ExpectMatrix(inv, c.inverse, 1e-4f);
    if (std::fabs(c.det) >= 0.01) ExpectMatrix(m * inv, I, 1e-4f);
  }
  const KivoVector2 back = turnAndMove.Inverse() * KivoVector2(10, -1);
  EXPECT_NEAR(back.x, 1, kEps);
  EXPECT_NEAR(back.y, 0, kEps);
  // Minors keep the remaining rows and columns in order.
  const KivoTransform2D a(KivoMatrix3(1, 2, 3, 4, 5, 6, 7, 8, 10));
  EXPECT_DOUBLE_EQ(a.determinantOfMinor(1, 1), 1 * 10 - 3 * 7);
  EXPECT_DOUBLE_EQ(a.determinantOfMinor(0, 2), 4 * 8 - 5 * 7);
  EXPECT_DOUBLE_EQ(a.determinantOfMinor(2, 0), 2 * 6 - 3 * 5);
}

}  // namespace
