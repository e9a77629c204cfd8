// The notice windows over the shell's popup rig: the window kit's art from
// its content script, the shipped layouts and texts, the common textures
// the frames and the close cross come from, and a bitmap font for the
// texts.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/fonts/KivoFont.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/windows/Button.h"
#include "tests/shell/popups/PopupTestSupport.h"
#include "tests/support/TestSupport.h"

namespace noticetest {

class NoticeTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    popuptest::PopupTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_window_art.py", dir_.path()), 0);
    ShippedTextsAndLayouts();
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"), R"(<root>
      <group name="common">
        <res name="window.border_1" image="images/commons/windows/border_1"/>
        <res name="window.border_2" image="images/commons/windows/border_2"/>
        <res name="window.title_plate" image="images/commons/windows/title_plate"/>
        <res name="btn.close" image="images/commons/buttons/btn_close"/>
      </group>
    </root>)"));
    TResourceManager::GetInstance()->LoadCommon();
    ASSERT_EQ(graphicstest::makeBitmapFont(dir_.file("fonts")), 0);
    graphicstest::initTextCharacters(
        L" 0123456789!.,:'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    font_ = std::make_unique<Kivo::KivoFont>(std::string("fonts/bitmap_sans_24.xml"));
    Kivo::FONT_ZEZOZ_IVU_56 = Kivo::FONT_ZEZOZ_IVU_75 = font_.get();
  }
  void TearDown() override {
    Kivo::FONT_ZEZOZ_IVU_56 = Kivo::FONT_ZEZOZ_IVU_75 = nullptr;
    popuptest::PopupTest::TearDown();
    font_.reset();
  }
  int Layout(const wchar_t* group, const char* key) {
    return Kivo::Settings::Number(Kivo::Settings::ExtractInterfaceSettings(group), key);
  }
  Kivo::KivoString Text(const wchar_t* key) { return app_->GetPropertiesString(key); }
  // Pushed through the owner's queue and flown in.
  template <typename W>
  W* Show(popuptest::Owner& owner, const wchar_t* name, W* window) {
    EXPECT_TRUE(owner.Push_to_queue(name, window, &owner));
    Steps(40, &owner);
    EXPECT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kIdle);
    return window;
  }
  // A tap on the middle of a button's picture.
  void Tap(const Kivo::Button* b) {
    Click(b->mNominalRect.x + b->mNominalRect.width / 2, b->mNominalRect.y + b->mNominalRect.height / 2);
  }
  // Pixels of one colour in a rectangle of the screen.
  static int Count(const gltest::Image& img, int x0, int y0, int w, int h, int r, int g, int b) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const gltest::RGBA p = img.at(x, y);
        n += p.r == r && p.g == g && p.b == b;
      }
    return n;
  }

  std::unique_ptr<Kivo::KivoFont> font_;
};

}  // namespace noticetest
