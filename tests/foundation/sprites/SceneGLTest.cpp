// Sprite trees on a headless GL surface: a scene of every sprite kind drawn
// into a render target and read back, checked against what its description
// predicts and against the checked-in golden picture; sprite pictures
// composed into a new texture; live text on the screen.
//
// The golden picture is golden/scene.png next to this file: run the test
// with HALVEX_UPDATE_GOLDEN=1 to write it from what the test draws (after an
// intended change), and look at it before committing it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/fonts/FontManager.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/TextSprite.h"
#include "host/GLState.h"
#include "tests/foundation/sprites/SpriteGLSupport.h"
#include "tests/foundation/sprites/SpriteTestSupport.h"

namespace {

using gltest::RGBA;
using Kivo::Graphics;
using Kivo::KivoColor;
using Kivo::KivoImage;
using Kivo::KivoVector2;
using Kivo::SharedItemRef;
using Kivo::TDrawSpec;
using Kivo::TRect;

constexpr int kSide = 256;
constexpr RGBA kBackground{30, 30, 50, 255};

class SceneGLTest : public spritetest::SpriteGLTest {
 protected:
  void SetUp() override {
    spritetest::SpriteGLTest::SetUp();
    imagetest::writeImage(asset("pics/white.png"), 32, 32, std::vector<uint32_t>(32 * 32, ~0u));
    imagetest::writeImage(asset("pics/board.png"), 64, 64,
                          std::vector<uint32_t>(64 * 64, 0xFF808080u));
    imagetest::writeImage(asset("pics/red.png"), 8, 8, std::vector<uint32_t>(64, 0xFFFF0000u));
    imagetest::writeImage(asset("pics/blue.png"), 8, 8, std::vector<uint32_t>(64, 0xFF0000FFu));
  }
  SharedItemRef<KivoImage> Image(const std::string& name) {
    return app_->GetImageManager()->GetSharedImage("pics/" + name, "");
  }
  gltest::Image ReadBack(KivoImage* img, const std::string& name) {
    const std::string path = dir_.file(name);
    EXPECT_TRUE(img->saveTexture(Kivo::StringToKivoString(path)));
    return gltest::decodePNG(path + ".png");
  }
  static TSprite::Ptr At(TSprite::Ptr s, float x, float y) {
    s->spec.transform.m20 = x;
    s->spec.transform.m21 = y;
    return s;
  }
};

TEST_F(SceneGLTest, ATreeOfEveryKindDrawsInOrderAndAsItsDescriptionSays) {
  SharedItemRef<Kivo::KivoFont> font = BitmapFont();
  ASSERT_NE(font.Get(), nullptr);
  auto gems = TAtlasTexture::Create("atlases/gems.xml", false);
  ASSERT_TRUE(gems);

  // The board under everything, a turned and faded square with a gem that
  // turns with it, two more gems, a looping sparkle and a label.
  auto root = TSprite::Create(0);
  auto board = At(TSprite::Create(-1, Image("board")), 8, 8);
  auto square = At(TSprite::Create(1, Image("white")), 96, 96);
  square->SetCenterAuto();
  square->spec.transform.RotateDeg(45);
  square->spec.alpha = 0.5f;
  auto turnedGem = At(TBatchSprite::Create(2, gems, "gem_green"), 40, 0);
  auto red = At(TBatchSprite::Create(2, gems, "gem_red"), 150, 20);
  auto blue = At(TBatchSprite::Create(3, gems, "gem_blue"), 150, 150);
  blue->spec.alpha = 0.5f;
  auto sparkle = TAnimSprite::Create(4, "anim/sparkle.xml", false);
  At(sparkle, 216, 216);
  auto label = TTextSprite::Create(5, L"Halvex", font.Get());
  label->SetRect(TRect<int>(0, 0, 96, 32), Kivo::Tint(KivoColor(255, 255, 0)), -1, -1);
  At(label, 16, 200);
  root->AddChild(label, true);
  root->AddChild(sparkle, true);
  root->AddChild(blue, true);
  root->AddChild(red, true);
  root->AddChild(square, true);
  root->AddChild(board, true);
  root->ResortSprites();
  square->AddChild(turnedGem);
  sparkle->Play("loop");
  app_->now += 100;
  sparkle->Update();
  ASSERT_EQ(sparkle->currentFrame, 0);

  // Through a recording context: the plain sprites in layer order, then the
  // atlas's batch (empty the first time).
  spritetest::RecordingGraphics rec;
  rec.names[board->texture.Get()] = "board";
  rec.names[square->texture.Get()] = "white";
  rec.names[sparkle->texture.Get()] = "sparkle";
  rec.names[label->texture.Get()] = "label";
  root->Draw(&rec, TDrawSpec(KivoVector2(0, 0), 1, 1), -1);
  gems->DrawTexture(&rec);
  gems->DrawTexture(&rec);
  EXPECT_EQ(rec.calls,
            (std::vector<std::string>{
                "board m 1 0 0 1 8 8 a255 pivot 0,0",
                "white m 0.707 0.707 -0.707 0.707 96 96 a127 pivot 16,16",
                "sparkle m 1 0 0 1 216 216 a255 src 0,0,32,32 pivot 16,16",
                "label m 1 0 0 1 16 200 a255 pivot 0,0",
                "atlas atlases/gems: [42,0 0.707 0.707 -0.707 0.707 124.284 124.284 a0.5] "
                "[0,0 1 0 0 1 150 20 a1] [84,0 1 0 0 1 150 150 a0.5]",
            }));

  // The same into a render target, the atlas in one draw call.
  KivoImage scene;
  scene.Create(kSide, kSide);
  ASSERT_TRUE(scene.GetRavezImage()->makeRenderTarget(kSide, kSide, true, false, false));
  scene.GetRavezImage()->clearRenderTarget();
  unsigned atlasDraws = 0;
  {
    Graphics g(&scene);
    g.ClearClipRect();
    g.SetColor(KivoColor(kBackground.r, kBackground.g, kBackground.b, 255));
    g.FillRect(0, 0, kSide, kSide);
    root->Draw(&g, TDrawSpec(KivoVector2(0, 0), 1, 1), -1);
    const unsigned before = host::gl::counters().drawCalls;
    gems->DrawTexture(&g);
    atlasDraws = host::gl::counters().drawCalls - before;
    Graphics::Finalize();
  }
  EXPECT_EQ(atlasDraws, 1u) << "all parts of one atlas in one batch";
  const gltest::Image got = ReadBack(&scene, "scene");
  ASSERT_EQ(got.width, kSide);

  // What the description says, at the middles of things.
  auto near = [&](int x, int y, RGBA want) {
    return rendertest::near(got.at(x, y), want, 3) ? ::testing::AssertionSuccess()
                                                   : ::testing::AssertionFailure()
                                                         << x << "," << y << " is " << got.at(x, y)
                                                         << ", expected " << want;
  };
  EXPECT_TRUE(near(4, 4, kBackground));
  EXPECT_TRUE(near(40, 40, RGBA{128, 128, 128, 255})) << "the board";
  // Blending reaches the target's alpha too: half over opaque is 191.
  EXPECT_TRUE(near(96, 96 - 20, RGBA{142, 142, 152, 191})) << "the square, half white";
  EXPECT_TRUE(near(96 + 23, 96, kBackground)) << "beyond its turned corner";
  EXPECT_TRUE(near(150 + 30, 20 + 30, RGBA{220, 40, 40, 255})) << "the red gem";
  EXPECT_TRUE(near(150 + 2, 20 + 2, RGBA{255, 255, 255, 255})) << "its mark, top left";
  EXPECT_TRUE(near(150 + 30, 150 + 30, RGBA{35, 55, 135, 191})) << "the half blue gem";
  EXPECT_TRUE(near(216 + 8, 216 + 8, RGBA{250, 60, 60, 255})) << "sparkle frame 0";
  EXPECT_TRUE(near(216 - 14, 216 - 14, RGBA{255, 255, 255, 255})) << "its mark";
  // The gem on the square: turned 45 degrees with it and faded with it, its
  // corner at (124, 124) (the square's centre plus (40, 0) turned), its
  // middle 20 * sqrt 2 below.
  EXPECT_TRUE(near(124, 124 + 28, RGBA{35, 115, 55, 191}));
  int yellow = 0;
  for (int y = 200; y < 232; ++y)
    for (int x = 16; x < 112; ++x) {
      const RGBA p = got.at(x, y);
      if (p.r > 200 && p.g > 200 && p.b < 80) ++yellow;
    }
  EXPECT_GT(yellow, 40) << "the label's yellow text";

  EXPECT_TRUE(gltest::matchesGolden(
      got, dir_.file("scene.png"),
      testsupport::sourceDir() + "/tests/foundation/sprites/golden/scene.png", 2));
}

TEST_F(SceneGLTest, SpritePicturesComposeIntoANewTexture) {
  testsupport::LogCapture log;
  EXPECT_EQ(TSprite::CreateRenderTargetTextureFromSprites(8, 8, {}, {0, 0}, 0).Get(), nullptr);
  EXPECT_TRUE(log.contains("SIZE = 0!"));

  auto red = At(TSprite::Create(0, Image("red")), 4, 4);
  auto blue = At(TSprite::Create(0, Image("blue")), 20, 20);
  blue->spec.centerX = blue->spec.centerY = 4;
  blue->spec.transform.Scale(3, 3);                             // neither scale
  blue->spec.alpha = 0.2f;                                      // nor alpha apply
  blue->AddChild(At(TSprite::Create(0, Image("red")), 30, 0));  // nor children
  auto empty = TSprite::Create(0);
  const size_t shared = app_->GetImageManager()->GetSharedImageCount();
  SharedItemRef<KivoImage> tex =
      TSprite::CreateRenderTargetTextureFromSprites(64, 32, {red, empty, blue}, {10, 0}, 0);
  ASSERT_NE(tex.Get(), nullptr);
  EXPECT_EQ(app_->GetImageManager()->GetSharedImageCount(), shared + 1) << "a shared image";
  const gltest::Image img = ReadBack(tex.Get(), "composed");
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.height, 32);
  EXPECT_TRUE(rendertest::blockIs(img, 14, 4, 8, 8, [](int, int) { return rendertest::kRed; }));
  EXPECT_TRUE(rendertest::blockIs(img, 26, 16, 8, 8, [](int, int) { return rendertest::kBlue; }));
  EXPECT_EQ(rendertest::drawnBox(img), (rendertest::Rect{14, 4, 34, 24}));
  // A second texture gets a name of its own.
  SharedItemRef<KivoImage> again =
      TSprite::CreateRenderTargetTextureFromSprites(8, 8, {red}, {0, 0}, 0);
  EXPECT_NE(again.Get(), tex.Get());
}

