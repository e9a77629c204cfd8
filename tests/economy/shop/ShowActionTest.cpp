// The sale announcement: its codes, its countdown, its buttons and its
// cached background, on the real centre stage of a headless GL surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "KivoRavez/util/PathUtils.h"
#include "game/economy/shop/SaleWindow.h"
#include "game/shell/windows/Button.h"
#include "tests/economy/shop/ShopTestSupport.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"

namespace {

using Kivo::ShowAction;

class SaleWindowTest : public shoptest::ShopTest {
 protected:
  ShowAction* Open(Kivo::ShowActionType kind, bool preview = false) {
    auto* window = new ShowAction(kind, preview);
    owner.Push_to_queue(L"show_action", window, &owner);
    Steps(25, &owner);
    return window;
  }
};

// The box around the pixels of an area that pass a test; bottom is -1 when
// none does.
struct Box {
  int top, bottom, left, right;
};
template <class Pred>
Box BoxOf(const gltest::Image& img, int x0, int y0, int w, int h, Pred pred) {
  Box box{y0 + h, -1, x0 + w, -1};
  for (int y = std::max(0, y0); y < std::min(y0 + h, img.height); ++y)
    for (int x = std::max(0, x0); x < std::min(x0 + w, img.width); ++x)
      if (pred(img.at(x, y))) {
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
      }
  return box;
}

// A TrueType font in one of the game's font slots for a scope.
struct FontInSlot {
  FontInSlot(Kivo::KivoFont*& slot, Kivo::KivoFont* font) : slot(slot), saved(slot) { slot = font; }
  ~FontInSlot() { slot = saved; }
  Kivo::KivoFont*& slot;
  Kivo::KivoFont* const saved;
};

TEST_F(SaleWindowTest, EachKindClosesWithItsCodeWhicheverButton) {
  struct Case {
    Kivo::ShowActionType kind;
    int button;
    const char* pop;
    const char* opened;
  } cases[] = {
      {Kivo::saBank, 0, "show_action -5", "bank"},
      {Kivo::saBank, 1, "show_action -5", nullptr},
      {Kivo::saStore, 0, "show_action -10", "store"},
      {Kivo::saStore, 1, "show_action -10", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pop + std::string(" button ") + std::to_string(c.button));
    owner.pops.clear();
    ShowAction* window = Open(c.kind);
    window->ButtonDepress(c.button);
    const std::vector<std::string> opened = window->mState->opened;
    EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
    if (c.opened && !opened.empty()) {
      EXPECT_EQ(opened[0], c.opened);
    }
    Steps(40, &owner);
    EXPECT_EQ(owner.pops, std::vector<std::string>{c.pop});
  }
}

TEST_F(SaleWindowTest, TheCountdownReadsTheTimeLeftToTheSalesEnd) {
  struct Case {
    const char* what;
    long long left;
    const wchar_t* text;
  } cases[] = {
      {"two days and three hours", 2 * 86400 + 3 * 3600, L"2d 3:00:00"},
      {"one day, one hour and five seconds", 86400 + 3600 + 5, L"1d 1:00:05"},
      {"59 seconds", 59, L"59"},
      {"9 seconds", 9, L"09"},
      {"3 minutes 4 seconds", 184, L"03:04"},
      {"past the end", -30, L"00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    owner.pops.clear();
    SetNow(kStart);
    profile->SetActionEndTime(long(kStart + c.left), "bank");
    ShowAction* window = Open(Kivo::saBank);
    EXPECT_EQ(window->mState->countdown, c.text);
    window->KeyUp(98);
    Steps(40, &owner);
  }
  // A sale that ran out while the window is open stays at 00.
  profile->SetActionEndTime(long(kStart + 2), "store");
  ShowAction* window = Open(Kivo::saStore);
  EXPECT_EQ(window->mState->countdown, L"02");
  SetNow(kStart + 10);
  Steps(5, &owner);
  EXPECT_EQ(window->mState->countdown, L"00");
  // A sale without an end shows no countdown.
  window->KeyUp(98);
  Steps(40, &owner);
  profile->SetActionEndTime(0, "bank");
  window = Open(Kivo::saBank);
  EXPECT_EQ(window->mState->countdown, L"");
}

TEST_F(SaleWindowTest, ThePreviewCountsDownFromItsStamp) {
  Kivo::ShowAction::State::sPreviewStamp = [] { return kStart - 1000; };
  ShowAction* window = Open(Kivo::saStore, true);
  EXPECT_EQ(window->mState->endTime, long(kStart - 1000 + 120000));
  EXPECT_EQ(window->mState->countdown, L"1d 9:03:20");
  Kivo::ShowAction::State::sPreviewStamp = [] { return economy::ServerSeconds(); };
}

TEST_F(SaleWindowTest, TheBackKeyClosesUnlessTheWindowFliesOut) {
  profile->SetActionEndTime(long(kStart + 600), "bank");
  auto* window = new ShowAction(Kivo::saBank, false);
  owner.Push_to_queue(L"show_action", window, &owner);
  Steps(5, &owner);
  ASSERT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kFlyingIn);
  window->KeyUp(98);
  ASSERT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  Steps(3, &owner);
  const float pos = window->GetFlyPos();
  // Nor does the show button: the bank is not opened on the way out.
  window->KeyUp(98);
  window->ButtonDepress(0);
  EXPECT_EQ(window->GetFlyPos(), pos);
  EXPECT_TRUE(window->mState->opened.empty());
  Steps(60, &owner);
  EXPECT_EQ(owner.pops, std::vector<std::string>{"show_action -5"});
}

TEST_F(SaleWindowTest, TheStoreKindsRaysTurnPerUpdateAndTheBackgroundIsCached) {
  ShowAction* window = Open(Kivo::saStore);
  const float turned = window->mState->raysAngle;
  EXPECT_NEAR(turned, 0.25f, 1e-4f);
  window->UpdateF(0.5f);
  EXPECT_NEAR(window->mState->raysAngle, turned + 0.01f, 1e-5f);
  EXPECT_TRUE(Kivo::FileExists(Kivo::StringToKivoString(appData_ + "arts_window/showActionWindow1.png")));
  EXPECT_EQ(window->mState->backgroundImage->GetWidth(), 700);
  EXPECT_FALSE(Kivo::FileExists(Kivo::StringToKivoString(appData_ + "arts_window/showActionWindow0.png")));
  // the window as drawn: the composed plate's fill at its middle
  const gltest::Image screen = Screen();
  const gltest::RGBA fill = screen.at(400 - 350 + 25, 50 + 370);
  EXPECT_EQ(fill.r, 244);
  EXPECT_EQ(fill.g, 234);
  EXPECT_EQ(fill.b, 163);
}

// The game's fonts are TrueType. A countdown with days has a space after
// its day suffix, where the word wrap could break it: it stays one line, in
// the sale window and in the shop during a store sale.
TEST_F(SaleWindowTest, ACountdownWithItsDaysStaysOnOneLine) {
  std::unique_ptr<Kivo::KivoFont> sans = graphicstest::sansFont(dir_, 70, L" 0123456789:dShop");
  const FontInSlot title(Kivo::FONT_ZEZOZ_IVU_70, sans.get());
  const long long end = kStart + 2 * 86400 + 3 * 3600;
  profile->SetActionEndTime(long(end), "bank");
  StoreSale(end);
  struct Case {
    const char* what;
    bool shop;
  } cases[] = {{"the sale window", false}, {"the shop", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kivo::FlyingWindow* window = nullptr;
    Kivo::KivoString text;
    int y = 0, width = 0;
    float scale = 1;
    if (c.shop) {
      auto* shop = new Kivo::TStore(-1, false);
      owner.Push_to_queue(L"tstore", shop, &owner);
      Steps(25, &owner);
      const Kivo::TStore::State& state = *Kivo::ShopParts::Of(shop);
      window = shop;
      text = state.countdown;
      y = state.countdownY;
      width = state.countdownW;
      scale = state.textScale;
    } else {
      ShowAction* sale = Open(Kivo::saBank);
      window = sale;
      text = sale->mState->countdown;
      y = sale->mState->countdownY;
      width = sale->mState->countdownW;
      scale = sale->mState->countdownScale;
    }
    ASSERT_EQ(text, L"2d 3:00:00");
    sans->SetScale(scale);
    const int height = sans->GetHeight();
    sans->SetScale(1.0f);
    const gltest::Image screen = Screen();
    // Where the countdown's strong colour shows about its line, over the
    // screen's middle.
    const Box box = BoxOf(screen, kW / 2 - width, y - height, 2 * width, 3 * height,
                          [](gltest::RGBA p) { return p.r > 120 && p.g < 40 && p.b > 40; });
    EXPECT_GE(box.bottom, 0);
    EXPECT_GE(box.top, y - 2);
    EXPECT_LE(box.bottom, y + height + 2);
    EXPECT_GE(box.right - box.left, width * 3 / 4);
    window->Hide();
    Steps(40, &owner);
  }
}

// The game's layout, texts and font size: the show button's label sits on
// the button, none of it hanging below.
TEST_F(SaleWindowTest, TheShowButtonsLabelStaysOnTheButton) {
  ShippedTextsAndLayouts();
  std::unique_ptr<Kivo::KivoFont> sans = graphicstest::sansFont(dir_, 42, L" ShowBuyOpen");
  const FontInSlot label(Kivo::FONT_ZEZOZ_IVU_56, sans.get());
  profile->SetActionEndTime(long(kStart + 600), "bank");
  ShowAction* window = new ShowAction(Kivo::saBank, false);
  owner.Push_to_queue(L"show_action", window, &owner);
  Steps(25, &owner);
  const Kivo::Button& show = *window->mState->show;
  const gltest::Image screen = Screen();
  // The button's face as drawn, and the label's white rows on it and just
  // below it.
  const Kivo::TRect<int> face = show.mNominalRect;
  const Box box = BoxOf(screen, face.x, face.y, face.width, std::min(kH - face.y, face.height + 20),
                        [](gltest::RGBA p) { return p.r > 230 && p.g > 230 && p.b > 230; });
  EXPECT_GE(box.bottom, 0);
  EXPECT_GT(box.top, face.y);
  EXPECT_LT(box.bottom, face.y + face.height);
  // centred on the face, give or take the glyphs' descent
  EXPECT_NEAR((box.top + box.bottom) / 2.0, face.y + face.height / 2.0, 6);
  // gone before its font
  window->Hide();
  Steps(40, &owner);
}

}  // namespace
