// The overlays drawn by the real drawing context into a render target and
// read back: the fade's veil over the stage at its drawn alphas, placed by
// the layout numbers, and the restore widget's spinner as it fades.
#include <gtest/gtest.h>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/stage/RestoreWidget.h"
#include "game/foundation/stage/Stage.h"
#include "tests/foundation/stage/ShellFakes.h"
#include "tests/foundation/stage/StageTestSupport.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"

namespace {

using gltest::RGBA;

constexpr int kW = 256, kH = 144;

using GLStageApp = stagetest::WithWidgetManager<graphicstest::TestApp>;

class StageGLTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    Kivo::Graphics::gCurrentRenderTarget = nullptr;
    testsupport::run("mkdir -p " + testsupport::shellQuote(asset("loading")));
    // A 64 x 36 grey logo (the screen is four of it each way) and a 16 x 16
    // red spinner.
    imagetest::writeImage(asset("loading/logo.png"), 64, 36,
                          std::vector<uint32_t>(64 * 36, 0xFF808080u));
    imagetest::writeImage(asset("loading/loading2.png"), 16, 16,
                          std::vector<uint32_t>(16 * 16, 0xFFFF0000u));
    stagetest::gPanels[L"LoadingScreen"] = {{"text_y", 100}};
    app_ = new GLStageApp(kW, kH, display_, kW, kH, true);
    stage_ = new VoruZuvuder::Stage;
    app_->GetWidgetManager()->AddWidget(stage_);
  }
  void TearDown() override {
    app_->GetWidgetManager()->RemoveWidget(stage_);
    delete stage_;
    delete app_;
    Kivo::Graphics::Finalize();
    stagetest::gPanels.clear();
    imagetest::ImageTest::TearDown();
  }
  // The whole tree drawn as a frame draws it, into a picture read back.
  gltest::Image Screen() {
    return graphicstest::drawWidgetTree(app_->GetWidgetManager(), kW, kH,
                                        dir_.file("screen" + std::to_string(++screens_)));
  }
  static ::testing::AssertionResult Near(const gltest::Image& img, int x, int y, RGBA want) {
    // What shows is the colour; the target's own alpha is not looked at.
    const RGBA got = img.at(x, y);
    if (rendertest::near(got, RGBA{want.r, want.g, want.b, got.a}, 4))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << x << "," << y << " is " << got << ", expected " << want;
  }

  GLStageApp* app_ = nullptr;
  Kivo::Widget screenA_;
  int screens_ = 0;
  VoruZuvuder::Stage* stage_ = nullptr;
};

TEST_F(StageGLTest, TheFadeVeilsTheStageAtItsDrawnAlphasWithTheSpinnerAtTheLayoutLine) {
  stage_->SetDefaultStageColor(Kivo::KivoColor(0, 0, 255));
  gltest::Image before = Screen();
  ASSERT_EQ(before.width, kW);
  EXPECT_TRUE(Near(before, 10, 10, RGBA{0, 0, 255, 255})) << "the empty stage's colour";

  stage_->Push(L"a", &screenA_, nullptr, true, 1);
  // Drawn at alpha 150 until the fifth update: the grey logo, scaled to the
  // screen, over the blue stage.
  gltest::Image first = Screen();
  EXPECT_TRUE(Near(first, 10, 10, RGBA{75, 75, 180, 255}));
  for (int n = 0; n < 5; ++n) app_->Frame();
  gltest::Image veiled = Screen();
  EXPECT_TRUE(Near(veiled, 10, 10, RGBA{128, 128, 128, 255}));
  EXPECT_TRUE(Near(veiled, kW / 2, 108, RGBA{255, 0, 0, 255})) << "the spinner at text_y 100";
  EXPECT_TRUE(Near(veiled, kW / 2, 92, RGBA{128, 128, 128, 255}));
  EXPECT_TRUE(Near(veiled, kW / 2 - 12, 108, RGBA{128, 128, 128, 255}));
}

