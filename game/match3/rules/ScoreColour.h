// The opaque colours the blockers' and collectibles' score numbers take.
#pragma once

#include "KivoRavez/graphics/KivoColor.h"

namespace match3rules {

inline Kivo::KivoColor Opaque(int r, int g, int b) {
  Kivo::KivoColor c;
  c.red = r, c.green = g, c.blue = b, c.alpha = 255;
  return c;
}

}  // namespace match3rules
