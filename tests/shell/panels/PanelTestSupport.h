// A headless GL application whose clock the test moves, over a temporary
// asset folder holding a layout file and plain-colour images.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/graphics/Graphics.h"
#include "game/shell/contract/ShellServices.h"
#include "tests/foundation/stage/StageTestSupport.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace paneltest {

struct ClockApp : stagetest::WithWidgetManager<graphicstest::TestApp> {
  using WithWidgetManager::WithWidgetManager;
  uint32_t GetClock() override { return clock; }
  uint32_t clock = 5000;
};

class PanelTest : public imagetest::ImageTest {
 protected:
  static constexpr int kW = 256, kH = 128;

  // The layout is read before the application starts, as the game does.
  void Start(const std::string& layoutXml) {
    std::filesystem::create_directories(asset("properties"));
    testsupport::writeFile(asset("properties/panels_settings.xml"), layoutXml);
    Kivo::Graphics::gCurrentRenderTarget = nullptr;
    app_.reset(new ClockApp(kW, kH, display_, kW, kH, true));
    Kivo::Settings::ShutDown();
    Kivo::Settings::ExtractInterfaceSettings_all();
  }
  void TearDown() override {
    if (app_) app_->GetWidgetManager()->RemoveAllWidgets(false, false);
    Kivo::Settings::ShutDown();
    app_.reset();
    Kivo::Graphics::Finalize();
    imagetest::ImageTest::TearDown();
  }
  void Plate(const std::string& name, int w, int h, uint32_t argb) {
    imagetest::writeImage(asset(name + ".png"), w, h, std::vector<uint32_t>(w * h, argb));
  }
  // One frame of the given milliseconds on the application clock.
  void Frame(uint32_t ms) {
    app_->clock += ms;
    app_->GetWidgetManager()->UpdateFrame(ms / 1000.0f);
    app_->GetWidgetManager()->UpdateFrameF(ms / 1000.0f);
    app_->ProcessSafeDeleteList();
  }
  gltest::Image Screen() {
    return graphicstest::drawWidgetTree(app_->GetWidgetManager(), kW, kH,
                                        dir_.file("screen" + std::to_string(++screens_)));
  }

  std::unique_ptr<ClockApp> app_;
  int screens_ = 0;
};

}  // namespace paneltest
