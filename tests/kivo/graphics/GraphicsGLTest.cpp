// The drawing context on a headless GL surface: a composed scene read back
// from its render target and compared with what its description says and
// with the checked-in golden picture, render-target switches with real
// pictures, and the screen.
//
// The golden picture is tests/kivo/graphics/golden/scene.png; see the README
// there for how to make it again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "KivoRavez/fonts/FontManager.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/text/MText.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"

namespace {

using gltest::RGBA;
using Kivo::Graphics;
using Kivo::KivoColor;
using Kivo::KivoImage;
using Kivo::TPoint;
using Kivo::TRect;

constexpr int kSide = 256;
constexpr RGBA kBackground{40, 40, 60, 255};
constexpr RGBA kStar{255, 220, 0, 255};
const TRect<int> kClip(16, 16, 224, 224);

// The 64 x 48 picture: a gradient in a white frame.
uint32_t picturePixel(int x, int y) {
  if (x == 0 || y == 0 || x == 63 || y == 47) return 0xFFFFFFFF;
  return 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | 0x80u;
}
// Two 32 x 32 cels side by side: blue, and red / green halves with a white
// mark in the top-left corner, so that a mirror shows.
uint32_t celPixel(int x, int y) {
  if (x < 32) return 0xFF0000FF;
  const int cx = x - 32;
  if (cx < 6 && y < 6) return 0xFFFFFFFF;
  return cx < 16 ? 0xFFFF0000 : 0xFF00FF00;
}

using imagetest::fromARGB;

// src over dst with (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) on every channel.
RGBA blend(RGBA src, RGBA dst) {
  auto mix = [&](int s, int d) {
    return static_cast<unsigned char>(std::lround((s * src.a + d * (255 - src.a)) / 255.0));
  };
  return RGBA{mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), mix(src.a, dst.a)};
}

class GraphicsGLTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    Graphics::gCurrentRenderTarget = nullptr;
    app_ = new graphicstest::TestApp(display_, 1920, 1080, true);
    graphicstest::initTextCharacters(L"Kivo Outline 12");
  }
  void TearDown() override {
    Graphics::Finalize();
    delete app_;
    imagetest::ImageTest::TearDown();
  }

  // An image of w x h pixels that is a cleared render target.
  void makeTarget(KivoImage& img, int w, int h) {
    img.Create(w, h);
    ASSERT_TRUE(img.GetRavezImage()->makeRenderTarget(w, h, true, false, false));
    img.GetRavezImage()->clearRenderTarget();
  }
  gltest::Image readBack(KivoImage& img, const std::string& name) {
    const std::string path = dir_.file(name);
    EXPECT_TRUE(img.saveTexture(Kivo::StringToKivoString(path)));
    return gltest::decodePNG(path + ".png");
  }
  void writeBitmapFont() { ASSERT_EQ(graphicstest::makeBitmapFont(asset("fonts")), 0); }

  graphicstest::TestApp* app_ = nullptr;
};

