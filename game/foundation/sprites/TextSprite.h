// Texts in sprite trees. A TMyText draws its text live every frame with a
// font, word-wrapped and centred vertically in its rectangle, under the
// sprite's position and scale (not its rotation, alpha or colour). A
// TTextSprite renders its text once into a cached text picture and then
// draws like a plain sprite, so it turns and fades with its tree. Neither
// owns its font. Main (rendering) thread only.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/geometry/Tint.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "game/foundation/sprites/Sprite.h"

namespace Kivo {
class KivoFont;
}

class TMyText : public TSprite {
 public:
  static std::shared_ptr<TMyText> Create(int layer, std::string text, Kivo::KivoFont* font);
  static std::shared_ptr<TMyText> Create(int layer, std::wstring text, Kivo::KivoFont* font);
  explicit TMyText(int layer);

  // The rectangle is not recomputed.
  void SetString(std::string text);
  void SetRect(Kivo::TRect<int> r) { rect = r; }
  // As many "w"s as the text has characters, one line high; nothing
  // without a font.
  void SetRectAuto();
  void SetScale(float s);
  void SetFontScale(float s) { fontScale = s; }
  // The pivot to the rectangle's middle, the position moved with it so that
  // the text stays where it is.
  void SetCenterAuto() override;
  void DrawSprite(Kivo::Graphics* g, const Kivo::TDrawSpec& composed) override;

  std::wstring text;
  Kivo::KivoFont* font = nullptr;
  Kivo::TRect<int> rect;
  Kivo::KivoColor color = Kivo::KivoColor::Black;  // used only with useColor
  bool useColor = false;
  int reserved = 0;
  int justification = 0;
  float fontScale = 1.0f;
};

class TTextSprite : public TSprite {
 public:
  // No picture until SetRect.
  static std::shared_ptr<TTextSprite> Create(int layer, std::wstring text, Kivo::KivoFont* font);
  explicit TTextSprite(int layer);

  // Stored only: seen at the next SetRect.
  void SetString(std::wstring t) { text = std::move(t); }
  void SetFont(Kivo::KivoFont* f) { font = f; }
  // Takes the text picture cached under the text itself (rendered in the
  // tint, opaque, on first use): sprites of one text share one picture.
  void SetRect(Kivo::TRect<int> r, Kivo::Tint tint, int justification, int verticalAlign);
  // Scales the sprite into width x height; a text that fits keeps its scale
  // unless allowGrow.
  void FitTo(int width, int height, bool allowGrow);
  int GetLineCount();
  int GetHeight();

  std::wstring text;
  Kivo::KivoFont* font = nullptr;
  Kivo::TRect<int> rect;
};
