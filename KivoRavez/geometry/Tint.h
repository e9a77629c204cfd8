// A colour given as 0-1 fractions.
#pragma once

#include <climits>
#include <cmath>

#include "KivoRavez/graphics/KivoColor.h"

namespace Kivo {

struct Tint {
  KivoColor color;

  Tint() = default;
  Tint(const KivoColor& c) : color(c) {}
  // Each fraction times 255, truncated toward zero.
  Tint(float r, float g, float b, float a)
      : color(Truncate(r), Truncate(g), Truncate(b), Truncate(a)) {}

 private:
  // A NaN or a product outside int would make the plain conversion undefined.
  static int Truncate(float f) {
    const float v = f * 255.0f;
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return INT_MAX;
    if (v < -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
  }
};

}  // namespace Kivo
