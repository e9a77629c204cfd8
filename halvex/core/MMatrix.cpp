/*
 * Builds and multiplies column-major 4x4 matrices.
 */
#include "halvex/core/MMatrix.h"

#include <cmath>
#include <cstring>

MMatrix::MMatrix() { identity(); }

void MMatrix::identity() {
  std::memset(m, 0, sizeof m);
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

// Translation by x = 1 times scaling by 2 gives m[12] = 2 * 1 = 2: the move happens first and is
// then scaled.
MMatrix MMatrix::operator*(const MMatrix& b) const {
  MMatrix p;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += b.m[k * 4 + r] * m[c * 4 + k];
      p.m[c * 4 + r] = sum;
    }
  }
  return p;
}

void MMatrix::translation(float x, float y, float z) {
  identity();
  m[12] = x;
  m[13] = y;
  m[14] = z;
}

void MMatrix::rotationZ(float angle) {
  // Cleared first, since only the non-zero elements are written below.
  std::memset(m, 0, sizeof m);
  const float c = std::cos(angle), s = std::sin(angle);
  m[0] = c;
  m[1] = s;
  m[4] = -s;
  m[5] = c;
  m[10] = m[15] = 1.0f;
}

void MMatrix::scaling(float x, float y, float z) {
  std::memset(m, 0, sizeof m);
  m[0] = x;
  m[5] = y;
  m[10] = z;
  m[15] = 1.0f;
}