TEST_F(GraphicsGLTest, ComposedSceneMatchesItsDescriptionAndTheGolden) {
  std::vector<uint32_t> pixels(64 * 48), celPixels(64 * 32);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) pixels[size_t(y) * 64 + x] = picturePixel(x, y);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) celPixels[size_t(y) * 64 + x] = celPixel(x, y);
  imagetest::writeImage(asset("gfx/picture.png"), 64, 48, pixels);
  imagetest::writeImage(asset("gfx/cels.png"), 64, 32, celPixels);
  writeBitmapFont();
  ASSERT_EQ(testsupport::run("cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf " +
                             testsupport::shellQuote(asset("fonts/sans.ttf"))),
            0);

  KivoImage picture, cels;
  ASSERT_TRUE(picture.OpenFile(std::string("gfx/picture"), false));
  ASSERT_TRUE(cels.OpenFile(std::string("gfx/cels"), false));
  cels.SetColumns(2);
  cels.SetTotalCels(2);
  Kivo::SharedItemRef<Kivo::KivoFont> bitmap =
      app_->GetFontManager()->GetSharedFont(L"fonts/bitmap_sans_24.xml", L"");
  Kivo::SharedItemRef<Kivo::KivoFont> outlined =
      app_->GetFontManager()->GetSharedFont(L"fonts/sans.ttf", L"", nullptr, 2, KivoColor::Black);
  ASSERT_NE(bitmap.Get(), nullptr);
  ASSERT_NE(outlined.Get(), nullptr);
  outlined->SetFontPointHeight(20);
  MText* bitmapText = bitmap->GetMTextFace();
  MText* outlinedText = outlined->GetMTextFace();
  ASSERT_NE(bitmapText, nullptr);
  ASSERT_TRUE(outlinedText && outlinedText->hasFace());
  EXPECT_EQ(outlinedText->getStrokeDepth(), 2);

  const std::vector<TPoint<int>> star = graphicstest::starPoints(190, 190, 56, 22);
  const std::wstring bitmapLine = L"Kivo 12";
  const std::wstring outlinedLine = L"Outline";
  const int bitmapX = 24, bitmapY = 112, outlinedX = 100, outlinedY = 64;

  KivoImage scene;
  makeTarget(scene, kSide, kSide);
  {
    Graphics g(&scene);
    g.ClearClipRect();
    g.SetColor(KivoColor(kBackground.r, kBackground.g, kBackground.b, 255));
    g.FillRect(0, 0, kSide, kSide);
    g.SetClipRect(kClip);
    g.DrawImage(&picture, 8, 8);  // its top and left edges are clipped
    g.DrawImageMirrorCel(&cels, 150, 24, 1, true);
    g.SetColor(KivoColor(kStar.r, kStar.g, kStar.b, 255));
    g.PolyFill(star.data(), int(star.size()));  // reaches past the clip
    g.PreDraw();
    bitmapText->setBlitColor(1.0f, 1.0f, 1.0f, 1.0f);
    bitmapText->setAlphaMode(1);
    bitmapText->drawStringFromLeft(bitmapLine.c_str(), bitmapX, bitmapY, 0, 2);
    outlinedText->setBlitColor(1.0f, 0.5f, 0.0f, 1.0f);
    outlinedText->setAlphaMode(1);
    outlinedText->drawStringFromLeft(outlinedLine.c_str(), outlinedX, outlinedY, 0, 2);
    Graphics::Finalize();
  }
  EXPECT_EQ(rendertest::drawnBox(gltest::readFrame()), (rendertest::Rect{0, 0, 0, 0}))
      << "nothing reached the screen";
  const gltest::Image got = readBack(scene, "scene");
  ASSERT_EQ(got.width, kSide);
  ASSERT_EQ(got.height, kSide);

  // What the description says, for everything but the TrueType line: the
  // pictures copied, the star at the pixel centres, the bitmap glyphs from
  // the page by their records, all inside the clip.
  std::vector<RGBA> want(size_t(kSide) * kSide, kBackground);
  std::vector<bool> known(size_t(kSide) * kSide, true);
  auto inClip = [](int x, int y) { return kClip.Contains(x, y); };
  auto at = [&](int x, int y) -> RGBA& { return want[size_t(y) * kSide + x]; };
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      if (inClip(8 + x, 8 + y)) at(8 + x, 8 + y) = fromARGB(picturePixel(x, y));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) at(150 + x, 24 + y) = fromARGB(celPixel(32 + 31 - x, y));
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const graphicstest::Inside in = graphicstest::evenOdd(star, x + 0.5, y + 0.5);
      if (in == graphicstest::kEdge && inClip(x, y)) known[size_t(y) * kSide + x] = false;
      if (in == graphicstest::kIn && inClip(x, y)) at(x, y) = kStar;
    }
  const gltest::Image page = gltest::decodePNG(asset("fonts/bitmap_sans_24.png"));
  ASSERT_EQ(page.mode, "RGBA");
  int pen = bitmapX;
  for (wchar_t c : bitmapLine) {
    const MFont* record = nullptr;
    for (const MFont& g : bitmap->glyphs)
      if (g.code == int(c)) record = &g;
    ASSERT_NE(record, nullptr) << char(c);
    for (int y = int(record->sy1); y <= int(record->sy2); ++y)
      for (int x = int(record->sx1); x <= int(record->sx2); ++x) {
        const int tx = pen + x - int(record->sx1),
                  ty = bitmapY + record->yOffset + y - int(record->sy1);
        if (inClip(tx, ty)) at(tx, ty) = blend(page.at(x, y), at(tx, ty));
      }
    pen += int(record->advance);
  }
  const int outlinedWidth = outlined->StringWidth(outlinedLine);
  const int outlinedHeight = outlined->GetHeight();
  ASSERT_GT(outlinedWidth, 40);
  for (int y = outlinedY - 4; y < outlinedY + outlinedHeight + 4; ++y)
    for (int x = outlinedX - 4; x < outlinedX + outlinedWidth + 4; ++x)
      known[size_t(y) * kSide + x] = false;

  int compared = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      if (!known[size_t(y) * kSide + x]) continue;
      ++compared;
      ASSERT_TRUE(rendertest::near(got.at(x, y), at(x, y), 2))
          << "pixel " << x << "," << y << " is " << got.at(x, y) << ", expected " << at(x, y);
    }
  EXPECT_GT(compared, kSide * kSide * 8 / 10);

  // The outlined line: orange glyphs inside a dark border, in its own box.
  int orange = 0, dark = 0;
  for (int y = outlinedY; y < outlinedY + outlinedHeight; ++y)
    for (int x = outlinedX; x < outlinedX + outlinedWidth; ++x) {
      const RGBA p = got.at(x, y);
      if (p.r > 200 && p.g > 80 && p.g < 170 && p.b < 60) ++orange;
      if (p.r < 30 && p.g < 30 && p.b < 30) ++dark;
    }
  EXPECT_GT(orange, 150);
  EXPECT_GT(dark, 150);

  // The whole picture against the golden one.
  EXPECT_TRUE(
      gltest::matchesGolden(got, dir_.file("scene.png"),
                            testsupport::sourceDir() + "/tests/kivo/graphics/golden/scene.png", 2));
}

