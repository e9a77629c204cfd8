// The drawing context's texts (through the font's text renderer) and atlas
// parts (through the atlas's quad batch).
#include <algorithm>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/geometry/Transform.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/KivoAtlas.h"
#include "KivoRavez/graphics/KivoAtlasPart.h"
#include "KivoRavez/graphics/KivoBatch.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/util/Saturate.h"
#include "halvex/display/MDisplay.h"
#include "halvex/render/MPolygonBatch.h"
#include "halvex/render/MRender.h"
#include "halvex/text/MText.h"

namespace Kivo {
namespace {

constexpr long kWideCells = 2;  // the renderer's encoding of KivoString cells

// Clamping comes before the division, so the result stays within 0 to 1: 51 gives 0.2, 300 gives 1
// and -5 gives 0.
float ColorUnit(int component) { return static_cast<float>(KivoColor::ToByte(component)) / 255.0f; }

// A plain cast of a float outside the int range is undefined in C++, so the value goes through
// SaturatingInt.
int Trunc(float v) { return SaturatingInt(static_cast<double>(v)); }

// 0 centres, 1 right-aligns, 5 is the renderer's third mode, the rest left.
long RendererAlignment(int justification) {
  switch (justification) {
    case 0: return 1;
    case 1: return 2;
    case 5: return 3;
    default: return 0;
  }
}

bool IsHex(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}
// A letter counts from 10, so L'c' and L'C' both give 12. A character that is no hex digit gives
// 0.
int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return 0;
}

// The corners (top-left, top-right, bottom-right, bottom-left) through m in
// column form, placed at (px, py).
void MapCorners(const KivoMatrix3& m, const float (&local)[8], float px, float py,
                float (&out)[8]) {
  for (int k = 0; k < 4; ++k) {
    const KivoVector2 p = m * KivoVector2(local[2 * k], local[2 * k + 1]);
    out[2 * k] = p.x + px;
    out[2 * k + 1] = p.y + py;
  }
}

// The turn's matrix stands to the right of m, so with column vectors it acts on a corner first and
// m acts on the turned corner.
KivoMatrix3 WithTurn(const KivoMatrix3& m, float degrees) {
  Transform t;
  t.RotateDeg(degrees);
  return m * KivoMatrix3() * t.GetMatrix() * KivoMatrix3();
}

// The renderer's colour and blend for a text drawn in c with the mode.
void SetTextState(MText* renderer, const KivoColor& c, int drawMode) {
  renderer->setBlitColor(ColorUnit(c.red), ColorUnit(c.green), ColorUnit(c.blue),
                         ColorUnit(c.alpha));
  renderer->setAlphaMode(drawMode == 1 ? 0 : 1);
}

// The font's renderer when there is a text to draw with it.
MText* TextRenderer(KivoFont* font, const std::wstring& text) {
  // One null result covers both a missing font and an empty text, so the draw methods below test
  // just the returned pointer before they use font.
  return font && !text.empty() ? font->GetMTextFace() : nullptr;
}

}  // namespace

// --- texts -------------------------------------------------------------------

void Graphics::DrawString(const std::wstring& text, int x, int y) {
  MText* renderer = TextRenderer(font, text);
  if (!renderer) return;
  PreDraw();
  SetTextState(renderer, color, drawMode);
  // The rectangle the text will cover, moved by the context's translation so that it can be
  // compared with clipRect.
  const TRect<int> r(x + Trunc(transX), y + Trunc(transY), font->StringWidth(text),
                     font->GetHeight());
  const TRect<int> shown = r.Intersection(clipRect);
  // This only decides whether to draw at all. A text that overlaps clipRect in part goes to the
  // renderer whole, since the intersection is not passed on.
  if (shown.width <= 0 || shown.height <= 0) return;
  renderer->setEffects(font->bold, font->shadow, font->outline);
  renderer->drawStringFromLeft(text.c_str(), Trunc(static_cast<float>(x) + transX),
                               Trunc(static_cast<float>(y) + transY), 0, kWideCells);
}

