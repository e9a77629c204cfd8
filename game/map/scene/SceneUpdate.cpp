// The map scene's frame: everything the map does over time, in one fixed
// order. Where a step reaches a part of the map that is not built yet, the
// step says what joins there.
#include <cmath>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/chests/TBuild.h"
#include "game/map/path/TMapPoint.h"
#include "game/map/path/TPathManager.h"
#include "game/map/scene/Scene.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/contract/ZX5Button.h"
#include "game/profile/contract/Profile.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

constexpr float kPi = 3.14159274f;
// Background loading gets frame time only below this step (1/30 s).
constexpr float kLoadingStep = 0.033333335f;

GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

// The count lets asks be told apart even when the scene is already marked dirty.
void Scene::AskRedraw() {
  ++mRedrawAsks;
  MarkDirty();
}

float Scene::ScreenWidth() {
  return gKivoAppBase ? static_cast<float>(gKivoAppBase->GetWidth()) : 0.0f;
}
float Scene::ScreenHeight() {
  return gKivoAppBase ? static_cast<float>(gKivoAppBase->GetHeight()) : 0.0f;
}

// Restarts the count along with the flag. UpdateF tests the count before raising it, so with a
// value of 2 the count goes 0, 1, 2, 3 and the block lifts on the fourth frame.
void Scene::SetBlockKey(bool flag, int value) {
  mKeyBlock = flag;
  mKeyBlockLimit = value;
  mKeyBlockCount = 0;
}

// Opens nothing itself: it queues a sale event, and StartWindowEvents builds the window once that
// event reaches the front. Type 0 gives the bank sale, 2 is refused, and other values give the
// store sale. One "local" last action, of the bank or of the store, is enough to go on.
void Scene::ShowActionWindow(int type) {
  if (type == 2) {
    MPTK::logMessage("Scene::ShowActionWindow: type == saNone");
    return;
  }
  if (mShowing || VoruZuvuder::Stage::GetCenterStage()->IsActorExist(L"LevelInfo")) return;
  auto* profile = dynamic_cast<GamePlay::PlayerProfile*>(Profile());
  if (!profile) return;
  if (!Kivo::Contains(profile->GetLastAction("bank"), "local") &&
      !Kivo::Contains(profile->GetLastAction("store"), "local"))
    return;
  sEvent* event = new sEvent;
  event->type = type == 0 ? EVENT_BANK_SALE : EVENT_STORE_SALE;
  event->priority = mEvents.SalePriority();
  AddEvent(event);
}

// Looks at the front entry alone. The profile flag holds back further entries until something
// clears it, and the entry itself stays listed until OnPop erases it by name.
void Scene::CheckSaleWindowList() {
  GamePlay::TProfile* profile = Profile();
  if (!profile || profile->GetBoolValue("windowSceneList", false)) return;
  const auto& list = TInstances::GetTInst().mWindowPriority;
  if (list.empty()) return;
  const std::wstring& name = list.front().first;
  if (name == L"bank" || name == L"store") {
    ShowActionWindow(name == L"bank" ? 0 : 1);
    profile->SetBoolValue("windowSceneList", true);
  } else if (name == L"offerwindow") {
    profile->SetBoolValue("windowSceneList", true);
  }
}

void Scene::PlaceChapterButtons() {
  const float camY = mMapRoot ? mMapRoot->spec.transform.m21 : 0.0f;
  if (mNextShown && mNextButton && mNextButton->mImage) {
    const int h = mNextButton->mImage->GetHeight();
    // The first height seen is kept for the margin, so a later picture of another size moves the
    // button's centre but not its gap. With a height of 70 and the camera at 0, the centre lies at
    // 35 + 10 = 45 plus the bob.
    if (mNextButtonHeight == 0) mNextButtonHeight = h;
    const int c = mNextButtonHeight;
    mNextButton->SetCoordinates(static_cast<int>(ScreenWidth() / 2),
                                static_cast<int>(camY + h / 2 + c / 7 + mBobOffset), 0);
    mNextButton->mVisible = true;
  }
  if (mPrevShown && mPrevButton && mPrevButton->mImage) {
    const int h = mPrevButton->mImage->GetHeight();
    // Measured up from the map's scaled bottom edge. A map 2000 high at scale 1, with the camera
    // at -1000 and a button 70 high, gives 1000 - 35 - 10 = 955. The bob is subtracted here and
    // added above, so the two buttons swing in opposite directions.
    const int bottom = static_cast<int>(mMapHeight * mMapScale + camY - h / 2 - h / 7);
    mPrevButton->SetCoordinates(static_cast<int>(ScreenWidth() / 2),
                                static_cast<int>(bottom - mBobOffset), 0);
    mPrevButton->mVisible = true;
  }
}