TEST_F(GraphicsGLTest, TargetsComposedOneAfterTheOtherKeepTheirPixels) {
  KivoImage a, b, img;
  makeTarget(a, 32, 16);
  makeTarget(b, 16, 32);
  std::vector<uint32_t> red(4 * 4, 0xFFFF0000);
  imagetest::writeImage(asset("red.png"), 4, 4, red);
  ASSERT_TRUE(img.OpenFile(std::string("red"), false));

  Graphics ga(&a), gb(&b), screen(nullptr);
  ga.ClearClipRect();
  ga.SetColor(KivoColor(0, 0, 255, 255));
  ga.FillRect(0, 0, 32, 16);
  ga.SetClipRect(20, 4, 8, 8);  // a clip inside a target smaller than the screen
  ga.DrawImage(&img, 18, 2);
  gb.ClearClipRect();
  gb.SetColor(KivoColor(0, 255, 0, 255));
  gb.FillRect(2, 20, 4, 4);
  gb.DrawImage(&img, 14, 30);  // partly past the target's corner
  screen.SetColor(KivoColor(255, 255, 255, 255));
  screen.FillRect(100, 200, 3, 3);
  Graphics::Finalize();

  const gltest::Image ia = readBack(a, "a"), ib = readBack(b, "b");
  auto blue = [](int, int) { return rendertest::kBlue; };
  EXPECT_TRUE(rendertest::blockIs(ia, 0, 0, 20, 16, blue));
  EXPECT_TRUE(rendertest::blockIs(ia, 18, 2, 2, 4, blue)) << "left of the clip";
  EXPECT_TRUE(rendertest::blockIs(ia, 20, 4, 2, 2, [](int, int) { return rendertest::kRed; }));
  EXPECT_TRUE(rendertest::blockIs(ia, 20, 2, 2, 2, blue)) << "above the clip";
  EXPECT_TRUE(rendertest::blockIs(ib, 2, 20, 4, 4, [](int, int) { return rendertest::kGreen; }));
  EXPECT_TRUE(rendertest::blockIs(ib, 14, 30, 2, 2, [](int, int) { return rendertest::kRed; }));
  EXPECT_EQ(rendertest::drawnBox(ib), (rendertest::Rect{2, 20, 16, 32}));

  const gltest::Image frame = gltest::readFrame();
  EXPECT_EQ(rendertest::drawnBox(frame), (rendertest::Rect{100, 200, 103, 203}));
}

