// Small helpers the offer window and the offer countdown share: placing and
// scaling a sprite, and the height and box of a line of text.
#pragma once

#include <algorithm>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/util/KivoString.h"
#include "game/foundation/sprites/Sprite.h"

namespace Kivo {
namespace offerparts {

inline void Place(::TSprite& sprite, float x, float y) {
  sprite.spec.transform.m20 = x;
  sprite.spec.transform.m21 = y;
}

inline void Scale(::TSprite& sprite, float sx, float sy) {
  sprite.spec.transform.m00 = sx;
  sprite.spec.transform.m11 = sy;
}

// The whole glyphs' height at scale 1: a font's size alone, or its ascent
// and descent, can cut off what hangs below. 1 without a font.
inline int LineHeight(KivoFont* font) {
  if (!font) return 1;
  font->SetScale(1.0f);
  return std::max({1, font->GetHeight(), font->GetFontSize(), font->GetAscent() + font->GetDescent()});
}

// The box a line of text takes at scale 1; 1 by 1 without a font.
inline TRect<int> TextBox(KivoFont* font, const KivoString& text) {
  if (!font) return TRect<int>(0, 0, 1, 1);
  const int h = LineHeight(font);
  return TRect<int>(0, 0, std::max(1, font->StringWidth(text)), h);
}

}  // namespace offerparts
}  // namespace Kivo
