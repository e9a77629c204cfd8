/*
 * Composes 2D operations onto the matrix and inverts it through cofactors in double precision.
 */
#include "KivoRavez/geometry/KivoTransform2D.h"

#include <cmath>

namespace Kivo {

void KivoTransform2D::Translate(float x, float y) {
  KivoMatrix3 t;
  t.m02 = x;
  t.m12 = y;
  *this = t * *this;
}

// Left multiplication turns an existing translation too: after Translate(10, 0) on an identity
// matrix, a quarter turn leaves about (0, -10) in m02, m12.
void KivoTransform2D::RotateRad(float a) {
  const float c = std::cos(a), s = std::sin(a);
  KivoMatrix3 r;
  r.m00 = c;
  r.m01 = s;
  r.m10 = -s;
  r.m11 = c;
  *this = r * *this;
}

void KivoTransform2D::RotateDeg(float d) { RotateRad(d * 3.1415927f / 180.0f); }

void KivoTransform2D::Rotate(float a) { *this = *this % GetRotation(a); }

void KivoTransform2D::Scale(float sx, float sy) {
  *this = *this % KivoMatrix3(sx, 0.0f, 0.0f, 0.0f, sy, 0.0f, 0.0f, 0.0f, 1.0f);
}

double KivoTransform2D::determinantOfMinor(int row, int col) const {
  // The two rows and two columns left, in order.
  const int r0 = row == 0 ? 1 : 0, r1 = row == 2 ? 1 : 2;
  const int c0 = col == 0 ? 1 : 0, c1 = col == 2 ? 1 : 2;
  return static_cast<double>(At(r0, c0)) * At(r1, c1) -
         static_cast<double>(At(r0, c1)) * At(r1, c0);
}

double KivoTransform2D::GetDeterminant() const {
  return m00 * determinantOfMinor(0, 0) - m01 * determinantOfMinor(0, 1) +
         m02 * determinantOfMinor(0, 2);
}

KivoTransform2D KivoTransform2D::Inverse() const {
  KivoTransform2D inv;
  const double det = GetDeterminant();
  // Dividing by a determinant near zero would blow the result up. The limit also catches small
  // scales: 0.05 on both axes has determinant 0.0025 and gives the identity.
  if (std::fabs(det) < 0.01) return inv;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const double sign = ((i + j) % 2 == 0) ? 1.0 : -1.0;
      // The minor is taken at (j, i), not (i, j), because the inverse is the transposed cofactor
      // matrix over the determinant.
      inv.At(i, j) = static_cast<float>(sign * determinantOfMinor(j, i) / det);
    }
  }
  return inv;
}

}  // namespace Kivo
