/*
 * Lays out a centred picture with two texts and two buttons, and turns the answer into a return
 * code. The picture is a sprite, but the texts are drawn straight to the screen and the buttons
 * are widgets, so the constructor converts their settings to screen places first. The back key
 * goes through ButtonDepress like a press of Close. The text scales are worked out while drawing
 * and kept for later frames.
 */
#include "game/economy/notices/ConnectGoogleInfo.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/UpdateWindow.h"
#include "game/shell/windows/WindowParts.h"
#include "halvex/android/Tools.h"

namespace Kivo {

namespace {

using windowparts::Text;

}  // namespace

ConnectGoogleInfo::ConnectGoogleInfo() {
  mTitle = Text(L"GOOGLEPLAY_TITLE");
  mDescription = Text(L"GOOGLEPLAY_DESCR");
  const Settings::Numbers& layout = Settings::ExtractInterfaceSettings(L"ConnectGoogle");
  auto number = [&layout](const char* key) { return Settings::Number(layout, key); };

  mPicture = ::TSprite::Create(0, StageArt::SharedImage("images/commons/windows/base_connect"));
  // Half the picture's size becomes the sprite's centre, so placing the sprite at the middle of
  // the screen centres the picture. The top-left corner then has to be worked back: a middle of
  // 500 and a half width of 300 put the left edge at 200.
  const float cx = mPicture->GetTextureWidth() * 0.5f, cy = mPicture->GetTextureHeight() * 0.5f;
  mPicture->spec.centerX = cx;
  mPicture->spec.centerY = cy;
  mPicture->spec.transform.m20 = StageArt::AppWidth() * 0.5f;
  mPicture->spec.transform.m21 = StageArt::AppHeight() * 0.5f;
  // Every place below is from the picture's top-left corner.
  const int left = static_cast<int>(mPicture->spec.transform.m20 - cx);
  const int top = static_cast<int>(mPicture->spec.transform.m21 - cy);

  mTitleRect = TRect<int>(left + number("title_x"), top + number("title_y"), number("title_w"),
                          number("title_h"));
  mDescriptionRect = TRect<int>(left + number("description_x"), top + number("description_y"),
                                number("description_w"), number("description_h"));
  mOk = MakeImageButton(kOk, this, "images/commons/buttons/btn_ok", left + number("button_ok_x"),
                        top + number("button_ok_y"));
  mClose = MakeImageButton(kClose, this, "images/commons/buttons/btn_close",
                           left + number("close_btn_x"), top + number("close_btn_y"));
  for (Button* b : {mOk, mClose}) {
    b->SetVisible(true);
    AddWidget(b);
  }
  SetFullScreen();
}

ConnectGoogleInfo::~ConnectGoogleInfo() { RemoveAllWidgets(true, false); }

void ConnectGoogleInfo::ButtonDepress(int id) {
  // Once on its way out its answer is given: a second press would start the
  // sign-in again or turn an accepted invitation into a refusal.
  if (GetFlyState() == kFlyingOut) return;
  if (id == kOk) {
    Tools::LoginToGoogle();
    SetReturnCode(0);
    Hide();
  } else if (id == kClose) {
    SetReturnCode(1);
    Hide();
  }
}

void ConnectGoogleInfo::KeyUp(int key) {
  if (key == kBackKey && GetFlyState() != kFlyingOut) ButtonDepress(kClose);
}

void ConnectGoogleInfo::DrawEmbeded(Graphics* g) {
  mPicture->Draw(g, TDrawSpec(), -1);
  g->SetColor(KivoColor::White);
  KivoFont* font = FONT_ZEZOZ_IVU_75;
  // Zero means not measured yet. The width is taken at scale 1 because the ratio is used as the
  // drawing scale: a title 500 wide in a rectangle of 400 gets 0.8, and a narrower one stays at 1
  // and is not enlarged. Without a font the value stays 0, so a later draw tries again.
  if (mTitleFit == 0 && font) {
    font->SetScale(1.0f);
    const int width = font->StringWidth(mTitle);
    mTitleFit = width > mTitleRect.width ? float(mTitleRect.width) / float(width) : 1.0f;
  }
  DrawCentredText(g, font, mTitleRect, mTitle, mTitleFit > 0 ? mTitleFit : 1.0f);
  DrawFittedText(g, FONT_ZEZOZ_IVU_56, mDescriptionRect, mDescription, &mDescriptionFit);
}

}  // namespace Kivo
