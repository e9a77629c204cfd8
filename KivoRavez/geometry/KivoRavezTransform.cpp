/*
 * Builds the 4x4 matrix for the operations that Transform collects as numbers. In simple mode the
 * calls only change those numbers and CalcMatrix turns them into mmatrix on request; in complex
 * mode each call multiplies mmatrix directly.
 */
#include "KivoRavez/geometry/KivoRavezTransform.h"

namespace Kivo {

namespace {

MMatrix Translation(float x, float y) {
  MMatrix t;
  t.translation(-x, y, 0.0f);
  return t;
}

MMatrix Scaling(float sx, float sy) {
  MMatrix s;
  s.scaling(sx, sy, 1.0f);
  return s;
}

MMatrix RotationZ(float a) {
  MMatrix r;
  r.rotationZ(a);
  return r;
}

}  // namespace

void KivoRavezTransform::CalcMatrix() const {
  if (!needsCalc) return;
  needsCalc = false;
  mmatrix = Translation(preTransX, preTransY);
  // CanRotateSimply and CanScaleSimply each refuse when the other's flag is set, so one branch is
  // enough.
  if (hasScale) {
    Apply(Scaling(scaleX, scaleY));
  } else if (hasRotation) {
    Apply(RotationZ(rotation));
  }
  if (HasPostTranslation()) Apply(Translation(postTransX, postTransY));
}

void KivoRavezTransform::Translate(float x, float y) {
  if (isComplex) {
    Apply(Translation(x, y));
    return;
  }
  CollectTranslation(x, y);
}

void KivoRavezTransform::RotateRad(float radians) {
  if (!isComplex && CanRotateSimply()) {
    needsCalc = true;
    hasRotation = true;
    rotation += radians;
    return;
  }
  // MakeComplex has to come first: it puts the collected numbers into mmatrix, which Apply then
  // extends.
  MakeComplex();
  Apply(RotationZ(radians));
}

void KivoRavezTransform::Scale(float sx, float sy) {
  if (!isComplex && CanScaleSimply(sx, sy)) {
    needsCalc = true;
    hasScale = true;
    scaleX *= sx;
    scaleY *= sy;
    return;
  }
  MakeComplex();
  Apply(Scaling(sx, sy));
}

}  // namespace Kivo
