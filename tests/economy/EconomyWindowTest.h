// The economy's widgets on the shell's popup rig (the real stage of a
// headless GL surface, a temporary package and app-data folder): the
// content script's bitmap font as the game's three text fonts, and a
// sprite tree drawn into a picture and read back.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "KivoRavez/fonts/KivoFont.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "tests/shell/popups/PopupTestSupport.h"

namespace economytest {

class EconomyWindowTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    popuptest::PopupTest::SetUp();
    ASSERT_EQ(graphicstest::makeBitmapFont(dir_.file("fonts")), 0);
    graphicstest::initTextCharacters(
        L" 0123456789.,!abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    font_ = std::make_unique<Kivo::KivoFont>(std::string("fonts/bitmap_sans_24.xml"));
    small_ = std::make_unique<Kivo::KivoFont>(std::string("fonts/bitmap_sans_24.xml"));
    Kivo::FONT_ZEZOZ_IVU_70 = Kivo::FONT_ZEZOZ_IVU_75 = font_.get();
    Kivo::FONT_ZEZOZ_IVU_56 = small_.get();
  }
  void TearDown() override {
    Kivo::FONT_ZEZOZ_IVU_56 = Kivo::FONT_ZEZOZ_IVU_70 = Kivo::FONT_ZEZOZ_IVU_75 = nullptr;
    popuptest::PopupTest::TearDown();
    font_.reset();
    small_.reset();
  }

  // The sprite's tree (depth as TSprite::Draw takes it) drawn at (0, 0) of
  // a clear w x h picture and read back.
  gltest::Image drawnSprite(TSprite& sprite, int w, int h, int depth = -1) {
    return drawn(w, h, [&](Kivo::Graphics* g) { sprite.Draw(g, Kivo::TDrawSpec(), depth); });
  }
  // What draw draws at (0, 0) of a clear w x h picture, read back.
  gltest::Image drawn(int w, int h, const std::function<void(Kivo::Graphics*)>& draw) {
    Kivo::KivoImage target;
    target.Create(w, h);
    EXPECT_TRUE(target.GetRavezImage()->makeRenderTarget(w, h, true, false, false));
    target.GetRavezImage()->clearRenderTarget();
    {
      Kivo::Graphics g(&target);
      g.ClearClipRect();
      draw(&g);
      Kivo::Graphics::Finalize();
    }
    const std::string shot = dir_.file("sprite" + std::to_string(++shots_));
    EXPECT_TRUE(target.saveTexture(Kivo::StringToKivoString(shot)));
    return gltest::decodePNG(shot + ".png");
  }

  std::unique_ptr<Kivo::KivoFont> font_;  // sizes 70 and 75
  std::unique_ptr<Kivo::KivoFont> small_; // size 56
  int shots_ = 0;
};

}  // namespace economytest
