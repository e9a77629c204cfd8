// A drawing transform that collects translations and one rotation or one
// scale as plain numbers and builds its matrix only when asked. Applied to a
// point the simple form is: scale, pre-translation, rotation,
// post-translation. A call the numbers cannot express exactly switches it to
// "complex" mode, where every operation goes straight to the matrix.
#pragma once

#include "KivoRavez/geometry/KivoTransform2D.h"

namespace Kivo {

class Transform {
 public:
  Transform() { Reset(); }

  virtual void MakeComplex();
  virtual void CalcMatrix() const;
  virtual void Reset();
  virtual void Translate(float x, float y);
  virtual void RotateRad(float radians);
  virtual void RotateDeg(float degrees);
  virtual void Scale(float sx, float sy);
  virtual ~Transform() = default;

  const KivoTransform2D& GetMatrix() const {
    CalcMatrix();
    return matrix;
  }

  mutable bool needsCalc = true;
  mutable KivoTransform2D matrix;
  bool isComplex = false;
  bool hasRotation = false;
  bool hasScale = false;
  float preTransX = 0.0f, preTransY = 0.0f;
  float postTransX = 0.0f, postTransY = 0.0f;
  float scaleX = 1.0f, scaleY = 1.0f;
  float rotation = 0.0f;  // radians

 protected:
  // The simple-mode bookkeeping, shared with KivoRavezTransform.
  void CollectTranslation(float x, float y);
  bool HasPostTranslation() const { return postTransX != 0.0f || postTransY != 0.0f; }
  bool CanRotateSimply() const;
  bool CanScaleSimply(float sx, float sy) const;
};

}  // namespace Kivo
