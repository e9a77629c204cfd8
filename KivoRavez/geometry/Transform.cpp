#include "KivoRavez/geometry/Transform.h"

namespace Kivo {

void Transform::MakeComplex() {
  if (isComplex) return;
  isComplex = true;
  CalcMatrix();
}

void Transform::CalcMatrix() const {
  if (!needsCalc) return;
  needsCalc = false;
  matrix.LoadIdentity();
  matrix.m02 = preTransX;
  matrix.m12 = preTransY;
  if (hasScale) {
    matrix.m00 = scaleX;
    matrix.m11 = scaleY;
  }
  if (hasRotation) matrix.RotateRad(rotation);
  if (HasPostTranslation()) matrix.Translate(postTransX, postTransY);
}

void Transform::Reset() {
  needsCalc = true;
  isComplex = hasRotation = hasScale = false;
  preTransX = preTransY = postTransX = postTransY = 0.0f;
  rotation = 0.0f;
  scaleX = scaleY = 1.0f;
}

void Transform::CollectTranslation(float x, float y) {
  needsCalc = true;
  if (hasRotation || hasScale) {
    postTransX += x;
    postTransY += y;
  } else {
    preTransX += x;
    preTransY += y;
  }
}

// A second rotation after a post-translation would have to turn that
// translation too, which the summed angle cannot express.
bool Transform::CanRotateSimply() const { return !hasScale && !HasPostTranslation(); }

// A scale after a post-translation would have to scale (or, in matrix form,
// drop) that translation, which the numbers cannot express.
bool Transform::CanScaleSimply(float sx, float sy) const {
  return !hasRotation && preTransX == 0.0f && preTransY == 0.0f && !HasPostTranslation() &&
         (sx >= 0.0f || sx * scaleX == -1.0f) && sy >= 0.0f;
}

void Transform::Translate(float x, float y) {
  if (isComplex) {
    matrix.Translate(x, y);
    return;
  }
  CollectTranslation(x, y);
}

void Transform::RotateRad(float radians) {
  if (!isComplex && CanRotateSimply()) {
    needsCalc = true;
    hasRotation = true;
    rotation += radians;
    return;
  }
  MakeComplex();
  matrix.RotateRad(radians);
}

void Transform::RotateDeg(float degrees) { RotateRad(degrees * 3.1415927f / 180.0f); }

void Transform::Scale(float sx, float sy) {
  if (!isComplex && CanScaleSimply(sx, sy)) {
    needsCalc = true;
    hasScale = true;
    scaleX *= sx;
    scaleY *= sy;
    return;
  }
  MakeComplex();
  matrix.Scale(sx, sy);
}

}  // namespace Kivo
