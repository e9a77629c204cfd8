// Transform over the engine's 4x4 MMatrix, the form the drawing context
// pushes to the display. Every operation o is applied as mmatrix = o * mmatrix
// with MMatrix's product, so the newest operation acts first on a point (the
// order of a GL matrix stack). Translations carry their x negated.
#pragma once

#include "KivoRavez/geometry/Transform.h"
#include "halvex/core/MMatrix.h"

namespace Kivo {

class KivoRavezTransform : public Transform {
 public:
  KivoRavezTransform() = default;

  // Transform's MakeComplex builds mmatrix through this CalcMatrix.
  void CalcMatrix() const override;
  void Translate(float x, float y) override;
  void RotateRad(float radians) override;
  void Scale(float sx, float sy) override;

  const MMatrix& GetMMatrix() const {
    CalcMatrix();
    return mmatrix;
  }

  mutable MMatrix mmatrix;

 private:
  void Apply(const MMatrix& o) const { mmatrix = o * mmatrix; }
};

}  // namespace Kivo