void Graphics::DrawStringOld(const std::wstring& text, int x, int y) {
  MText* renderer = TextRenderer(font, text);
  if (!renderer) return;
  PreDraw();
  SetTextState(renderer, color, drawMode);
  // Unlike DrawString, this passes the position as floats, so a fractional translation is kept,
  // and it neither tests clipRect nor sets the font's effects.
  if (font->StringWidth(text) > 0 && font->GetHeight() > 0)
    renderer->drawStringFromLeftF(text.c_str(), static_cast<float>(x) + transX,
                                  static_cast<float>(y) + transY, 0, 1.0f, kWideCells, true);
}

void Graphics::DrawStringClipped(const std::wstring& text, int x, int y) {
  MText* renderer = TextRenderer(font, text);
  if (!renderer) return;
  PreDraw();
  // The text takes the font's own red, green and blue but keeps the context's alpha, so a fade set
  // by the caller still applies. The context's colour has to be put back at the end.
  const KivoColor saved = color;
  color = KivoColor(font->color.red, font->color.green, font->color.blue, saved.alpha);
  SetTextState(renderer, color, drawMode);
  const TRect<int> r(x + Trunc(transX), y + Trunc(transY), font->StringWidth(text) + 4,
                     font->GetAscent() + (MDisplay::isRetina() ? 46 : 23));
  // The right and bottom edges of this intersection become the drawing limits. A rectangle from x
  // 90 to 134 against a clip from 0 to 100 leaves x 90 and width 10, so the right limit is 100.
  const TRect<int> c = r.Intersection(clipRect);
  renderer->setEffects(font->bold, font->shadow, font->outline);
  renderer->drawStringClippedF(text.c_str(), static_cast<float>(x) + transX,
                               static_cast<float>(y) + transY, static_cast<float>(c.x + c.width),
                               static_cast<float>(c.y + c.height), 0, 0, 0, -1, 0, nullptr,
                               kWideCells);
  color = saved;
}

void Graphics::DrawStringColor(const std::wstring& text, int x, int y, int oldColor) {
  if (!font) return;
  PreDraw();
  // WriteString cuts at colour codes only while this flag is set, so it is turned on for this one
  // call and then returned to the caller's setting.
  const bool saved = writeColoredStrings;
  writeColoredStrings = true;
  WriteString(text, x, y, -1, -1, true, 0, -1, oldColor);
  writeColoredStrings = saved;
}

namespace {

// The characters [offset, end) of text, where the end is offset + length
// or the text's end.
void TextRange(const std::wstring& text, int offset, int length, size_t* from, size_t* to) {
  // The length is compared with what remains after the offset, so the sum cannot pass the end.
  // With ten characters, offset 4 and length 20 give [4, 10), while offset 15 gives the empty
  // range [10, 10).
  const size_t n = text.size();
  *from = offset < 0 ? 0 : std::min(n, static_cast<size_t>(offset));
  *to = length < 0 || static_cast<size_t>(length) > n - *from ? n : *from + size_t(length);
}

}  // namespace

namespace {

// Cuts text[from, to) at its colour codes: f(segment, code) for each segment
// a code ends (code: its six characters) and f(last segment, "") at the end.
// Without codes the whole range is one segment. "^^" is one caret; a caret
// with six or fewer characters after it ends the text.
template <class F>
void ForEachSegment(const std::wstring& text, size_t i, size_t end, bool codes, F f) {
  std::wstring segment;
  for (; i < end; ++i) {
    const wchar_t c = text[i];
    if (c != L'^' || !codes) {
      segment += c;
      continue;
    }
    // The doubled caret is tested before the length check below, so "a^^" at the very end of a
    // text still yields "a^".
    if (i + 1 < end && text[i + 1] == L'^') {
      segment += L'^';
      ++i;
      continue;
    }
    if (end - i - 1 <= 6) break;
    // For "ab^FF0000^cd" the first call gets "ab" with "FF0000" and the last gets "cd" with an
    // empty code. Two codes in a row produce an empty segment, which the callbacks must accept.
    f(segment, text.substr(i + 1, 6));
    segment.clear();
    // With the opening caret at index 2 this moves to index 9, and the loop's own step goes on to
    // 10. The character at the closing position is skipped without being checked.
    i += 7;  // the code's six characters and its closing caret
  }
  f(segment, std::wstring());
}

}  // namespace

