// 4x4 float matrices for the host's GL matrix stacks: column-major, element
// (row r, column c) is m[c * 4 + r], as OpenGL expects.
#pragma once

namespace host {

struct Mat4 {
  float m[16];

  Mat4();  // identity
  static Mat4 identity();
  static Mat4 ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
  static Mat4 translation(float x, float y, float z);
  static Mat4 rotationZ(float radians);
  static Mat4 scaling(float x, float y, float z);

  // this * b: applied to column vectors, b acts first.
  Mat4 operator*(const Mat4& b) const;
  // Transforms the point (x, y, z, 1); out receives x, y, z, w.
  void transform(float x, float y, float z, float out[4]) const;
};

}  // namespace host
