// A button drawn by the real drawing context as the widget tree draws it,
// read back: its image fills its rectangle at rest, shrinks about the
// button's middle under the press scale, and the check box sits on top at
// the button's corner under the same scale.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/sprites/TextSprite.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/Neighbours.h"
#include "game/shell/windows/Button.h"
#include "tests/support/fakes/FakeLoginSession.h"
#include "tests/foundation/stage/StageTestSupport.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"

namespace {

using gltest::RGBA;
using App = stagetest::WithWidgetManager<graphicstest::TestApp>;
constexpr int kW = 96, kH = 64;

struct Quiet : Kivo::ButtonListener {};

class ButtonGLTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    Kivo::Graphics::gCurrentRenderTarget = nullptr;
    app_.reset(new App(kW, kH, display_, kW, kH, true));
    testsupport::run("mkdir -p " + testsupport::shellQuote(asset("art")) + " " +
                     testsupport::shellQuote(asset("images/commons/buttons")));
    imagetest::writeImage(asset("art/face.png"), 40, 20, std::vector<uint32_t>(800, 0xFFFF0000u));
    imagetest::writeImage(asset("images/commons/buttons/checkbox.png"), 8, 8,
                          std::vector<uint32_t>(64, 0xFF00FF00u));
    imagetest::writeImage(asset("art/bar.png"), 40, 8, std::vector<uint32_t>(320, 0xFFFF0000u));
    imagetest::writeImage(asset("art/tag.png"), 10, 10, std::vector<uint32_t>(100, 0xFF00FF00u));
  }
  void TearDown() override {
    app_.reset();
    Kivo::Graphics::Finalize();
    imagetest::ImageTest::TearDown();
  }
  gltest::Image Screen() {
    return graphicstest::drawWidgetTree(app_->GetWidgetManager(), kW, kH,
                                        dir_.file("screen" + std::to_string(++screens_)));
  }

  Kivo::SharedItemRef<Kivo::KivoImage> Art(const char* name) {
    return app_->GetImageManager()->GetSharedImage(std::string("art/") + name, std::string());
  }
  // A 40 x 40 button at (20, 4) without bounce: its middle is (40, 24).
  Kivo::Button* Square() {
    Kivo::Button* button = new Kivo::Button(1, &listener_);
    button->SetBounce(false);
    button->SetRect(Kivo::TRect<int>(20, 4, 40, 40), true);
    app_->GetWidgetManager()->AddWidget(button);
    return button;
  }
  void Drop(Kivo::Button* button) {
    app_->GetWidgetManager()->RemoveWidget(button);
    app_->ProcessSafeDeleteList();
  }
  struct Spot {
    int x, y;
    RGBA before, after;
  };
  void Expect(const gltest::Image& before, const gltest::Image& after,
              std::initializer_list<Spot> spots) {
    for (const Spot& s : spots) {
      EXPECT_TRUE(rendertest::near(before.at(s.x, s.y), s.before, 2))
          << s.x << "," << s.y << " before is " << before.at(s.x, s.y);
      EXPECT_TRUE(rendertest::near(after.at(s.x, s.y), s.after, 2))
          << s.x << "," << s.y << " after is " << after.at(s.x, s.y);
    }
  }

  std::unique_ptr<App> app_;
  Quiet listener_;
  int screens_ = 0;
};

