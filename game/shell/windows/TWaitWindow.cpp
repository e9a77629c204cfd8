/*
 * Shows a waiting window with a turning circle while a Facebook login runs, then replaces it with
 * a success, failure or disconnected text and an OK button. UpdateF drives this: it requests the
 * login once, then checks on each update for a lost connection, a login, a cancel or a timeout, in
 * that order. Once mFinished is set those checks stop. A preview mode, kept only under mCheatMode,
 * steps through the same texts by taps.
 */
#include "game/shell/windows/TWaitWindow.h"

#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Neighbours.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/UpdateWindow.h"
#include "halvex/android/MPromo.h"
#include "halvex/android/Tools.h"

namespace Kivo {

namespace {

constexpr int kBackKey = 98;
constexpr int kOk = 10;
// A fixed turn on every update, whatever the frame time.
constexpr float kCircleStep = 0.05f;

KivoString Text(const wchar_t* key) { return gKivoAppBase->GetPropertiesString(key); }

}  // namespace

TWaitWindow::TWaitWindow(bool fromLeft, bool startLogin) {
  mForceDisconnected = false;
  // The base constructor has already set up a flight from the left; this applies the side asked
  // for.
  Initialization(fromLeft);
  mElapsed = 0;
  mStartLogin = startLogin;
  mFriendsSlider = nullptr;
  Init();
  TInstances::GetTInst().mWaitWindowShown = true;
}

TWaitWindow::~TWaitWindow() {
  TInstances::GetTInst().mWaitWindowShown = false;
  // The slider is only borrowed, so it is not deleted.
  mFriendsSlider = nullptr;
}

void TWaitWindow::Init() {
  TInstances::GetTInst().mInternet = Tools::isInternet();
  mPreviewStep = 0;
  mPreview = false;
  mLoginRequested = false;
  mFinished = false;
  mTitle = Text(L"WAIT_TITLE");
  mDescription = Text(L"WAIT_FB_DESCRIPTION");
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"WaitWindow"));
  auto number = [this](const char* key) { return StageArt::Setting(mLayout, key); };
  const float screenW = static_cast<float>(gKivoAppBase->GetWidth());
  const float screenH = static_cast<float>(gKivoAppBase->GetHeight());

  mBackgroundSprite = TSprite::Create(0, StageArt::SharedImage("images/commons/windows/base_connect"));
  const float plateCX = mBackgroundSprite->GetTextureWidth() * 0.5f;
  const float plateCY = mBackgroundSprite->GetTextureHeight() * 0.5f;
  // The sprite's pivot is its middle, so the translation below puts the plate's centre on the
  // screen's centre. mPlateX and mPlateY hold the top-left corner, from which the texts and the
  // button are placed.
  mBackgroundSprite->spec.centerX = plateCX;
  mBackgroundSprite->spec.centerY = plateCY;
  mBackgroundSprite->spec.transform.m20 = screenW * 0.5f;
  mBackgroundSprite->spec.transform.m21 = screenH * 0.5f;
  mPlateX = screenW * 0.5f - plateCX;
  mPlateY = screenH * 0.5f - plateCY;

  // It turns about a point "circle_1_offset" pixels left of its centre; its
  // top-left corner sits at ("circle_1_x", "circle_1_y") of the plate.
  mCircleSprite = TSprite::Create(0, StageArt::SharedImage("images/wait/circle"));
  const float circleCX = mCircleSprite->GetTextureWidth() * 0.5f - number("circle_1_offset");
  const float circleCY = mCircleSprite->GetTextureHeight() * 0.5f;
  mCircleSprite->spec.centerX = circleCX;
  mCircleSprite->spec.centerY = circleCY;
  // Relative to the plate's centre, the parent's pivot. With a plate 600 wide, a circle 100 wide,
  // an offset of 10 and circle_1_x 250, circleCX is 40 and mCircleX is 250 - 300 + 40 = -10.
  mCircleX = number("circle_1_x") - plateCX + circleCX;
  mCircleY = number("circle_1_y") - plateCY + circleCY;
  mCircleAngle = 0;
  TurnCircle();
  mBackgroundSprite->AddChild(mCircleSprite);

  const int ox = static_cast<int>(mPlateX), oy = static_cast<int>(mPlateY);
  mTitleRect = TRect<int>(number("title_x") + ox, number("title_y") + oy, number("title_w"),
                          number("title_h"));
  mDescriptionRect = TRect<int>(number("description_x") + ox, number("description_y") + oy,
                                number("description_w"), number("description_h"));
  SetRect(0, 0, gKivoAppBase->GetWidth(), gKivoAppBase->GetHeight());

  mOkButton = MakeImageButton(kOk, this, "images/commons/buttons/btn_ok",
                              static_cast<int>(number("button_x") + mPlateX),
                              static_cast<int>(number("button_y") + mPlateY));
  // Hidden until a result shows; it grows in then.
  mOkButton->SetVisible(false);
  mOkButton->mScale = 0;
  AddWidget(mOkButton);
}

