// A display over a 1920x1080 design on the 1920x1080 test surface, so design
// points are framebuffer pixels, and helpers to make pictures and image
// files, draw into render targets and check what landed where.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"
#include "halvex/render/MRender.h"
#include "tests/support/TestSupport.h"
#include "tests/support/gl/GLTestSupport.h"

namespace rendertest {

using gltest::RGBA;

constexpr RGBA kRed{255, 0, 0, 255};
constexpr RGBA kGreen{0, 255, 0, 255};
constexpr RGBA kBlue{0, 0, 255, 255};
constexpr RGBA kWhite{255, 255, 255, 255};
constexpr RGBA kNone{0, 0, 0, 0};

inline uint32_t pack(RGBA c) {
  return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

using PixelFn = std::function<RGBA(int x, int y)>;

inline std::unique_ptr<MRender> makePicture(int w, int h, const PixelFn& f) {
  std::vector<uint32_t> pixels(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[size_t(y) * w + x] = pack(f(x, y));
  std::unique_ptr<MRender> p(MPTK::createKGraphic());
  EXPECT_TRUE(p->makePictureFromArray(pixels.data(), w, h, true, true, false, nullptr));
  return p;
}

// 8x8: red top-left, green top-right, blue bottom-left, white bottom-right.
inline RGBA quadrant(int x, int y, int size = 8) {
  const bool right = x >= size / 2, bottom = y >= size / 2;
  return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
}
inline std::unique_ptr<MRender> quadrants() {
  return makePicture(8, 8, [](int x, int y) { return quadrant(x, y); });
}
inline std::unique_ptr<MRender> solid(RGBA c, int w = 4, int h = 4) {
  return makePicture(w, h, [c](int, int) { return c; });
}

// Rectangle in top-down pixel coordinates, right and bottom exclusive.
struct Rect {
  int left, top, right, bottom;
  bool empty() const { return right <= left; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const Rect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "[" << r.left << "," << r.top << " - " << r.right << "," << r.bottom << ")";
}

// The box of the pixels that pass pred; all zero when none does.
template <class Pred>
Rect boxOf(const gltest::Image& img, Pred pred) {
  const gltest::Box b = gltest::boundingBox(img, pred);
  if (b.empty()) return Rect{0, 0, 0, 0};
  return Rect{b.left, img.height - b.top, b.right, img.height - b.bottom};
}

// The box of every pixel that is not transparent black.
inline Rect drawnBox(const gltest::Image& img) {
  return boxOf(img, [](RGBA c) { return !(c == kNone); });
}

inline bool near(RGBA a, RGBA b, int tolerance) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance &&
         d(a.a, b.a) <= tolerance;
}

// Every pixel of the w x h block at (left, top) against f(x, y) of the block.
inline ::testing::AssertionResult blockIs(const gltest::Image& img, int left, int top, int w, int h,
                                          const PixelFn& f, int tolerance = 0) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const RGBA got = img.at(left + x, top + y), want = f(x, y);
      if (!near(got, want, tolerance))
        return ::testing::AssertionFailure() << "pixel (" << left + x << "," << top + y << ") is "
                                             << got << ", expected " << want;
    }
  return ::testing::AssertionSuccess();
}

// Writes w x h pixels (rows top first) with Pillow in the given mode ("RGBA",
// "RGB", "L", ...); the format follows the file's extension.
inline void writeImage(const std::string& path, int w, int h, const std::vector<RGBA>& pixels,
                       const std::string& mode = "RGBA") {
  std::string hex;
  char buf[9];
  for (const RGBA& c : pixels) {
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    hex += buf;
  }
  const std::string script =
      "import os, sys\n"
      "from PIL import Image\n"
      "path, w, h, mode, data = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], "
      "bytes.fromhex(sys.argv[5])\n"
      "os.makedirs(os.path.dirname(path) or '.', exist_ok=True)\n"
      "im = Image.frombytes('RGBA', (w, h), data).convert(mode)\n"
      "fmt = {'.png': 'PNG', '.jpg': 'JPEG', '.bmp': 'BMP'}[os.path.splitext(path)[1].lower()]\n"
      "im.save(path, fmt)\n";
  ASSERT_EQ(testsupport::run(testsupport::python() + " -c " + testsupport::shellQuote(script) +
                             " " + testsupport::shellQuote(path) + " " + std::to_string(w) + " " +
                             std::to_string(h) + " " + mode + " " + hex),
            0)
      << path;
}

// Saves the picture at path + ".png" and reads the file back with Pillow.
inline gltest::Image savedImage(MRender& pic, const std::string& path) {
  EXPECT_TRUE(pic.savePicture(path.c_str(), 0));
  gltest::Image img = gltest::decodePNG(path + ".png");
  EXPECT_EQ(img.mode, "RGBA");
  return img;
}

class RenderTest : public gltest::SurfaceTest {
 protected:
  void SetUp() override {
    gltest::SurfaceTest::SetUp();
    MRender::renderingToTarget = false;
    MDisplay::setActualWindowSize(1920, 1080);
    display_ = MPTK::createMDisplay(false);
    ASSERT_TRUE(display_->createGameWindow(1920, 1080, 32, true, "render test", 0));
    ASSERT_EQ(MRender::g_lpKWindow, display_);
    display_->setWorldView(0, 0, 0, 1, true);
  }
  void TearDown() override {
    delete display_;
    MRender::setup(nullptr);
    MPTK::display = nullptr;
    gltest::SurfaceTest::TearDown();
  }
  unsigned draws() const { return host::gl::counters().drawCalls; }

  // Runs draw with a fresh w x h render target as the drawing surface and
  // returns what the target holds, top row first; drawCalls, when given,
  // receives the GL draw calls draw made.
  gltest::Image drawInto(int w, int h, const std::function<void()>& draw,
                         unsigned* drawCalls = nullptr) {
    MRender target;
    EXPECT_TRUE(target.makeRenderTarget(w, h));
    target.beginRenderToTarget();
    const unsigned before = draws();
    draw();
    if (drawCalls) *drawCalls = draws() - before;
    target.endRenderToTarget();
    return savedImage(target, dir_.file("target"));
  }

  MDisplay* display_ = nullptr;
  testsupport::TempDir dir_;
};

}  // namespace rendertest