TEST_F(StageGLTest, TheRestoreSpinnerFadesWithTheOverlay) {
  stage_->SetDefaultStageColor(Kivo::KivoColor(0, 0, 0));
  stage_->PushRestoreWidget();
  gltest::Image steady = Screen();
  EXPECT_TRUE(Near(steady, kW / 2, 108, RGBA{255, 0, 0, 255}));
  EXPECT_TRUE(Near(steady, 10, 10, RGBA{0, 0, 0, 255})) << "no logo without the common group";
  stage_->PopRestoreWidget();
  for (int n = 0; n < 88; ++n) app_->Frame();
  gltest::Image fading = Screen();
  EXPECT_TRUE(Near(fading, kW / 2, 108, RGBA{77, 0, 0, 255})) << "alpha 0.304";
}

TEST_F(StageGLTest, TheTitleLookShowsTheContentScriptsTitleAtTheLayoutPosition) {
  const std::string script = testsupport::sourceDir() + "/content/scripts/make_loading_title.py";
  ASSERT_EQ(testsupport::run(testsupport::python() + " " + testsupport::shellQuote(script) +
                             " --out " + testsupport::shellQuote(dir_.path())),
            0);
  imagetest::writeImage(asset("loading/loading.png"), 16, 16,
                        std::vector<uint32_t>(16 * 16, 0xFF00FF00u));
  stagetest::gPanels[L"TLoadingScreen"] = {{"logo_x", 20}, {"logo_y", 10}, {"text_y", 120}};
  stage_->Push(L"a", &screenA_, nullptr, true, 2);
  for (int n = 0; n < 5; ++n) app_->Frame();
  const gltest::Image veiled = Screen();
  EXPECT_TRUE(Near(veiled, 20 + 4, 10 + 48, RGBA{240, 180, 40, 255})) << "the rim";
  EXPECT_TRUE(Near(veiled, 20 + 30, 10 + 48, RGBA{110, 40, 150, 255})) << "the band";
  EXPECT_TRUE(Near(veiled, 20 + 80, 10 + 48, RGBA{220, 40, 40, 255})) << "the first gem";
  EXPECT_TRUE(Near(veiled, kW / 2, 128, RGBA{0, 255, 0, 255})) << "the spinner at text_y 120";
  EXPECT_TRUE(Near(veiled, 10, 130, RGBA{0, 0, 0, 255})) << "no backdrop without the common group";
}

TEST_F(StageGLTest, TheLoadingLogoFitsByTheFactorNearerToOneAndMovesByItsOffset) {
  struct Case {
    int logoW, logoH, offset;
    std::vector<std::pair<int, int>> grey, stage;  // pixels of the logo, of the stage
  } cases[] = {
      {64, 36, 0, {{2, 2}, {253, 141}}, {}},
      // Twice as wide: scaled by 2 (not 4), so it fills the width only.
      {128, 36, 0, {{2, 40}, {253, 100}}, {{128, 30}, {128, 112}}},
      // The pivot 8 texels right: the logo moves 32 pixels left.
      {64, 36, 8, {{2, 2}, {220, 70}}, {{226, 70}, {253, 2}}},
  };
  stage_->SetDefaultStageColor(Kivo::KivoColor(0, 0, 255));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.logoW) + " offset " + std::to_string(c.offset));
    imagetest::writeImage(asset("loading/logo.png"), c.logoW, c.logoH,
                          std::vector<uint32_t>(size_t(c.logoW) * c.logoH, 0xFF808080u));
    app_->GetImageManager()->CleanSharedImages(false);
    stagetest::gPanels[L"LoadingScreen"] = {{"loading_offset_x", c.offset}, {"text_y", 200}};
    stage_->Push(L"a", &screenA_, nullptr, false, 1);
    for (int n = 0; n < 5; ++n) app_->Frame();
    const gltest::Image veiled = Screen();
    for (auto [x, y] : c.grey) EXPECT_TRUE(Near(veiled, x, y, RGBA{128, 128, 128, 255}));
    for (auto [x, y] : c.stage) EXPECT_TRUE(Near(veiled, x, y, RGBA{0, 0, 255, 255}));
    for (int n = 0; n < 20; ++n) app_->Frame();
    stage_->Pop(0, 0);
  }
}

}  // namespace
