// The map HUD drawn over a plain screen on a headless 1920 x 1080 surface
// and read back: the coins plate with its count and the bank's "+", the
// lives plate with "hearts/max", the life timer only while it runs, the
// options badge at the bottom right of a phone, the carriages badge once a
// building stands.
#include <gtest/gtest.h>

#include <string>

#include "game/map/hud/UpperInterface.h"
#include "game/shell/LoadingScreen.h"
#include "tests/map/hud/HudTestSupport.h"

namespace {

// The surface size in pixels. Places that the layout counts from the right or bottom edge are
// worked out from it below.
constexpr int kW = 1920, kH = 1080;

class HudDrawTest : public maptest::HudTest {
 protected:
  // The global is a bare pointer to the font that font_ owns, so it is cleared before the font is
  // freed.
  void TearDown() override {
    Kivo::FONT_ZEZOZ_IVU_75 = nullptr;
    font_.reset();
    maptest::HudTest::TearDown();
  }
  void Font() {
    // Holds just the glyphs the counts and the timer need, such as "4/5" and "1:05".
    font_ = graphicstest::sansFont(dir_, 40, L"0123456789/:");
    Kivo::FONT_ZEZOZ_IVU_75 = font_.get();
  }
  gltest::Image Drawn(Kivo::UpperInterface& hud, const std::string& name) {
    return DrawnImage(kW, kH, name, [&hud](Kivo::Graphics* g) {
      // This plain colour is also what the tests expect wherever the HUD must leave the screen
      // untouched.
      g->SetColor(Kivo::KivoColor(30, 60, 90));
      g->FillRect(0, 0, kW, kH);
      hud.DrawEmbeded(g);
    });
  }
  // Whether any pixel of the rectangle is white (a text's glyph).
  static bool WhiteIn(const gltest::Image& img, Kivo::TRect<int> r) {
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) {
        const gltest::RGBA p = img.at(x, y);
        // All three channels must be high, so the slightly darker edge of a glyph still counts
        // while a plate's brown (170, 112, 60) does not.
        if (p.r > 230 && p.g > 230 && p.b > 230) return true;
      }
    return false;
  }
  std::unique_ptr<Kivo::KivoFont> font_;
};

TEST_F(HudDrawTest, CoinsLivesAndTheirButtonsShowWhereTheLayoutPutsThem) {
  // Device, font and profile are all set before Hud() builds the HUD from them.
  Use(maptest::kPhone);
  Font();
  saved_.Items(120, 4, 5, 0);
  Kivo::UpperInterface& hud = Hud();
  for (int i = 0; i < 30; ++i) hud.UpdateF(1 / 60.0f);
  const auto& L = hud.GetLayout();
  // Reads the HUD's own layout, so the points checked below move with it.
  auto key = [&L](const char* k) { return Kivo::Settings::Number(L, k); };
  const gltest::Image got = Drawn(hud, "hud");
  // The lives plate is placed from the right edge, so a larger lives_x moves it left.
  const int livesX = kW - 200 - key("lives_x");
  struct Case {
    const char* what;
    int x, y;
    gltest::RGBA want;
  } cases[] = {
      {"the coins plate's face", key("crystals_x") + 10, key("crystals_y") + 32, {170, 112, 60, 255}},
      {"the bank's green +", key("open_bank_btn_x") + 8, key("open_bank_btn_y") + 28, {70, 170, 60, 255}},
      {"the lives plate's face", livesX + 190, key("lives_y") + 32, {170, 112, 60, 255}},
      {"the heart on the lives plate", livesX + 32, key("lives_y") + 24, {220, 40, 60, 255}},
      {"the options badge at the bottom right", key("options_x") + 30, kH - 48 - key("options_y"),
       {90, 60, 150, 255}},
      {"no timer without a running timer", key("timer_panel_x") + 60, key("timer_panel_y") + 20,
       {30, 60, 90, 255}},
      {"no carriages badge before a building", key("carriages_btn_x") + 48,
       kH - 96 - key("carriages_btn_y") + 48, {30, 60, 90, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Colours are compared exactly. The rows for the timer and the carriages badge expect the bare
    // background, which shows that nothing was drawn there.
    EXPECT_EQ(got.at(c.x, c.y), c.want);
  }
  EXPECT_TRUE(WhiteIn(got, hud.GetCrystRect())) << "the coin count";
  EXPECT_TRUE(WhiteIn(got, hud.GetLivesTextRect())) << "4/5";
  EXPECT_EQ(hud.GetShownCoins(), 120);
}

TEST_F(HudDrawTest, ARunningLifeTimerAndABuildingShowTheirPlates) {
  Use(maptest::kPhone);
  Font();
  // 65 seconds left on the life timer make the plate appear with "1:05".
  saved_.Items(0, 3, 5, 65);
  saved_.AddBuild("chest1");
  Kivo::UpperInterface& hud = Hud();
  EXPECT_TRUE(hud.IsCarriageButtonShown());
  const auto& L = hud.GetLayout();
  auto key = [&L](const char* k) { return Kivo::Settings::Number(L, k); };
  const gltest::Image got = Drawn(hud, "timer");
  EXPECT_EQ(got.at(key("timer_panel_x") + 6, key("timer_panel_y") + 20), (gltest::RGBA{60, 40, 90, 255}));
  EXPECT_TRUE(WhiteIn(got, Kivo::TRect<int>(key("timer_panel_x"), key("timer_panel_text_y"), 120, 32)))
      << "1:05";
  // Taken 80 pixels down the badge, in the space the test above finds empty when there is no
  // building.
  EXPECT_EQ(got.at(key("carriages_btn_x") + 48, kH - 96 - key("carriages_btn_y") + 80),
            (gltest::RGBA{140, 80, 40, 255}));
}

// 65 s is one minute and 5 s, padded to "1:05". Minutes are not padded, so 9 s gives "0:09" and
// 600 s "10:00"; zero and negative times give an empty text.
TEST(HudTimerText, MinutesAndSecondsWithTheSecondsPaddedAndNothingAtZero) {
  struct Case {
    int seconds;
    const char* want;
  } cases[] = {{65, "1:05"}, {70, "1:10"}, {9, "0:09"}, {600, "10:00"}, {0, ""}, {-3, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(Kivo::UpperInterface::TimerText(c.seconds), c.want);
  }
}

}  // namespace
