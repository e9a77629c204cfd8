// The map scene's camera and input: the map root's position is the camera,
// kept inside the map; the finger drags it, the wheel and a released drag
// fling it with a decaying speed, taps go to the chapter buttons, the chests
// and the level points, and the back key leaves for the menu.
#include <cmath>
#include <cstdlib>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/data/PuzzleTables.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/chests/TBuild.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/map/path/TMapPoint.h"
#include "game/map/path/TPathManager.h"
#include "game/map/scene/Scene.h"
#include "game/social/contract/TopScoresGroup.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/Neighbours.h"
#include "game/shell/contract/ZX5Button.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

// KeyUp reacts to this key alone, and Quit passes the same code on to the widget on top of the
// stage.
constexpr int kBackKey = 98;
// A released drag keeps this share of its speed each step.
constexpr float kFlingDecay = 0.95f;
// Applied by UpdateFrac to the running speed on each call. The estimate made at the release of a
// drag uses kFlingDecay instead, so changing one constant does not change the other.
constexpr float kInertiaDecay = 0.96f;

// Without an application both sizes are 0.
float AppWidth() { return gKivoAppBase ? static_cast<float>(gKivoAppBase->GetWidth()) : 0.0f; }
float AppHeight() { return gKivoAppBase ? static_cast<float>(gKivoAppBase->GetHeight()) : 0.0f; }

// The distance a speed v covers decaying by kFlingDecay until |v| <= 1, and
// the number of steps it takes.
float FlingDistance(float v, int* steps) {
  float d = 0;
  int n = 0;
  // The sign of v is kept, so a leftward fling gives a negative distance. For v = 1.1 the loop
  // adds 1.1, then 1.045, and stops at about 0.993, giving d = 2.145 and n = 2. A speed of 1 or
  // less in size gives distance 0 and n = 0, which callers must check before using FlingSpeed.
  while (std::fabs(v) > 1) {
    d += v;
    v *= kFlingDecay;
    ++n;
  }
  *steps = n;
  return d;
}

// The speed whose n steps of decay cover d exactly.
float FlingSpeed(float d, int n) { return d * -0.05f / (std::pow(kFlingDecay, n) - 1.0f); }

}  // namespace

// The translation of the map root, in screen units: 0 shows the map's left or top edge, and
// negative values show parts further in. Subtracting it from a screen point gives a point relative
// to the map root that is still scaled. The map root must exist.
KivoVector2 Scene::Camera() const {
  return KivoVector2(mMapRoot->spec.transform.m20, mMapRoot->spec.transform.m21);
}

// Writes the position as it is. Nothing is clamped here, so callers have to bring the values
// within the map first.
void Scene::SetCamera(float x, float y) {
  mMapRoot->spec.transform.m20 = x;
  mMapRoot->spec.transform.m21 = y;
}

// Keeps each axis between the screen size minus the scaled map size and 0. On a screen 1000 wide
// with a scaled map of 1500 the range is -500 to 0, so 20 becomes 0 and -600 becomes -500. If the
// map is narrower than the screen the lower bound is positive and, being tested last, wins. The
// cut flags are optional and report whether an axis was changed.
void Scene::ClampCamera(float* x, float* y, bool* cutX, bool* cutY) const {
  const float s = mMapScale;
  const float minX = AppWidth() - mMapWidth * s, minY = AppHeight() - mMapHeight * s;
  const float x0 = *x, y0 = *y;
  if (*x > 0) *x = 0;
  if (*x < minX) *x = minX;
  if (*y > 0) *y = 0;
  if (*y < minY) *y = minY;
  if (cutX) *cutX = *x != x0;
  if (cutY) *cutY = *y != y0;
}

// Moves the camera at once so that p lies at the centre of the screen, or as near as the map's
// edges allow. With a width of 1000, scale 0.5 and p.x = 1400, x is 500 - 700 = -200. The centring
// uses the given scale, while the limits come from mMapScale.
void Scene::SetPos2(KivoVector2 p, float scale) {
  float x = AppWidth() / 2 - scale * p.x, y = AppHeight() / 2 - scale * p.y;
  ClampCamera(&x, &y);
  SetCamera(x, y);
}

