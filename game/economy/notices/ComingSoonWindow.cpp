/*
 * Builds its plate, text and button in the constructor from the "ComingSoonWindow" settings. The
 * text hangs on the plate's sprite and the plate on the root, so one draw of the root shows both,
 * while the button is a widget of the window. Button and back key meet in ButtonDepress, which
 * sets the return code before it starts the fly-out.
 */
#include "game/economy/notices/ComingSoonWindow.h"

#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "game/economy/contract/NoticeWindows.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/UpdateWindow.h"

namespace Kivo {

ComingSoonWindow::ComingSoonWindow() : mRoot(::TSprite::Create(0)) {
  const Settings::Numbers& layout = Settings::ExtractInterfaceSettings(L"ComingSoonWindow");
  auto number = [&layout](const char* key) { return Settings::Number(layout, key); };

  SharedItemRef<KivoImage> plate = StageArt::SharedImage("images/commons/windows/base_connect");
  const int plateW = plate ? plate->GetWidth() : 0;
  // Centred across the screen: 1000 wide with a plate of 600 gives 500 - 300 = 200. Without a
  // picture the width counts as 0.
  mWindowX = StageArt::AppWidth() / 2 - plateW / 2;
  mWindowY = number("pos_y");
  mPicture = ::TSprite::Create(0, plate);
  mPicture->spec.transform.m20 = static_cast<float>(mWindowX);
  mPicture->spec.transform.m21 = static_cast<float>(mWindowY);
  mRoot->AddChild(mPicture);

  const KivoString text =
      gKivoAppBase ? gKivoAppBase->GetPropertiesString(L"IDS_COMING_SOON_WINDOW_TEXT") : KivoString();
  mText = ::TTextSprite::Create(0, text, FONT_ZEZOZ_IVU_56);
  // Measured from the plate's corner, since the text is its child. The button is not, so it needs
  // mWindowX and mWindowY added.
  mText->spec.transform.m20 = static_cast<float>(number("text_x"));
  mText->spec.transform.m21 = static_cast<float>(number("text_y"));
  mText->SetRect(TRect<int>(0, 0, number("text_w"), number("text_h")), Tint(KivoColor::White), 0, 0);
  mPicture->AddChild(mText);

  mOk = MakeImageButton(kOk, this, "images/commons/buttons/btn_ok", mWindowX + number("btn_ok_x"),
                        mWindowY + number("btn_ok_y"));
  AddWidget(mOk);
  SetFullScreen();
}

ComingSoonWindow::~ComingSoonWindow() { RemoveAllWidgets(true, false); }

void ComingSoonWindow::ButtonDepress(int) {
  SetReturnCode(0);
  Hide();
}

void ComingSoonWindow::KeyUp(int key) {
  // Ignored during the fly-out, so the back key cannot start Hide again.
  if (key == kBackKey && GetFlyState() != kFlyingOut) ButtonDepress(kOk);
}

void ComingSoonWindow::DrawEmbeded(Graphics* g) { mRoot->Draw(g, TDrawSpec(), -1); }

FlyingWindow* CreateComingSoonWindow() { return new ComingSoonWindow; }

}  // namespace Kivo
