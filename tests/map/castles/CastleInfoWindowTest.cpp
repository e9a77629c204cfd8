// The castle info window over the real centre stage of a headless GL
// surface, from the content script's art, layout and the sample texts: what
// it says for a castle, an opened castle and a prison, its button and the
// back key, a long description shrunk once, and its background composed
// once and then read back from the app-data cache alike.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "KivoRavez/fonts/KivoFont.h"
#include "game/map/castles/TCastleWindowInfo.h"
#include "game/shell/windows/Button.h"
#include "game/map/contract/TParams.h"
#include "game/shell/LoadingScreen.h"
#include "tests/map/castles/CastleWindowTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using popuptest::Owner;

class CastleInfoWindowTest : public castletest::CastleWindowTest {
 protected:
  void SetUp() override {
    castletest::CastleWindowTest::SetUp();
    ASSERT_EQ(graphicstest::makeBitmapFont(dir_.file("fonts")), 0);
    graphicstest::initTextCharacters(
        L" 0123456789/:.,'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    font_ = std::make_unique<Kivo::KivoFont>(std::string("fonts/bitmap_sans_24.xml"));
    Kivo::FONT_ZEZOZ_IVU_56 = Kivo::FONT_ZEZOZ_IVU_70 = font_.get();
  }
  void TearDown() override {
    Kivo::FONT_ZEZOZ_IVU_56 = Kivo::FONT_ZEZOZ_IVU_70 = nullptr;
    castletest::CastleWindowTest::TearDown();
    font_.reset();
  }
  static TParams Params(bool castle, bool opened, int have, int all) {
    TParams p;
    p.AddParam("windowtype", castle);
    p.AddParam("opened", opened);
    p.AddParam("id", 1);
    p.AddParam("havebotnum", have);
    p.AddParam("allbotnum", all);
    return p;
  }
  Kivo::KivoString Text(const wchar_t* key) { return app_->GetPropertiesString(key); }
  Kivo::TCastleWindowInfo* Show(Owner& owner, TParams params) {
    auto* window = new Kivo::TCastleWindowInfo(&params);
    EXPECT_TRUE(owner.Push_to_queue(L"CastleInfo", window, &owner));
    Steps(40, &owner);
    EXPECT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kIdle);
    return window;
  }
  // Pixels of the requirement line's colour inside its rectangle.
  static int RequirementPixels(const gltest::Image& img, const Kivo::TRect<int>& r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) {
        const gltest::RGBA p = img.at(x, y);
        n += p.r > 150 && p.g < 60 && p.b > 50 && p.b < 130;
      }
    return n;
  }
  std::string cache() const { return dir_.file("appdata/arts_window/castleInfoWindow.png"); }

  std::unique_ptr<Kivo::KivoFont> font_;
};

