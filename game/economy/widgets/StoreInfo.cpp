/*
 * Drives a fading description bubble and a purchase overlay. For the bubble, Init builds the
 * sprites, text box and close button, UpdateF moves mT between 0 and 1 and turns it into mAlpha,
 * and Draw applies that one alpha to panel, text and button. A release reaches Quit through the
 * button or straight from MouseUp, and the fade-out ends with mFinished. The overlay draws two
 * optional sprites and passes touches on to mTouchTarget.
 */
#include "game/economy/widgets/StoreInfo.h"

#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "game/economy/widgets/ScreenButton.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/FlyingWindow.h"

namespace Kivo {

namespace {

constexpr int kCloseId = 1;
constexpr float kFadeRate = 4.0f;  // a quarter of a second each way

}  // namespace

StoreInfo::StoreInfo() = default;

StoreInfo::~StoreInfo() { delete mCloseButton; }

void StoreInfo::Init(KivoVector2 position, KivoString text) {
  const auto layout = StageArt::Panel(L"StoreInfo");
  auto number = [&](const char* key) { return StageArt::Setting(layout, key); };
  SharedItemRef<KivoImage> back = TResourceManager::GetInstance()->GetTexture("tutorial_back");
  if (!back) back = StageArt::SharedImage("images/tutorial/w_tutorial");
  const int bw = back ? back->GetWidth() : 0, bh = back ? back->GetHeight() : 0;
  // With position.x 400 and a panel 300 wide, left is 250, and a textRect_w of 240 then puts the
  // text at 250 + 30 = 280. Without an image the size is 0 and the corner falls on position
  // itself.
  const int left = static_cast<int>(position.x) - bw / 2;
  const int top = static_cast<int>(position.y) - bh / 2;
  mParent = TSprite::Create(0);
  mBackground = TSprite::Create(1, back);
  mParent->AddChild(mBackground);
  mParent->spec.transform.m20 = static_cast<float>(left);
  mParent->spec.transform.m21 = static_cast<float>(top);
  mParent->spec.alpha = 0;

  mText = std::move(text);
  const int textW = number("textRect_w");
  mTextRect = TRect<int>(left + (bw - textW) / 2, top + number("textRect_y"), textW,
                         number("textRect_h"));

  SharedItemRef<KivoImage> close = StageArt::SharedImage("images/commons/buttons/btn_close");
  const int cw = close ? close->GetWidth() : 0, ch = close ? close->GetHeight() : 0;
  const int cx = left + number("exitBtn_x") - cw / 2, cy = top + number("exitBtn_y") - ch / 2;
  // Frees the button of an earlier Init, as the class owns it through a plain pointer.
  delete mCloseButton;
  mCloseButton = new Button(kCloseId, this);
  mCloseButton->SetRect(cx, cy, cw, ch);
  mCloseButton->SetImage(close, 0, 0, KivoVector2{0, 0});
  mCloseButton->SetClickZone(
      TRect<int>(0, 0, number("exitBtnRect_x") + number("exitBtnRect_w"), number("exitBtnRect_y") + ch),
      true);
  mCloseButton->SetAlphaMode(true);
  mCloseButton->SetAlpha(1.0f);
  mClosing = false;
  // Makes the next Draw measure again; a scale kept from an earlier text would not fit this one.
  mTextScale = 0;
}

void StoreInfo::Quit() {
  if (mShown) mClosing = true;
}

void StoreInfo::ButtonDepress(int id) {
  if (id == kCloseId) Quit();
}

void StoreInfo::AddedToManager(WidgetManager* manager) {
  Widget::AddedToManager(manager);
  // The whole screen: every touch reaches the bubble.
  if (gKivoAppBase) Resize(0, 0, gKivoAppBase->GetWidth(), gKivoAppBase->GetHeight());
}

void StoreInfo::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  // Removal also hands the bubble over for deletion, so the code that removes it must not delete
  // it too.
  if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(this);
}

void StoreInfo::UpdateF(float dt) {
  MarkDirty();
  if (mCloseButton) mCloseButton->UpdateF(dt);
  if (!mClosing) {
    mT += kFadeRate * dt;
    if (mT > 1) {
      mT = 1;
      mShown = true;
      mAlpha = 255;
      return;
    }
  } else {
    mT -= kFadeRate * dt;
    if (mT < 0) {
      mT = 0;
      mAlpha = 0;
      mFinished = true;
      return;
    }
  }
  // The sine makes the level rise fast at first and settle near full: from 0, a dt of 0.125 gives
  // mT 0.5 and an alpha of 180, not 127.
  mAlpha = static_cast<int>(std::sin(mPi / 2 * mT) * 255);
}

void StoreInfo::Draw(Graphics* g) {
  if (!mParent) return;
  const float alpha = static_cast<float>(mAlpha) / 255.0f;
  // Text and button are not children of mParent, so the alpha set here does not reach them and
  // each gets its own below.
  mParent->spec.alpha = alpha;
  mParent->Draw(g, TDrawSpec(), -1);
  // Dark on the light panel, as the tutorial's texts on the same panel.
  g->SetColor(KivoColor(70, 40, 20, mAlpha));
  FlyingWindow::DrawFittedText(g, FONT_ZEZOZ_IVU_56, mTextRect, mText, &mTextScale);
  if (mCloseButton) screenbutton::Draw(g, mCloseButton, alpha);
}

void StoreInfo::MouseDown(int x, int y, int count) {
  if (mCloseButton) screenbutton::Down(mCloseButton, x, y, count);
}

void StoreInfo::MouseDrag(int x, int y) {
  if (mCloseButton) screenbutton::Drag(mCloseButton, x, y);
}

void StoreInfo::MouseUp(int x, int y) {
  if (!mCloseButton) return;
  screenbutton::Up(mCloseButton, x, y);
  // A release anywhere else closes the bubble too.
  if (!screenbutton::Zone(mCloseButton).Contains(x, y)) Quit();
}

StoreWidget::StoreWidget() = default;

StoreWidget::~StoreWidget() = default;

void StoreWidget::SetRect(TRect<int> rect) {
  mRect = rect;
  Resize(rect);
}

void StoreWidget::SetPosAnim(TPoint<int> point) { mPosAnim = point; }

void StoreWidget::Update() {
  Widget::Update();
  MarkDirty();
}

void StoreWidget::Draw(Graphics* g) {
  if (mBackground) mBackground->Draw(g, TDrawSpec(), -1);
  if (mAnimated) {
    // The sprite's own offset is overwritten on each draw, so it can only be moved through
    // mPosAnim.
    mAnimated->spec.transform.m20 = static_cast<float>(mPosAnim.x);
    mAnimated->spec.transform.m21 = static_cast<float>(mPosAnim.y);
    mAnimated->Draw(g, TDrawSpec(), -1);
  }
}

void StoreWidget::MouseDown(int x, int y, int count) {
  // Turns a point inside this widget into the coordinates mRect is given in: a corner at 40,100
  // and a touch at 10,20 give 50,120.
  if (mTouchTarget) mTouchTarget->MouseDown(x + mRect.x, y + mRect.y, count);
}

void StoreWidget::MouseUp(int x, int y, int count) {
  if (mTouchTarget) mTouchTarget->MouseUp(x + mRect.x, y + mRect.y, count);
}

void StoreWidget::MouseDrag(int x, int y) {
  if (mTouchTarget) mTouchTarget->MouseDrag(x + mRect.x, y + mRect.y);
}

}  // namespace Kivo