TEST_F(GraphicsGLTest, FillsInDrawModeTwoKeepTheirAlphaOnAClearTarget) {
  // Normal blending multiplies a fill's alpha onto the clear target with
  // itself; draw mode 2 writes the colour as it is, over what is below.
  const struct {
    int mode;
    RGBA first, over;
  } cases[] = {
      {0, blend({0, 0, 0, 200}, {0, 0, 0, 0}), blend({0, 0, 0, 200}, blend({0, 0, 0, 200}, {0, 0, 0, 0}))},
      {2, {0, 0, 0, 200}, {0, 0, 0, 244}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    KivoImage img;
    makeTarget(img, 8, 8);
    Graphics g(&img);
    g.ClearClipRect();
    g.SetDrawMode(c.mode);
    g.SetColor(KivoColor(0, 0, 0, 200));
    g.FillRect(0, 0, 8, 8);
    g.FillRect(4, 0, 4, 8);
    Graphics::Finalize();
    const gltest::Image got = readBack(img, "mode" + std::to_string(c.mode));
    EXPECT_TRUE(rendertest::near(got.at(1, 1), c.first, 1)) << got.at(1, 1);
    EXPECT_TRUE(rendertest::near(got.at(5, 1), c.over, 1)) << got.at(5, 1);
  }
}

TEST_F(GraphicsGLTest, OnTheScreen) {
  std::vector<uint32_t> pixels(8 * 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      pixels[size_t(y) * 8 + x] = rendertest::pack(rendertest::quadrant(x, y));
  for (uint32_t& p : pixels) p = KivoImage::ToARGB(p);
  imagetest::writeImage(asset("q.png"), 8, 8, pixels);
  KivoImage img;
  ASSERT_TRUE(img.OpenFile(std::string("q"), false));
  Graphics g(nullptr);
  g.Translate(300, 400);
  g.DrawImage(&img, 10, 20);
  g.DrawImageMirror(&img, 30, 20, true);
  g.SetColor(KivoColor(255, 255, 255, 255));
  TPoint<int> tri[] = {{50, 20}, {58, 20}, {50, 28}};
  g.PolyFill(tri, 3);
  // Nothing of a triangle call shows on a picture that is not spliced.
  Kivo::KivoTriVertex v[1][3];
  for (Kivo::KivoTriVertex& c : v[0]) c.color = 0xFFFFFFFF;
  v[0][1].x = 100;
  v[0][2].y = 100;
  g.DrawTriangleTex(&img, v[0][0], v[0][1], v[0][2]);
  g.DrawTrianglesTex(&img, v, 1);

  const gltest::Image frame = gltest::readFrame();
  EXPECT_TRUE(rendertest::blockIs(frame, 310, 420, 8, 8,
                                  [](int x, int y) { return rendertest::quadrant(x, y); }));
  EXPECT_TRUE(rendertest::blockIs(frame, 330, 420, 8, 8,
                                  [](int x, int y) { return rendertest::quadrant(7 - x, y); }));
  // The right-angled triangle: row k holds the 8 - k pixels whose centres
  // are left of the long edge.
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(rendertest::blockIs(frame, 350, 420 + k, 8 - k, 1,
                                    [](int, int) { return rendertest::kWhite; }));
    EXPECT_EQ(frame.at(350 + 8 - k, 420 + k), rendertest::kNone);
  }
  EXPECT_EQ(rendertest::drawnBox(frame), (rendertest::Rect{310, 420, 358, 428}));
}

}  // namespace
