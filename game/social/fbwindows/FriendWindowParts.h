// Small helpers the Facebook and inbox windows share: the window kit's
// picture sizes and texts by key, text widths, a picture drawn scaled,
// buttons kept outside the widget tree.
#pragma once

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/geometry/KivoMatrix3.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/KivoImage.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/WindowParts.h"
#include "game/social/contract/FriendRecord.h"

namespace Kivo {

namespace fbparts {

using windowparts::H;
using windowparts::Text;
using windowparts::W;

// The friend's first letter, 0 without a friend or a first name: the lists'
// sort key.
inline wchar_t FirstLetter(const FBFriend* f) { return f && !f->firstName.empty() ? f->firstName[0] : 0; }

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

// The text's width at the font's own size; 0 without a font.
inline float TextWidth(KivoFont* font, const KivoString& text) {
  if (!font) return 0;
  font->SetScale(1.0f);
  return static_cast<float>(font->StringWidth(text));
}

// One line centred in r at the given scale, the font left at its own size.
inline void DrawWord(Graphics* g, KivoFont* font, float scale, const TRect<int>& r, const KivoString& text,
                     int vertical) {
  if (!font) return;
  font->SetScale(scale);
  g->SetFont(font);
  g->DrawCenteredWord(r, text, -1, vertical, 0);
  font->SetScale(1.0f);
}

// Buttons live outside the widget tree: points and drawing move by their corner.
inline void ButtonDown(Button* b, int x, int y, int count) { b->MouseDown(x - b->mX, y - b->mY, count); }
inline void ButtonUp(Button* b, int x, int y) { b->MouseUp(x - b->mX, y - b->mY, 1); }
inline void ButtonDraw(Graphics* g, Button* b) {
  if (!b || !b->IsVisible()) return;
  g->PushState();
  g->Translate(b->mX, b->mY);
  b->Draw(g);
  g->PopState();
}

}  // namespace fbparts
}  // namespace Kivo
