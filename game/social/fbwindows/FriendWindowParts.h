// Small helpers the Facebook and inbox windows share: the window kit's
// picture sizes and texts by key, and a picture drawn scaled.
#pragma once

#include "KivoRavez/geometry/KivoMatrix3.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/KivoImage.h"
#include "game/shell/windows/WindowParts.h"

namespace Kivo {

namespace fbparts {

using windowparts::H;
using windowparts::Text;
using windowparts::W;

// A picture scaled about its centre, or from its top-left corner.
inline void DrawScaled(Graphics* g, KivoImage* img, float scale, float x, float y, bool centred) {
  if (!img) return;
  KivoMatrix3 m;
  m.m00 = scale;
  m.m11 = scale;
  if (centred)
    g->DrawImageMatrix(img, m, x, y);
  else
    g->DrawImageMatrix(img, m, x, y, KivoVector2{0, 0});
}

}  // namespace fbparts
}  // namespace Kivo
