/*
 * Builds a prompt centred on the screen from a plate, a text and one or two picture buttons, with
 * offsets read from the "UpdateWindow" layout. The constructor fixes the positions once, in screen
 * coordinates, and drawing reuses them. Taps and the back key both end in ButtonDepress, which
 * opens the link or hides the window. The destructor clears a profile flag, so it has to run
 * however the window goes away.
 */
#include "game/foundation/stage/StageArt.h"
#include "game/shell/windows/UpdateWindow.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Neighbours.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "halvex/android/MPromo.h"

namespace Kivo {

namespace {
constexpr int kBackKey = 98;
constexpr int kClose = 1, kOk = 2;


}  // namespace

// A missing picture yields a button of size 0 by 0, not a null pointer. The new button is the
// caller's until it is added to a window.
Button* MakeImageButton(int id, ButtonListener* listener, const char* image, int x, int y) {
  SharedItemRef<KivoImage> picture = StageArt::SharedImage(image);
  const int w = picture ? picture->GetWidth() : 0, h = picture ? picture->GetHeight() : 0;
  Button* button = new Button(id, listener);
  button->SetRect(x, y, w, h);
  button->SetImage(picture, 0, 0, KivoVector2{0, 0});
  return button;
}

UpdateWindow::UpdateWindow(int level) : mCritical(level == 2) {
  Settings::Numbers& layout = Settings::ExtractInterfaceSettings(std::wstring(L"UpdateWindow"));
  mBackground = StageArt::SharedImage("images/commons/windows/base_connect");
  const int plateW = mBackground ? mBackground->GetWidth() : 0;
  const int plateH = mBackground ? mBackground->GetHeight() : 0;
  // Halves are whole pixels: a screen 1001 wide and a plate 600 wide give 500 - 300 = 200. A
  // missing plate counts as 0, which puts the origin in the middle of the screen.
  mBackgroundX = gKivoAppBase->GetWidth() / 2 - plateW / 2;
  mBackgroundY = gKivoAppBase->GetHeight() / 2 - plateH / 2;

  // MakeImageButton takes a left edge, so the width is needed first to centre the button on the
  // plate.
  SharedItemRef<KivoImage> ok = StageArt::SharedImage("images/commons/buttons/btn_ok");
  const int okW = ok ? ok->GetWidth() : 0;
  mOkButton = MakeImageButton(kOk, this, "images/commons/buttons/btn_ok",
                              mBackgroundX + plateW / 2 - okW / 2,
                              mBackgroundY + Settings::Number(layout, "yes_y"));
  AddWidget(mOkButton);
  if (!mCritical) {
    mCloseButton = MakeImageButton(kClose, this, "images/commons/buttons/btn_close",
                                   mBackgroundX + Settings::Number(layout, "no_x"),
                                   mBackgroundY + Settings::Number(layout, "no_y"));
    AddWidget(mCloseButton);
  }
  mTextRect = TRect<int>(mBackgroundX + Settings::Number(layout, "text_x"), mBackgroundY + Settings::Number(layout, "text_y"),
                         Settings::Number(layout, "text_w"), Settings::Number(layout, "text_h"));
  mText = gKivoAppBase->GetPropertiesString(L"NEW_UPDATE");
}

UpdateWindow::~UpdateWindow() {
  // The start-up loading screen goes on once this is false.
  GetNeighbours().profile->SetBoolValue("UpdWindowPush", false);
}

void UpdateWindow::KeyUp(int key) {
  // The state test keeps a second press from calling Hide again while the window is already flying
  // out.
  if (key == kBackKey && mFlyState != kFlyingOut) ButtonDepress(kClose);
}

void UpdateWindow::ButtonDepress(int id) {
  if (id == kClose) {
    Hide();
  } else if (id == kOk) {
    const KivoString link = gKivoAppBase->GetPropertiesString(L"GP_LINK");
    // An empty link opens nothing, yet a prompt that is not critical still closes on OK.
    if (!link.empty()) MPromo::OpenURL(KivoStringToString(link));
    if (!mCritical) Hide();
  }
}

void UpdateWindow::DrawEmbeded(Graphics* g) {
  g->DrawImage(mBackground.Get(), mBackgroundX, mBackgroundY);
  g->SetColor(KivoColor(255, 255, 255, 255));
  if (FONT_ZEZOZ_IVU_56) {
    g->SetFont(FONT_ZEZOZ_IVU_56);
    g->DrawCenteredWord(mTextRect, mText, -1, 0, 0);
  }
}

}  // namespace Kivo