// Queues a camera move towards p instead of moving now. Repeating the last target queues nothing,
// even with another priority.
void Scene::SetPos(KivoVector2 p, int priority) {
  if (p.x == mLastCamTarget.x && p.y == mLastCamTarget.y) return;
  mLastCamTarget = p;
  float x = AppWidth() / 2 - mMapScale * p.x, y = AppHeight() / 2 - mMapScale * p.y;
  ClampCamera(&x, &y);
  MPTK::logMessage("SETPOS X = %f, SETPOS Y = %f", p.x, p.y);
  sEvent* event = new sEvent;
  event->type = EVENT_CAMERA_MOVE;
  event->bools["Check"] = false;
  // Only the vertical destination travels with the event, cut to a whole number. It is clamped
  // beforehand, so the move does not aim past the map's edge.
  event->ints["MoveCamDestY"] = static_cast<int>(y);
  event->priority = priority;
  AddEvent(event);
}

// The common gate for drags, presses and releases. KeyUp tests its own shorter list, because the
// back key must still work while a window is showing.
bool Scene::InputBlocked() const {
  return mInputFreeze || mShowing || mBusy || mTextureState >= 1 || mHold || mLevelStartOpen;
}

bool Scene::MapMayMove() const {
  return !mCarriageMoveLock && mChapterChange <= 0 && CheckEventList();
}

// Drags the map with the first finger in mTouches and returns true only when the camera was set.
// Phase 2 removes a finger and phase 0 is ignored; other phases store the finger's latest state.
bool Scene::OnMouseTouch(const stouch_info& touch) {
  if (touch.touchPhase == 0) return false;
  if (touch.touchPhase == 2)
    mTouches.erase(touch.touchIndex);
  else
    mTouches[touch.touchIndex] = touch;
  if (mTouches.empty() || (mTouches.size() == 1 && mTouches.begin()->second.touchPhase == 2))
    return false;
  const stouch_info& lead = mTouches.begin()->second;
  // Movement of any finger other than the leading one is ignored, so a second finger cannot pull
  // the map as well.
  if (lead.touchIndex != touch.touchIndex) return false;
  mLastTouch = KivoVector2(static_cast<float>(lead.touchPrevX), static_cast<float>(lead.touchPrevY));
  if (InputBlocked() || (lead.touchX == lead.touchPrevX && lead.touchY == lead.touchPrevY))
    return false;
  if (!MapMayMove() || mHudCaptured || mMapButtonPressed) return false;
  if (HudTakesDrag(lead.touchX, lead.touchY)) return false;
  const float dx = static_cast<float>(lead.touchX - lead.touchPrevX);
  const float dy = static_cast<float>(lead.touchY - lead.touchPrevY);
  float x = Camera().x + dx, y = Camera().y + dy;
  // A third of the finger's step becomes the speed for a later glide: dx = 12 gives 4. Steps of
  // one unit or less leave the earlier speed alone, so a tiny last movement does not wipe out the
  // fling.
  if (std::fabs(dx) > 1) mVx = dx / 3;
  if (std::fabs(dy) > 1) mVy = dy / 3;
  mLastTouch = KivoVector2(static_cast<float>(lead.touchX), static_cast<float>(lead.touchY));
  bool cutX = false, cutY = false;
  ClampCamera(&x, &y, &cutX, &cutY);
  SetCamera(x, y);
  // An axis stopped by the map's edge loses its speed, so the release does not push against that
  // edge.
  if (cutX) mVx = 0;
  if (cutY) mVy = 0;
  if (mVx == 0 && mVy == 0) return true;
  // UpdateFrac does not glide while mDragging is set, so the speed is only stored here and takes
  // effect once MouseUp clears that flag.
  mInertia = true;
  mDragging = true;
  return true;
}

void Scene::MouseWheel(float d) {
  if (d == 0) return;
  mInertia = true;
  mDragging = false;
  // Each wheel step adds 0.5% of the screen height to the vertical speed, for example 5 on a
  // height of 1000. Steps add up, and UpdateFrac spends the speed.
  mVy += AppHeight() * (d > 0 ? 0.005f : -0.005f);
}