TEST_F(SceneGLTest, LiveTextLandsWithItsPivotOnThePosition) {
  SharedItemRef<Kivo::KivoFont> font = BitmapFont();
  ASSERT_NE(font.Get(), nullptr);
  auto text = TMyText::Create(0, std::string("HHHH"), font.Get());
  text->SetRect(TRect<int>(0, 0, 200, 40));
  text->useColor = true;
  text->color = KivoColor(255, 255, 255, 255);
  At(text, 400, 300);
  Graphics screen(nullptr);
  text->Draw(&screen, TDrawSpec(KivoVector2(0, 0), 1, 1), -1);
  const rendertest::Rect plain = rendertest::drawnBox(gltest::readFrame());
  ASSERT_GT(plain.right, plain.left);
  EXPECT_GE(plain.left, 400);
  EXPECT_LE(plain.right, 600);
  EXPECT_GE(plain.top, 298);
  EXPECT_LE(plain.bottom, 340);

  // Doubled about its pivot, the rectangle's middle, which stays at the
  // same place (500, 320): the ink twice as wide and twice as far from it.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  text->spec.centerX = 100;
  text->spec.centerY = 20;
  At(text, 500, 320);
  text->SetScale(2);
  text->Draw(&screen, TDrawSpec(KivoVector2(0, 0), 1, 1), -1);
  const rendertest::Rect big = rendertest::drawnBox(gltest::readFrame());
  EXPECT_NEAR(big.right - big.left, 2 * (plain.right - plain.left), 3);
  EXPECT_NEAR((big.left + big.right) / 2.0, 500 + ((plain.left + plain.right) / 2.0 - 500) * 2, 3);
  EXPECT_NEAR((big.top + big.bottom) / 2.0, 320 + ((plain.top + plain.bottom) / 2.0 - 320) * 2, 3);
}

}  // namespace
