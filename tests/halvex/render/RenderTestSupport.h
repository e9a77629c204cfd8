// A display over a 1920x1080 design on the 1920x1080 test surface, so design
// points are framebuffer pixels, and helpers to make pictures and check
// what landed where.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"
#include "halvex/render/MRender.h"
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
  bool operator==(const Rect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "[" << r.left << "," << r.top << " - " << r.right << "," << r.bottom << ")";
}

// The box of every pixel that is not transparent black.
inline Rect drawnBox(const gltest::Image& img) {
  gltest::Box b = gltest::boundingBox(img, [](RGBA c) { return !(c == kNone); });
  if (b.empty()) return Rect{0, 0, 0, 0};
  return Rect{b.left, img.height - b.top, b.right, img.height - b.bottom};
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
  MDisplay* display_ = nullptr;
};

}  // namespace rendertest
