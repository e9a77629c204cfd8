// The frame goes through the widget tree: a coloured widget added to the
// tree is in the presented frame and is gone once it is removed.
#include <gtest/gtest.h>

#include "KivoRavez/widgets/WidgetManager.h"
#include "host/Surface.h"
#include "tests/kivo/appframe/AppFrameSupport.h"
#include "tests/kivo/appframe/TestWidgets.h"

namespace {

using gltest::RGBA;

class FrameGLTest : public appframe::AppFrameTest {
 protected:
  // Runs one frame and decodes what it presented.
  gltest::Image presented() {
    const std::string path = dir_.file("frame" + std::to_string(++frames_) + ".png");
    host::Surface::get()->requestScreenshot(path);
    frame();
    return gltest::decodePNG(path);
  }
  int frames_ = 0;
};

TEST_F(FrameGLTest, AColouredWidgetInTheTreeIsDrawnAndGoneAfterRemoval) {
  startApp();
  Kivo::WidgetManager* wm = app_->GetWidgetManager();
  ASSERT_NE(wm, nullptr);
  const int w = app_->GetWidth(), h = app_->GetHeight();
  appframe::ColourWidget background(Kivo::KivoColor(20, 30, 40));
  background.Resize(0, 0, w, h);
  appframe::ColourWidget red(Kivo::KivoColor(230, 20, 10));
  red.Resize(w / 4, h / 4, w / 4, h / 4);
  wm->AddWidget(&background);
  wm->AddWidget(&red);

  // Design pixels to surface pixels: the view fits the design size exactly.
  const gltest::Image surface0 = presented();
  ASSERT_EQ(surface0.width, 1920);
  auto sx = [&](double x) { return static_cast<int>(x * 1920 / w); };
  auto sy = [&](double y) { return static_cast<int>(y * 1080 / h); };
  const RGBA bg{20, 30, 40, 255}, fg{230, 20, 10, 255};
  struct Probe {
    double x, y;  // design coordinates
    bool inRed;
  } probes[] = {{w * 0.375, h * 0.375, true},
                {w * 0.26, h * 0.26, true},
                {w * 0.49, h * 0.49, true},
                {w * 0.24, h * 0.375, false},
                {w * 0.375, h * 0.51, false},
                {w * 0.9, h * 0.9, false},
                // Where the frame-rate overlay would be: none without a debug font.
                {12, 12, false},
                {30, 16, false}};
  for (const Probe& p : probes)
    EXPECT_EQ(surface0.at(sx(p.x), sy(p.y)), p.inRed ? fg : bg) << p.x << "," << p.y;

  wm->RemoveWidget(&red);
  const gltest::Image surface1 = presented();
  ASSERT_EQ(surface1.width, 1920);
  for (const Probe& p : probes)
    EXPECT_EQ(surface1.at(sx(p.x), sy(p.y)), bg) << p.x << "," << p.y << " after removal";
  wm->RemoveWidget(&background);
}

}  // namespace
