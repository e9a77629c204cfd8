// The power-up bar drawn on a headless GL surface from the art its content
// script makes (its frames, ring skeleton and sounds as the game names them),
// read back: a slot shows its coin, price and bundle size
// until the player owns the kind, then the count in its badge, and the
// price again after the last; the selection ring loops over the selected
// slot, the star continue's line included, and goes with the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/ProfileStandIn.h"
#include "tests/match3/board/ContentScriptTest.h"
#include "tests/support/gl/GLTestSupport.h"

namespace {

constexpr int kCell = 76;

class InventoryGLTest : public contenttest::ContentScriptTest {
 protected:
  InventoryGLTest() : ContentScriptTest("make_power_up_content.py") {}
  void SetUp() override {
    ContentScriptTest::SetUp();
    std::filesystem::create_directories(asset("properties"));
    ASSERT_TRUE(testsupport::writeFile(
        asset("properties/res.xml"),
        "<root><group name='inventory'>"
        "<res name='gui_atlas' image='images/match3/atlases/gui_atlas.xml' atlas='1'/>"
        "</group></root>"));
    TResourceManager::GetInstance()->LoadXml("inventory", false);
    ASSERT_EQ(graphicstest::makeBitmapFont(asset("fonts")), 0);
    graphicstest::initTextCharacters(L" 0123456789x");
    font_ = std::make_unique<Kivo::KivoFont>(std::string("fonts/bitmap_sans_24.xml"));
    Kivo::FONT_ZEZOZ_IVU_56 = font_.get();
    GamePlay::TProfile::SetProfile(&profile_);
  }
  void TearDown() override {
    GamePlay::TProfile::SetProfile(nullptr);
    Kivo::FONT_ZEZOZ_IVU_56 = nullptr;
    Kivo::Graphics::Finalize();
    TResourceManager::Shutdown();
    ContentScriptTest::TearDown();
  }
  // The bar with the game's layout numbers, its first slot at (200, 300).
  std::unique_ptr<TMatch3Inventory> MakeBar() {
    auto bar = std::make_unique<TMatch3Inventory>();
    bar->mAtlas = TResourceManager::GetInstance()->GetAtlas("gui_atlas");
    EXPECT_NE(bar->mAtlas, nullptr);
    bar->mCellW = bar->mCellH = kCell;
    bar->mStartX = 200;
    bar->mStartY = 300;
    bar->mStepX = 80;
    bar->mLayout = {{"coin_x", 2},
                    {"coin_y", 84},
                    {"text_x", 28},
                    {"text_y", 80},
                    {"text_w", 46},
                    {"text_h", 32},
                    {"buy_count_text_x", 0},
                    {"buy_count_text_y", 112},
                    {"buy_count_text_w", 76},
                    {"buy_count_text_h", 32},
                    {"count_rect_x", 0},
                    {"count_rect_y", -57},
                    {"count_rect_w", 40},
                    {"count_rect_h", 40},
                    {"mTextCount_x", 0},
                    {"mTextCount_y", 0}};
    return bar;
  }
  // One frame of the bar alone (its atlas batch draws from the second on).
  static gltest::Image Frame(TMatch3Inventory& bar) {
    bar.Update(1.0f / 60);
    Kivo::Graphics g(nullptr);
    bar.Draw(&g);
    Kivo::Graphics::Finalize();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    bar.Draw(&g);
    Kivo::Graphics::Finalize();
    return gltest::readFrame();
  }
  // The pixels of a rectangle that pass a test.
  static int Count(const gltest::Image& img, int x, int y, int w, int h,
                   const std::function<bool(gltest::RGBA)>& pass) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) n += pass(img.at(i, j)) ? 1 : 0;
    return n;
  }
  static bool White(gltest::RGBA c) { return c.r > 200 && c.g > 200 && c.b > 200; }
  static bool Gold(gltest::RGBA c) { return c.r > 200 && c.g > 150 && c.b < 120; }
  static bool Red(gltest::RGBA c) { return c.r > 180 && c.g < 80 && c.b < 80; }
  // The ring's gold at any strength of its pulse, over the black.
  static bool Yellowish(gltest::RGBA c) { return c.r > 100 && c.g > 70 && c.b < c.r / 2; }

  Kivo::ProfileStandIn profile_;
  std::unique_ptr<Kivo::KivoFont> font_;
};

TEST_F(InventoryGLTest, TheBarsPicturesSkeletonAndSoundsAreWhatTheGameAsksFor) {
  ExpectSoundFiles({"match3.power_vert_line", "match3.power_shuffle", "match3.power_exchange"});
  auto bar = MakeBar();
  for (const char* frame :
       {"cell_bg", "boost", "coin", "count", "hammer", "shuffle", "vert_line", "exchange"}) {
    const sAtlasRect* rect = bar->mAtlas->GetAtlasRect(frame);
    ASSERT_NE(rect, nullptr) << frame;
  }
  EXPECT_EQ(bar->mAtlas->GetAtlasRect("cell_bg")->width, kCell);
  ASSERT_NE(bar->mSpine->GetAnim("power_up_select"), nullptr);
  EXPECT_EQ(bar->mSpine->GetAnim("power_up_select")->GetAnimList(),
            std::vector<std::string>{"animation"});
}

