// A headless GL surface per test and read-back helpers.
#pragma once

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "host/Director.h"
#include "host/GLState.h"
#include "host/MatrixStack.h"
#include "host/Surface.h"

namespace gltest {

struct RGBA {
  unsigned char r, g, b, a;
  bool operator==(const RGBA& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
std::ostream& operator<<(std::ostream& os, const RGBA& c);

// Pixels with rows top first, as the PNG writer and readPixels give them.
struct Image {
  int width = 0, height = 0;
  std::string mode;  // "RGBA" or "RGB" for decoded files
  std::vector<unsigned char> bytes;
  // (x, y) with y counted from the top row.
  RGBA at(int x, int y) const;
  // GL window coordinates: y counted from the bottom row.
  RGBA atGL(int x, int y) const { return at(x, height - 1 - y); }
};

// The bounding box of the pixels matching pred, in GL coordinates.
struct Box {
  int left = 1 << 30, bottom = 1 << 30, right = -1, top = -1;  // right/top exclusive
  bool empty() const { return right < 0; }
};
template <class Pred>
Box boundingBox(const Image& img, Pred pred) {
  Box b;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (pred(img.atGL(x, y))) {
        b.left = std::min(b.left, x);
        b.bottom = std::min(b.bottom, y);
        b.right = std::max(b.right, x + 1);
        b.top = std::max(b.top, y + 1);
      }
  return b;
}

// How many pixels of the w x h rectangle at (left, top), y counted from the
// top row, match pred.
template <class Pred>
int countIn(const Image& img, int left, int top, int w, int h, Pred pred) {
  int n = 0;
  for (int y = top; y < top + h; ++y)
    for (int x = left; x < left + w; ++x) n += pred(img.at(x, y)) ? 1 : 0;
  return n;
}

// The default framebuffer, rows top first.
Image readFrame();
// Decodes a PNG with Pillow (an independent decoder); mode empty on failure.
Image decodePNG(const std::string& path);

// got (written as gotPng) against the golden picture, every channel of
// every pixel at most tolerance apart. With HALVEX_UPDATE_GOLDEN=1 in the
// environment the golden is first replaced by gotPng.
::testing::AssertionResult matchesGolden(const Image& got, const std::string& gotPng,
                                         const std::string& golden, int tolerance);

// Each test gets a fresh 1920x1080 offscreen surface, a clean state cache and
// identity matrices; the director's view is purged afterwards.
class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  host::Surface* surface_ = nullptr;
};

}  // namespace gltest
