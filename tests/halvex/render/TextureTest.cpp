/*
 * Uploads pixels to GL textures by several routes (raw bytes, decoded files, a colour file with a
 * mask, packed arrays) and checks the formats, sizes and pixels that result. Tests that build a
 * texture directly draw it through a temporary picture and compare the framebuffer; the file tests
 * let the picture make its own texture. The mode passed to loadPicture decides how far a load
 * goes: 0 decodes and uploads, 1 only decodes, and 2 uploads what an earlier mode 1 call decoded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "halvex/image/MImageHandler.h"
#include "halvex/render/MRender.h"
#include "halvex/render/MTexture.h"
#include "halvex/util/MUtf8.h"
#include "tests/halvex/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace rendertest {
namespace {

using Halvex::MTexture;

class TextureTest : public RenderTest {
 protected:
  // Draws a texture through a picture, which takes it, at (10, 10), unscaled.
  gltest::Image drawTexture(MTexture* texture, int w, int h) {
    // The picture is local and takes the texture, so callers must read the name, format or GL
    // state they need before this call and not touch the texture after it.
    MRender pic;
    pic.setTexture(texture);
    pic.setSize(float(w), float(h));
    pic.setAlphaMode(2);
    pic.blitRect(0, 0, float(w), float(h), 10, 10);
    return gltest::readFrame();
  }

  // An image file in the test's folder, in a Pillow mode ("RGB", "RGBA",
  // "L"); its path.
  std::string makeImage(const std::string& name, const std::string& mode, int w, int h,
                        const std::vector<RGBA>& pixels) {
    const std::string path = dir_.file(name);
    writeImage(path, w, h, pixels, mode);
    return path;
  }
};

TEST(TextureFormats, BitsPerPixel) {
  // Indexed by format number, so the order matters. A new format needs an entry here, a higher
  // loop bound and a new first invalid number below.
  const int expected[] = {32, 32, 16, 8, 8, 16, 16, 16, 4, 2};
  for (int f = 0; f < 10; ++f) EXPECT_EQ(MTexture::bitsPerPixelForFormat(f), expected[f]) << f;
  EXPECT_EQ(MTexture::bitsPerPixelForFormat(10), -1);
  EXPECT_EQ(MTexture::bitsPerPixelForFormat(-1), -1);
}

// Rows of distinct colours, so a wrong unpack alignment skews the second row.
TEST_F(TextureTest, UnpackAlignmentFollowsTheRowSize) {
  // Each expected alignment is the largest of 8, 4, 2 and 1 that divides the row's byte count:
  // three RGB565 pixels take 6 bytes, which 4 does not divide, so 2.
  struct Case {
    unsigned width;
    int format;
    int alignment;
  } cases[] = {
      {3, Halvex::MTexturePixelFormat_RGBA8888, 4},  // 12-byte rows
      {5, Halvex::MTexturePixelFormat_RGB888, 1},    // 15-byte rows
      {2, Halvex::MTexturePixelFormat_RGBA8888, 8},  // 8-byte rows
      {3, Halvex::MTexturePixelFormat_RGB565, 2},    // 6-byte rows
      {1, Halvex::MTexturePixelFormat_A8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "width " << c.width << " format " << c.format);
    EXPECT_EQ(MTexture::unpackAlignmentFor(c.format, c.width), c.alignment);
    std::vector<unsigned char> data(64, 0);
    // Stays 0 for RGB565 and A8, whose data is all zero; the pixel comparison below is then
    // skipped.
    size_t row = 0;
    if (c.format == Halvex::MTexturePixelFormat_RGBA8888 ||
        c.format == Halvex::MTexturePixelFormat_RGB888) {
      // Row 0 red, row 1 blue, tightly packed.
      const size_t n = c.format == Halvex::MTexturePixelFormat_RGB888 ? 3 : 4;
      row = c.width * n;
      for (unsigned x = 0; x < c.width; ++x) {
        data[x * n + 0] = 255;
        // For five RGB888 pixels row is 15, so the first blue byte is 17. With an alignment of 4,
        // GL would start row 1 at byte 16 and take that 255 as green.
        data[row + x * n + 2] = 255;
        if (n == 4) data[x * n + 3] = data[row + x * n + 3] = 255;
      }
    }
    auto* texture = new MTexture();
    ASSERT_TRUE(texture->initWithData(data.data(), c.format, c.width, 2));
    // The alignment is GL state that outlives the upload, so it is read here, before another
    // upload can change it.
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, c.alignment);
    EXPECT_NE(texture->getName(), 0u);
    const gltest::Image frame = drawTexture(texture, int(c.width), 2);
    if (row) {
      EXPECT_TRUE(blockIs(frame, 10, 10, int(c.width), 1, [](int, int) { return kRed; }));
      EXPECT_TRUE(blockIs(frame, 10, 11, int(c.width), 1, [](int, int) { return kBlue; }));
    }
  }
}

TEST_F(TextureTest, UploadFormatFollowsTheImage) {
  const unsigned char rgb[4 * 3] = {200, 100, 50, 200, 100, 50, 200, 100, 50, 200, 100, 50};
  const unsigned char rgba[4 * 4] = {200, 100, 50, 255, 200, 100, 50, 255,
                                     200, 100, 50, 255, 200, 100, 50, 255};
  struct Case {
    bool alpha;
    int bits;
    int format;
    // Dropping the low bits turns 200 into 25 of 31, 100 into 25 of 63 and 50 into 6 of 31, which
    // widen to 206, 101 and 49.
    RGBA drawn;  // 565 keeps 5, 6 and 5 bits; GL widens them again
  } cases[] = {
      {true, 8, Halvex::MTexturePixelFormat_RGBA8888, {200, 100, 50, 255}},
      {false, 8, Halvex::MTexturePixelFormat_RGB888, {200, 100, 50, 255}},
      {false, 24, Halvex::MTexturePixelFormat_RGB888, {200, 100, 50, 255}},
      {false, 5, Halvex::MTexturePixelFormat_RGB565, {206, 101, 49, 255}},
      {false, 4, Halvex::MTexturePixelFormat_RGB565, {206, 101, 49, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "alpha " << c.alpha << " bits " << c.bits);
    EXPECT_EQ(MTexture::formatForImage(c.alpha, c.bits), c.format);
    auto* texture = new MTexture();
    ASSERT_TRUE(texture->createFromPixels(c.alpha ? rgba : rgb, 2, 2, c.alpha, c.bits));
    EXPECT_EQ(texture->getFormat(), c.format);
    const gltest::Image frame = drawTexture(texture, 2, 2);
    // The tolerance covers rounding when GL widens, but not a different reduction: rounding 200 to
    // the nearest 5-bit level gives 24, which widens to 197.
    EXPECT_TRUE(near(frame.at(10, 10), c.drawn, 1)) << frame.at(10, 10);
  }
}

TEST_F(TextureTest, DecodedFilesUploadInTheirFormat) {
  struct Case {
    const char* name;
    const char* mode;
    int format;
  } cases[] = {
      {"opaque.png", "RGB", Halvex::MTexturePixelFormat_RGB888},
      {"alpha.png", "RGBA", Halvex::MTexturePixelFormat_RGBA8888},
      {"opaque.bmp", "RGB", Halvex::MTexturePixelFormat_RGB888},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path =
        makeImage(c.name, c.mode, 3, 2, std::vector<RGBA>(6, {200, 100, 50, 255}));
    MRender pic;
    ASSERT_TRUE(pic.loadPicture(MUtf8::toWide(path).c_str(), true, true, true, 0, nullptr));
    ASSERT_NE(pic.getTexture(), nullptr);
    EXPECT_EQ(pic.getTexture()->getFormat(), c.format);
    EXPECT_EQ(pic.getWidth(), 3.0f);
    EXPECT_EQ(pic.getHeight(), 2.0f);
    pic.blitRect(0, 0, 3, 2, 10, 10);
    EXPECT_TRUE(blockIs(gltest::readFrame(), 10, 10, 3, 2, [](int, int) {
      return RGBA{200, 100, 50, 255};
    }));
  }
}

TEST_F(TextureTest, DecodeThenUploadReadsTheFileOnce) {
  const std::string path = makeImage("pic.png", "RGBA", 2, 2, {kRed, kGreen, kBlue, kWhite});
  const std::wstring wide = MUtf8::toWide(path);
  MRender pic;
  ASSERT_TRUE(pic.loadPicture(wide.c_str(), true, true, true, 1, nullptr));
  EXPECT_EQ(pic.getTexture(), nullptr) << "mode 1 only decodes";
  EXPECT_EQ(pic.getWidth(), 2.0f);
  // With the file gone, the mode 2 call below can succeed only from the image kept in memory.
  ASSERT_EQ(std::remove(path.c_str()), 0);
  ASSERT_TRUE(pic.loadPicture(wide.c_str(), true, true, true, 2, nullptr));
  ASSERT_NE(pic.getTexture(), nullptr);
  pic.blitRect(0, 0, 2, 2, 10, 10);
  const RGBA expected[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};
  EXPECT_TRUE(
      blockIs(gltest::readFrame(), 10, 10, 2, 2, [&](int x, int y) { return expected[y][x]; }));
  // The decoded image is gone after the upload.
  EXPECT_FALSE(pic.loadPicture(wide.c_str(), true, true, true, 2, nullptr));
  // The failed call also drops the texture that the successful mode 2 call made.
  EXPECT_EQ(pic.getTexture(), nullptr);
}

TEST_F(TextureTest, FailedLoadsKeepNoTexture) {
  testsupport::LogCapture log;
  const std::string good = makeImage("good.png", "RGB", 2, 2, std::vector<RGBA>(4, {1, 2, 3, 255}));
  const std::string bad = dir_.file("bad.png");
  ASSERT_TRUE(testsupport::writeFile(bad, "not a picture"));
  struct Case {
    std::string path;
    long mode;
  } cases[] = {
      {dir_.file("missing.png"), 0},
      {bad, 0},
      {bad, 1},
      {good, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.path << " mode " << c.mode);
    MRender pic;
    // Each case starts from a loaded picture, so the null check below shows that the failed load
    // dropped a texture, not that there never was one.
    ASSERT_TRUE(pic.loadPicture(MUtf8::toWide(good).c_str(), true, true, true, 0, nullptr));
    EXPECT_FALSE(pic.loadPicture(MUtf8::toWide(c.path).c_str(), true, true, true, c.mode, nullptr));
    // Mode 3 is refused even with a readable file; for it only the false result is checked, not
    // what becomes of the texture.
    if (c.mode <= 2) {
      EXPECT_EQ(pic.getTexture(), nullptr);
    }
  }
}

TEST_F(TextureTest, MaskBecomesAlpha) {
  const std::string colour =
      makeImage("colour.png", "RGB", 2, 1, {{200, 100, 50, 255}, {10, 20, 30, 255}});
  // Grey levels 255 and 64.
  const std::string mask = makeImage("mask.png", "L", 2, 1, {kWhite, {64, 64, 64, 255}});
  MRender pic;
  ASSERT_TRUE(pic.loadPictureWithMask(MUtf8::toWide(colour).c_str(), MUtf8::toWide(mask).c_str(),
                                      true, true, 0, nullptr));
  ASSERT_NE(pic.getTexture(), nullptr);
  // The colour file has no alpha of its own; the mask adds it, so the format is RGBA8888 and not
  // the RGB888 that a plain load of an RGB file gives.
  EXPECT_EQ(pic.getTexture()->getFormat(), Halvex::MTexturePixelFormat_RGBA8888);
  const std::string out = dir_.file("masked");
  // Checked through a saved file because that keeps colour and alpha apart: (10, 20, 30) with mask
  // level 64 comes back with its colour unscaled.
  ASSERT_TRUE(pic.savePicture(out.c_str(), 0));
  const gltest::Image img = gltest::decodePNG(out + ".png");
  ASSERT_EQ(img.width, 2);
  EXPECT_EQ(img.at(0, 0), (RGBA{200, 100, 50, 255}));
  EXPECT_EQ(img.at(1, 0), (RGBA{10, 20, 30, 64}));

  // A missing mask file fails the load.
  EXPECT_FALSE(pic.loadPictureWithMask(MUtf8::toWide(colour).c_str(),
                                       MUtf8::toWide(dir_.file("none.png")).c_str(), true, true, 0,
                                       nullptr));
  EXPECT_EQ(pic.getTexture(), nullptr);
}

TEST_F(TextureTest, PictureFromArraySetsItsSize) {
  const uint32_t pixels[6] = {pack(kRed),   pack(kGreen), pack(kBlue),
                              pack(kWhite), pack(kRed),   pack(kGreen)};
  MRender pic;
  ASSERT_TRUE(pic.makePictureFromArray(pixels, 3, 2, true, true, false, nullptr));
  EXPECT_EQ(pic.getWidth(), 3.0f);
  EXPECT_EQ(pic.getHeight(), 2.0f);
  // The surface is as wide as the picture: 3 is not rounded up to a power of two.
  EXPECT_EQ(pic.getSurfaceWidth(), 3.0f);
  pic.freePicture();
  EXPECT_EQ(pic.getTexture(), nullptr);
  EXPECT_FALSE(pic.makePictureFromArray(nullptr, 3, 2, true, true, false, nullptr));
}

}  // namespace
}  // namespace rendertest
