/*
 * Implements the arithmetic of the 3x3 matrix, with points taken as column vectors in the vector
 * products. Both matrix products build a separate result, so assigning it back to an operand
 * works.
 */
#include "KivoRavez/geometry/KivoMatrix3.h"

#include <cmath>

namespace Kivo {

void KivoMatrix3::LoadIdentity() {
  m00 = 1.0f, m01 = 0.0f, m02 = 0.0f;
  m10 = 0.0f, m11 = 1.0f, m12 = 0.0f;
  m20 = 0.0f, m21 = 0.0f, m22 = 1.0f;
}

KivoMatrix3 KivoMatrix3::operator*(const KivoMatrix3& b) const {
  KivoMatrix3 p;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      float sum = 0.0f;
      for (int k = 0; k < 3; ++k) sum += At(r, k) * b.At(k, c);
      p.At(r, c) = sum;
    }
  }
  return p;
}

KivoMatrix3& KivoMatrix3::operator*=(const KivoMatrix3& b) {
  *this = *this * b;
  return *this;
}

// Row 2 is left out, so nothing is divided by a third component. With m02 = 5 in an otherwise
// identity matrix, (2, 3) gives (7, 3).
KivoVector2 KivoMatrix3::operator*(const KivoVector2& v) const {
  return KivoVector2(v.x * m00 + v.y * m01 + m02, v.x * m10 + v.y * m11 + m12);
}

KivoVector3 KivoMatrix3::operator*(const KivoVector3& v) const {
  return KivoVector3(m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                     m20 * v.x + m21 * v.y + m22 * v.z);
}

void KivoMatrix3::Transpose() {
  float t = m01;
  m01 = m10, m10 = t;
  t = m02;
  m02 = m20, m20 = t;
  t = m12;
  m12 = m21, m21 = t;
}

// As a column-form transform this sends (1, 0) to (cos, -sin); its transpose turns the other way.
KivoMatrix3 KivoMatrix3::GetRotation(float angle) {
  const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
  const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
  return KivoMatrix3(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

KivoMatrix3 operator%(const KivoMatrix3& a, const KivoMatrix3& b) {
  KivoMatrix3 p;
  p.m00 = a.m00 * b.m00 + a.m01 * b.m10;
  p.m01 = a.m00 * b.m01 + a.m01 * b.m11;
  p.m02 = 0.0f;
  p.m10 = a.m10 * b.m00 + a.m11 * b.m10;
  p.m11 = a.m10 * b.m01 + a.m11 * b.m11;
  p.m12 = 0.0f;
  p.m20 = a.m20;
  p.m21 = a.m21;
  p.m22 = a.m22;
  return p;
}

}  // namespace Kivo
