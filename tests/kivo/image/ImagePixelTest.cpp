/*
 * Checks the pixel operations of ImageManager and KivoImage: format conversion, rotation, tinting,
 * scaling and copying. The first tests work on pixel arrays alone, load a small known picture into
 * a fresh image, run one operation and compare the whole array. The PixelUploadTest cases go on to
 * draw, and follow changed pixels to the texture and the array's removal afterwards. Reading
 * pixels is not neutral: after GetBits the array outlives later uploads, so the order of reads and
 * draws matters in those cases.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/images/KivoImage.h"
#include "tests/kivo/image/ImageTestSupport.h"

namespace {

using imagetest::fromARGB;
using Kivo::ImageManager;
using Kivo::KivoColor;
using Kivo::KivoImage;

// A 4 x 2 image, 0xAARRGGBB, rows top first; one pixel of each kind of alpha.
const uint32_t P00 = 0xFF102030, P10 = 0x80405060, P20 = 0xFF708090, P30 = 0x00A0B0C0;
const uint32_t P01 = 0xFFFF0000, P11 = 0xFF00FF00, P21 = 0xFF0000FF, P31 = 0x40FFFFFF;
// The digits in a name are column, then row, and the index is y * 4 + x: P21 is element 6.
const std::vector<uint32_t> kPixels = {P00, P10, P20, P30, P01, P11, P21, P31};

// Returns a copy, so later changes to the image do not affect it, and an empty vector when there
// are no pixels. GetBits may read the image's file again to supply them.
std::vector<uint32_t> bitsOf(KivoImage& img) {
  const uint32_t* bits = img.GetBits();
  if (!bits) return {};
  return std::vector<uint32_t>(bits, bits + size_t(img.GetWidth()) * img.GetHeight());
}

// The vector must hold at least w * h pixels; nothing here checks it.
void setPixels(KivoImage& img, const std::vector<uint32_t>& pixels, int w, int h) {
  img.SetBits(pixels.data(), w, h);
}

TEST(PixelFormatTest, EnginePixelsAndARGBConvertBothWays) {
  // Engine: R | G << 8 | B << 16 | A << 24.
  EXPECT_EQ(KivoImage::ToARGB(0x80332211u), 0x80112233u);
  EXPECT_EQ(KivoImage::ToEnginePixel(0x80112233u), 0x80332211u);
  // Both conversions swap red and blue and leave alpha and green alone, so one undoes the other.
  EXPECT_EQ(KivoImage::ToEnginePixel(KivoImage::ToARGB(0x12345678u)), 0x12345678u);
}

TEST(PixelOpsTest, RotationsMoveEveryPixel) {
  // 90 turns counter-clockwise: (x, y) moves to (y, 3 - x), so P30 lands at the top left and P00
  // at the bottom left. 270 turns clockwise, moving (x, y) to (1 - y, x), which puts P01 first.
  // 180 reverses the array. Width and height change places for 90 and 270.
  struct Case {
    int degrees, w, h;
    std::vector<uint32_t> expected;
  } cases[] = {
      {90, 2, 4, {P30, P31, P20, P21, P10, P11, P00, P01}},
      {270, 2, 4, {P01, P00, P11, P10, P21, P20, P31, P30}},
      {180, 4, 2, {P31, P21, P11, P01, P30, P20, P10, P00}},
  };
  ImageManager manager;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    KivoImage img;
    setPixels(img, kPixels, 4, 2);
    ASSERT_TRUE(manager.RotateImage(&img, c.degrees));
    EXPECT_EQ(img.GetWidth(), c.w);
    EXPECT_EQ(img.GetHeight(), c.h);
    EXPECT_EQ(bitsOf(img), c.expected);
    // The flag is what makes the next draw upload the new pixels.
    EXPECT_TRUE(img.GetBitsChanged());
  }
}

TEST(PixelOpsTest, InvalidRotationsAreRefused) {
  testsupport::LogCapture log;
  ImageManager manager;
  KivoImage img;
  setPixels(img, kPixels, 4, 2);
  EXPECT_FALSE(manager.RotateImage(&img, 45));
  // The match is on exact text, including the double space after "call".
  EXPECT_TRUE(log.contains(
      "Kivo::ImageManager::CreateRotatedImage :Warning: Attempt to call  with invalid rotation: "
      "45"));
  EXPECT_EQ(bitsOf(img), kPixels);
  EXPECT_FALSE(manager.RotateImage(nullptr, 90));
  EXPECT_TRUE(log.contains("Kivo::ImageManager::RotateImage :ERROR: NULL Pointer Passed "));
  // An image without pixels is refused just like a null pointer.
  KivoImage empty;
  EXPECT_FALSE(manager.RotateImage(&empty, 90));
}

TEST(PixelOpsTest, Colorize) {
  ImageManager manager;
  // Starts from fresh pixels on each call, so tints do not build up from one colour to the next.
  auto colorized = [&](KivoColor c) {
    KivoImage img;
    setPixels(img, kPixels, 4, 2);
    manager.ColorizeImage(&img, c);
    EXPECT_TRUE(img.GetBitsChanged());
    return bitsOf(img);
  };
  // Byte components: (component x channel) >> 8, so 255 darkens by 1/256.
  std::vector<uint32_t> darker = colorized(KivoColor(255, 255, 255, 255));
  // Even full white darkens a little: 255 * 255 >> 8 is 254, and 0x10 * 255 >> 8 is 15.
  EXPECT_EQ(darker[0], 0xFE0F1F2Fu);
  EXPECT_EQ(darker[1], 0x7F3F4F5Fu);
  EXPECT_EQ(darker[4], 0xFEFE0000u);
  // A component above 255: component x channel / 255, at most 255.
  std::vector<uint32_t> clamped = colorized(KivoColor(300, 255, 255, 255));
  // One component above 255 switches all the channels to the division: green 0x20 stays 0x20 here,
  // where the shift would have given 0x1F.
  EXPECT_EQ(clamped[0], 0xFF122030u);  // 300 * 0x10 / 255 = 18
  EXPECT_EQ(clamped[2], 0xFF838090u);  // 300 * 0x70 / 255 = 131
  EXPECT_EQ(clamped[4], 0xFFFF0000u);  // 300 * 255 / 255 stops at 255
  // Components per channel; a negative one gives 0 and spills nowhere.
  std::vector<uint32_t> mixed = colorized(KivoColor(-10, 128, 0, 256 - 128));
  EXPECT_EQ(mixed[6], 0x7F000000u);  // blue pixel: blue component 0
  // Source 0x40FFFFFF: alpha 64 * 128 >> 8 = 0x20, green 255 * 128 >> 8 = 0x7F, and red and blue
  // become 0.
  EXPECT_EQ(mixed[7], 0x20007F00u);
  EXPECT_EQ(mixed[5], 0x7F007F00u);
  EXPECT_EQ(mixed[4], 0x7F000000u);

  manager.ColorizeImage(nullptr, KivoColor::White);  // nothing happens
  KivoImage empty;
  manager.ColorizeImage(&empty, KivoColor::White);
  EXPECT_EQ(empty.GetBits(), nullptr);
}

TEST(PixelOpsTest, ScaleAveragesByArea) {
  ImageManager manager;
  // Left 2 x 2 block: two opaque white and two transparent pixels; right
  // block: opaque green.
  const std::vector<uint32_t> src = {0xFFFFFFFF, 0x00000000, 0xFF00FF00, 0xFF00FF00,
                                     0x00000000, 0xFFFFFFFF, 0xFF00FF00, 0xFF00FF00};
  KivoImage half;
  setPixels(half, src, 4, 2);
  // The left block's alpha is (255 + 0 + 0 + 255) / 4 = 127.5, rounded to 0x80. Colour is weighted
  // by alpha, so it stays white; a plain average would turn it grey.
  ASSERT_TRUE(manager.ScaleImage(&half, 0.5f, 0.5f));
  EXPECT_EQ(half.GetWidth(), 2);
  EXPECT_EQ(half.GetHeight(), 1);
  // Transparent pixels do not darken the white.
  EXPECT_EQ(bitsOf(half), (std::vector<uint32_t>{0x80FFFFFF, 0xFF00FF00}));

  KivoImage twice;
  setPixels(twice, kPixels, 4, 2);
  ASSERT_TRUE(manager.ScaleImage(&twice, 2.0f, 2.0f));
  ASSERT_EQ(twice.GetWidth(), 8);
  ASSERT_EQ(twice.GetHeight(), 4);
  const std::vector<uint32_t> big = bitsOf(twice);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      // Each source pixel covers a 2 x 2 block: (5, 3) comes from (2, 1), which is element 6. For
      // a source with alpha 0 just the alpha is compared, and its colour is left open.
      const uint32_t want = kPixels[size_t(y / 2) * 4 + x / 2];
      if ((want >> 24) == 0)
        EXPECT_EQ(big[size_t(y) * 8 + x] >> 24, 0u);
      else
        EXPECT_EQ(big[size_t(y) * 8 + x], want) << x << "," << y;
    }

  KivoImage wide;
  setPixels(wide, kPixels, 4, 2);
  // A factor that is not whole, on one axis: 4 * 1.5 = 6 columns, with the rows unchanged.
  ASSERT_TRUE(manager.ScaleImage(&wide, 1.5f, 1.0f));
  EXPECT_EQ(wide.GetWidth(), 6);
  EXPECT_EQ(wide.GetHeight(), 2);
}

TEST(PixelOpsTest, ScaleRefusesWhatItCannotMake) {
  testsupport::LogCapture log;
  ImageManager manager;
  EXPECT_FALSE(manager.ScaleImage(nullptr, 2, 2));
  EXPECT_TRUE(
      log.contains("Kivo::ImageManager::ScaleImage :ERROR: Attempting to pass NULL Pointer"));
  // Besides zero and negative factors, 0.1 would leave 0.4 of a column, 1e6 would need 4,000,000
  // columns and 1e9 would need 2,000,000,000 rows.
  const float bad[][2] = {{0, 1}, {1, 0}, {-1, 1}, {0.1f, 1}, {1e6f, 1}, {1, 1e9f}};
  for (const auto& f : bad) {
    SCOPED_TRACE(testing::Message() << f[0] << " x " << f[1]);
    KivoImage img;
    setPixels(img, kPixels, 4, 2);
    // Cleared for each case, so that a message from an earlier factor cannot satisfy the check.
    log.clear();
    EXPECT_FALSE(manager.ScaleImage(&img, f[0], f[1]));
    EXPECT_TRUE(log.contains("Kivo::ImageManager::ScaleImage :ERROR: ScaleX: "));
    // A refusal must leave size and pixels as they were.
    EXPECT_EQ(img.GetWidth(), 4);
    EXPECT_EQ(bitsOf(img), kPixels);
  }
  KivoImage empty;
  log.clear();
  EXPECT_FALSE(manager.ScaleImage(&empty, 2, 2));
  EXPECT_TRUE(log.contains("ImageWidth: 0 ImageHeight: 0"));
}

TEST(PixelOpsTest, SetBitsCopiesCreateAndClear) {
  KivoImage img;
  std::vector<uint32_t> pixels = kPixels;
  img.SetBits(pixels.data(), 4, 2);
  pixels[0] = 0;
  EXPECT_EQ(bitsOf(img), kPixels) << "the pixels were copied";
  // GetBits gives the image's own array, so the write changes the image directly. Passing that
  // pointer back must not free the array before reading from it.
  uint32_t* own = img.GetBits();
  own[1] = 0x11223344;
  img.SetBits(own, 4, 2);  // its own array: kept as it is
  EXPECT_EQ(img.GetBits(), own);
  EXPECT_EQ(own[1], 0x11223344u);

  // Create drops the old array and flags a change; after Clear the image reads as 3 * 2 = 6 zero
  // pixels.
  img.Create(3, 2);
  EXPECT_FALSE(img.HasBits());
  EXPECT_EQ(img.GetWidth(), 3);
  EXPECT_TRUE(img.GetBitsChanged());
  img.Clear();
  EXPECT_EQ(bitsOf(img), std::vector<uint32_t>(6, 0u));
}

// Adds nothing to its base; it gives these tests the asset folder and the render target that drawn
// needs.
class PixelUploadTest : public imagetest::ImageTest {};

// Pixels changed in the framework's order reach the texture in the engine's.
TEST_F(PixelUploadTest, ChangedPixelsAreUploadedOnTheNextDraw) {
  ImageManager manager;
  KivoImage img;
  setPixels(img, kPixels, 4, 2);
  ASSERT_TRUE(manager.RotateImage(&img, 90));
  // Rotating changes the array alone, even on the render thread; the texture is out of date until
  // the draw below.
  EXPECT_FALSE(img.IsUploaded());
  const gltest::Image shown = drawn(img, 2, 4);
  EXPECT_TRUE(img.IsUploaded());
  EXPECT_FALSE(img.GetBitsChanged());
  ASSERT_EQ(shown.width, 2);
  ASSERT_EQ(shown.height, 4);
  const uint32_t rotated[] = {P30, P31, P20, P21, P10, P11, P00, P01};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) {
      const gltest::RGBA want = fromARGB(rotated[y * 2 + x]);
      const gltest::RGBA got = shown.at(x, y);
      EXPECT_EQ(got.a, want.a) << x << "," << y;
      if (want.a != 0) {
        EXPECT_EQ(got, want) << x << "," << y;
      }
    }
  EXPECT_FALSE(img.HasBits()) << "uploaded pixels are purged unless read";
}

TEST_F(PixelUploadTest, PixelsReadOnceStayAcrossUploads) {
  imagetest::writeImage(asset("pic.png"), 4, 2, kPixels);
  KivoImage img;
  ASSERT_TRUE(img.OpenFile(L"pic", false));
  EXPECT_TRUE(img.IsUploaded());
  EXPECT_FALSE(img.HasBits());
  EXPECT_EQ(img.GetFileDataSize(), 0u) << "file bytes go after the upload";

  // The file is read again for its pixels, in the framework's order.
  EXPECT_EQ(bitsOf(img), kPixels);
  EXPECT_FALSE(img.GetPurgeBits());
  ImageManager manager;
  manager.ColorizeImage(&img, KivoColor(0, 255, 255, 255));
  drawn(img, 4, 2);
  EXPECT_TRUE(img.HasBits());
  // P01 is 0xFFFF0000: the red component 0 removes the red, and alpha becomes 255 * 255 >> 8 =
  // 0xFE.
  EXPECT_EQ(img.GetBits()[4], 0xFE000000u);

  // A copy gets its own picture from the pixels.
  KivoImage* copy = manager.CopyImage(&img);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetWidth(), 4);
  const gltest::Image shown = drawn(*copy, 4, 2);
  // P11 after the tint: green and alpha are both 254. The untinted file would give 255, so the
  // copy came from the changed pixels.
  EXPECT_EQ(shown.at(1, 1), (gltest::RGBA{0, 254, 0, 254}));
  delete copy;
  EXPECT_EQ(manager.CopyImage(nullptr), nullptr);
}

}  // namespace