// Builds the transform anew from the angle, so rounding does not pile up in the matrix. The
// translation is written after the rotation and is not turned by it.
void TWaitWindow::TurnCircle() {
  KivoTransform2D turn;
  turn.RotateRad(mCircleAngle);
  turn.m20 = mCircleX;
  turn.m21 = mCircleY;
  mCircleSprite->spec.transform = turn;
}

void TWaitWindow::FullDescriptionBox() {
  auto number = [this](const char* key) { return StageArt::Setting(mLayout, key); };
  mDescriptionRect = TRect<int>(static_cast<int>(number("description_full_x") + mPlateX),
                                static_cast<int>(number("description_full_y") + mPlateY),
                                number("description_full_w"), number("description_full_h"));
}

// Can run more than once: the preview calls it again after the circle has gone.
void TWaitWindow::DropCircle() { mBackgroundSprite->RemoveChild(mCircleSprite); }

// Common end of the failed and disconnected cases. It leaves the title alone and sets mFinished,
// so UpdateF does not replace the text afterwards.
void TWaitWindow::ShowResult(const wchar_t* description) {
  mFinished = true;
  mOkButton->Show();
  FullDescriptionBox();
  DropCircle();
  mDescription = Text(description);
}

void TWaitWindow::UpdateF(float seconds) {
  FlyingWindow::UpdateF(seconds);
  Neighbours& n = GetNeighbours();
  TInstances& inst = TInstances::GetTInst();
  // A preview lives only while the developer flag is set.
  if (!inst.mCheatMode) {
    mPreview = false;
    mPreviewStep = -1;
  }
  if (!mLoginRequested && mStartLogin) {
    if (inst.mInternet) {
      n.facebook->SetReLogin(false);
      n.facebook->Login();
    }
    // Set even when there is no connection, so the login is tried only once.
    mLoginRequested = true;
  }
  if (mFinished) return;
  // A preview may run without a connection, but mForceDisconnected ends it as well.
  if ((!inst.mInternet && !mPreview) || mForceDisconnected) {
    ShowResult(L"WAIT_FB_DISCONNECT");
    n.profile->SaveProfile();
    return;
  }
  // Without a login to start, the window only watches for a lost connection: the circle stands
  // still and no timeout runs.
  if (!mStartLogin) return;
  // In radians, so a full turn takes about 126 updates.
  mCircleAngle += kCircleStep;
  TurnCircle();
  // Waits for the first tap, which MouseUp turns into step 1.
  if (mPreview && mPreviewStep == 0) return;

  if (n.profile->IsFacebookLogged() || (mPreview && mPreviewStep == 1)) {
    mFinished = true;
    MPromo::AppseeEvent("Login TFacebook", "SUCCESS");
    FullDescriptionBox();
    DropCircle();
    mTitle = Text(L"WAIT_TITLE2");
    mDescription = Text(L"WAIT_FB_SUCCESSFULL");
    if (n.profile->GetBoolValue("FirstLoginShowMessage", false)) {
      // Room enough for a 32-bit int: 11 characters and the terminator at most.
      char award[16];
      std::snprintf(award, sizeof award, "%d", DataManager::getInstance()->getFBLoginCost());
      mDescription += L" " + Text(L"CONNECT.AWARD_1") + StringToKivoString(award) +
                      Text(L"CONNECT.AWARD_2");
      // Removed once used, so the award is announced a single time.
      n.profile->RemoveBoolValue("FirstLoginShowMessage");
    }
    // This also frees the menu's buttons ("block").
    n.login->ClearAllValues();
    if (mPreview) {
      // No OK button yet: the next taps show the other texts first.
      mPreviewStep = 2;
    } else {
      n.profile->SaveProfile();
      mOkButton->Show();
    }
    if (mFriendsSlider) n.facebook->RunCircle(mFriendsSlider);
  } else if (n.facebook->GetLoginState() == 1) {
    MPromo::AppseeEvent("Login Facebook", "CANCELED");
    n.facebook->Logout();
    n.login->TerminateRequests();
    ShowResult(L"WAIT_FB_FAIL");
    if (!mPreview) n.login->ClearTempJson();
  } else if (mElapsed > static_cast<float>(DataManager::getInstance()->getFBWaitTime()) &&
             !mPreview) {
    MPromo::AppseeEvent("Login Facebook", "OUT OF TIME");
    n.facebook->Logout();
    n.login->TerminateRequests();
    ShowResult(L"WAIT_FB_FAIL");
    n.login->ClearTempJson();
  }
  // Reached only while a login is pending or has ended on this update, so the timeout does not
  // count the preview's first step.
  mElapsed += seconds;
}