// Offers the press to the HUD, chapter buttons, chests, castles, level points and carriages in
// that order. A taker among the first four ends the search, while a level point still lets the
// carriages see the press.
void Scene::MouseDown(int x, int y, int) {
  if (InputBlocked()) return;
  // Kept for MouseUp, which measures from here how far the finger strayed before it accepts a
  // level tap.
  mPressPoint = KivoVector2(static_cast<float>(x), static_cast<float>(y));
  if (mCarriageMoveLock || mChapterChange > 0 || mLevelPress) return;
  mLastTouch = mPressPoint;
  if (HudTakesPress(x, y)) return;
  if (!CheckEventList()) return;
  // Chests, castles and level points get coordinates relative to the map root. The chapter buttons
  // and carriages get the raw screen point.
  const int lx = static_cast<int>(x - Camera().x), ly = static_cast<int>(y - Camera().y);
  if ((mNextShown && mNextButton && mNextButton->OnMouseDown(x, y)) ||
      (mPrevShown && mPrevButton && mPrevButton->OnMouseDown(x, y))) {
    mMapButtonPressed = true;
    return;
  }
  mComingSoon.MouseDown(x, y);
  if (mBuildManager) {
    if (TParams* hit = mBuildManager->OnClick(lx, ly, mMapScale)) {
      // Only the fact of a hit matters, and the object returned by OnClick is this caller's to
      // free.
      delete hit;
      mBuildPress = true;
      mBuildManager->MouseDown(lx, ly, mMapScale);
      return;
    }
  }
  if (CastleMouseDown(lx, ly)) return;
  if (mPathManager) {
    const int level = mPathManager->MouseDown(lx, ly, mMapScale);
    if (level > 0) {
      // While this is set, further presses and the back key are ignored. MouseUp requires it
      // before starting a level, so a release over a level point is not enough by itself.
      mLevelPress = true;
      mPressedPoint = mPathManager->GetMapPoint(level);
    }
  }
  if (mCarriages) mCarriages->MouseDown(x, y);
}

void Scene::MouseUp(int x, int y, int) {
  if (HudTakesRelease(x, y)) return;
  if (InputBlocked() || mChapterChange > 0 || !CheckEventList()) {
    // Even a release that is otherwise ignored must end the drag, or UpdateFrac would keep holding
    // back the glide.
    mDragging = false;
    return;
  }
  mHudCaptured = false;
  if (mBuildManager) mBuildManager->MouseUp();
  const int lx = static_cast<int>(x - Camera().x), ly = static_cast<int>(y - Camera().y);
  if (mMapButtonPressed) {
    mMapButtonPressed = false;
    if (mNextShown && mNextButton) mNextButton->MouseUp(x, y);
    if (mPrevShown && mPrevButton) mPrevButton->MouseUp(x, y);
  }
  if (mComingSoon.MouseUp(x, y)) OpenComingSoonWindow();

  if (mDragging) {
    // The fling: n decaying steps would cover D; past a bound D is cut to
    // reach it and the speed is chosen so n steps cover the cut D.
    const float s = mMapScale;
    const float minX = AppWidth() - mMapWidth * s, minY = AppHeight() - mMapHeight * s;
    int n = 0;
    float d = FlingDistance(mVx, &n);
    const KivoVector2 cam = Camera();
    // Suppose cam.x = -50 and mVx = 20: 59 steps would cover about 381 and pass the bound at 0, so
    // d is cut to 50 and the speed becomes about 2.6. The test n > 0 is needed because FlingSpeed
    // divides by zero when n is 0.
    if (n > 0 && (cam.x + d > 0 || cam.x + d < minX)) {
      d = (cam.x + d > 0 ? 0 : minX) - cam.x;
      mVx = FlingSpeed(d, n);
    }
    d = FlingDistance(mVy, &n);
    if (n > 0 && (cam.y + d > 0 || cam.y + d < minY)) {
      d = (cam.y + d > 0 ? 0 : minY) - cam.y;
      mVy = FlingSpeed(d, n);
    }
  }
  // OpenBuildingInfo is asked only if the press began on a chest. When it opens nothing, the
  // release goes on to the castles and level points.
  if (mBuildPress && OpenBuildingInfo(lx, ly)) {
    mBuildPress = false;
    mDragging = false;
    return;
  }
  mBuildPress = false;
  if (CastleMouseUp(lx, ly)) {
    mDragging = false;
    return;
  }

  if (mPathManager) {
    const int level = mPathManager->MouseUp(lx, ly, mMapScale);
    const TInstances& inst = TInstances::GetTInst();
    // The finger may stray 30 units on either axis, or 60 on a retina device that is not a phone.
    // A press at x = 100 released at x = 135 is therefore no tap on a phone but still one on such
    // a tablet.
    const float tolerance = !inst.mIsPhone && inst.mIsRetina ? 60.0f : 30.0f;
    if (std::fabs(x - mPressPoint.x) > tolerance || std::fabs(y - mPressPoint.y) > tolerance)
      mLevelPress = false;
    if (level > 0 && mLevelPress) StartLevel(level);
    mLevelPress = false;
  }
  ClickDecorations(x, y, *mMapRoot);
  if (mCarriages) mCarriages->MouseUp(x, y);
  mDragging = false;
}

