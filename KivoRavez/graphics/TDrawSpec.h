// A sprite's draw state: pivot, opacity, a 3x3 transform in row-vector form
// (a local point (x, y) maps to (x*m00 + y*m10 + m20, x*m01 + y*m11 + m21),
// so the third row is the position), a clip rectangle with its flag, a
// drawing-context draw mode and a colour. It lives here, below the sprite
// tree, because the atlas parts the drawing context draws carry one.
#pragma once

#include <cstdint>

#include "KivoRavez/geometry/KivoTransform2D.h"
#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/graphics/KivoColor.h"

namespace Kivo {

class TDrawSpec {
 public:
  float centerX = 0.0f;
  float centerY = 0.0f;
  float alpha = 1.0f;
  KivoTransform2D transform;
  TRect<int> clipRect;
  int16_t drawMode = 0;
  KivoColor color = KivoColor::White;  // its alpha is not used: opacity is alpha
  bool useClipRect = false;

  TDrawSpec() = default;
  // The position is set after the scale, so it is not scaled.
  TDrawSpec(const KivoVector2& position, float alpha, float scale);
  TDrawSpec(const TDrawSpec& other) = default;
  TDrawSpec& operator=(const TDrawSpec& other) = default;

  // This spec as a child of parent: the transforms multiplied with this one
  // acting first, the alphas multiplied; the rest is this spec's own.
  TDrawSpec GetRelative(const TDrawSpec& parent) const;
};

}  // namespace Kivo
