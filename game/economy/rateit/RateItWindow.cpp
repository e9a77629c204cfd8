/*
 * Shows the rating popup and runs it through fade-in, rest and fade-out. The constructor places
 * the picture, texts and buttons from the layout numbers; after that UpdateF moves mT between 0
 * and 1, Fade turns it into the two opacities, and Draw paints with them. Pointer events go
 * through the screenbutton helpers to the two buttons, whose presses arrive in ButtonDepress. Quit
 * only sets a flag: UpdateF plays the fade-out and pops the stage, and RemovedFromManager then
 * hands the window over for deletion.
 */
#include "game/economy/rateit/RateItWindow.h"

#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/RateItWindow.h"
#include "game/economy/widgets/ScreenButton.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/foundation/stage/StageArt.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/FlyingWindow.h"
#include "game/shell/windows/WindowParts.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

Widget* CreateRateItWindow() { return new RateItWindow; }

namespace {

// Progress per second, so a fade takes a quarter of a second each way.
constexpr float kFadeRate = 4.0f;
// The dimming stops at 166 of 255, about 65 percent black, so the scene behind stays visible.
constexpr int kDimMax = 166;
constexpr float kHalfPi = 1.57079633f;

int ScreenWidth() { return gKivoAppBase ? gKivoAppBase->GetWidth() : 0; }
int ScreenHeight() { return gKivoAppBase ? gKivoAppBase->GetHeight() : 0; }

using windowparts::Text;

int WrappedHeight(Graphics* g, KivoFont* font, const KivoString& text, int width) {
  // Measured at full size, because Draw derives its own scale from this height; a scale left on
  // the font would distort the result.
  font->SetScale(1.0f);
  g->SetFont(font);
  return g->GetWordWrappedHeight(text, width, -1, 0);
}

}  // namespace

bool RateItWindow::IsStoreLink(const KivoString& link) {
  // Only the start is compared, with case. A link shorter than the prefix compares unequal and is
  // refused.
  return link.compare(0, 8, L"https://") == 0 || link.compare(0, 9, L"market://") == 0;
}

RateItWindow::RateItWindow() {
  Settings::ExtractInterfaceSettings(L"RateItWindow", mLayout);
  SharedItemRef<KivoImage> base = StageArt::SharedImage("images/rateit/base");
  // The picture is centred: 600 wide on a screen of 1000 gives a left edge of 200. Without a
  // picture the middle of the screen serves as the corner.
  if (base && base->GetWidth() > 0) {
    mLeft = static_cast<int>((ScreenWidth() - base->GetWidth()) * 0.5f);
    mTop = static_cast<int>((ScreenHeight() - base->GetHeight()) * 0.5f);
  } else {
    mLeft = ScreenWidth() / 2;
    mTop = ScreenHeight() / 2;
  }
  mBackground = TSprite::Create(0, base);
  mBackground->spec.transform.m20 = static_cast<float>(mLeft);
  mBackground->spec.transform.m21 = static_cast<float>(mTop);
  mBackground->spec.alpha = 0;

  auto number = [&](const char* key) { return Settings::Number(mLayout, key); };
  mTitle = Text(L"RATE");
  mBody = Text(L"RATE_TEXT");
  // The layout gives offsets from the picture's corner, so mLeft and mTop must be set before the
  // rectangles and the buttons.
  mTitleRect = TRect<int>(mLeft + number("textRect1_x"), mTop + number("textRect1_y"),
                          number("textRect1_w"), number("textRect1_h"));
  mBodyRect = TRect<int>(mLeft + number("textRect2_x"), mTop + number("textRect2_y"),
                         number("textRect2_w"), number("textRect2_h"));
  mCloseButton = MakeButton(kCloseId, "images/commons/buttons/btn_close", "exitBtn");
  mRateButton = MakeButton(kRateId, "images/commons/buttons/btn_rate", "rateitBtn");
}

RateItWindow::~RateItWindow() {
  // The window owns both buttons through raw pointers.
  delete mCloseButton;
  delete mRateButton;
}

Button* RateItWindow::MakeButton(int id, const char* image, const char* prefix) {
  auto number = [&](const char* suffix) {
    return Settings::Number(mLayout, std::string(prefix) + suffix);
  };
  SharedItemRef<KivoImage> picture = StageArt::SharedImage(image);
  const int w = picture ? picture->GetWidth() : 0, h = picture ? picture->GetHeight() : 0;
  const int x = mLeft + number("_x"), y = mTop + number("_y");
  auto* button = new Button(id, this);
  // A positive height from the layout wins over the picture's own.
  const int height = number("_h") > 0 ? number("_h") : h;
  button->SetRect(x, y, w, height);
  // Centred on the picture's middle, whatever the rectangle's height.
  button->SetCenter(w * 0.5f, h * 0.5f);
  button->SetImage(picture, 0, 0, KivoVector2{0, 0});
  // The zone starts at the button's corner, so the offset adds to its size: Rect_x 10 and Rect_w
  // 80 make it 90 wide.
  button->SetClickZone(
      TRect<int>(0, 0, number("Rect_x") + number("Rect_w"), number("Rect_y") + h), true);
  button->SetAlphaMode(true);
  button->SetAlpha(1.0f);
  return button;
}