int Graphics::WriteString(const std::wstring& text, int x, int y, int width, int justification,
                          bool draw, int offset, int length, int oldColor) {
  if (!font) return 0;
  PreDraw();
  // Centring and right alignment need the width first, so the method calls itself with draw off.
  // The -1 passed as justification keeps that inner call from measuring again. For width 100 and a
  // text of 40, x moves by 30 when centred and by 60 when right-aligned.
  if (draw && (justification == 0 || justification == 1)) {
    const int measured = WriteString(text, x, y, width, -1, false, offset, length, oldColor);
    x += justification == 0 ? (width - measured) / 2 : width - measured;
  }
  size_t from, to;
  TextRange(text, offset, length, &from, &to);
  int drawn = 0;
  // The callback ignores the code itself: codes are cut out of the text and take no width, but the
  // colour stays as it was.
  ForEachSegment(text, from, to, writeColoredStrings,
                 [&](const std::wstring& segment, const std::wstring&) {
                   if (segment.empty()) return;
                   if (draw) DrawString(segment, x + drawn, y);
                   // Each segment starts where the widths before it end, and a negative width
                   // counts as 0 so that the pen never moves back. The sum is the same with or
                   // without drawing, which the alignment above depends on.
                   drawn += std::max(0, font->StringWidth(segment));
                 });
  return drawn;
}

int Graphics::WriteStringOld(const std::wstring& source, int x, int y, int width, int justification,
                             bool draw, int offset, int length, int oldColor) {
  if (!font) return 0;
  PreDraw();
  const std::wstring text = source;  // the colour changes may reach the caller's text
  if (draw && (justification == 0 || justification == 1)) {
    const int measured = WriteStringOld(text, x, y, width, -1, false, offset, length, oldColor);
    x += justification == 0 ? (width - measured) / 2 : width - measured;
  }
  // Read before any code is applied, since the codes below overwrite color and "oldclr" may have
  // to return to this value.
  const int entryColor = static_cast<int>(color.ToInt());
  size_t from, to;
  TextRange(text, offset, length, &from, &to);
  int drawn = 0;
  ForEachSegment(text, from, to, writeColoredStrings,
                 [&](const std::wstring& segment, const std::wstring& code) {
                   // The segment is drawn before its code is handled, because a code colours the
                   // text that follows it.
                   if (draw) DrawStringOld(segment, x + drawn, y);
                   if (!segment.empty()) drawn += std::max(0, font->StringWidth(segment));
                   // The last segment has no code, and a measuring pass must not touch the
                   // context's colour, or the real pass would start with the wrong one.
                   if (code.empty() || !draw) return;
                   int rgb = 0;
                   // An oldColor of -1 selects the colour in force on entry. Another code that
                   // starts with L'o' leaves rgb at 0, which is black.
                   if (code[0] == L'o') {
                     if (code == L"oldclr")
                       rgb = (oldColor == -1 ? entryColor : oldColor) & 0xFFFFFF;
                   } else {
                     // Each character adds four bits, the first ending up highest, so "FF8000"
                     // becomes 0xFF8000. A character that is no hex digit adds a zero.
                     for (wchar_t h : code) rgb = rgb << 4 | (IsHex(h) ? HexValue(h) : 0);
                   }
                   // The alpha is carried over, so codes change only the hue of a faded text. The
                   // new colour stays set after the method returns.
                   SetColor(KivoColor(rgb, color.alpha));
                 });
  return drawn;
}