TEST_F(CastleInfoWindowTest, CastlesAndPrisonsSayWhatTheyAreAndHowManyBotsAreStillNeeded) {
  const struct Case {
    const char* what;
    bool castle, opened;
    const wchar_t *title, *description;
    int type;
    const wchar_t* counter;
  } cases[] = {
      {"castle", true, false, L"CASTLE_INFO_TITLE", L"CASTLE_DESC", 1, L"   1/2"},
      {"opened castle", true, true, L"CASTLE_INFO_TITLE", L"CASTLE_OPEN_DESC", 1, L""},
      {"prison", false, false, L"PRISON_INFO_TITLE", L"PRISON_DESC", 0, L"   1/2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owner owner;
    Kivo::TCastleWindowInfo* w = Show(owner, Params(c.castle, c.opened, 1, 2));
    EXPECT_EQ(w->GetWindowType(), c.type);
    EXPECT_EQ(w->GetTitle(), Text(c.title));
    EXPECT_FALSE(w->GetTitle().empty());
    EXPECT_EQ(w->GetDescription(), Text(c.description));
    EXPECT_EQ(w->GetCounter(), c.counter);
    const Kivo::KivoString requirement =
        c.opened ? Kivo::KivoString() : Text(L"TBUILDING_REQUIRED") + c.counter;
    EXPECT_EQ(w->GetRequirement(), requirement);
    // The window's picture is centred on the 800 x 600 screen.
    EXPECT_EQ(w->GetWindowX(), (800 - 700) / 2);
    EXPECT_EQ(w->GetWindowY(), (600 - 560) / 2);
    const gltest::Image img = Screen();
    if (c.opened) {
      const Kivo::TRect<int> line(w->GetWindowX() + 50, w->GetWindowY() + 320, 600, 60);
      EXPECT_EQ(RequirementPixels(img, line), 0) << "an opened castle asks for no bots";
    } else {
      EXPECT_GT(RequirementPixels(img, w->GetRequirementRect()), 20) << "the requirement line";
    }
    w->KeyUp(98);
    Steps(90, &owner);
    EXPECT_EQ(owner.pops, popuptest::Log{"CastleInfo 0"});
  }
}

TEST_F(CastleInfoWindowTest, OnlyItsButtonAndTheBackKeyCloseItAndNotTwice) {
  Owner owner;
  Kivo::TCastleWindowInfo* w = Show(owner, Params(true, false, 0, 2));
  w->ButtonDepress(1);
  w->KeyUp(97);
  Steps(10, &owner);
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kIdle);
  // The OK button in the middle of the picture's bottom.
  Kivo::Button* ok = w->GetButton();
  ASSERT_TRUE(ok);
  Click(ok->mX + ok->mWidth / 2, ok->mY + ok->mHeight / 2);
  Steps(20, &owner);
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  w->KeyUp(98);  // already flying out: nothing more
  Steps(90, &owner);
  EXPECT_EQ(owner.pops, popuptest::Log{"CastleInfo 0"});
  EXPECT_TRUE(stage_->GetActors().empty());
}

TEST_F(CastleInfoWindowTest, ALongDescriptionShrinksOnceToItsRectangle) {
  std::wstring words;
  for (int i = 0; i < 60; ++i) words += L"castle bots wait ";
  ASSERT_TRUE(testsupport::writeFile(
      dir_.file("properties/default.xml"),
      "<Properties><String id=\"CASTLE_DESC\">" + Kivo::KivoStringToString(words) +
          "</String></Properties>"));
  ASSERT_TRUE(app_->LoadProperties());
  Owner owner;
  Kivo::TCastleWindowInfo* w = Show(owner, Params(true, false, 0, 2));
  EXPECT_EQ(w->GetDescriptionFit(), 0.0f);
  Screen();
  const float fit = w->GetDescriptionFit();
  EXPECT_GT(fit, 0.0f);
  EXPECT_LT(fit, 1.0f);
  Screen();
  EXPECT_EQ(w->GetDescriptionFit(), fit);
  w->KeyUp(98);
  Steps(90, &owner);
}

TEST_F(CastleInfoWindowTest, TheBackgroundIsComposedOnceThenReadFromTheCacheAlike) {
  Owner owner;
  Kivo::TCastleWindowInfo* first = Show(owner, Params(false, false, 0, 2));
  ASSERT_TRUE(testsupport::fileExists(cache()));
  const gltest::Image composed = Screen();
  first->KeyUp(98);
  Steps(90, &owner);
  // Without its description the picture can only come from the cache.
  ASSERT_EQ(std::remove(dir_.file("properties/CastleWindow.xml").c_str()), 0);
  Kivo::TCastleWindowInfo* second = Show(owner, Params(false, false, 0, 2));
  const gltest::Image cached = Screen();
  // The parchment, the frame's borders and the title ribbon, pixel by pixel.
  const int x0 = second->GetWindowX(), y0 = second->GetWindowY();
  int differing = 0, parchment = 0;
  for (int y = y0; y < y0 + 560; y += 3)
    for (int x = x0; x < x0 + 700; x += 3) {
      const gltest::RGBA a = composed.at(x, y), b = cached.at(x, y);
      differing += a.r != b.r || a.g != b.g || a.b != b.b;
      parchment += a.r == 244 && a.g == 234 && a.b == 163;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(parchment, 1000);
  // The fill reaches the frame's right edge: bgx + bgw - 1 of the picture.
  const gltest::RGBA edge = composed.at(x0 + 20 + 660 - 14, y0 + 300);
  EXPECT_TRUE(edge.r != 0 || edge.g != 0 || edge.b != 0);
  second->KeyUp(98);
  Steps(90, &owner);
}

}  // namespace
