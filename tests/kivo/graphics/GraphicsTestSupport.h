// What the drawing context asks of pictures and of the display, recorded:
// pictures and a display that log their calls in order (and draw nothing),
// images over such pictures, and an application object over a display.
// Also the polygons the fill tests draw and the rule they are checked by.
#pragma once

#include <functional>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/FontManager.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/widgets/WidgetManager.h"
#include "halvex/core/MMatrix.h"
#include "halvex/display/MDisplay.h"
#include "halvex/render/MRender.h"
#include "halvex/text/MText.h"
#include "tests/support/gl/GLTestSupport.h"
#include "tests/support/TestSupport.h"

namespace graphicstest {

inline std::string fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v) == 0.0 ? 0.0 : v);
  return buf;
}

template <class... T>
std::string call(const std::string& name, T... args) {
  std::string s = name + "(";
  bool first = true;
  for (float v : {static_cast<float>(args)...}) {
    s += (first ? "" : ",") + fmt(v);
    first = false;
  }
  return s + ")";
}

// One textured quad: picture corners then target corners, each in the order
// top-left, top-right, bottom-right, bottom-left of the picture.
struct Quad {
  std::string picture;
  std::array<float, 8> src;
  std::array<float, 8> dst;
};

struct Log {
  std::vector<std::string> calls;
  std::vector<Quad> quads;
  void clear() {
    calls.clear();
    quads.clear();
  }
  // The calls whose text starts with prefix.
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
  }
};

class RecordingPicture : public MRender {
 public:
  RecordingPicture(Log& log, const std::string& name, float w, float h)
      : log_(log), name_(name), w_(w), h_(h) {}
  float getWidth() override { return w_; }
  float getHeight() override { return h_; }
  void setBlitColor(float r, float g, float b, float a) override {
    log_.calls.push_back(name_ + "." + call("blitColor", r, g, b, a));
  }
  void setAlphaMode(long mode) override {
    log_.calls.push_back(name_ + "." + call("alphaMode", mode));
  }
  void setTextureQuality(bool on) override {
    log_.calls.push_back(name_ + "." + call("quality", on));
  }
  void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                         float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                         float dx3, float dy3, float dx4, float dy4) override {
    log_.calls.push_back(name_ + ".quad");
    log_.quads.push_back(Quad{
        name_, {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4}, {dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4}});
  }
  void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                float a) override {
    log_.calls.push_back(name_ + "." + call("line", x1, y1, x2, y2, r, g, b, a));
  }
  void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                float a) override {
    log_.calls.push_back(name_ + "." + call("rect", x1, y1, x2, y2, r, g, b, a));
  }
  void beginRenderToTarget() override { log_.calls.push_back(name_ + ".begin"); }
  void endRenderToTarget() override { log_.calls.push_back(name_ + ".end"); }
  bool isRenderTargetLost() override { return lost; }
  bool makeRenderTarget(long w, long h, bool a, bool b, bool c) override {
    log_.calls.push_back(name_ + "." + call("makeRenderTarget", w, h, a, b, c));
    lost = false;
    return true;
  }
  void clearRenderTarget() override { log_.calls.push_back(name_ + ".clearRenderTarget"); }
  bool isSpliced() override { return spliced; }

  bool lost = false;
  bool spliced = false;

 private:
  Log& log_;
  std::string name_;
  float w_, h_;
};

// An image of the given size whose picture records.
class RecordingImage : public Kivo::KivoImage {
 public:
  RecordingImage(Log& log, const std::string& name, int w, int h, float pictureW = -1,
                 float pictureH = -1)
      : picture(log, name, pictureW < 0 ? float(w) : pictureW, pictureH < 0 ? float(h) : pictureH) {
    Create(w, h);
  }
  MRender* GetRavezImage() override { return &picture; }
  RecordingPicture picture;
};

class RecordingDisplay : public MDisplay {
 public:
  explicit RecordingDisplay(Log& log) : log_(log) {}
  void setWorldMatrix(const MMatrix& m, bool projection) override {
    log_.calls.push_back(
        call("world", m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13], projection));
  }
  void set3dMatrix(const float* m) override {
    log_.calls.push_back(call("3d", m[0], m[1], m[4], m[5], m[12], m[13]));
  }
  void setClipRect(bool enable, float x1, float y1, float x2, float y2) override {
    log_.calls.push_back(call("clip", enable, x1, y1, x2, y2));
  }

 private:
  Log& log_;
};

