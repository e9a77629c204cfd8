// Sprite tests over a headless GL surface and a temporary asset folder that
// holds the sprite art of the content script, with an application clock the
// test sets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "KivoRavez/fonts/FontManager.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/SpriteFiles.h"
#include "halvex/text/MText.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace spritetest {

struct ClockApp : graphicstest::TestApp {
  explicit ClockApp(MDisplay* display) : graphicstest::TestApp(display, 1920, 1080, true) {}
  uint32_t GetClock() override { return now; }
  uint32_t now = 1000;
};

class SpriteGLTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    Kivo::Graphics::gCurrentRenderTarget = nullptr;
    app_ = new ClockApp(display_);
    graphicstest::initTextCharacters();
    // A high-density tablet: map art at its own size.
    Kivo::TInstances::GetTInst().mIsPhone = false;
    Kivo::TInstances::GetTInst().mIsRetina = true;
    ASSERT_EQ(runScript("make_sprite_art.py", ""), 0);
  }
  void TearDown() override {
    Kivo::Graphics::Finalize();
    delete app_;
    imagetest::ImageTest::TearDown();
  }
  int runScript(const std::string& script, const std::string& args) {
    const std::string path = testsupport::sourceDir() + "/content/scripts/" + script;
    return testsupport::run(testsupport::python() + " " + testsupport::shellQuote(path) + " " +
                            args + " --out " + testsupport::shellQuote(dir_.path()));
  }
  // The content script's bitmap font at the asset root.
  Kivo::SharedItemRef<Kivo::KivoFont> BitmapFont() {
    if (graphicstest::makeBitmapFont(dir_.path()) != 0)
      return Kivo::SharedItemRef<Kivo::KivoFont>();
    return app_->GetFontManager()->GetSharedFont(L"bitmap_sans_24.xml", L"");
  }
  void writeFile(const std::string& name, const std::string& text) {
    ASSERT_TRUE(testsupport::writeFile(asset(name), text));
  }

  ClockApp* app_ = nullptr;
};

}  // namespace spritetest
