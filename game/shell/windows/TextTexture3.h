// A text written over a background picture into a new image, never cached.
#pragma once

#include <string>

#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

namespace Kivo {
class KivoFont;
}

// The picture is registered as "TextTexture%d" with a number no earlier
// picture had. The float is unused.
Kivo::SharedItemRef<Kivo::KivoImage> GetTextTexture3(std::wstring text,
                                                     Kivo::SharedItemRef<Kivo::KivoImage> background,
                                                     Kivo::KivoColor color, Kivo::KivoFont* font,
                                                     float, int margin, int offsetY, int dx, int dy);
