/*
 * Draws text in two ways: TMyText lays it out through the font at every draw, while TTextSprite
 * asks for a picture in SetRect and leaves drawing to TSprite. For both, text and font must be set
 * before the rectangle is worked out or the picture taken. The measuring methods of TTextSprite
 * use the stored rectangle, so they follow SetRect.
 */
#include "game/foundation/sprites/TextSprite.h"

#include <algorithm>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/geometry/KivoRavezTransform.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/shell/contract/ShellServices.h"

// --- live texts ----------------------------------------------------------------

std::shared_ptr<TMyText> TMyText::Create(int layer, std::string t, Kivo::KivoFont* f) {
  return Create(layer, Kivo::StringToKivoString(t), f);
}

std::shared_ptr<TMyText> TMyText::Create(int layer, std::wstring t, Kivo::KivoFont* f) {
  auto sprite = std::make_shared<TMyText>(layer);
  sprite->text = std::move(t);
  sprite->font = f;
  sprite->SetRectAuto();
  return sprite;
}

TMyText::TMyText(int l) : TSprite(l) {}

void TMyText::SetString(std::string t) { text = Kivo::StringToKivoString(t); }

void TMyText::SetRectAuto() {
  if (!font) return;
  const int n = static_cast<int>(text.size());
  // An estimate from the character count, not a measurement: 5 characters with a "w" of 10 and a
  // spacing of 2 give a width of 60.
  rect = Kivo::TRect<int>(0, 0, n * (font->CharWidth(L'w') + font->GetLineSpacing()),
                          font->GetHeight());
}

void TMyText::SetScale(float s) {
  spec.transform.m00 = s;
  spec.transform.m11 = s;
}

// For a 100 x 20 rectangle at the origin and scale 2, the pivot becomes (50, 10) and the position
// moves by (100, 20). The scale must therefore be set beforehand.
void TMyText::SetCenterAuto() {
  const float cx = static_cast<float>(rect.x + rect.width) * 0.5f;
  const float cy = static_cast<float>(rect.y + rect.height) * 0.5f;
  spec.centerX = cx;
  spec.centerY = cy;
  // The pivot is in the text's own units; the position is in its parent's,
  // so a scaled text moves by the scaled pivot to stay put.
  spec.transform.m20 += cx * spec.transform.m00;
  spec.transform.m21 += cy * spec.transform.m11;
}

void TMyText::DrawSprite(Kivo::Graphics* g, const Kivo::TDrawSpec& composed) {
  if (!font) return;
  g->SetFont(font);
  const float sx = composed.transform.m00, sy = composed.transform.m11;
  const float tx = composed.transform.m20, ty = composed.transform.m21;
  Kivo::KivoRavezTransform t;
  // The position goes in negated and the scaled pivot is added back: position 150, pivot 50 and
  // scale 2 give -150 + 100 = -50.
  t.Translate(-tx, -ty);
  t.Translate(sx * composed.centerX, sy * composed.centerY);
  t.Scale(sx, sy);
  Kivo::KivoColor saved;
  if (useColor) {
    g->SetColorizeImages(true);
    saved = g->GetColor();
    g->SetColor(color);
  }
  g->PushTransform(t);
  font->SetScale(fontScale);
  g->DrawCenteredWord(rect, text, -1, justification, 0);
  // The font is not owned and other texts may use it, so the scale must not outlast this draw.
  font->SetScale(1.0f);
  g->PopTransform();
  if (useColor) {
    g->SetColor(saved);
    g->SetColorizeImages(false);
  }
}

// --- cached texts --------------------------------------------------------------

std::shared_ptr<TTextSprite> TTextSprite::Create(int layer, std::wstring t, Kivo::KivoFont* f) {
  auto sprite = std::make_shared<TTextSprite>(layer);
  sprite->text = std::move(t);
  sprite->font = f;
  return sprite;
}

TTextSprite::TTextSprite(int l) : TSprite(l) {}

void TTextSprite::SetRect(Kivo::TRect<int> r, Kivo::Tint tint, int justification,
                          int verticalAlign) {
  rect = r;
  const Kivo::KivoColor c(tint.color.red, tint.color.green, tint.color.blue, 255);
  texture = GetTextTexture(text, text, rect, c, font, justification, verticalAlign);
}

void TTextSprite::FitTo(int width, int height, bool allowGrow) {
  Kivo::KivoImage* img = texture.Get();
  if (!img || img->GetWidth() <= 0 || img->GetHeight() <= 0) return;
  // The smaller ratio keeps the proportions and fits both sides: 200 x 50 into 100 x 100 gives
  // 0.5. For 50 x 50 the result is 2, applied only with allowGrow.
  const double s = std::min(static_cast<double>(width) / img->GetWidth(),
                            static_cast<double>(height) / img->GetHeight());
  if (s < 1.0 || allowGrow) {
    spec.transform.m00 = static_cast<float>(s);
    spec.transform.m11 = static_cast<float>(s);
  }
}

int TTextSprite::GetLineCount() {
  if (!font) return 0;
  Kivo::Graphics g(nullptr);
  g.SetFont(font);
  // Measured only: this context is the screen.
  const int h = g.WriteWordWrapped(rect, text, -1, -1, false);
  // The count is a whole division of the wrapped height: font size 21 gives a line of 20, so a
  // height of 60 makes 3 lines. The test below avoids dividing by zero.
  const int line = font->GetFontSize() - 1;
  return line > 0 ? h / line : 0;
}

int TTextSprite::GetHeight() {
  if (!font) return 0;
  Kivo::Graphics g(nullptr);
  g.SetFont(font);
  return g.GetWordWrappedHeight(text, Kivo::TRect<int>(-500, -500, rect.width, rect.height), -1,
                                -1);
}