// The application object over a display it does not own.
struct TestApp : Kivo::KivoAppBase {
  TestApp(MDisplay* display, int w, int h, bool managers = false) {
    mDisplay = display;
    SetDimensions(w, h);
    if (managers) {
      mImageManager = new Kivo::ImageManager;
      mFontManager = new Kivo::FontManager;
    }
  }
  ~TestApp() override { mDisplay = nullptr; }
  void SetGamePoint(int x, int y) {
    mGamePointX = x;
    mGamePointY = y;
  }
};

// The text renderer's character set, as the application sets it at start.
inline void initTextCharacters(const std::wstring& chars = L" ") {
  MText::initializeAsUnicode(2);
  const void* strings[1] = {chars.c_str()};
  MText::initializeAsUnicode(1, strings, 2);
}

// DejaVu Sans Bold at points, copied into the test folder's
// "fonts/sans.ttf" (the asset name it opens by), with chars made ready.
inline std::unique_ptr<Kivo::KivoFont> sansFont(const testsupport::TempDir& dir, int points,
                                                const std::wstring& chars) {
  initTextCharacters(chars);
  testsupport::run("mkdir -p " + testsupport::shellQuote(dir.file("fonts")) +
                   " && cp /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf " +
                   testsupport::shellQuote(dir.file("fonts/sans.ttf")));
  std::unique_ptr<Kivo::KivoFont> font(new Kivo::KivoFont(std::string("fonts/sans.ttf")));
  font->SetFontPointHeight(points);
  return font;
}

// The content script's bitmap font of DejaVu Sans at 24 pixels,
// folder/bitmap_sans_24.xml and its page; the script's exit status.
inline int makeBitmapFont(const std::string& folder) {
  const std::string script = testsupport::sourceDir() + "/content/scripts/make_bitmap_font.py";
  return testsupport::run(testsupport::python() + " " + testsupport::shellQuote(script) +
                          " --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
                          " --size 24 --name bitmap_sans_24 --out " +
                          testsupport::shellQuote(folder));
}

// A ten-point star (concave) around (cx, cy), its corners rounded to pixels.
inline std::vector<Kivo::TPoint<int>> starPoints(int cx, int cy, double outer, double inner) {
  std::vector<Kivo::TPoint<int>> p;
  for (int k = 0; k < 10; ++k) {
    const double a = k * 3.14159265358979 / 5 - 3.14159265358979 / 2;
    const double r = k % 2 ? inner : outer;
    p.push_back({int(std::lround(cx + r * std::cos(a))), int(std::lround(cy + r * std::sin(a)))});
  }
  return p;
}

// The even-odd rule at a point, by counting the edges crossed by a ray to the
// right. A point within 1e-6 of an edge is kEdge: either answer is right for
// a pixel centre there.
enum Inside { kOut, kIn, kEdge };
template <class Point>
Inside evenOdd(const std::vector<Point>& poly, double px, double py) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const double ax = poly[i].x, ay = poly[i].y, bx = poly[j].x, by = poly[j].y;
    const double dx = bx - ax, dy = by - ay, len = std::sqrt(dx * dx + dy * dy);
    const double t = ((px - ax) * dx + (py - ay) * dy) / (len * len);
    if (t >= 0 && t <= 1 && std::fabs((px - ax) * dy - (py - ay) * dx) / len < 1e-6) return kEdge;
    if ((ay > py) != (by > py) && px < ax + (py - ay) / dy * dx) in = !in;
  }
  return in ? kIn : kOut;
}

// What draw paints into a clear w x h render target, saved at path +
// ".png" and read back.
inline gltest::Image drawInto(int w, int h, const std::string& path,
                              const std::function<void(Kivo::Graphics*)>& draw) {
  Kivo::KivoImage screen;
  screen.Create(w, h);
  EXPECT_TRUE(screen.GetRavezImage()->makeRenderTarget(w, h, true, false, false));
  screen.GetRavezImage()->clearRenderTarget();
  {
    Kivo::Graphics g(&screen);
    g.ClearClipRect();
    draw(&g);
    Kivo::Graphics::Finalize();
  }
  EXPECT_TRUE(screen.saveTexture(Kivo::StringToKivoString(path)));
  return gltest::decodePNG(path + ".png");
}

// The whole widget tree drawn as a frame draws it, into a w x h render
// target saved at path + ".png" and read back.
inline gltest::Image drawWidgetTree(Kivo::WidgetManager* manager, int w, int h,
                                    const std::string& path) {
  manager->MarkAllDirty();
  return drawInto(w, h, path, [manager](Kivo::Graphics* g) { manager->DrawScreen(g); });
}

}  // namespace graphicstest
