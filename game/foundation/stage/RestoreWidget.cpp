/*
 * Shows a logo and an optional spinner over the whole application area, then fades them out and
 * removes itself. Init and Show set the timing, FadeIn starts the countdown, and UpdateF advances
 * it by one per update until it calls Hide. Leaving the manager also schedules the widget's
 * deletion, so its owner must not delete it as well.
 */
#include "game/foundation/stage/RestoreWidget.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/widgets/WidgetManager.h"
#include "game/foundation/stage/StageArt.h"

namespace Kivo {

namespace {
// The time units of this widget: one per update.
constexpr float kFrame = 1.0f;
}  // namespace

RestoreWidget::RestoreWidget() {
  const std::map<std::string, int> settings = StageArt::Panel(L"LoadingScreen");
  mLogo = StageArt::CommonTexture("logo_loading");
  mTextY = float(StageArt::Setting(settings, "text_y"));
  mSpinnerImage = StageArt::SharedImage("loading/loading2");
}

RestoreWidget::~RestoreWidget() {
  // The slot is cleared only while it still points here, so a successor already stored in it is
  // kept.
  if (mOwnerSlot && *mOwnerSlot == this) *mOwnerSlot = nullptr;
  if (gKivoAppBase && gKivoAppBase->GetImageManager())
    gKivoAppBase->GetImageManager()->CleanSharedImages(false);
}

void RestoreWidget::Init(int duration, float maximumAlpha, bool spinner) {
  mDuration = float(duration);
  mMaximumAlpha = maximumAlpha;
  mSpinner = spinner;
}

void RestoreWidget::Show(float fadeTime) {
  mState = kSteady;
  mFadeTime = fadeTime;
  mElapsed = 0;
  mAlpha = 1.0f;
}

void RestoreWidget::FadeIn() {
  mAlpha = 1.0f;
  mElapsed = 0;
  mState = kFadingAway;
  // The hold is added to the fade's length, so Init and Show must come first: a duration of 30 and
  // a fade time of 10 make 40.
  if (mFadeTime != 0) mDuration += mFadeTime;
}

void RestoreWidget::Hide() {
  if (mWidgetManager) mWidgetManager->RemoveWidget(this);
}

void RestoreWidget::AddedToManager(WidgetManager* manager) {
  Widget::AddedToManager(manager);
  Resize(0, 0, StageArt::AppWidth(), StageArt::AppHeight());
}

void RestoreWidget::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(this);
}

void RestoreWidget::UpdateF(float) {
  mTotalTime += kFrame;
  if (mTotalTime <= 0.5f) return;
  if (mState == kFadingAway) {
    if (mElapsed >= mDuration) {
      mState = kSteady;
      mElapsed = mDuration;
      mAlpha = 0;
      // Members are still used after this call, so the widget must outlive it; RemovedFromManager
      // therefore goes through SafeDeleteWidget.
      Hide();
    }
    const float e = mElapsed;
    // With a total of 40, a fade time of 10 and a maximum of 1, alpha holds at 1 for elapsed 0 to
    // 9, is 0.75 at 10 and 0.5 at 20.
    if (e == 0)
      mAlpha = mMaximumAlpha;
    else if (e >= mFadeTime && mDuration > 0)
      mAlpha = (mDuration - e) / mDuration * mMaximumAlpha;
    if (e != mDuration) mElapsed = e + kFrame;
  }
  MarkDirty();
}

void RestoreWidget::Draw(Graphics* g) {
  const int W = StageArt::AppWidth(), H = StageArt::AppHeight();
  g->SetColor(KivoColor(255, 255, 255, int(mAlpha * 255)));
  g->SetColorizeImages(true);
  if (mLogo) g->DrawImage(mLogo, (W - mLogo->GetWidth()) / 2, (H - mLogo->GetHeight()) / 2);
  if (mSpinner && mSpinnerImage)
    g->DrawImage(mSpinnerImage, int((W - mSpinnerImage->GetWidth()) * 0.5), int(mTextY));
  g->SetColorizeImages(false);
  g->SetColor(KivoColor(255, 255, 255, 255));
}

}  // namespace Kivo