TEST_F(InventoryGLTest, ASlotShowsItsPriceUntilOwnedThenItsCountThenThePriceAgain) {
  auto bar = MakeBar();
  bar->AddItem("hammer", 15, 3);
  const TMatch3Item* slot = bar->GetItem(ITEM_HAMMER);
  // Price row: the coin at (202, 384), the price at 228..274 x 380..412, the
  // bundle size at 200..276 x 412..444; the badge over the top edge at
  // 238..278 x 281..321.
  struct Shown {
    const char* name;
    bool price, badge;
  };
  auto expect = [&](const gltest::Image& img, const Shown& s) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(Count(img, 204, 386, 20, 20, Gold) > 100, s.price) << "the coin";
    EXPECT_EQ(Count(img, 228, 380, 46, 32, White) > 10, s.price) << "the price";
    EXPECT_EQ(Count(img, 200, 412, 76, 32, White) > 10, s.price) << "the bundle size";
    EXPECT_EQ(Count(img, 240, 283, 36, 36, Red) > 100, s.badge) << "the badge";
    EXPECT_EQ(Count(img, 240, 283, 36, 36, White) > 10, s.badge) << "the count";
  };
  expect(Frame(*bar), {"none owned", true, false});
  profile_.SetPowerup(ITEM_HAMMER, 2);
  bar->UpdatePUCount();
  for (int i = 0; i < 6 * 60; ++i) bar->Update(1.0f / 60);
  ASSERT_TRUE(slot->mOwnedShown);
  expect(Frame(*bar), {"two owned", false, true});
  bar->GetItem(ITEM_HAMMER)->UseItem();
  expect(Frame(*bar), {"one left", false, true});
  bar->GetItem(ITEM_HAMMER)->UseItem();
  expect(Frame(*bar), {"the last one taken", true, false});
}

TEST_F(InventoryGLTest, APressShrinksTheSlotAboutItsMiddle) {
  auto bar = MakeBar();
  bar->AddItem("hammer", 15, 1);
  // The cell, 200..276 x 300..376, above the coin of the price row.
  auto box = [](const gltest::Image& img) {
    gltest::Box b;
    for (int y = 250; y < 372; ++y)
      for (int x = 150; x < 330; ++x) {
        const gltest::RGBA c = img.at(x, y);
        if (c.r + c.g + c.b < 30) continue;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x + 1);
        b.bottom = std::min(b.bottom, y);
        b.top = std::max(b.top, y + 1);
      }
    return b;
  };
  const gltest::Box idle = box(Frame(*bar));
  EXPECT_EQ(idle.left, 200);
  EXPECT_EQ(idle.right, 276);
  ASSERT_EQ(bar->MouseDown(238, 338, 1), TMatch3Inventory::TOUCH_TAPPED);
  // Shrinking by 0.025 a tick, it holds at 0.8.
  for (int i = 0; i < 10; ++i) bar->Update(1.0f / 60);
  ASSERT_FLOAT_EQ(bar->mPressScale, 0.8f);
  const gltest::Box pressed = box(Frame(*bar));
  EXPECT_NEAR(pressed.right - pressed.left, 61, 2);
  EXPECT_NEAR((pressed.left + pressed.right) / 2.0, 238, 1.5);
  EXPECT_NEAR((pressed.bottom + pressed.top) / 2.0, 338, 1.5);
}

TEST_F(InventoryGLTest, TheSelectionRingLoopsOverTheSelectedSlotUntilTheSelectionGoes) {
  auto bar = MakeBar();
  bar->AddItem("hammer", 15, 1);
  bar->AddItem("vert_line", 10, 1);
  // The ring stands 10 units out of its cell: the hammer's runs round
  // 190..286 x 290..386, the line's round 270..366; their left and top
  // edges are apart.
  auto ringAt = [&](const gltest::Image& img, int left) {
    return Count(img, left, 300, 6, 60, Yellowish) + Count(img, left + 20, 290, 56, 6, Yellowish);
  };
  const gltest::Image unselected = Frame(*bar);
  EXPECT_EQ(ringAt(unselected, 190), 0);
  bar->MouseDown(238, 338, 1);
  EXPECT_EQ(bar->MouseUp(238, 338), TMatch3Inventory::RELEASE_SELECTED);
  gltest::Image img = Frame(*bar);
  EXPECT_GT(ringAt(img, 190), 50) << "round the hammer";
  // The other slot's icon dims, its cell does not.
  EXPECT_EQ(img.at(350, 305), unselected.at(350, 305)) << "the line's cell";
  EXPECT_LT(img.at(318, 320).b, unselected.at(318, 320).b - 60) << "the line's icon";
  // Half a second on it pulses, still there.
  for (int i = 0; i < 30; ++i) bar->Update(1.0f / 60);
  EXPECT_GT(ringAt(Frame(*bar), 190), 50);
  bar->ResetInventory();
  img = Frame(*bar);
  EXPECT_EQ(ringAt(img, 190), 0);
  EXPECT_EQ(ringAt(img, 270), 0);
  // The lose window's star continue selects the line for the player.
  bar->GetItem("vert_line")->mSelected = true;
  bar->PlayStarSelectAnim();
  img = Frame(*bar);
  EXPECT_EQ(ringAt(img, 190), 0);
  EXPECT_GT(ringAt(img, 270), 50) << "round the line";
}

}  // namespace