TEST_F(ButtonGLTest, TheImageFillsTheRectAtRestAndShrinksAboutTheMiddleWithTheCheckBoxOnTop) {
  Kivo::Button* button = new Kivo::Button(1, &listener_);
  button->SetBounce(false);
  button->SetRect(Kivo::TRect<int>(20, 10, 40, 20), true);
  button->SetImage(app_->GetImageManager()->GetSharedImage(std::string("art/face"), std::string()),
                   0, 0, Kivo::KivoVector2{0, 0});
  button->SetCheckBox(0, 0);
  app_->GetWidgetManager()->AddWidget(button);

  struct Spot {
    int x, y;
    RGBA atRest, halfSize;
  };
  const RGBA red{255, 0, 0, 255}, green{0, 255, 0, 255}, none{0, 0, 0, 0};
  // At rest the 8 x 8 box covers (20, 10)-(28, 18) over the face; at half
  // size the face covers (30, 15)-(50, 25) and the box (30, 15)-(34, 19).
  const Spot spots[] = {{22, 12, green, none}, {30, 12, red, none}, {58, 28, red, none},
                        {40, 20, red, red},    {31, 16, red, green},   {36, 16, red, red},
                        {10, 5, none, none},   {70, 35, none, none}};
  const gltest::Image rest = Screen();
  button->mScale = 0.5f;
  const gltest::Image half = Screen();
  for (const Spot& s : spots) {
    EXPECT_TRUE(rendertest::near(rest.at(s.x, s.y), s.atRest, 2))
        << s.x << "," << s.y << " at rest is " << rest.at(s.x, s.y);
    EXPECT_TRUE(rendertest::near(half.at(s.x, s.y), s.halfSize, 2))
        << s.x << "," << s.y << " at half size is " << half.at(s.x, s.y);
  }
  app_->GetWidgetManager()->RemoveWidget(button);  // deletes itself at the frame's end
  app_->ProcessSafeDeleteList();
}

// Text sprites render through the shell's GetTextTexture; naming it here
// makes the linker take it from the shell library, which comes first.
decltype(&GetTextTexture) volatile gTextTexture = &GetTextTexture;

const RGBA kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kNone{0, 0, 0, 0};

// An image's own scale and the button's scale multiply about the image's
// middle.
TEST_F(ButtonGLTest, AnImagesOwnScaleAndTheButtonsScaleMultiplyAboutItsMiddle) {
  Kivo::Button* button = Square();
  button->SetImage(Art("bar"), 0, 0, Kivo::KivoVector3{0, 16, 0.5f});
  const gltest::Image half = Screen();  // 20 x 4 about (40, 24)
  button->mScale = 0.5f;
  const gltest::Image quarter = Screen();  // 10 x 2 about (40, 24)
  Expect(half, quarter,
         {{40, 24, kRed, kRed}, {32, 24, kRed, kNone}, {48, 24, kRed, kNone}, {28, 24, kNone, kNone},
          {52, 24, kNone, kNone}, {40, 21, kNone, kNone}, {36, 24, kRed, kRed}, {44, 23, kRed, kRed}});
  Drop(button);
}

// Spinning turns the images about their middles at 0.4 radians a second,
// in place of their own scale.
TEST_F(ButtonGLTest, SpinningImagesTurnAboutTheirMiddles) {
  Kivo::Button* button = Square();
  button->SetImage(Art("bar"), 0, 0, Kivo::KivoVector3{0, 16, 0.5f});
  button->mSpinImages = true;
  const gltest::Image flat = Screen();  // unturned, full size: 40 x 8 about (40, 24)
  button->UpdateF(3.14159265f / 2 / 0.4f);
  EXPECT_NEAR(button->mSpinAngle, 3.14159265f / 2, 1e-5f);
  const gltest::Image upright = Screen();  // 8 x 40 about (40, 24)
  Expect(flat, upright,
         {{40, 24, kRed, kRed}, {24, 24, kRed, kNone}, {56, 25, kRed, kNone}, {40, 8, kNone, kRed},
          {41, 40, kNone, kRed}, {37, 15, kNone, kRed}, {30, 22, kRed, kNone}});
  Drop(button);
}