void Scene::KeyUp(int key) {
  if (key != kBackKey) return;
  if (mInputFreeze || mTextureState >= 1 || mHold || mChapterChange > 0 || mLevelPress) return;
  // The level-start window's own request (a login) keeps the map.
  if (mLevelInfo && mLevelInfo->mBusy) return;
  // With a window showing, the back key passes even when the event list does not allow map input,
  // since Quit then hands the key to that window.
  if (!CheckEventList() && !mShowing) return;
  if (mKeyBlock) return;
  SetBlockKey(true, 100);
  Quit();
}

void Scene::KeyDown(int key) {
  if (!TInstances::GetTInst().mCheatMode) return;
  if (DeveloperKey(key)) return;
  // Reached only in cheat mode and when DeveloperKey did not take the key. Keys 62 to 68 select
  // chapters 1 to 7, as 62 - 61 = 1 and 68 - 61 = 7.
  if (key == 43) mSlowMotion = !mSlowMotion;
  else if (key == 52) UnloadTextures();
  else if (key == 53) RestoreTextures();
  else if (key >= 62 && key <= 68) ChangeChapter(key - 61);
}

// Pops the map only when it is the top actor. Otherwise the actor on top gets the back key, so an
// open window can deal with it first. An empty stage does nothing.
void Scene::Quit() {
  VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage();
  const std::vector<VoruZuvuder::StageActor>& actors = stage->GetActors();
  if (!actors.empty() && actors.back().GetActorName() == L"Map") {
    stage->Pop(3, 0);
  } else if (!actors.empty() && actors.back().GetActorWidget()) {
    actors.back().GetActorWidget()->KeyUp(kBackKey);
  }
}

void Scene::ButtonDepress(int id) {
  if (HudHoldsChapterButtons()) return;
  // Ids 1 and 2 are those given to the buttons in CreateButtons. From chapter 3 they lead to 4 and
  // 2. An unknown id, or going back from chapter 1, gives 0 and is dropped below. No upper limit
  // is tested here, as CreateButtons makes no next button on the last chapter.
  const int chapter = id == 1 ? mVisibleChapter + 1 : id == 2 ? mVisibleChapter - 1 : 0;
  if (chapter < 1) return;
  ChangeChapter(chapter);
}

void Scene::CreateButtons() {
  // The old buttons and their flags go first, so an early return or a missing picture leaves no
  // button from the previous chapter.
  mNextButton.reset();
  mPrevButton.reset();
  mNextShown = mPrevShown = false;
  const int chapters = static_cast<int>(DataManager::getInstance()->getChapters().size());
  ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  if (!images) return;
  SharedItemRef<KivoImage> up = images->GetSharedImage("images/map/btn_u", "");
  SharedItemRef<KivoImage> down = images->GetSharedImage("images/map/btn_d", "");
  const float hU = up ? static_cast<float>(up->GetHeight()) : 0.0f;
  const float W = AppWidth(), H = AppHeight();
  if (mVisibleChapter < chapters && up) {
    mNextButton = std::make_unique<ZX5Button>(1, this, up);
    // The button's centre lies half its height plus a seventh from the screen edge. A picture 70
    // high gets y = 45 at the top, and an equal one at the bottom of a screen 1000 high gets 955.
    mNextButton->SetCoordinates(static_cast<int>(W / 2), static_cast<int>(hU / 7 + hU / 2), 0);
    mNextButton->RandomFactor();
    mNextButton->Show();
    mNextShown = true;
  }
  if (mVisibleChapter > 1 && down) {
    const float h2 = static_cast<float>(down->GetHeight());
    mPrevButton = std::make_unique<ZX5Button>(2, this, down);
    mDownButtonY = H - hU / 7 - h2 / 2;
    mPrevButton->SetCoordinates(static_cast<int>(W / 2), static_cast<int>(mDownButtonY), 0);
    mPrevButton->RandomFactor();
    mPrevButton->Show();
    mPrevShown = true;
  }
}