int Graphics::WriteWordWrapped(const std::wstring& text, int x, int y, int width, int lineSpacing,
                               int justification, bool draw) {
  MText* renderer = font ? font->GetMTextFace() : nullptr;
  if (!renderer) return 0;
  PreDraw();
  // The line spacing belongs to the font's renderer, not to this call, so it is saved here and
  // restored after drawing.
  const float savedSpacing = renderer->getYSpacing();
  // A lineSpacing of -1 means the default: the font's ascent for a TrueType renderer with a face,
  // otherwise the renderer's present spacing. Other values, 0 included, are set as given.
  if (lineSpacing == -1) {
    if (renderer->isTrueType() && renderer->hasFace())
      renderer->setYSpacing(static_cast<float>(font->GetAscent()));
  } else {
    renderer->setYSpacing(static_cast<float>(lineSpacing));
  }
  SetTextState(renderer, color, drawMode);
  const long align = RendererAlignment(justification);
  const float left = static_cast<float>(x), right = static_cast<float>(x) + width;
  // Measured even when drawing, because the height is part of the result. It has to follow the
  // spacing change above to reflect the requested line spacing.
  const int height = renderer->getMultilineHeight(text.c_str(), left, right, static_cast<float>(y),
                                                  align, 0, -1.0f);
  if (draw) {
    renderer->setEffects(font->bold, font->shadow, font->outline);
    const int tx = Trunc(transX), ty = Trunc(transY);
    renderer->drawMultiline(text.c_str(), left + tx, right + tx, static_cast<float>(y + ty), align,
                            0, -1.0f);
  }
  renderer->setYSpacing(savedSpacing);
  // The ascent is added on top of the measured height, so callers that place text by this result,
  // such as DrawCenteredWord, include it too.
  return height + font->GetAscent();
}

int Graphics::WriteWordWrapped(const TRect<int>& r, const std::wstring& text, int lineSpacing,
                               int justification, bool draw) {
  if (!font || r.width == 0) return 0;
  PreDraw();
  return WriteWordWrapped(text, r.x, r.y, r.width, lineSpacing, justification, draw);
}

int Graphics::GetWordWrappedHeight(const std::wstring& text, const TRect<int>& r, int lineSpacing,
                                   int justification) {
  if (!font) return 0;
  // Runs the drawing method with draw off, so measured and drawn heights come from the same
  // calculation.
  return WriteWordWrapped(text, r.x, r.y, r.width, lineSpacing, justification, false);
}

int Graphics::GetWordWrappedHeight(const std::wstring& text, int width, int lineSpacing,
                                   int justification) {
  if (!font) return 0;
  return WriteWordWrapped(text, 0, 0, width, lineSpacing, justification, false);
}

void Graphics::DrawCenteredWord(TRect<int> r, const std::wstring& text, int lineSpacing,
                                int justification, int vAlign) {
  const int h = GetWordWrappedHeight(text, r, lineSpacing, justification);
  // With r.y 10, height 100 and a text height of 40, top is 10 for vAlign -1, 40 for vAlign 0 and
  // 70 for other values. A centred text taller than the rectangle starts above it.
  int top = r.y;
  if (vAlign == 0)
    top = r.y + r.height / 2 - h / 2;
  else if (vAlign != -1)
    top = r.y + r.height - h;
  WriteWordWrapped(TRect<int>(r.x, top, r.width, h), text, lineSpacing, justification, true);
}

// --- atlas parts -------------------------------------------------------------

void Graphics::DrawAtlas(KivoAtlas* atlas, KivoAtlasPart* part) {
  KivoImage* img = atlas ? atlas->GetImage() : nullptr;
  KivoBatch* b = atlas ? atlas->GetBatch() : nullptr;
  if (!img || !b || !part || !img->GetRavezImage()) return;
  part->drawn = false;
  const float w = static_cast<float>(part->rect.width), h = static_cast<float>(part->rect.height);
  // The quad is centred on the origin, so the part's x and y give its middle and a turn goes round
  // that point. A 20 by 10 part spans -10 to 10 and -5 to 5.
  const float local[8] = {-w * 0.5f, -h * 0.5f, w * 0.5f,  -h * 0.5f,
                          w * 0.5f,  h * 0.5f,  -w * 0.5f, h * 0.5f};
  const KivoMatrix3 m = part->rotated ? WithTurn(part->matrix, part->angle) : part->matrix;
  float c[8];
  MapCorners(m, local, part->x, part->y, c);
  const float sx = static_cast<float>(part->rect.x), sy = static_cast<float>(part->rect.y);
  b->add(img, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], sx, sy, sx + w, sy, sx + w, sy + h,
         sx, sy + h, colorizeImages ? color : KivoColor::White);
  part->drawn = true;
  // Flushed at once, so a part drawn this way does not wait in the batch for others.
  b->flush();
}

