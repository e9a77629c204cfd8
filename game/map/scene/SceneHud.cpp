// The scene's side of its HUD: making and dropping it, its frame and draw,
// the touches it gets first, and the glow over one of its buttons.
#include "game/foundation/data/DataManager.h"
#include "game/map/hud/TButtonFx.h"
#include "game/map/hud/UpperInterface.h"
#include "game/map/scene/Scene.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/contract/ZX5Button.h"

namespace Kivo {

void Scene::InitHud(bool recreate) {
  if (recreate) mHud.reset();
  if (!mHud) mHud = std::make_unique<UpperInterface>(this);
  // Off the player's chapter the way back shows.
  ShowHudReturnButton(mVisibleChapter != mPlayerChapter && !mGoHome);
  if (mCurrentLevel >= DataManager::getInstance()->GetShowLvlButtonStore()) {
    mHud->ShowStoreButton(true);
    GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
    if (profile && profile->GetIntegerValue("StorePayday", 0) == 0)
      profile->SetIntegerValue("StorePayday", static_cast<int>(ServerTime::GetTime()));
  } else {
    mHud->ShowStoreButton(false);
  }
}

void Scene::ClearHud(bool keepForLogin) {
  mButtonFx.reset();
  if (!keepForLogin) mHud.reset();
}

void Scene::ShowMessagesButton(bool show, int count) {
  if (mHud) mHud->ShowMessagesButton(show, count);
}

void Scene::SetButtonFx(std::unique_ptr<TButtonFx> fx) { mButtonFx = std::move(fx); }

void Scene::DrawHud(Graphics* g) {
  if (mHud && !mHideHud) mHud->DrawEmbeded(g);
  if (mButtonFx) mButtonFx->Draw(g);
}

void Scene::UpdateHud(float dt) {
  if (mHud) mHud->UpdateF(dt);
  // A button hint's glow runs in the hint's own frame step.
  if (mButtonFx && !IsButtonHintShown() && mButtonFx->Update(dt) == 0) mButtonFx.reset();
}

void Scene::UpdateHudFrac(float f) {
  if (mHud) mHud->UpdateFrac(f);
}

bool Scene::HudTakesPress(int x, int y) {
  if (!mHud || !mHud->OnMouseDown(x, y)) return false;
  mHudCaptured = true;
  return true;
}

bool Scene::HudTakesDrag(int x, int y) { return mHud && mHud->OnMouseDrag(x, y); }

bool Scene::HudTakesRelease(int x, int y) {
  // A press the HUD took is its own to the end, even while the queue runs:
  // the options, sound and music answer then too.
  if (!mHudCaptured || !mHud) return false;
  mHudCaptured = false;
  mDragging = false;
  if (InputBlocked()) return true;
  mHud->OnMouseUp(x, y);
  return true;
}

void Scene::ShowHudReturnButton(bool shown) {
  ZX5Button* back = mHud ? mHud->GetStandAlone(UpperInterface::kBackToPlayer) : nullptr;
  if (!back) return;
  back->mVisible = shown;
  back->SetEnabled(shown);
}

void Scene::CheckHudPurchase() {
  if (mHud && StoreKit::GetInstance()->mPurchaseFinished)
    mHud->ButtonDepress(UpperInterface::kBank);
}

bool Scene::HudHoldsChapterButtons() const { return mHud && (mHud->mWheelOpen || mHud->mOfferOpen); }

}  // namespace Kivo
