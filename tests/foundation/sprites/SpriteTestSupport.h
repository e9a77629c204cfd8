// A drawing context that records what sprites ask of it, in order, and
// draws nothing; images over recording pictures with pixels of their own.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/KivoAtlas.h"
#include "KivoRavez/graphics/KivoAtlasPart.h"
#include "KivoRavez/util/StringUtils.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"

namespace spritetest {

inline std::string num(float v) {
  char buf[32];
  const float r = std::round(v * 1000.0f) / 1000.0f;
  std::snprintf(buf, sizeof buf, "%g", r == 0.0f ? 0.0 : static_cast<double>(r));
  return buf;
}

// One image draw, one atlas batch or one text: what it was and with what
// matrix (m00 m01 m10 m11 m20 m21, row form), alpha and source rectangle.
class RecordingGraphics : public Kivo::Graphics {
 public:
  RecordingGraphics() : Kivo::Graphics(nullptr) {}

  std::vector<std::string> calls;
  std::map<const Kivo::KivoImage*, std::string> names;  // labels of the images drawn

  static std::string Matrix(const Kivo::KivoMatrix3& m) {
    return num(m.m00) + " " + num(m.m01) + " " + num(m.m10) + " " + num(m.m11) + " " + num(m.m20) +
           " " + num(m.m21);
  }

  void DrawImageMatrix(Kivo::KivoImage* img, const Kivo::KivoMatrix3& m, float x, float y,
                       const Kivo::KivoVector2& anchor) override {
    Record(img, m, nullptr, x, y, anchor);
  }
  void DrawImageMatrix(Kivo::KivoImage* img, const Kivo::KivoMatrix3& m,
                       const Kivo::TRect<int>& src, float x, float y,
                       const Kivo::KivoVector2& anchor) override {
    Record(img, m, &src, x, y, anchor);
  }
  void DrawImage(Kivo::KivoImage* img, int x, int y) override {
    calls.push_back(Name(img) + " at " + std::to_string(x) + "," + std::to_string(y));
  }
  void DrawAtlas(Kivo::KivoAtlas* atlas, std::vector<Kivo::KivoAtlasPart*>* parts) override {
    std::string s = "atlas " + Kivo::KivoStringToString(atlas->GetAtlasPath()) + ":";
    for (Kivo::KivoAtlasPart* p : *parts)
      s += " [" + std::to_string(p->rect.x) + "," + std::to_string(p->rect.y) + " " +
           Matrix(p->spec.transform) + " a" + num(p->spec.alpha) + (p->visible ? "" : " hidden") +
           "]";
    calls.push_back(s);
  }
  void DrawCenteredWord(Kivo::TRect<int> r, const std::wstring& text, int, int, int) override {
    const MMatrix m = transformStack.empty() ? MMatrix() : transformStack.back();
    calls.push_back("text " + Kivo::KivoStringToString(text) + " in " + std::to_string(r.x) + "," +
                    std::to_string(r.y) + "," + std::to_string(r.width) + "," +
                    std::to_string(r.height) + " scale " + num(m.m[0]) + " move " + num(-m.m[12]) +
                    "," + num(m.m[13]) + " colour " + std::to_string(color.red) + "," +
                    std::to_string(color.green) + "," + std::to_string(color.blue) + "," +
                    std::to_string(color.alpha));
  }

 private:
  std::string Name(Kivo::KivoImage* img) const {
    auto it = names.find(img);
    return it != names.end() ? it->second : img ? std::string("image") : std::string("null");
  }
  void Record(Kivo::KivoImage* img, const Kivo::KivoMatrix3& m, const Kivo::TRect<int>* src,
              float x, float y, const Kivo::KivoVector2& anchor) {
    std::string s = Name(img) + " m " + Matrix(m) + " a" + std::to_string(color.alpha);
    if (color.red != 255 || color.green != 255 || color.blue != 255)
      s += " rgb " + std::to_string(color.red) + "," + std::to_string(color.green) + "," +
           std::to_string(color.blue);
    if (!colorizeImages) s += " plain";
    if (src)
      s += " src " + std::to_string(src->x) + "," + std::to_string(src->y) + "," +
           std::to_string(src->width) + "," + std::to_string(src->height);
    if (x != 0 || y != 0) s += " at " + num(x) + "," + num(y);
    s += " pivot " + num(anchor.x) + "," + num(anchor.y);
    calls.push_back(s);
  }
};

// An image of w x h with the given pixels (0xAARRGGBB; opaque white when
// empty) over a recording picture.
class PixelImage : public graphicstest::RecordingImage {
 public:
  PixelImage(graphicstest::Log& log, int w, int h, std::vector<uint32_t> pixels = {})
      : graphicstest::RecordingImage(log, "picture", w, h) {
    if (pixels.empty()) pixels.assign(size_t(w) * size_t(h), 0xFFFFFFFFu);
    SetBits(pixels.data(), w, h);
  }
};

// A handle that owns the image, and one that only points at it.
inline Kivo::SharedItemRef<Kivo::KivoImage> Own(Kivo::KivoImage* img, bool owns = true) {
  Kivo::SharedItemRef<Kivo::KivoImage> ref;
  ref.SetOwnItem(img, owns);
  return ref;
}
inline Kivo::SharedItemRef<Kivo::KivoImage> Borrow(Kivo::KivoImage* img) { return Own(img, false); }

}  // namespace spritetest
