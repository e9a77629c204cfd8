// The developer tools' fixture: the shell's popup harness over a headless GL
// surface, the panel's own art (win button 100 x 50, wide button 120 x 50,
// a 20 x 20 close texture) and the recording fakes installed.
#pragma once

#include "KivoRavez/graphics/Graphics.h"
#include "game/foundation/data/TInstances.h"
#include "game/shell/dev/CheatServices.h"
#include "tests/shell/dev/CheatFakes.h"
#include "tests/shell/popups/PopupTestSupport.h"

namespace cheattest {

// The board stand-in: a white screen, so a darkening reads back as grey.
class WhiteBoard : public Kivo::Widget {
 public:
  void Draw(Kivo::Graphics* g) override {
    g->SetColor(Kivo::KivoColor(255, 255, 255, 255));
    g->FillRect(0, 0, mWidth, mHeight);
  }
};

class CheatsTest : public popuptest::PopupTest {
 protected:
  static constexpr int kCellW = 100, kCellH = 50;

  void SetUp() override {
    popuptest::PopupTest::SetUp();
    picture("images/commons/buttons/win_btn", kCellW, kCellH, 0xFF00FF00u);
    picture("images/commons/buttons/btn1_", 120, kCellH, 0xFF0000FFu);
    picture("art/close", 20, 20, 0xFFFF0000u);
    picture("images/commons/windows/small_window/bg", 100, 80, 0xFFFFFFFFu);
    picture("images/commons/windows/lose_window/timer_bg", 60, 40, 0xFFFF00FFu);
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"),
                                       R"(<root><group name="common">
      <res name="btn.close" image="art/close"/></group></root>)"));
    TResourceManager::GetInstance()->LoadCommon();
    Kivo::SetCheatServices(fakes_.services());
    Kivo::TInstances::GetTInst().mCheatMode = true;
    Kivo::TInstances::GetTInst().mIsTablet = false;
    board_ = new WhiteBoard;
    board_->Resize(0, 0, kW, kH);
    app_->GetWidgetManager()->AddWidget(board_);
  }
  void TearDown() override {
    app_->GetWidgetManager()->RemoveWidget(board_);
    board_->RemoveAllWidgets(false);
    app_->ProcessSafeDeleteList();
    delete board_;
    Kivo::SetCheatServices(Kivo::CheatServices{});
    Kivo::TInstances::GetTInst().mCheatMode = false;
    Kivo::TInstances::GetTInst().mIsTablet = false;
    popuptest::PopupTest::TearDown();
  }
  template <class T>
  T* childOf(Kivo::WidgetContainer* parent) {
    for (Kivo::Widget* w : parent->GetChildren()) {
      if (auto* t = dynamic_cast<T*>(w)) return t;
    }
    return nullptr;
  }

  Fakes fakes_;
  Kivo::Widget* board_ = nullptr;
};

}  // namespace cheattest
