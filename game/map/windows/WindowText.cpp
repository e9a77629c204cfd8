/*
 * Draws one line of text by setting the scale on the font object itself, so the closing reset
 * keeps it out of later draws.
 */
#include "game/map/windows/WindowText.h"

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"

namespace Kivo {

void DrawCenteredLine(Graphics* g, KivoFont* font, float scale, KivoColor colour, TRect<int> rect,
                      const KivoString& text) {
  if (!font) return;
  font->SetScale(scale);
  g->SetFont(font);
  g->SetColor(colour);
  g->DrawCenteredWord(rect, text, -1, 0, 0);
  font->SetScale(1.0f);
}

}  // namespace Kivo
