// A colour given as 0-1 fractions.
#pragma once

#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/util/Saturate.h"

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
  static int Truncate(float f) { return SaturatingInt(static_cast<double>(f * 255.0f)); }
};

}  // namespace Kivo
