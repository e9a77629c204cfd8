// A button drawn by the real drawing context as the widget tree draws it,
// read back: its image fills its rectangle at rest, shrinks about the
// button's middle under the press scale, and the check box sits on top at
// the button's corner under the same scale.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/shell/windows/Button.h"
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

}  // namespace