void Graphics::DrawAtlas(KivoAtlas* atlas, std::vector<KivoAtlasPart*>* parts) {
  KivoImage* img = atlas ? atlas->GetImage() : nullptr;
  KivoBatch* b = atlas ? atlas->GetBatch() : nullptr;
  if (!img || !b || !parts || parts->empty()) return;
  MRender* picture = img->GetRavezImage();
  if (!picture) return;
  SetColorizeImages(true);
  // Room for every part, so that the list goes to GL in one draw.
  MPolygonBatch* polygons = b->GetPolygonBatch();
  // Four vertices go to each part, so more than 50 parts exceed the 200 that KivoBatch allocates.
  // The batch is enlarged only while it holds no vertices and only up to the engine's limit.
  const size_t wanted = parts->size() * 4;
  if (polygons && polygons->getVertexCount() == 0 && size_t(polygons->getCapacity()) < wanted &&
      wanted <= size_t(MPolygonBatch::kMaxVertices))
    polygons->allocate(static_cast<int>(wanted));
  // Nothing in the loop changes the target, the world matrix or the clip.
  PreDraw();
  const float px0 = transX, py0 = transY;
  for (KivoAtlasPart* part : *parts) {
    if (!part) continue;
    // Cleared before the tests below, so a part that is passed over reads as not drawn.
    part->drawn = false;
    const TDrawSpec& s = part->spec;
    if (s.transform.m00 == 0.0f || s.transform.m11 == 0.0f || !part->visible) continue;
    const TRect<int>& rect = part->rect;
    const float cX = s.centerX, cY = s.centerY;
    float local[8], tex[8];
    const float rx = static_cast<float>(rect.x), ry = static_cast<float>(rect.y);
    if (!s.useClipRect) {
      const float w = static_cast<float>(rect.width), h = static_cast<float>(rect.height);
      // The pivot becomes the local origin. A 20 by 10 frame with its centre at (5, 5) spans -5 to
      // 15 across and -5 to 5 down.
      const float l[8] = {-cX, -cY, w - cX, -cY, w - cX, h - cY, -cX, h - cY};
      const float t[8] = {rx, ry, rx + w, ry, rx + w, ry + h, rx, ry + h};
      std::copy(l, l + 8, local);
      std::copy(t, t + 8, tex);
    } else {
      // The part's own width and height cap the clip. They start at 0, so a part with a clip
      // rectangle is skipped until both are set.
      const int cw = std::min(s.clipRect.width, part->width);
      const int ch = std::min(s.clipRect.height, part->height);
      if (cw < 1 || ch < 1) continue;
      const float fx = static_cast<float>(std::max(s.clipRect.x, 0));
      const float fy = static_cast<float>(std::max(s.clipRect.y, 0));
      const float fw = static_cast<float>(cw), fh = static_cast<float>(ch);
      const float l[8] = {-cX,          -cY,          fw - cX - fx, -cY,
                          fw - cX - fx, fh - cY - fy, -cX,          fh - cY - fy};
      const float t[8] = {rx + fx, ry + fy, rx + fw, ry + fy, rx + fw, ry + fh, rx + fx, ry + fh};
      std::copy(l, l + 8, local);
      std::copy(t, t + 8, tex);
    }
    // Opacity comes from the spec's alpha, not from its colour: 0.5 gives 127.5, cut to 127.
    SetColor(KivoColor(s.color.red, s.color.green, s.color.blue, Trunc(s.alpha * 255.0f)));
    picture->setBlitColor(ColorUnit(color.red), ColorUnit(color.green), ColorUnit(color.blue),
                          ColorUnit(color.alpha));
    picture->setAlphaMode(drawMode == 1 ? 0 : 1);
    KivoMatrix3 m = s.transform;
    // The spec keeps its position in the third row, while MapCorners multiplies in column form, so
    // the matrix is transposed before the turn is joined to it.
    m.Transpose();
    if (part->rotated) m = WithTurn(m, part->angle);
    float c[8];
    MapCorners(m, local, part->x + px0, part->y + py0, c);
    b->add(img, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], tex[0], tex[1], tex[2], tex[3],
           tex[4], tex[5], tex[6], tex[7], color);
    part->drawn = true;
  }
  SetColorizeImages(false);
  b->flush();
}

}  // namespace Kivo
