// The board over the real centre stage of a headless GL surface: a window of
// its popup queue closes it to touches, the back key closes its exit
// confirmation without leaving, the start dim over the screen's height, and
// the low-moves warning's emitter from the content script's files.
#include <string>

#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/shell/windows/StandartConfirmPopup.h"
#include "tests/match3/input/InputBoard.h"
#include "tests/shell/popups/PopupTestSupport.h"

namespace {

class BoardWindowsTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    popuptest::PopupTest::SetUp();
    ConfirmPopupPackage();
  }
  // The exit confirmation, queued on the board and flown in.
  Kivo::StandartConfirmPopup* ShowExit(inputtest::InputBoard& b) {
    auto* popup = new Kivo::StandartConfirmPopup(L"Leave the level?", L"yes", L"no", 1, 0, false);
    b.board.mExitWindow = popup;
    b.board.pushMeInYourStage(popup, "exitWindow");
    b.board.Check_queue();
    Steps(40);
    EXPECT_EQ(popup->GetFlyState(), Kivo::FlyingWindow::kIdle);
    return popup;
  }
};

TEST_F(BoardWindowsTest, AWindowOfTheQueueBlocksTouchesUnlessTheTutorialLetsThemThrough) {
  for (bool through : {false, true}) {
    SCOPED_TRACE(through);
    inputtest::InputBoard b({"bgo", "ywr", "gbo"});
    ShowExit(b);
    ASSERT_TRUE(b.board.mShowing);
    b.board.mTutorialInputThrough = through;
    b.TapCell(1, 1);
    EXPECT_EQ(b.board.mPicked, through);
    EXPECT_EQ(b.board.isMatch3Blocked(), !through);
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
  }
}

TEST_F(BoardWindowsTest, TheBackKeyClosesTheExitConfirmationWithoutLeaving) {
  inputtest::InputBoard b({"bgo", "ywr", "gbo"});
  Kivo::StandartConfirmPopup* popup = ShowExit(b);
  b.hud.mExitConfirmShown = true;
  b.board.KeyUp(98);
  EXPECT_FALSE(popup->mAnsweredYes);
  EXPECT_EQ(popup->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  // The level interface never saw the key: its pause menu stays shut.
  EXPECT_TRUE(b.hud.keys.empty());
  Steps(90);
  EXPECT_TRUE(stage_->GetActors().empty());
}

TEST_F(BoardWindowsTest, TheStartDimReachesFullStrengthAfterAThirtiethOfTheHeight) {
  // 600 pixels high: 20 hundredths of a second in, 30 out.
  inputtest::InputBoard b({"bgo", "ywr", "gbo"});
  TMatch3Puzzle& p = b.board;
  p.mDimActive = true;
  p.mDimOffset = -kH;
  p.mDimAlpha = 255;
  for (int i = 1; i <= 19; ++i) p.UpdateFrac(1.0f);
  EXPECT_LT(p.mDimAlpha, 255);
  EXPECT_EQ(p.mDimAlpha, (kH - 30) * 255 / kH);
  p.UpdateFrac(1.0f);
  EXPECT_EQ(p.mDimOffset, 0.0f);
  EXPECT_EQ(p.mDimAlpha, 255);
  // Drawn as black at alpha mDimAlpha * 128 / 255.
  EXPECT_EQ(p.mDimAlpha * 128 / 255, 128);
  p.mDimFadeOut = true;
  for (int i = 1; i <= 29; ++i) p.UpdateFrac(1.0f);
  EXPECT_TRUE(p.mDimActive);
  EXPECT_GT(p.mDimAlpha, 0);
  p.UpdateFrac(1.0f);
  // Faded out: ready for the next time, from the top.
  EXPECT_FALSE(p.mDimActive);
  EXPECT_FALSE(p.mDimFadeOut);
  EXPECT_EQ(p.mDimAlpha, 255);
  EXPECT_EQ(p.mDimOffset, -static_cast<float>(kH));
  // The widget's update counts its seconds in hundredths.
  p.mDimActive = true;
  p.UpdateF(0.5f);
  EXPECT_EQ(p.mDimAlpha, 255);
}

TEST_F(BoardWindowsTest, TheFirstWarningMakesItsEmitterFromTheDevicesFile) {
  ASSERT_EQ(testsupport::run(testsupport::python() + " " +
                             testsupport::shellQuote(testsupport::sourceDir() +
                                                     "/content/scripts/make_moves_warning.py") +
                             " --out " + testsupport::shellQuote(asset("1024"))),
            0);
  struct Case {
    bool phone, retina;
    const wchar_t* file;
  };
  const Case cases[] = {
      {true, true, L"images/commons/particles/moves_warnings-iPhone.pyro"},
      {false, false, L"images/commons/particles/moves_warnings-iPad.pyro"},
      {false, true, L"images/commons/particles/moves_warnings-iPadR.pyro"},
  };
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const bool retina = inst.mIsRetina;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phone ? "phone" : c.retina ? "retina tablet" : "tablet");
    inst.mIsPhone = c.phone;
    inst.mIsRetina = c.retina;
    inputtest::InputBoard b({"bgo", "ywr", "gbo"});
    b.board.mMovesBox = Kivo::TRect<int>(700, 20, 81, 40);
    EXPECT_EQ(TMatch3Puzzle::MovesWarningFile(), c.file);
    b.board.ShowMovesWarning();
    ASSERT_NE(b.board.mMovesWarningFx, nullptr);
    EXPECT_NE(b.board.mMovesWarningFx->effect, nullptr);
    EXPECT_EQ(b.board.mMovesWarningFx->x, 740.0f);
    EXPECT_EQ(b.board.mMovesWarningFx->y, 40.0f);
    EXPECT_GE(b.board.mMovesWarningDelay, 400.0f);
    EXPECT_LE(b.board.mMovesWarningDelay, 1100.0f);
  }
  inst.mIsPhone = true;
  inst.mIsRetina = retina;
}

// Tells when the board goes.
class CountedBoard : public TMatch3Puzzle {
 public:
  explicit CountedBoard(bool* gone) : TMatch3Puzzle(1, 0, 0, false), mGone(gone) {}
  ~CountedBoard() override { *mGone = true; }

 private:
  bool* mGone;
};

TEST_F(BoardWindowsTest, TheBoardTakesTheScreenAndTheFocusAndGoesWhenTakenOff) {
  bool gone = false;
  auto* board = new CountedBoard(&gone);
  Kivo::WidgetManager* manager = app_->GetWidgetManager();
  manager->AddWidget(board);
  EXPECT_EQ(board->Kivo::Widget::mWidth, kW);
  EXPECT_EQ(board->Kivo::Widget::mHeight, kH);
  EXPECT_EQ(manager->GetFocusWidget(), board);
  manager->RemoveWidget(board);
  EXPECT_FALSE(gone);
  app_->ProcessSafeDeleteList();
  EXPECT_TRUE(gone);
}

}  // namespace
