// A sprite's 2 x 2 part as a rotation (cos, sin, -sin, cos) at a scale; the
// position row stays.
#pragma once

#include <cmath>

#include "game/foundation/sprites/Sprite.h"

namespace Kivo {

inline void TurnSprite(::TSprite& s, float angle, float scale = 1.0f) {
  const float c = std::cos(angle) * scale, n = std::sin(angle) * scale;
  s.spec.transform.m00 = c;
  s.spec.transform.m01 = n;
  s.spec.transform.m10 = -n;
  s.spec.transform.m11 = c;
}

}  // namespace Kivo