// Holds a share of the sprite until DisableLookAt, so the sprite cannot be destroyed while it is
// being followed.
void Scene::LookAt(std::shared_ptr<TSprite> sprite) {
  mLookAt = true;
  mLookAtSprite = std::move(sprite);
}

void Scene::DisableLookAt() {
  mLookAt = false;
  mLookAtSprite.reset();
}

// Refreshes the player's chapter from the profile first. If that chapter is not on show, the
// camera stays put unless changeChapter allows a switch; mReturnAfterChange then records that the
// return is still due.
void Scene::ReturnToPlayerPosition(bool changeChapter) {
  mPlayerChapter = GetNeighbours().profile->GetCurrentChapter();
  if (mPlayerChapter == mVisibleChapter) {
    if (mCarriages) SetPos(mCarriages->GetPlayerCarriage()->GetPosition(), 1);
  } else if (changeChapter) {
    ChangeChapter(mPlayerChapter);
    mReturnAfterChange = true;
  }
}

void Scene::ReturnToLevel(int level, bool changeChapter) {
  MPTK::logMessage("ReturnToLevel : %d", level);
  int chapter = GetChapterByLevel(level);
  // A level that belongs to no chapter is treated as part of the first one.
  if (chapter == 0) chapter = 1;
  if (changeChapter && chapter != mVisibleChapter) {
    ChangeChapter(chapter);
    // The map now changes chapter, so the camera is not moved here; the wanted level is left in
    // the profile. In the other branch a level with no point on this map is ignored.
    GamePlay::TProfile::GetProfile()->SetIntegerValue("ReturnToLevel", level);
  } else if (mPathManager && mPathManager->GetMapPoint(level)) {
    SetPos(GetLevelPos(level), 1);
  }
}

void Scene::UpdateFrac(float f) {
  if (mTextureState > 0) return;
  // The map moves or animates every frame: it is drawn every frame.
  MarkDirty();
  UpdateHudFrac(f);
  if (mNextButton) mNextButton->Update(f * 0.01f);
  if (mPrevButton) mPrevButton->Update(f * 0.01f);
  if (mCarriages) {
    // The carriages receive the camera position before this call's glide is applied further down.
    mCarriages->SetCamPos(Camera().y);
    mCarriages->GetPlayerCarriage()->Update(f * 0.01f);
  }
  if (mAnimManager) mAnimManager->Update(f * 0.01f);
  UpdateDimming(f);
  if (!mInertia || mDragging) return;
  // Per call, not per second: the speed decays each frame.
  const float s = mMapScale;
  const float minX = AppWidth() - mMapWidth * s, minY = AppHeight() - mMapHeight * s;
  float x = Camera().x, y = Camera().y;
  // The upper bound first, then the lower one: a map narrower than the
  // screen stays at its (positive) lower bound.
  if (x + mVx > 0) {
    // When the next step would cross an edge, the map is set exactly on it and the speed on that
    // axis ends. The other axis keeps gliding.
    x = 0;
    mVx = 0;
  }
  if (x + mVx < minX) {
    x = minX;
    mVx = 0;
  }
  if (y + mVy > 0) {
    y = 0;
    mVy = 0;
  }
  if (y + mVy < minY) {
    y = minY;
    mVy = 0;
  }
  x += mVx / s;
  y += mVy / s;
  SetCamera(x, y);
  mVx *= kInertiaDecay;
  mVy *= kInertiaDecay;
  // Speeds below 1 are cut to zero because the decay alone would never reach it: 1.03 becomes
  // about 0.99 and then 0. Once both axes are at rest, mInertia is cleared and later calls skip
  // the glide.
  if (std::fabs(mVx) < 1) mVx = 0;
  if (std::fabs(mVy) < 1) mVy = 0;
  if (mVx == 0 && mVy == 0) mInertia = false;
}

void Scene::UpdateDT(float dt) {
  // The zoom sequences: in, out after the stars, after a skin change, and
  // the stars' flight; held while a friends' window is open.
  if (mPedestalWindow || mOvertakeWindow || mOutrunWindow) return;
  // The zoom waits while the stage has no "Map" actor. With no stage service at all, the test is
  // passed over.
  if (GetNeighbours().stage && !GetNeighbours().stage->IsActorExist(L"Map")) return;
  UpdateStarZoom(dt);
}

}  // namespace Kivo
