/*
 * Builds and combines 4x4 float matrices in OpenGL's column-major order, where row r of column c
 * is m[c * 4 + r]. The builders start from the identity and set only what differs.
 */
#include "host/Math.h"

#include <cmath>
#include <cstring>

namespace host {

Mat4::Mat4() {
  std::memset(m, 0, sizeof m);
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

Mat4 Mat4::identity() { return Mat4(); }

// Maps the box to -1..1 on each axis. With l = 0 and r = 800, x = 800 gives 2 - 1 = 1. Opposite
// bounds must differ, as their differences are divisors.
Mat4 Mat4::ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  o.m[0] = 2.0f / (r - l);
  o.m[5] = 2.0f / (t - b);
  o.m[10] = -2.0f / (f - n);
  o.m[12] = -(r + l) / (r - l);
  o.m[13] = -(t + b) / (t - b);
  o.m[14] = -(f + n) / (f - n);
  return o;
}

Mat4 Mat4::translation(float x, float y, float z) {
  Mat4 t;
  t.m[12] = x;
  t.m[13] = y;
  t.m[14] = z;
  return t;
}

Mat4 Mat4::rotationZ(float radians) {
  Mat4 r;
  const float c = std::cos(radians), s = std::sin(radians);
  r.m[0] = c;
  r.m[1] = s;
  r.m[4] = -s;
  r.m[5] = c;
  return r;
}

Mat4 Mat4::scaling(float x, float y, float z) {
  Mat4 s;
  s.m[0] = x;
  s.m[5] = y;
  s.m[10] = z;
  return s;
}

// For column vectors, a * b applies b first and then a.
Mat4 Mat4::operator*(const Mat4& b) const {
  Mat4 p;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + r] * b.m[c * 4 + k];
      p.m[c * 4 + r] = sum;
    }
  return p;
}

// Takes w as 1 and leaves out[3] undivided.
void Mat4::transform(float x, float y, float z, float out[4]) const {
  const float v[4] = {x, y, z, 1.0f};
  for (int r = 0; r < 4; ++r) {
    out[r] = 0;
    for (int k = 0; k < 4; ++k) out[r] += m[k * 4 + r] * v[k];
  }
}

}  // namespace host
