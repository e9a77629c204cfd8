// Image files made by Pillow in a temporary asset folder, a render target to
// draw framework images into and read them back, and an application object
// that shares images.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/images/KivoImage.h"
#include "halvex/render/MRender.h"
#include "host/FileUtils.h"
#include "tests/halvex/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace imagetest {

using gltest::RGBA;

inline RGBA fromARGB(uint32_t p) {
  return RGBA{static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
              static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)};
}

// Writes w x h pixels (0xAARRGGBB, rows top first) in the given Pillow mode;
// the format follows the file's extension.
inline void writeImage(const std::string& path, int w, int h, const std::vector<uint32_t>& argb,
                       const std::string& mode = "RGBA") {
  std::vector<RGBA> pixels;
  for (uint32_t p : argb) pixels.push_back(fromARGB(p));
  rendertest::writeImage(path, w, h, pixels, mode);
}

// The application object with an image manager of its own.
struct ImageApp : Kivo::KivoAppBase {
  ImageApp() { mImageManager = new Kivo::ImageManager; }
};

// A render test over a temporary asset folder; the test's thread is the
// render thread.
class ImageTest : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    rendertest::RenderTest::SetUp();
    host::FileUtils::getInstance()->setAssetRoot(dir_.path() + "/");
    host::FileUtils::getInstance()->setWritablePath(dir_.file("data/"));
    Kivo::KivoImage::SetRenderThread();
  }
  std::string asset(const std::string& name) const { return dir_.file(name); }

  // Runs draw inside a cleared w x h render target and reads the target back.
  template <class Draw>
  gltest::Image intoTarget(int w, int h, Draw draw) {
    MRender target;
    EXPECT_TRUE(target.makeRenderTarget(w, h, true, true, false));
    target.beginRenderToTarget();
    draw();
    target.endRenderToTarget();
    const std::string path = dir_.file("readback" + std::to_string(++saves_));
    EXPECT_TRUE(target.savePicture(path.c_str(), 0));
    return gltest::decodePNG(path + ".png");
  }

  // Draws the whole picture of img at (0, 0) of a w x h target, unblended,
  // and reads the target back.
  gltest::Image drawn(Kivo::KivoImage& img, int w, int h) {
    MRender* pic = img.GetRavezImage();
    EXPECT_NE(pic, nullptr);
    return intoTarget(w, h, [pic] {
      pic->setAlphaMode(2);  // premultiplied onto a clear target: texels land as they are
      pic->blitRect(0, 0, pic->getWidth(), pic->getHeight(), 0, 0);
    });
  }

  testsupport::TempDir dir_;
  int saves_ = 0;
};

}  // namespace imagetest
