// Sprite tests over a headless GL surface and a temporary asset folder that
// holds the sprite art of the content script, with an application clock the
// test sets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "KivoRavez/graphics/Graphics.h"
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
    MText::initializeAsUnicode(2);
    const std::wstring chars = L" ";
    const void* strings[1] = {chars.c_str()};
    MText::initializeAsUnicode(1, strings, 2);
    SpriteFiles::SetFactorMap(1.0f);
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
  void writeFile(const std::string& name, const std::string& text) {
    ASSERT_TRUE(testsupport::writeFile(asset(name), text));
  }

  ClockApp* app_ = nullptr;
};

}  // namespace spritetest
