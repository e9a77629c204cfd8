// Texts with colour codes through the drawing context, with a bitmap font
// and a TrueType font, read back from render targets on a headless GL
// surface: each coded text must give exactly the pixels of its segments
// drawn side by side, in the context's colour, and report their widths.
#include <gtest/gtest.h>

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

using Kivo::Graphics;
using Kivo::KivoColor;
using Kivo::KivoFont;
using Kivo::KivoImage;

// Each render is kW by kH pixels, and texts start at (kX, kY) unless centred, so two renders can
// be compared pixel by pixel.
constexpr int kW = 200, kH = 48, kX = 10, kY = 8;
// The channels rise in a fixed order, red 40 below green 200 below blue 255. The first test leans
// on that order: a code that wrongly turned the text red or green would break it.
const KivoColor kInk(40, 200, 255, 255);

// Gives each test an application object with a font manager, both font files in the asset folder,
// and Render to turn a drawing callback into a decoded picture. The display comes from the base
// fixture.
class GraphicsTextTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    // This pointer is static, so a value left by an earlier test would carry over into this one.
    Graphics::gCurrentRenderTarget = nullptr;
    // The last argument makes the image and font managers; without it GetFontManager would have no
    // manager for the tests to load fonts through.
    app_ = new graphicstest::TestApp(display_, 1920, 1080, true);
    graphicstest::initTextCharacters();
    ASSERT_EQ(graphicstest::makeBitmapFont(asset("fonts")), 0);
    ASSERT_EQ(testsupport::run("cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf " +
                               testsupport::shellQuote(asset("fonts/sans.ttf"))),
              0);
  }
  void TearDown() override {
    // Drawing is finalized while the application object still exists. The base fixture goes last
    // because the display handed to the application object is its own.
    Graphics::Finalize();
    delete app_;
    imagetest::ImageTest::TearDown();
  }

  // What draw puts into a fresh transparent target, read back.
  template <class Draw>
  gltest::Image Render(KivoFont* font, Draw draw) {
    KivoImage target;
    target.Create(kW, kH);
    EXPECT_TRUE(target.GetRavezImage()->makeRenderTarget(kW, kH, true, false, false));
    target.GetRavezImage()->clearRenderTarget();
    {
      Graphics g(&target);
      g.ClearClipRect();
      g.SetFont(font);
      g.SetColor(kInk);
      draw(g);
      // Finalize comes before saveTexture, so the target is read only after drawing has ended.
      Graphics::Finalize();
    }
    // The counter rises with each render (text1, text2 and so on), so two pictures compared in one
    // test never share a file.
    const std::string path = dir_.file("text" + std::to_string(++renders_));
    EXPECT_TRUE(target.saveTexture(Kivo::StringToKivoString(path)));
    return gltest::decodePNG(path + ".png");
  }

  graphicstest::TestApp* app_ = nullptr;
  int renders_ = 0;
};