void RateItWindow::AddedToManager(WidgetManager* manager) {
  Widget::AddedToManager(manager);
  // The widget covers the whole screen, not just the picture, to match the dimming.
  Resize(0, 0, ScreenWidth(), ScreenHeight());
}

void RateItWindow::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  // Handed to the app rather than deleted here, since a method of this object is still running.
  if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(this);
}

void RateItWindow::Fade(float t) {
  // A quarter sine wave: quick at first, slow near full. At t 0.5 the sine is 0.707, giving alpha
  // 180 and dim 117.
  const float s = std::sin(t * kHalfPi);
  mAlpha = static_cast<int>(s * 255);
  mDim = static_cast<int>(s * kDimMax);
}

void RateItWindow::UpdateF(float dt) {
  MarkDirty();
  mCloseButton->UpdateF(dt);
  mRateButton->UpdateF(dt);
  // Popped once; the frames until it leaves the tree change nothing.
  if (mClosed) return;
  if (!mQuitting) {
    mT += dt * kFadeRate;
    // While the window rests, mT goes past 1 again on each frame with time in it and is cut back,
    // so the full values hold.
    if (mT > 1) {
      mT = 1;
      mShown = true;
      mAlpha = 255;
      mDim = kDimMax;
      return;
    }
    Fade(mT);
    return;
  }
  mT -= dt * kFadeRate;
  // Cleared with the first frame of the fade-out, so a further Quit does nothing.
  mShown = false;
  if (mT < 0) {
    mT = 0;
    mAlpha = 0;
    mDim = 0;
    // Set before the pop, so no later frame can pop another window from the stage.
    mClosed = true;
    VoruZuvuder::Stage::GetCenterStage()->Pop(0, 0);
    return;
  }
  Fade(mT);
}

void RateItWindow::Draw(Graphics* g) {
  g->SetColor(KivoColor(0, 0, 0, mDim));
  g->FillRect(0, 0, ScreenWidth(), ScreenHeight());
  mBackground->Draw(g, TDrawSpec(), -1);
  const float alpha = static_cast<float>(mAlpha) / 255.0f;
  mBackground->spec.alpha = alpha;

  if (KivoFont* title = FONT_ZEZOZ_IVU_75) {
    const int wrapped = WrappedHeight(g, title, mTitle, mTitleRect.width);
    float scale = wrapped > mTitleRect.height && wrapped > 0
                      ? static_cast<float>(mTitleRect.height) / static_cast<float>(wrapped)
                      : 1.0f;
    const int width = title->StringWidth(mTitle);
    // The title must also fit the width on one line: 500 wide in a rectangle of 400 gives 0.8 even
    // when the wrapped height fits.
    if (width > 0 && static_cast<float>(width) * scale > static_cast<float>(mTitleRect.width))
      scale = static_cast<float>(mTitleRect.width) / static_cast<float>(width);
    g->SetColor(KivoColor(227, 49, 145, mAlpha));
    FlyingWindow::DrawCentredText(g, title, mTitleRect, mTitle, scale);
  }
  if (KivoFont* body = FONT_ZEZOZ_IVU_56) {
    const int wrapped = WrappedHeight(g, body, mBody, mBodyRect.width);
    // A body that fits at full size is drawn at 0.8; a taller one is shrunk by height, so 300 in a
    // rectangle of 150 gives 0.5.
    const float scale = wrapped > mBodyRect.height && wrapped > 0
                            ? static_cast<float>(mBodyRect.height) / static_cast<float>(wrapped)
                            : 0.8f;
    g->SetColor(KivoColor(255, 255, 255, mAlpha));
    FlyingWindow::DrawCentredText(g, body, mBodyRect, mBody, scale);
  }
  screenbutton::Draw(g, mCloseButton, alpha);
  screenbutton::Draw(g, mRateButton, alpha);
}

void RateItWindow::MouseDown(int x, int y, int count) {
  for (Button* b : {mCloseButton, mRateButton}) screenbutton::Down(b, x, y, count);
}

void RateItWindow::MouseUp(int x, int y) {
  for (Button* b : {mCloseButton, mRateButton}) screenbutton::Up(b, x, y);
}

void RateItWindow::MouseDrag(int x, int y) {
  for (Button* b : {mCloseButton, mRateButton}) screenbutton::Drag(b, x, y);
}

void RateItWindow::ButtonDepress(int id) {
  if (id == kCloseId) {
    Quit();
  } else if (id == kRateId) {
    const KivoString link = Text(L"GP_LINK");
    // A link that fails the test is logged and not opened, an empty one is passed over silently;
    // the window asks to close in each case.
    if (IsStoreLink(link))
      MPromo::OpenURL(KivoStringToString(link));
    else if (!link.empty())
      MPTK::logMessage("RateItWindow: link %s refused", KivoStringToString(link).c_str());
    Quit();
  }
}

void RateItWindow::Quit() {
  // A request during the fade-in is dropped, not remembered.
  if (mShown) mQuitting = true;
}

}  // namespace Kivo
