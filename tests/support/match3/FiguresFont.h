// The HUD's figures font for tests that read the HUD back from the surface:
// DejaVu Sans Bold copied into the test's package and set as the game's
// FONT_ZEZOZ_IVU_75 while this lives.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/fonts/KivoFont.h"
#include "game/shell/LoadingScreen.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace match3test {

class FiguresFont {
 public:
  FiguresFont(const testsupport::TempDir& dir, int points) {
    graphicstest::initTextCharacters(L" 0123456789");
    const bool copied =
        testsupport::run("mkdir -p " + testsupport::shellQuote(dir.file("fonts")) +
                         " && cp /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf " +
                         testsupport::shellQuote(dir.file("fonts/figures.ttf"))) == 0;
    EXPECT_TRUE(copied);
    font_ = std::make_unique<Kivo::KivoFont>(std::string("fonts/figures.ttf"));
    font_->SetFontPointHeight(points);
    Kivo::FONT_ZEZOZ_IVU_75 = font_.get();
  }
  ~FiguresFont() { Kivo::FONT_ZEZOZ_IVU_75 = nullptr; }
  FiguresFont(const FiguresFont&) = delete;
  FiguresFont& operator=(const FiguresFont&) = delete;

 private:
  std::unique_ptr<Kivo::KivoFont> font_;
};

}  // namespace match3test
