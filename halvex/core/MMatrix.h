// The engine layer's 4x4 float matrix: column-major, element (row r, column c)
// is m[c * 4 + r]; the translation is m[12], m[13], m[14].
#pragma once

class MMatrix {
 public:
  float m[16];

  MMatrix();  // identity
  void identity();
  // The product b * this: applied to column vectors, this acts first.
  MMatrix operator*(const MMatrix& b) const;
  // These overwrite all sixteen elements.
  void translation(float x, float y, float z);
  void rotationZ(float angle);  // radians
  void scaling(float x, float y, float z);

  float at(int row, int col) const { return m[col * 4 + row]; }
};
