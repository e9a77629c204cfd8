// Live and cached text sprites: their layout numbers, how the tree's state
// reaches them, and the cached pictures shared by text (read back).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/fonts/FontManager.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "game/foundation/sprites/TextSprite.h"
#include "tests/foundation/sprites/SpriteGLSupport.h"
#include "tests/foundation/sprites/SpriteTestSupport.h"

namespace {

using Kivo::KivoColor;
using Kivo::KivoVector2;
using Kivo::TDrawSpec;
using Kivo::TRect;

class TextSpriteTest : public spritetest::SpriteGLTest {
 protected:
  void SetUp() override {
    // The base SetUp has to come first: it makes the asset folder and the application whose font
    // manager loads the font. A null handle here ends the test before its body.
    spritetest::SpriteGLTest::SetUp();
    font_ = BitmapFont();
    ASSERT_NE(font_.Get(), nullptr);
  }
  Kivo::SharedItemRef<Kivo::KivoFont> font_;
};

TEST_F(TextSpriteTest, LiveTextLaysOutAndFollowsPositionAndScaleOnly) {
  auto text = TMyText::Create(0, std::string("Moves"), font_.Get());
  const int w = font_->CharWidth(L'w'), s = font_->GetLineSpacing();
  // The automatic width is a count, not a measurement: five letters, each taken as wide as a w
  // plus the spacing.
  EXPECT_EQ(text->rect, TRect<int>(0, 0, 5 * (w + s), font_->GetHeight()));
  text->SetString("Much longer");
  EXPECT_EQ(text->rect.width, 5 * (w + s)) << "a new string keeps the rectangle";
  auto none = TMyText::Create(0, std::wstring(L"x"), nullptr);
  none->rect = TRect<int>(1, 2, 3, 4);
  none->SetRectAuto();
  EXPECT_EQ(none->rect, TRect<int>(1, 2, 3, 4)) << "without a font the rectangle stays";

  text->SetRect(TRect<int>(0, 0, 80, 20));
  text->spec.transform.m20 = 100;
  text->spec.transform.m21 = 50;
  // The centre becomes half of 80 x 20, and the position moves by the same (40, 10), from (100,
  // 50) to (140, 60), so the text does not shift on screen.
  text->SetCenterAuto();
  EXPECT_FLOAT_EQ(text->spec.centerX, 40);
  EXPECT_FLOAT_EQ(text->spec.centerY, 10);
  EXPECT_FLOAT_EQ(text->spec.transform.m20, 140);
  EXPECT_FLOAT_EQ(text->spec.transform.m21, 60);
  {
    // Centring a scaled text keeps its rectangle's corner where it was.
    spritetest::RecordingGraphics g;
    auto scaled = TMyText::Create(0, std::string("Go"), font_.Get());
    scaled->spec.transform.m20 = 100;
    scaled->spec.transform.m21 = 50;
    scaled->SetScale(0.5f);
    scaled->SetRect(TRect<int>(0, 0, 80, 20));
    scaled->Draw(&g, TDrawSpec(KivoVector2(0, 0), 1, 1), -1);
    // At scale 0.5 the centre (40, 10) counts half on screen, so the position moves by (20, 5) to
    // (120, 55).
    scaled->SetCenterAuto();
    scaled->Draw(&g, TDrawSpec(KivoVector2(0, 0), 1, 1), -1);
    ASSERT_EQ(g.calls.size(), 2u);
    EXPECT_EQ(g.calls[1].substr(0, g.calls[1].find(" colour")),
              g.calls[0].substr(0, g.calls[0].find(" colour")));
    EXPECT_FLOAT_EQ(scaled->spec.transform.m20, 120);
    EXPECT_FLOAT_EQ(scaled->spec.transform.m21, 55);
  }

  // A faded, turned, red parent: no turn reaches the text and its own
  // colour keeps full strength; without one it takes the context's colour
  // as the parent's own draw left it. A scaled parent scales it.
  auto parent = TSprite::Create(0);
  parent->AddChild(text);
  parent->spec.alpha = 0;
  parent->spec.color = KivoColor(255, 0, 0);
  parent->spec.transform.RotateDeg(90);
  spritetest::RecordingGraphics g;
  text->SetString("Go");
  parent->Draw(&g, TDrawSpec(KivoVector2(0, 0), 1, 1), -1);
  // The turn is cleared before scaling, but alpha stays 0, so the 255 in the second draw shows
  // that the text's own colour does not fade.
  parent->spec.transform.LoadIdentity();
  parent->spec.transform.Scale(2, 2);
  text->useColor = true;
  text->color = KivoColor(9, 9, 9, 255);
  parent->Draw(&g, TDrawSpec(KivoVector2(0, 0), 1, 1), -1);
  ASSERT_EQ(g.calls.size(), 2u) << g.calls[0] << "\n" << g.calls[1];
  // The 0 is the first matrix entry after a quarter turn, the cosine of 90 degrees.
  EXPECT_EQ(g.calls[0].substr(0, g.calls[0].find(" move")), "text Go in 0,0,80,20 scale 0");
  EXPECT_NE(g.calls[0].find("colour 255,0,0,0"), std::string::npos) << g.calls[0];
  EXPECT_EQ(g.calls[1].substr(0, g.calls[1].find(" move")), "text Go in 0,0,80,20 scale 2");
  EXPECT_NE(g.calls[1].find("colour 9,9,9,255"), std::string::npos) << g.calls[1];
  EXPECT_EQ(g.GetColor(), KivoColor(255, 0, 0, 0)) << "the context's colour is put back";
  // The text sprites share this font, so a scale left on it after drawing at 2 would reach the
  // next one.
  EXPECT_FLOAT_EQ(font_->scale, 1.0f);
}

TEST_F(TextSpriteTest, CachedTextsShareTheirPictureByTextAndFit) {
  auto red = TTextSprite::Create(0, L"Level 3", font_.Get());
  auto blue = TTextSprite::Create(0, L"Level 3", font_.Get());
  EXPECT_EQ(red->texture.Get(), nullptr) << "no picture until the rectangle is set";
  red->FitTo(10, 10, true);
  EXPECT_FLOAT_EQ(red->spec.transform.m00, 1.0f) << "nothing to fit";
  red->SetRect(TRect<int>(0, 0, 200, 20), Kivo::Tint(KivoColor(255, 0, 0)), -1, 0);
  // Neither the blue tint nor the width of 50 enters the choice of picture: blue gets the one made
  // for red, 200 wide.
  blue->SetRect(TRect<int>(0, 0, 50, 20), Kivo::Tint(KivoColor(0, 0, 255)), -1, 0);
  ASSERT_NE(red->texture.Get(), nullptr);
  EXPECT_EQ(blue->texture.Get(), red->texture.Get()) << "one picture per text";
  EXPECT_EQ(red->texture->GetWidth(), 200);

  // The picture is the first sprite's: red text, no blue.
  const std::string path = dir_.file("level3");
  ASSERT_TRUE(red->texture->saveTexture(Kivo::StringToKivoString(path)));
  const gltest::Image img = gltest::decodePNG(path + ".png");
  int redInk = 0, blueInk = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const gltest::RGBA p = img.at(x, y);
      // The alpha limit passes over faint edge pixels, and the count of 30 below rules out an
      // empty picture.
      if (p.a > 128 && p.r > 128 && p.b < 60) ++redInk;
      if (p.a > 128 && p.b > 128) ++blueInk;
    }
  EXPECT_GT(redInk, 30);
  EXPECT_EQ(blueInk, 0);

  struct Case {
    int w, h;
    bool grow;
    float want;
  };
  // Against the 200 wide picture, 100 gives 0.5 and 400 gives 2. A factor above 1 is held at 1
  // unless growing is allowed.
  for (const Case& c :
       {Case{100, 40, false, 0.5f}, Case{400, 40, false, 1.0f}, Case{400, 40, true, 2.0f}}) {
    SCOPED_TRACE(c.w);
    // Each expected factor is measured from an unscaled sprite, so the factor of the case before
    // is cleared.
    red->spec.transform.LoadIdentity();
    red->FitTo(c.w, c.h, c.grow);
    EXPECT_FLOAT_EQ(red->spec.transform.m00, c.want);
    EXPECT_FLOAT_EQ(red->spec.transform.m11, c.want);
  }

  EXPECT_GT(red->GetHeight(), 0);
  EXPECT_GE(red->GetLineCount(), 1);
}

}  // namespace
