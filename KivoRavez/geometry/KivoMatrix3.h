// A 3x3 float matrix stored row by row (mRC is row R, column C). As a 2D
// transform of column vectors the translation sits in m02, m12: (x, y) maps to
// (x*m00 + y*m01 + m02, x*m10 + y*m11 + m12). The sprite tree reads the same
// nine floats in row-vector form instead, with its position in m20, m21.
#pragma once

#include "KivoRavez/geometry/KivoVector.h"

namespace Kivo {

class KivoMatrix3 {
 public:
  float m00, m01, m02;
  float m10, m11, m12;
  float m20, m21, m22;

  KivoMatrix3() { LoadIdentity(); }
  KivoMatrix3(float a00, float a01, float a02, float a10, float a11, float a12, float a20,
              float a21, float a22)
      : m00(a00), m01(a01), m02(a02), m10(a10), m11(a11), m12(a12), m20(a20), m21(a21), m22(a22) {}

  void LoadIdentity();

  // Element (r, c), 0 <= r, c < 3.
  float At(int r, int c) const { return this->*Cell(r, c); }
  float& At(int r, int c) { return this->*Cell(r, c); }

  // The product this * b.
  KivoMatrix3 operator*(const KivoMatrix3& b) const;
  KivoMatrix3& operator*=(const KivoMatrix3& b);
  // The point (v.x, v.y, 1) through the matrix, column-vector form.
  KivoVector2 operator*(const KivoVector2& v) const;
  KivoVector3 operator*(const KivoVector3& v) const;

  // Exchanges rows and columns in place.
  void Transpose();

  // (cos, sin, 0 / -sin, cos, 0 / 0, 0, 1), sine and cosine in double precision.
  static KivoMatrix3 GetRotation(float angle);

 private:
  static float KivoMatrix3::*Cell(int r, int c) {
    static constexpr float KivoMatrix3::*kCells[3][3] = {
        {&KivoMatrix3::m00, &KivoMatrix3::m01, &KivoMatrix3::m02},
        {&KivoMatrix3::m10, &KivoMatrix3::m11, &KivoMatrix3::m12},
        {&KivoMatrix3::m20, &KivoMatrix3::m21, &KivoMatrix3::m22}};
    return kCells[r][c];
  }
};

// The product of the upper-left 2x2 parts of a and b with a zero translation
// column; row 2 is a's row 2. Translation in m02, m12 is therefore dropped.
KivoMatrix3 operator%(const KivoMatrix3& a, const KivoMatrix3& b);

}  // namespace Kivo