void Scene::UpdateF(float dt) {
  // Scales the step before anything reads it, so the whole frame slows to an eighth.
  if (mSlowMotion) dt *= 0.125f;
  UpdateFrac(dt * 100);

  // While the texture state is above 0 the map stands still: the rest of the frame is skipped, but
  // a redraw is still asked for. State 2 moves on to 3 after one such frame, and state 4 runs the
  // restore.
  if (mTextureState > 0) {
    if (mTextureState == 2)
      mTextureState = 3;
    else if (mTextureState == 4)
      DoRestore();
    AskRedraw();
    return;
  }

  // The ambient manager's update joins here with the ambient zones.
  UpdateHud(dt);
  // The HUD's update can end with the scene torn down, so nothing below may run after that.
  if (mTornDown) return;

  CheckSaleWindowList();

  mFrameStops.clear();
  if (mEvents.Empty()) {
    // The chest tutorial's hold and the automatic store opening join here
    // with them.
    if (IsWindowQueueIdle() && !IsChestTutorial()) {
      if (mCarriages) mCarriages->Update(dt);
      CheckAutoOpenStore();
    }
  } else {
    sEvent* front = mEvents.Front();
    front->priority = 0;
    if (front->type < 0 || front->type > 29) {
      // No producer makes such a record; left at the front it would hold
      // every later one back for good.
      MPTK::logMessage("Scene: event type %d is unknown, dropped", static_cast<int>(front->type));
      mFrameStops.push_back(front->type);
    } else if (!front->started) {
      StartEvent(*front, dt);
    }
  }
  // Stops gathered while an event was starting are carried out here, when the reference to the
  // front record is no longer in use.
  for (eEvents type : mFrameStops) StopEvent(type, "");

  Carriage* carriage = mCarriages ? mCarriages->GetPlayerCarriage() : nullptr;
  // Latches the lock; this function never releases it. While it holds, mBusy is not cleared below
  // and background loading gets no time.
  if (carriage && carriage->IsMoving() && !mCarriageMoveLock && mCarriages->IsMovePending())
    mCarriageMoveLock = true;

  // The map stops being busy once no carriage move, window, start marker, zoom or new building is
  // pending and the star point has no stars left to add.
  if (!mCarriageMoveLock && !mShowing && !mStartMarker && mZoomPhase == 4 && !mNewBuildPending &&
      mPathManager) {
    TMapPoint* point = mPathManager->GetMapPoint(mStarPointLevel);
    if (point && point->GetStarsToAdd() == 0) mBusy = false;
  }

  // A true result ends the frame here, before the window queue, the managers and the closing
  // redraw request.
  if (UpdateCarriageArrival(dt)) return;

  UpdateTutorialWindowEnd();
  Check_queue();

  // The building and castle windows' close marks join here with those
  // windows. The decorations' frame (both spine managers, the ambient
  // zones and the drifting clouds) runs once, here.
  if (mMapRoot) UpdateDecorations(dt, *mMapRoot);

  if (mPulse) {
    // The pulse lasts an eighth of a second: the time runs from 0 to 1 and the scale follows half
    // a sine wave, 1.0 to 1.2 and back. Resetting the time to 0 at the end leaves the scale at
    // exactly 1.0.
    mPulseTime += dt * 8.0f;
    if (mPulseTime > 1.0f) {
      mPulseTime = 0;
      mPulse = false;
    }
    mPulseScale = 1.0f + 0.2f * std::sin(mPulseTime * kPi);
  }
  if (mEffectSprite && mMapRoot) mEffectSprite->spec.transform = mMapRoot->spec.transform;
  // Five radians a second swing the chapter buttons by up to 10 pixels, one full swing in about
  // 1.26 seconds.
  mBobPhase += dt * 5.0f;
  mBobOffset = 10.0f * std::sin(mBobPhase);
  PlaceChapterButtons();
  mComingSoon.Update();

  // A chapter change that returns true ends the frame before the build, path and castle managers
  // are used.
  if (UpdateChapterChange(dt)) return;

  if (mBuildManager) mBuildManager->Update(dt);
  if (mPathManager) {
    if (mPathManager->Update(dt) == 0) EndOfStars();
    UpdateDT(dt);
  }
  if (!UpdateCastles(dt)) CheckBotsCompletion();

  // A frame at or over 1/30 s gets no loading, so a slow frame is not made longer; a moving
  // carriage or a drag holds loading back as well.
  if (dt < kLoadingStep && !mCarriageMoveLock && !mDragging)
    TResourceManager::GetInstance()->Update(dt);

  // The tap windows' removal joins here with the building and castle
  // windows.

  TInstances& inst = TInstances::GetTInst();
  // On a recheck, or on the return to the foreground, the sale check waits for a later frame.
  if ((inst.mRecheckMap && !inst.mPuzzleChecked && !mShowing) || mCameToForeground) {
    mCameToForeground = false;
    inst.mRecheckMap = false;
  } else {
    CheckSales();
  }

  const float s = mMapScale;
  const float y0 = mMapRoot ? mMapRoot->spec.transform.m21 : 0.0f;
  const float H = ScreenHeight();
  // Hides sprites outside the screen, with a margin of the entry's own height. With y0 at -500, a
  // screen height of 1000, scale 1 and an entry 100 high, y from 400 to 1600 stays visible.
  for (const DrawEntry& entry : GetDrawList()) {
    if (!entry.sprite) continue;
    const float y = entry.y * s;
    entry.sprite->SetVisible(y >= -y0 - entry.height * s && y <= H - y0 + entry.height * s);
  }

  if (mKeyBlock) {
    if (mKeyBlockCount > mKeyBlockLimit) {
      mKeyBlock = false;
      mKeyBlockCount = 0;
    } else {
      ++mKeyBlockCount;
    }
  }

  UpdateButtonGlow(dt);
  OfferSystem::Update();
  // Follows the sprite after the managers' updates, so the camera uses its position from this
  // frame.
  if (mLookAt && mLookAtSprite)
    SetPos2(KivoVector2(mLookAtSprite->spec.transform.m20, mLookAtSprite->spec.transform.m21),
            mMapScale);
  AskRedraw();
}

}  // namespace Kivo
