/*
 * Runs and draws the full-screen fade between screens. Init picks the pictures and the starting
 * state, UpdateF moves the opacity through darkening, clearing and finished, and Draw tints the
 * pictures with the veil's colour. The listener is called from Init or from the step that
 * completes the veil, depending on the end mode. Init comes before the fade joins the manager:
 * without it the state is kFinished and the first step removes the widget.
 */
#include "game/foundation/stage/Transitions.h"

#include <algorithm>
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/widgets/WidgetManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/SpriteFiles.h"
#include "game/foundation/stage/StageArt.h"
#include "game/shell/contract/ShellServices.h"

namespace Transitions {

void TransitionWidget::AddedToManager(Kivo::WidgetManager* manager) {
  Kivo::Widget::AddedToManager(manager);
  Resize(0, 0, StageArt::AppWidth(), StageArt::AppHeight());
  mHasAlpha = true;
}

void TransitionWidget::RemovedFromManager(Kivo::WidgetManager* manager) {
  Kivo::Widget::RemovedFromManager(manager);
  if (Kivo::gKivoAppBase) Kivo::gKivoAppBase->SafeDeleteWidget(this);
}

TransitionFade::TransitionFade(int step, Kivo::KivoColor colour, TransitionListener* listener)
    : mStep(step), mColour(colour), mListener(listener), mTips(new Kivo::TGameTips) {
  mClip = false;
  mTipImage = mTips->GetTips();
  mTipPosition = mTips->GetTipsPosition();
}

TransitionFade::~TransitionFade() = default;

void TransitionFade::Init(eType type, eState endMode) {
  mType = type;
  mEndMode = endMode;
  switch (endMode) {
    case kChangeThenClear:
      // The fade state is set before the listener is called, so the listener sees a fade already
      // under way.
      TransitionOut(mCarried);
      if (mListener) mListener->TransitionChange();
      break;
    case kChangeWhenVeiled: TransitionIn(0); break;
    case kChangeThenVeil:
      TransitionIn(0);
      if (mListener) mListener->TransitionChange();
      break;
  }

  const float factorMap = SpriteFiles::GetFactorMap(false);
  const float W = float(StageArt::AppWidth()), H = float(StageArt::AppHeight());
  std::map<std::string, int> settings;
  if (type == kLoadingLook) {
    settings = StageArt::Panel(L"LoadingScreen");
    mBackground = TSprite::Create(0, StageArt::SharedImage("loading/logo"));
    const int w = mBackground->GetTextureWidth(), h = mBackground->GetTextureHeight();
    if (w > 0 && h > 0) {
      // The factor nearer to 1 fits the logo without stretching it.
      const float sx = W / float(w), sy = H / float(h);
      // For an 800x600 logo on a 1000x600 area, sx is 1.25 and sy is 1; sy is nearer to 1, so the
      // logo keeps its size and leaves the sides uncovered.
      const float s = std::fabs(1 - sx) > std::fabs(1 - sy) ? sy : sx;
      mBackground->spec.transform.Scale(s, s);
    }
    mBackground->SetCenterAuto();
    mBackground->spec.centerX += float(StageArt::Setting(settings, "loading_offset_x"));
    mSpinner = StageArt::SharedImage("loading/loading2");
  } else {
    settings = StageArt::Panel(L"TLoadingScreen");
    mBackground = TSprite::Create(0, StageArt::CommonTexture("loading_bg"));
    // A map factor of 2 gives scale 1 and a factor of 1 gives 2; zero or less counts as 1, which
    // avoids the division.
    const float s = factorMap > 0 ? 2.0f / factorMap : 2.0f;
    mBackground->spec.transform.Scale(s, s);
    mBackground->SetCenterAuto();
    mTitle = StageArt::SharedImage("loading/game_title_localize/title_game_img");
    mSpinner = StageArt::SharedImage("loading/loading");
  }
  mBackground->spec.transform.m20 = W / 2;
  mBackground->spec.transform.m21 = H / 2;
  mLogoX = StageArt::Setting(settings, "logo_x");
  mLogoY = StageArt::Setting(settings, "logo_y");
  mTextY = StageArt::Setting(settings, "text_y");
}

// The value does not affect the fade; it is stored and handed on to TransitionOut at the midpoint.
void TransitionFade::TransitionIn(int value) {
  mCarried = value;
  mAlpha = 0;
  mFadeState = kDarkening;
}

void TransitionFade::TransitionOut(int value) {
  mCarried = value;
  mAlpha = 255;
  mFadeState = kClearing;
}

// With a step of 150 and kChangeWhenVeiled, the opacity goes 0, 150, then 300 capped to 255, where
// the change happens; then 105, then -45 raised to 0. The fifth step removes the widget, about 25
// updates after the start.
void TransitionFade::UpdateF(float) {
  // The update pass of this frame has counted the update already; the fade
  // moves on each fifth one, once.
  const int count = GetUpdateCount();
  // The first test stops a second step within the same update count.
  if (count == mSteppedAt || count % 5 != 0) return;
  mSteppedAt = count;
  MarkDirty();
  switch (mFadeState) {
    case kDarkening:
      mAlpha += mStep;
      if (mAlpha >= 255) {
        mAlpha = 255;
        MarkDirty();
        if (mEndMode == kChangeWhenVeiled) {
          // Clearing is set up before the listener runs, so the fade is already on its way out
          // when the screens change.
          TransitionOut(mCarried);
          if (mListener) mListener->TransitionChange();
        } else {
          // In this mode the veil does not clear again: the next step removes it while it is
          // whole.
          mFadeState = kFinished;
        }
      }
      break;
    case kClearing:
      mAlpha -= mStep;
      if (mAlpha < 1) {
        mAlpha = 0;
        mFadeState = kFinished;
      }
      break;
    default:
      // Removal waits one step after the fade ends, so the last opacity is still drawn.
      if (mWidgetManager) {
        mWidgetManager->RemoveWidget(this);
        return;  // queued for deletion
      }
      break;
  }
  MarkDirty();
  // Tips are polled on fade steps, not on every update, and the picture is fetched again when
  // Update reports true.
  if (mTips->Update()) mTipImage = mTips->GetTips();
}

void TransitionFade::Draw(Kivo::Graphics* g) {
  const int W = StageArt::AppWidth();
  // Drawn one step ahead of mAlpha: with a step of 150, an opacity of 0 shows as 150, and 105 or
  // more shows as 255.
  const Kivo::KivoColor veil(mColour.red, mColour.green, mColour.blue,
                             std::min(255, mAlpha + mStep));
  if (mBackground) {
    // A sprite draws in its own colour and opacity: the veil's go on it.
    mBackground->spec.color = veil;
    mBackground->spec.alpha = float(veil.alpha) / 255.0f;
    mBackground->Draw(g, Kivo::TDrawSpec(), -1);
  }
  g->SetColor(veil);
  g->SetColorizeImages(true);
  if (mSpinner) g->DrawImage(mSpinner, int((W - mSpinner->GetWidth()) * 0.5), mTextY);
  if (mType == kLoadingLook) {
    if (mTipImage) g->DrawImage(mTipImage, mTipPosition.x, mTipPosition.y);
  } else if (mTitle) {
    g->DrawImage(mTitle, mLogoX, mLogoY);
  }
  // Switched off again so that whatever is drawn next with this Graphics is not tinted.
  g->SetColorizeImages(false);
}

// The caller must still call Init and add the fade to a manager, as Stage::StartTransition does.
TransitionFade* TransitionRandomizer::GetRandomTransition(int step, Kivo::KivoColor colour,
                                                          TransitionListener* listener) {
  return new TransitionFade(step, colour, listener);
}

}  // namespace Transitions