// A friend's avatar is drawn in its layer like an image, at its place and
// scale and under the button's; a second friend replaces the first, and an
// avatar not loaded yet draws nothing.
TEST_F(ButtonGLTest, AFriendsAvatarDrawsInItsLayerUnderTheButtonsScale) {
  fakes::FakeLoginSession social(nullptr);
  Kivo::SetNeighbours(social.Attach(Kivo::StandInNeighbours()));
  int ann = 0, bob = 0, cal = 0;  // the records' addresses name the friends
  auto* annF = reinterpret_cast<Kivo::FBFriend*>(&ann);
  auto* bobF = reinterpret_cast<Kivo::FBFriend*>(&bob);
  auto* calF = reinterpret_cast<Kivo::FBFriend*>(&cal);
  social.avatars[annF] = Art("tag");  // 10 x 10 green
  social.avatars[bobF] = Art("tag");
  struct Case {
    const char* label;
    Kivo::FBFriend* first;
    Kivo::FBFriend* second;  // replaces the first when set
    Kivo::KivoVector3 at;
    float scale;
    std::vector<Spot> spots;  // before: face alone; after: with the avatar
  };
  // The 40 x 40 button at (20, 4) with its 40 x 20 red face on top; its
  // middle is (40, 24).
  const Case cases[] = {
      {"over the face", annF, nullptr, {15, 5, 1}, 1, {{40, 14, kRed, kGreen}, {33, 14, kRed, kRed}}},
      {"twice its size", annF, nullptr, {15, 5, 2}, 1,
       {{31, 5, kRed, kGreen}, {49, 23, kRed, kGreen}, {51, 14, kRed, kRed}}},
      {"not loaded", calF, nullptr, {15, 5, 1}, 1, {{40, 14, kRed, kRed}}},
      {"replaced", annF, bobF, {15, 5, 1}, 1, {{40, 14, kRed, kRed}, {25, 33, kNone, kGreen}}},
      // At half size the avatar's (35, 9)-(45, 19) goes to (37.5, 16.5)-(42.5, 21.5).
      {"half size", annF, nullptr, {15, 5, 1}, 0.5f,
       {{40, 19, kRed, kGreen}, {36, 11, kNone, kNone}, {44, 16, kRed, kRed}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Kivo::Button* button = Square();
    button->SetImage(Art("face"), 0, 0, Kivo::KivoVector2{0, 0});
    button->mScale = c.scale;
    const gltest::Image face = Screen();
    button->SetFriend(c.first, 1, c.at);
    if (c.second) button->SetFriend(c.second, 1, Kivo::KivoVector3{5, 25, 1});
    EXPECT_EQ(button->mMaxLayer, 1);
    const gltest::Image withAvatar = Screen();
    for (const Spot& s : c.spots) {
      EXPECT_TRUE(rendertest::near(face.at(s.x, s.y), s.before, 2))
          << s.x << "," << s.y << " before is " << face.at(s.x, s.y);
      EXPECT_TRUE(rendertest::near(withAvatar.at(s.x, s.y), s.after, 2))
          << s.x << "," << s.y << " after is " << withAvatar.at(s.x, s.y);
    }
    Drop(button);
  }
  Kivo::SetNeighbours(Kivo::StandInNeighbours());
}

// The text sprite's picture is drawn 1.2 times its size above the button's
// middle, follows the sprite's rise, and goes once the sprite has faded out.
TEST_F(ButtonGLTest, TheSpriteAboveTheButtonFollowsItsRiseUntilItFades) {
  ASSERT_TRUE(gTextTexture != nullptr);
  Kivo::Button* button = Square();
  auto sprite = std::make_shared<TTextSprite>(0);
  sprite->texture = Art("tag");
  sprite->spec.transform.m21 = 100;
  button->GetSpriteToUpperLayer(sprite);
  EXPECT_TRUE(button->mUpperActive);
  // 12 x 12 about (20 + 40 * 0.46, 24) = (38.4, 24).
  const gltest::Image start = Screen();
  sprite->spec.transform.m21 = 90;
  button->UpdateF(0.01f);
  const gltest::Image risen = Screen();  // now about (38.4, 14)
  Expect(start, risen,
         {{38, 24, kGreen, kNone}, {33, 22, kGreen, kNone}, {43, 29, kGreen, kNone},
          {38, 14, kNone, kGreen}, {33, 9, kNone, kGreen}, {46, 24, kNone, kNone},
          {31, 24, kNone, kNone}});
  sprite->spec.alpha = 0;
  button->UpdateF(0.01f);
  EXPECT_FALSE(button->mUpperActive);
  const gltest::Image gone = Screen();
  Expect(risen, gone, {{38, 14, kGreen, kNone}, {33, 9, kGreen, kNone}});
  Drop(button);
}

}  // namespace
