/*
 * Opens image files with KivoImage and checks which path was found, which stage of loading was
 * reached and which pixels end up on screen. Each test writes its pictures into a temporary asset
 * folder, opens or copies them, then draws the result into a render target and compares what is
 * read back with the source colours. The fixture makes the test's thread the render thread, so an
 * open there uploads at once, while an open on a std::thread stops after decoding. Asking such an
 * image for its picture on the test's thread finishes the upload, so the pending state must be
 * checked before the first draw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/render/MRender.h"
#include "halvex/render/MTexture.h"
#include "halvex/util/MUtf8.h"
#include "tests/kivo/image/ImageTestSupport.h"

namespace {

using gltest::RGBA;
using imagetest::fromARGB;
using Kivo::KivoImage;

// All eight alphas are 0xFF, so the same values can be expected whether the file was written as
// RGBA or as RGB without alpha.
const std::vector<uint32_t> kPic = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                                    0xFF102030, 0xFF405060, 0xFF708090, 0xFF000000};

class ImageLoadTest : public imagetest::ImageTest {
 protected:
  // Row y starts at y * w, so in a picture 4 wide the pixel (1, 1) is argb[5]. The ASSERT lines
  // leave just this helper; the calling test carries on after them. Drawing goes through
  // GetRavezImage, so a pending image is uploaded as a side effect.
  void expectShows(KivoImage& img, const std::vector<uint32_t>& argb, int w, int h) {
    const gltest::Image shown = drawn(img, w, h);
    ASSERT_EQ(shown.width, w);
    ASSERT_EQ(shown.height, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        EXPECT_EQ(shown.at(x, y), fromARGB(argb[size_t(y) * w + x])) << x << "," << y;
  }
};

TEST_F(ImageLoadTest, OpensThroughTheSearchPaths) {
  imagetest::writeImage(asset("1024/pic.png"), 4, 2, kPic);
  imagetest::writeImage(asset("plain.bmp"), 4, 2, kPic, "RGB");
  KivoImage img;
  ASSERT_TRUE(img.OpenFile(std::string("pic"), false));
  // The name had neither folder nor extension; the reported path is the file that was found,
  // relative to the asset root.
  EXPECT_EQ(Kivo::KivoStringToString(img.GetFilePath()), "1024/pic.png");
  EXPECT_EQ(img.GetWidth(), 4);
  EXPECT_EQ(img.GetHeight(), 2);
  EXPECT_TRUE(img.IsUploaded());
  EXPECT_FALSE(img.IsPendingUpload());
  expectShows(img, kPic, 4, 2);

  KivoImage bmp;
  ASSERT_TRUE(bmp.OpenFile(L"plain", false, true));
  expectShows(bmp, kPic, 4, 2);

  // A failed open leaves the image as if never opened: size 0 and no path.
  KivoImage missing;
  EXPECT_FALSE(missing.OpenFile(L"nothing", false, true));
  EXPECT_EQ(missing.GetWidth(), 0);
  EXPECT_TRUE(missing.GetFilePath().empty());
}

TEST_F(ImageLoadTest, LargeImagesLoadAndAreLogged) {
  // 2049 is one past the limit of 2048. Going over it is logged under the name that was asked for,
  // and the load still succeeds.
  imagetest::writeImage(asset("wide.png"), 2049, 1, std::vector<uint32_t>(2049, 0xFF00FF00));
  testsupport::LogCapture log;
  KivoImage img;
  EXPECT_TRUE(img.OpenFile(L"wide", false, true));
  EXPECT_EQ(img.GetWidth(), 2049);
  EXPECT_TRUE(log.contains("mWidth > 2048 || mHeight > 2048 in file wide"));
}

// Opened away from the render thread, an image is only decoded; its first
// draw uploads it.
TEST_F(ImageLoadTest, LoadingThreadDecodesAndTheFirstDrawUploads) {
  imagetest::writeImage(asset("pic.png"), 4, 2, kPic);
  KivoImage img;
  bool opened = false;
  // The new thread is not the one registered as the render thread. Joining it before the checks
  // means opened and img are read after the loader has finished with them.
  std::thread loader([&] { opened = img.OpenFile(L"pic", false, true); });
  loader.join();
  ASSERT_TRUE(opened);
  EXPECT_TRUE(img.IsPendingUpload());
  EXPECT_FALSE(img.IsUploaded());
  EXPECT_EQ(img.GetWidth(), 4);
  EXPECT_EQ(img.GetHeight(), 2);
  EXPECT_EQ(img.GetPicture()->getTexture(), nullptr) << "no GL work off the render thread";
  // The encoded file is kept while the upload is pending, since the copy below decodes from it;
  // the upload then drops it to 0 bytes.
  EXPECT_GT(img.GetFileDataSize(), 0u);

  // A copy of a decoded image decodes its own bytes and waits as well.
  Kivo::ImageManager manager;
  KivoImage* copy = manager.CopyImage(&img);
  EXPECT_TRUE(copy->IsPendingUpload());

  // Asking for the picture on the render thread is what uploads it. The copy has to be taken
  // before this, while img still holds its file bytes, and it stays pending until it is drawn
  // itself.
  MRender* pic = img.GetRavezImage();
  EXPECT_TRUE(img.IsUploaded());
  EXPECT_FALSE(img.IsPendingUpload());
  EXPECT_NE(pic->getTexture(), nullptr);
  EXPECT_EQ(img.GetFileDataSize(), 0u);
  expectShows(img, kPic, 4, 2);
  expectShows(*copy, kPic, 4, 2);
  // CopyImage hands ownership to the caller.
  delete copy;
}

TEST_F(ImageLoadTest, SharedImagesLoadedOnTheLoadingThreadUploadOnDraw) {
  imagetest::writeImage(asset("ui/button.png"), 4, 2, kPic);
  Kivo::ImageManager manager;  // made here: this is the render thread
  Kivo::SharedItemRef<KivoImage> ref;
  bool isNew = false;
  std::thread loader([&] { ref = manager.GetSharedImage("ui/button", "", true, &isNew); });
  loader.join();
  EXPECT_TRUE(isNew);
  // The handle converts to a plain pointer without adding a reference, so ref must stay alive
  // while img is used.
  KivoImage* img = ref;
  ASSERT_NE(img, nullptr);
  EXPECT_TRUE(img->IsPendingUpload());
  expectShows(*img, kPic, 4, 2);
  EXPECT_FALSE(img->IsPendingUpload());
}

// An image opened again takes nothing from the earlier file: not its pixels
// (sized for the old picture), not its mask.
TEST_F(ImageLoadTest, OpeningAgainReplacesTheEarlierFile) {
  std::vector<uint32_t> big(8 * 4);
  // With i at most 31, no byte carries into the next: 31 gives 0xD9, 0x5D, 0x1F. All 32 pixels
  // therefore differ, and a shifted or truncated row shows up.
  for (size_t i = 0; i < big.size(); ++i) big[i] = 0xFF000000u | uint32_t(i * 0x070301u);
  imagetest::writeImage(asset("big.png"), 8, 4, big);

  // Pixels that stay after uploads, then a bigger file on the render thread.
  KivoImage kept;
  // Purging is off so that the old array of 8 pixels is still held when the 32-pixel file opens.
  // Reusing that array would read or write past its end.
  kept.PurgeBits(false);
  kept.SetBits(kPic.data(), 4, 2);
  ASSERT_TRUE(kept.OpenFile(L"big", false, true));
  EXPECT_EQ(kept.GetWidth(), 8);
  const uint32_t* bits = kept.GetBits();
  ASSERT_NE(bits, nullptr);
  EXPECT_EQ(std::vector<uint32_t>(bits, bits + big.size()), big);

  // Pending pixels, then a bigger file on the loading thread.
  KivoImage pending;
  // These pixels are set but never drawn, so they are still waiting for upload. Had they survived
  // the open, the draw could show them in place of the file.
  pending.SetBits(kPic.data(), 4, 2);
  bool opened = false;
  std::thread loader([&] { opened = pending.OpenFile(L"big", false, true); });
  loader.join();
  ASSERT_TRUE(opened);
  EXPECT_FALSE(pending.HasBits());
  EXPECT_TRUE(pending.IsPendingUpload());
  expectShows(pending, big, 8, 4);

  // A mask found for the first file is not put on the second.
  imagetest::writeImage(asset("m/pic.png"), 4, 2, kPic, "RGB");
  // A mask of zeros would make the picture fully transparent, and its 4 x 2 size does not fit the
  // 8 x 4 file, so a mask carried over would be noticed either way.
  imagetest::writeImage(asset("m/pic_.png"), 4, 2, std::vector<uint32_t>(8, 0xFF000000), "RGB");
  KivoImage masked;
  ASSERT_TRUE(masked.OpenFile(L"m/pic", true, true));
  ASSERT_FALSE(masked.GetAlphaPath().empty());
  ASSERT_TRUE(masked.OpenFile(L"big", false, true));
  EXPECT_TRUE(masked.GetAlphaPath().empty());
  expectShows(masked, big, 8, 4);
  bits = masked.GetBits();
  ASSERT_NE(bits, nullptr);
  EXPECT_EQ(std::vector<uint32_t>(bits, bits + big.size()), big);
}

// A copy made on the loading thread of an image that has only pixels waits
// for the first draw to upload them.
TEST_F(ImageLoadTest, CopiesMadeOffTheRenderThreadUploadOnDraw) {
  KivoImage pixels;
  pixels.PurgeBits(false);
  pixels.SetBits(kPic.data(), 4, 2);
  Kivo::ImageManager manager;
  KivoImage* copy = nullptr;
  // The source has no file to decode, just an array, so the copy can take pixels and size on this
  // thread but must leave the texture for later.
  std::thread loader([&] { copy = manager.CopyImage(&pixels); });
  loader.join();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPicture()->getTexture(), nullptr) << "no GL work off the render thread";
  EXPECT_EQ(copy->GetWidth(), 4);
  EXPECT_EQ(copy->GetHeight(), 2);
  expectShows(*copy, kPic, 4, 2);
  delete copy;
}

// One folder's content: the mask files to create, in no meaningful order, and the name that should
// win. The picture itself is never written.
struct MaskCase {
  std::vector<std::string> files;
  std::string expected;  // "" when no mask is found
};

TEST_F(ImageLoadTest, MaskCandidatesInOrder) {
  // The cases show that pic_ goes before _pic when the extension is the same, but that the
  // extension can outweigh this: _pic.PNG beats pic_.bmp, and _pic.gif beats pic_.tga. An
  // upper-case extension is found too, while other suffixes and doubled extensions are not
  // candidates.
  const MaskCase cases[] = {
      {{"pic_.png"}, "pic_.png"},
      {{"_pic.png"}, "_pic.png"},
      {{"_pic.png", "pic_.png"}, "pic_.png"},
      {{"pic_.bmp", "_pic.PNG"}, "_pic.PNG"},
      {{"_pic.j2k", "pic_.jp2"}, "pic_.jp2"},
      {{"pic_.tga", "_pic.gif"}, "_pic.gif"},
      {{"pic-mask.png", "pic.png.png"}, ""},
      {{}, ""},
  };
  int n = 0;
  for (const MaskCase& c : cases) {
    // A folder per case keeps the masks of earlier cases from being found.
    const std::string folder = "case" + std::to_string(n++) + "/";
    SCOPED_TRACE(folder);
    ASSERT_EQ(testsupport::run("mkdir -p " + testsupport::shellQuote(asset(folder))), 0);
    // Each file holds its own name as text, so pic_.png is 8 bytes long. That lets the size check
    // tell which file was read, and it works because the mask is not decoded at this point.
    for (const std::string& f : c.files) ASSERT_TRUE(testsupport::writeFile(asset(folder + f), f));
    KivoImage img;
    img.LoadAlphaMask(folder + "pic.png");
    EXPECT_EQ(Kivo::KivoStringToString(img.GetAlphaPath()),
              c.expected.empty() ? "" : folder + c.expected);
    if (!c.expected.empty())
      EXPECT_EQ(img.GetAlphaDataSize(), c.expected.size()) << "the file's bytes are held";
    else
      EXPECT_EQ(img.GetAlphaDataSize(), 0u);
  }
}

TEST_F(ImageLoadTest, MaskGivesTheAlpha) {
  // 4 x 2 colour without alpha, and a mask whose first channel is the alpha.
  imagetest::writeImage(asset("m/pic.png"), 4, 2, kPic, "RGB");
  // The channels differ on purpose: 0xFF20FF00 must give alpha 0x20 and 0xFF0000FF must give 0, so
  // taking green, blue or an average would fail.
  const std::vector<uint32_t> mask = {0xFF000000, 0xFF404040, 0xFF808080, 0xFFFFFFFF,
                                      0xFF20FF00, 0xFFC00000, 0xFF0000FF, 0xFF101010};
  imagetest::writeImage(asset("m/pic_.png"), 4, 2, mask, "RGB");
  std::vector<uint32_t> expected(8);
  // Pixel 4 as an example: colour 0xFF102030 with mask 0xFF20FF00 gives 0x20102030.
  for (size_t i = 0; i < 8; ++i) expected[i] = (kPic[i] & 0xFFFFFF) | (mask[i] >> 16 & 0xFF) << 24;

  KivoImage img;
  ASSERT_TRUE(img.OpenFile(L"m/pic", true, true));
  EXPECT_EQ(Kivo::KivoStringToString(img.GetAlphaPath()), "m/pic_.png");
  // The texture: colour and alpha as combined by the picture.
  const gltest::Image shown = drawn(img, 4, 2);
  for (int i = 0; i < 8; ++i) {
    const RGBA want = fromARGB(expected[i]);
    const RGBA got = shown.at(i % 4, i / 4);
    EXPECT_EQ(got.a, want.a) << i;
    // Where the mask is 0, as for pixels 0 and 6, the texture's colour is left unchecked. The
    // pixel array compared below does keep it: pixel 0 is 0x00FF0000.
    if (want.a) {
      EXPECT_EQ(got, want) << i;
    }
  }
  // The pixel copy agrees with the texture.
  const uint32_t* bits = img.GetBits();
  ASSERT_NE(bits, nullptr);
  EXPECT_EQ(std::vector<uint32_t>(bits, bits + 8), expected);

  KivoImage plain;  // without loadAlpha the mask is not looked for
  ASSERT_TRUE(plain.OpenFile(L"m/pic", false, true));
  EXPECT_TRUE(plain.GetAlphaPath().empty());
  EXPECT_EQ(plain.GetBits()[0], 0xFFFF0000u);
}

TEST_F(ImageLoadTest, MaskAloneAndMismatchedMask) {
  const std::vector<uint32_t> mask = {0xFF000000, 0xFF808080, 0xFFFFFFFF, 0xFF404040};
  imagetest::writeImage(asset("solo_.png"), 2, 2, mask, "RGB");
  // With a mask but no colour file, the pixels are white with the mask as alpha, so 0xFF808080
  // becomes 0x80FFFFFF.
  KivoImage solo;
  solo.LoadAlphaMask(std::string("solo.png"));
  ASSERT_FALSE(solo.GetAlphaPath().empty());
  const uint32_t* bits = solo.GetBits();
  ASSERT_NE(bits, nullptr);
  EXPECT_EQ(std::vector<uint32_t>(bits, bits + 4),
            (std::vector<uint32_t>{0x00FFFFFF, 0x80FFFFFF, 0xFFFFFFFF, 0x40FFFFFF}));

  KivoImage maskPicture;
  maskPicture.LoadAlphaMask(std::string("solo.png"));
  EXPECT_TRUE(maskPicture.CreateMRenderFromData(0)) << "a picture of the mask file alone";

  imagetest::writeImage(asset("odd.png"), 4, 2, kPic, "RGB");
  // A 3 x 1 mask cannot be matched to a 4 x 2 picture. The open still succeeds, yet GetBits
  // returns null, so callers must test the pointer even after a successful open.
  imagetest::writeImage(asset("odd_.png"), 3, 1, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, "RGB");
  KivoImage odd;
  ASSERT_TRUE(odd.OpenFile(L"odd", true, true)) << "the picture falls back to the colour";
  EXPECT_EQ(odd.GetBits(), nullptr) << "no pixels when the sizes differ";
}

}  // namespace
