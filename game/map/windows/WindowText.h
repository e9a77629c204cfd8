// A line of a map window drawn centred in its rectangle, in a font at a
// scale that goes back to 1 afterwards; nothing without the font.
#pragma once

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/util/KivoString.h"

namespace Kivo {

class Graphics;
class KivoFont;

void DrawCenteredLine(Graphics* g, KivoFont* font, float scale, KivoColor colour, TRect<int> rect,
                      const KivoString& text);

}  // namespace Kivo
