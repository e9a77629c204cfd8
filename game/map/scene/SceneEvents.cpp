// The scene's event queue and the start actions of the carriage, camera
// and chapter events; the carriage's arrival, the camera that follows it and
// the start-point marker's fade.
#include <algorithm>
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/path/TMapPoint.h"
#include "game/map/path/TPathManager.h"
#include "game/map/scene/Scene.h"
#include "game/profile/contract/Profile.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

// Starts the event at the front of the queue and carries the long ones to their end. An event
// finishes in one of two ways: its type is put on mFrameStops, or StopEvent is called when the
// work is done. The carriage move spans two methods joined by mCarriageMoveLock: StartCarriageMove
// sets it, and UpdateCarriageArrival follows the carriage until it rests, releases the lock and
// fades the marker. The camera move has no such partner and advances by dt inside its own start
// action.
constexpr float kPi = 3.14159274f;

GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }

}  // namespace

void Scene::AddEvent(sEvent* event) { mEvents.Add(event); }

void Scene::StopEvent(eEvents type, std::string name) { mEvents.Stop(type, name); }

void Scene::RemoveAllEvents() { mEvents.RemoveAll(); }

void Scene::CheckAmbientBand() {
  if (!mMapRoot) return;
  // The map root's y is zero or negative once scrolled, so its size is the top of the visible
  // band: -300 on a screen 960 high gives 300 to 1260.
  const float y = std::fabs(mMapRoot->spec.transform.m21);
  mDecorations.CheckAmbients(static_cast<int>(y), static_cast<int>(y + ScreenHeight()));
}

void Scene::StartEvent(sEvent& event, float dt) {
  switch (event.type) {
    case EVENT_CARRIAGE_MOVE:
      StartCarriageMove(event);
      break;
    case EVENT_CAMERA_MOVE:
      StartCameraMove(event, dt);
      break;
    case EVENT_CHAPTER_SWITCH:
      StartChapterSwitch(event);
      break;
    case EVENT_CHAPTER_RETURN:
      StartChapterReturn(event);
      break;
    case EVENT_CARRIAGE_ZOOM:
    case EVENT_OFFER:
      // No start action: the zoom sequence or the offer window's result
      // stops the record, which holds the front until then.
      break;
    default:
      // Each area's start actions answer for their own types.
      if (StartBuildingEvents(event, dt) || StartWindowEvents(event, dt) ||
          StartCastleEvents(event, dt)) {
        break;
      }
      // A type no area knows (9 is never queued) ends at once, logged, so
      // the queue does not stall behind it.
      MPTK::logMessage("Scene: no start action for event %d", static_cast<int>(event.type));
      event.started = true;
      mFrameStops.push_back(event.type);
      break;
  }
}

// In the player's chapter the carriages start their own move; elsewhere only a trip home moves the
// carriage, towards the point of LastLevel. The lock and the started mark are set even if nothing
// moved, and UpdateCarriageArrival then finds the carriage at rest and goes on to the arrival.
void Scene::StartCarriageMove(sEvent& event) {
  if (!mCarriageMoveLock && mCarriages) {
    if (mPlayerChapter == mVisibleChapter) {
      mCarriages->StartMove();
    } else if (mGoHome) {
      GamePlay::TProfile* profile = Profile();
      const int last = profile ? profile->GetIntegerValue("LastLevel", mCurrentLevel) : mCurrentLevel;
      TMapPoint* point = mPathManager ? mPathManager->GetMapPoint(last) : nullptr;
      // Both home marks are cleared before the point is tested, so a missing point does not leave
      // the trip waiting.
      if (profile) profile->SetBoolValue("GoHome", false);
      mGoHome = false;
      if (point) {
        MPTK::logMessage("Carriage MoveTo Scene(1406) my Carriage");
        mCarriages->GetPlayerCarriage()->MoveTo(point->GetPathPos(), true, true);
        // RebuildChapter lifts this freeze once the new chapter stands.
        mInputFreeze = true;
      }
    }
  }
  mCarriageMoveLock = true;
  event.started = true;
}

