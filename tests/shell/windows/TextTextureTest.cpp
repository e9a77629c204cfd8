// Texts written over a background into new pictures by the real drawing
// context and font renderer, read back: the background stays around the
// text, the text sits centred and moves by the offsets, and every call makes
// a picture of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/shell/windows/TextTexture3.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"

namespace {

constexpr int kW = 160, kH = 80;

class TextTextureTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    app_.reset(new graphicstest::TestApp(display_, 1024, 768, true));
    graphicstest::initTextCharacters(L" HIXhilvxe");
    testsupport::run("mkdir -p " + testsupport::shellQuote(asset("fonts")) + " " +
                     testsupport::shellQuote(asset("art")) +
                     " && cp /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf " +
                     testsupport::shellQuote(asset("fonts/sans.ttf")));
    font_.reset(new Kivo::KivoFont(std::string("fonts/sans.ttf")));
    font_->SetFontPointHeight(24);
    imagetest::writeImage(asset("art/plate.png"), kW, kH,
                          std::vector<uint32_t>(kW * kH, 0xFF0000C0u));
    plate_ = app_->GetImageManager()->GetSharedImage(std::string("art/plate"), std::string());
    ASSERT_TRUE(plate_);
  }
  void TearDown() override {
    plate_ = Kivo::SharedItemRef<Kivo::KivoImage>();
    font_.reset();
    app_.reset();
    Kivo::Graphics::Finalize();
    imagetest::ImageTest::TearDown();
  }
  gltest::Image Read(Kivo::KivoImage* img) {
    const std::string path = dir_.file("text" + std::to_string(++reads_));
    EXPECT_TRUE(img->saveTexture(Kivo::StringToKivoString(path)));
    return gltest::decodePNG(path + ".png");
  }
  // The centre of the pixels the white text covers; count gets their number.
  static std::pair<double, double> TextCentre(const gltest::Image& img, int* count) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (img.at(x, y).r > 200) {
          sx += x;
          sy += y;
          ++n;
        }
    *count = n;
    return n ? std::make_pair(sx / n, sy / n) : std::make_pair(-1.0, -1.0);
  }

  std::unique_ptr<graphicstest::TestApp> app_;
  std::unique_ptr<Kivo::KivoFont> font_;
  Kivo::SharedItemRef<Kivo::KivoImage> plate_;
  int reads_ = 0;
};

TEST_F(TextTextureTest, TheTextSitsCentredOverTheBackgroundAndMovesByItsOffsets) {
  const Kivo::KivoColor white(255, 255, 255, 255);
  Kivo::SharedItemRef<Kivo::KivoImage> base =
      GetTextTexture3(L"Hix", plate_, white, font_.get(), 0, 10, 0, 0, 0);
  ASSERT_TRUE(base);
  EXPECT_EQ(base->GetWidth(), kW);
  EXPECT_EQ(base->GetHeight(), kH);
  const gltest::Image plain = Read(base);
  int n = 0;
  const auto centre = TextCentre(plain, &n);
  EXPECT_GT(n, 40) << "the text is drawn";
  EXPECT_NEAR(centre.first, kW / 2.0, 6);
  EXPECT_NEAR(centre.second, kH / 2.0 - 3, 8);
  EXPECT_TRUE(rendertest::near(plain.at(2, 2), gltest::RGBA{0, 0, 192, 255}, 2)) << plain.at(2, 2);

  struct Shift {
    int offsetY, dx, dy;
  };
  for (const Shift& s : {Shift{10, 0, 0}, Shift{0, 12, 0}, Shift{0, 0, -9}, Shift{5, -7, 6}}) {
    Kivo::SharedItemRef<Kivo::KivoImage> moved =
        GetTextTexture3(L"Hix", plate_, white, font_.get(), 0, 10, s.offsetY, s.dx, s.dy);
    ASSERT_TRUE(moved);
    EXPECT_NE(moved.Get(), base.Get()) << "each call makes its own picture";
    int m = 0;
    const auto c = TextCentre(Read(moved), &m);
    EXPECT_EQ(m, n);
    EXPECT_NEAR(c.first - centre.first, s.dx, 0.5) << s.offsetY << " " << s.dx << " " << s.dy;
    EXPECT_NEAR(c.second - centre.second, s.offsetY + s.dy, 0.5)
        << s.offsetY << " " << s.dx << " " << s.dy;
  }
}

// A tall screen widens the clip to the left by the game point, which must
// leave the whole text in the picture; the font's inline bold and shadow are
// off afterwards either way, so the next text drawn with it is plain.
TEST_F(TextTextureTest, TallScreensKeepTheWholeTextAndTheFontLeavesPlain) {
  const Kivo::KivoColor white(255, 255, 255, 255);
  int plainCount = 0;
  const auto plainCentre = TextCentre(
      Read(GetTextTexture3(L"Hix", plate_, white, font_.get(), 0, 10, 0, -20, 0)), &plainCount);
  ASSERT_GT(plainCount, 40);
  struct Case {
    bool tall;
    int gamePointX;
    bool bold, shadow;
  };
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const bool wasTall = inst.mTallScreen;
  for (const Case& c : {Case{false, 0, true, false}, Case{true, 30, false, false},
                        Case{true, 30, true, true}, Case{true, 60, false, true},
                        Case{true, 60, false, false}}) {
    inst.mTallScreen = c.tall;
    app_->SetGamePoint(c.gamePointX, 0);
    font_->bold = c.bold;
    font_->shadow = c.shadow;
    Kivo::SharedItemRef<Kivo::KivoImage> pic =
        GetTextTexture3(L"Hix", plate_, white, font_.get(), 0, 10, 0, -20, 0);
    ASSERT_TRUE(pic);
    EXPECT_FALSE(font_->bold) << c.tall << " " << c.bold << " " << c.shadow;
    EXPECT_FALSE(font_->shadow) << c.tall << " " << c.bold << " " << c.shadow;
    font_->bold = font_->shadow = false;
    int n = 0;
    const auto centre = TextCentre(Read(pic), &n);
    if (c.bold || c.shadow) continue;  // drawn bold or shadowed: another shape
    EXPECT_EQ(n, plainCount) << c.tall << " " << c.gamePointX;
    EXPECT_NEAR(centre.first, plainCentre.first, 0.5) << c.tall << " " << c.gamePointX;
  }
  inst.mTallScreen = wasTall;
  app_->SetGamePoint(0, 0);
}

}  // namespace
