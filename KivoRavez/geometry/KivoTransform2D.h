// KivoMatrix3 with the 2D composition operations (column-vector form).
#pragma once

#include "KivoRavez/geometry/KivoMatrix3.h"

namespace Kivo {

class KivoTransform2D : public KivoMatrix3 {
 public:
  KivoTransform2D() = default;
  explicit KivoTransform2D(bool) {}
  KivoTransform2D(const KivoMatrix3& m) : KivoMatrix3(m) {}
  KivoTransform2D& operator=(const KivoMatrix3& m) {
    KivoMatrix3::operator=(m);
    return *this;
  }

  // Left-multiplied: they act after the existing transform and keep it whole.
  void Translate(float x, float y);
  void RotateRad(float a);  // float sine and cosine
  void RotateDeg(float d);

  // Through operator%: they act before the existing 2x2 part and drop the
  // translation in m02, m12 (row 2 stays).
  void Rotate(float a);
  void Scale(float sx, float sy);

  double GetDeterminant() const;
  // 2x2 determinant of the elements outside (row, col).
  double determinantOfMinor(int row, int col) const;
  // The identity when |determinant| < 0.01.
  KivoTransform2D Inverse() const;
};

}  // namespace Kivo