// Each text is rendered twice per font: once by WriteString with its codes, once by DrawString
// from hand-split segments. Pictures and widths must then agree.
TEST_F(GraphicsTextTest, ColourCodesAreSkippedAndSegmentsDrawnSideBySide) {
  Kivo::SharedItemRef<KivoFont> bitmap =
      app_->GetFontManager()->GetSharedFont(L"fonts/bitmap_sans_24.xml", L"");
  Kivo::SharedItemRef<KivoFont> trueType =
      app_->GetFontManager()->GetSharedFont(L"fonts/sans.ttf", L"");
  ASSERT_NE(bitmap.Get(), nullptr);
  ASSERT_NE(trueType.Get(), nullptr);
  trueType->SetFontPointHeight(20);

  struct Case {
    const char* what;
    std::wstring text;
    std::vector<std::wstring> segments;  // drawn one after the other
  };
  // In "ab^FF0000^cd" the caret, six characters and closing caret vanish, leaving "ab" and "cd".
  // Without a closing caret, as in "ab^123456", everything from the caret on is dropped.
  const std::vector<Case> cases = {
      {"a colour code between two pairs", L"ab^FF0000^cd", {L"ab", L"cd"}},
      {"the old-colour code", L"Ho^oldclr^wdy", {L"Ho", L"wdy"}},
      {"two carets draw one", L"x^^y", {L"x^y"}},
      {"a code right at the start", L"^00FF00^Go", {L"", L"Go"}},
      {"six characters after a caret end the text", L"ab^123456", {L"ab"}},
      {"fewer end it too", L"Top^12", {L"Top"}},
  };
  for (KivoFont* font : {bitmap.Get(), trueType.Get()}) {
    SCOPED_TRACE(font->IsTrueType() ? "TrueType" : "bitmap");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      int returned = 0;
      const gltest::Image coded = Render(font, [&](Graphics& g) {
        g.SetWriteColoredStrings(true);
        returned = g.WriteString(c.text, kX, kY, -1, -1, true, 0, -1, -1);
        EXPECT_EQ(g.GetColor(), kInk) << "codes do not change the colour";
      });
      // Becomes the sum of the segment widths, which is both the offset of the next segment and
      // the expected return value.
      int width = 0;
      const gltest::Image plain = Render(font, [&](Graphics& g) {
        for (const std::wstring& s : c.segments) {
          g.DrawString(s, kX + width, kY);
          width += s.empty() ? 0 : font->StringWidth(s);
        }
      });
      EXPECT_EQ(returned, width);
      // A picture of another width stops the test here, before the loops index pixels by kW.
      ASSERT_EQ(coded.width, kW);
      ASSERT_EQ(plain.width, kW);
      int inked = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const gltest::RGBA p = coded.at(x, y);
          ASSERT_EQ(p, plain.at(x, y)) << "pixel " << x << "," << y;
          if (p.a == 0) continue;
          ++inked;
          // Glyph edges are blended onto the clear target: the colour's
          // proportions stay those of the ink.
          ASSERT_TRUE(p.r < p.g && p.g <= p.b) << "pixel " << x << "," << y << " is " << p;
        }
      // Two blank pictures would also be equal, so some ink is required.
      EXPECT_GT(inked, 20) << "something was drawn";
    }
  }

  // Measuring only draws nothing and gives the same width; a centred text
  // moves by half the width left over.
  const std::wstring text = L"ab^FF0000^cd";
  int measured = 0;
  // The sixth argument, false here, turns drawing off; the empty box shows that no pixel was
  // touched.
  const gltest::Image none = Render(bitmap.Get(), [&](Graphics& g) {
    g.SetWriteColoredStrings(true);
    measured = g.WriteString(text, kX, kY, -1, -1, false, 0, -1, -1);
  });
  EXPECT_EQ(rendertest::drawnBox(none), (rendertest::Rect{0, 0, 0, 0}));
  EXPECT_EQ(measured, bitmap->StringWidth(L"ab") + bitmap->StringWidth(L"cd"));
  // Centring in 100 pixels from x = 0 must match an explicit start at half the rest: a measured
  // width of 60 would start at 20.
  const gltest::Image centred = Render(bitmap.Get(), [&](Graphics& g) {
    g.SetWriteColoredStrings(true);
    g.WriteString(text, 0, kY, 100, 0, true, 0, -1, -1);
  });
  const gltest::Image placed = Render(bitmap.Get(), [&](Graphics& g) {
    g.SetWriteColoredStrings(true);
    g.WriteString(text, (100 - measured) / 2, kY, -1, -1, true, 0, -1, -1);
  });
  EXPECT_EQ(centred.bytes, placed.bytes);
}

TEST_F(GraphicsTextTest, OldFormCodesChangeTheColourOfWhatFollows) {
  Kivo::SharedItemRef<KivoFont> bitmap =
      app_->GetFontManager()->GetSharedFont(L"fonts/bitmap_sans_24.xml", L"");
  ASSERT_NE(bitmap.Get(), nullptr);
  // The codes take no room, so the second pair of letters starts exactly one "HH" after the first.
  const int split = kX + bitmap->StringWidth(L"HH");
  const gltest::Image img = Render(bitmap.Get(), [&](Graphics& g) {
    g.SetWriteColoredStrings(true);
    // Here codes do recolour: the first pair keeps kInk, the second turns red, and ^oldclr^
    // switches to the last argument, 0x0000FF, which is blue.
    g.WriteStringOld(L"HH^FF0000^HH^oldclr^HH", kX, kY, -1, -1, true, 0, -1, 0x0000FF);
    EXPECT_EQ(g.GetColor(), KivoColor(0, 0, 255, 255)) << "the colour passed in, the alpha kept";
  });
  const int split2 = split + bitmap->StringWidth(L"HH");
  int ink = 0, red = 0, blue = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const gltest::RGBA p = img.at(x, y);
      // Faint edge pixels are skipped, so the colour limits below apply to nearly solid ink only.
      if (p.a < 200) continue;
      if (x < split && p.g > 150 && p.b > 200) ++ink;
      if (x >= split && x < split2 && p.r > 200 && p.g < 30 && p.b < 30) ++red;
      if (x >= split2 && p.b > 200 && p.r < 30 && p.g < 30) ++blue;
    }
  EXPECT_GT(ink, 20);
  EXPECT_GT(red, 20);
  EXPECT_GT(blue, 20);
}

}  // namespace