// Never marks the event started, since it has to be called again with a new dt until mCamTime
// reaches 1.
void Scene::StartCameraMove(sEvent& event, float dt) {
  if (!mMapRoot) {
    // Nothing to scroll: the move is over.
    mFrameStops.push_back(EVENT_CAMERA_MOVE);
    return;
  }
  // The first call stores the start and the target; later calls skip this, or the move would begin
  // again each time.
  if (!event.bools["Check"]) {
    event.bools["Check"] = true;
    mCamTime = 0;
    mCamStartY = mMapRoot->spec.transform.m21;
    mCamTargetY = static_cast<float>(event.ints["MoveCamDestY"]);
  }
  mCamTime += dt;
  mCameraMoving = true;
  if (mCamTime >= 1.0f) {
    mCamTime = 0;
    // Sets the exact target, as the last eased step may fall short of it.
    mMapRoot->spec.transform.m21 = mCamTargetY;
    mCameraMoving = false;
    mLastCamTarget = KivoVector2(-1.0f, -1.0f);
    CheckAmbientBand();
    mFrameStops.push_back(EVENT_CAMERA_MOVE);
    return;
  }
  // The quarter sine starts fast and slows towards the target: from 0 to -400, half the time
  // already gives about -283.
  const float y = mCamStartY + (mCamTargetY - mCamStartY) * std::sin(mCamTime * kPi * 0.5f);
  mCamNowY = y;
  mMapRoot->spec.transform.m21 = y;
}

// Returns true just in the call that removes the start marker, and false in all others.
bool Scene::UpdateCarriageArrival(float dt) {
  Carriage* carriage = mCarriages ? mCarriages->GetPlayerCarriage() : nullptr;
  if (mCarriageMoveLock && IsWindowQueueIdle() && carriage) {
    if (carriage->IsMoving()) {
      mInertia = false;
      if (!mBadBotMove && mMapRoot) {
        const float s = mMapScale;
        const float W = ScreenWidth();
        const float H = ScreenHeight();
        const KivoVector2 c = carriage->GetPosition();
        // Centres the carriage, then keeps the map's edges outside the screen. With scale 1,
        // screen height 960 and map height 4000, a carriage at y 200 gives 280, held to 0, and one
        // at 3900 gives -3420, held to -3040.
        float x = std::min(0.0f, W * 0.5f - c.x * s);
        float y = std::min(0.0f, H * 0.5f - c.y * s);
        x = std::max(x, W - mMapWidth * s);
        y = std::max(y, H - mMapHeight * s);
        mMapRoot->spec.transform.m20 = x;
        mMapRoot->spec.transform.m21 = y;
      }
    } else {
      // Released before the fade test below, so the marker can begin to fade in this same call.
      mCarriageMoveLock = false;
      mCarriageY = carriage->GetPosition().y;
      mCarriages->SetMovePending(false);
      mDecorations.ShowLevelFx();
      mDecorations.ShowCurrentLevelFx(false);
      TSoundSystem::GetInstance()->PlaySound("newlvl", false);
      // With a marker the move event stays at the front until the fade is over; without one it
      // ends here, unless a bad bot's move is under way.
      if (mStartMarker) {
        mMarkerFading = true;
      } else if (!mBadBotMove) {
        StopEvent(EVENT_CARRIAGE_MOVE, "");
      }
      mBadBotMove = false;
    }
  }
  if (mStartMarker && !mCarriageMoveLock && mMarkerFading) {
    mMarkerFadeTime += dt;
    const std::shared_ptr<TBatchSprite> sprite = mStartMarker->GetSprite();
    if (mMarkerFadeTime < 1.0f) {
      // Opacity falls evenly with time: 0.25 into the fade leaves 0.75.
      if (sprite) sprite->spec.alpha = 1.0f - mMarkerFadeTime;
      return false;
    }
    StopEvent(EVENT_CARRIAGE_MOVE, "");
    mMarkerFading = false;
    if (sprite) {
      sprite->spec.alpha = 0;
      // The sprite leaves its parent before the marker is reset, since the parent's list would
      // otherwise still hold it.
      if (TSprite* parent = sprite->GetParent()) parent->RemoveChild(sprite);
    }
    mStartMarker.reset();
    if (mCarriages) mCarriages->SetMovePending(false);
    mBusy = false;
    return true;
  }
  return false;
}

}  // namespace Kivo