// Walks the preview: a tap at step 0 lets UpdateF show the success text and set step 2, the next
// shows the failure text, and the one after shows the disconnected text with the OK button. The
// visible button then ends the walk.
void TWaitWindow::MouseUp(int, int, int) {
  if (!mPreview || mOkButton->IsVisible()) return;
  if (mPreviewStep == 0) {
    mPreviewStep = 1;
  } else if (mPreviewStep == 2 || mPreviewStep == 3) {
    FullDescriptionBox();
    DropCircle();
    mTitle = Text(L"WAIT_TITLE");
    if (mPreviewStep == 2) {
      mDescription = Text(L"WAIT_FB_FAIL");
      mPreviewStep = 3;
    } else {
      mDescription = Text(L"WAIT_FB_DISCONNECT");
      mOkButton->Show();
    }
  }
}

void TWaitWindow::ButtonDepress(int id) {
  if (id != kOk) return;
  Hide();
  // Clears the flag on every way out through OK, including the failures, which do not call
  // ClearAllValues.
  GetNeighbours().profile->SetBoolValue("block", false);
}

void TWaitWindow::KeyUp(int key) {
  // Back counts as OK only once the button shows, so the wait cannot be dismissed early, and a
  // second press during the fly-out does nothing.
  if (key == kBackKey && mFlyState != kFlyingOut && mOkButton->IsVisible()) ButtonDepress(kOk);
}

// The circle is drawn with its parent sprite, and the OK button as a child widget. The fonts are
// used at their current scale, which relies on other windows putting it back to 1.
void TWaitWindow::DrawEmbeded(Graphics* g) {
  mBackgroundSprite->Draw(g, TDrawSpec(), -1);
  g->SetColor(KivoColor(255, 255, 255, 255));
  if (FONT_ZEZOZ_IVU_75) {
    g->SetFont(FONT_ZEZOZ_IVU_75);
    g->DrawCenteredWord(mTitleRect, mTitle, -1, 0, 0);
  }
  if (FONT_ZEZOZ_IVU_56) {
    g->SetFont(FONT_ZEZOZ_IVU_56);
    g->DrawCenteredWord(mDescriptionRect, mDescription, -1, 0, 0);
  }
}

}  // namespace Kivo
