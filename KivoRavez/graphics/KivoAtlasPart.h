// One frame of an atlas as the drawing context's atlas operations take it:
// the frame's rectangle in the atlas image, an offset, and either a matrix
// (the single-part form) or a sprite draw state (the batched form).
#pragma once

#include <string>

#include "KivoRavez/geometry/KivoMatrix3.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/graphics/TDrawSpec.h"

namespace Kivo {

class KivoAtlasPart {
 public:
  KivoAtlasPart(TRect<int> r, float px, float py) : rect(r), x(px), y(py) {}

  std::string name;
  TRect<int> rect;
  float x = 0.0f;
  float y = 0.0f;
  KivoMatrix3 matrix;
  TDrawSpec spec;
  bool visible = true;
  int width = 0;  // the clip rectangle is cut to this size
  int height = 0;
  float angle = 0.0f;  // degrees, only when rotated
  bool rotated = false;
  // Working flag of the atlas draws, reset before each use.
  bool drawn = false;
};

}  // namespace Kivo
