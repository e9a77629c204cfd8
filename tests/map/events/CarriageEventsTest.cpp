// The carriage and camera events through the scene's frame: the camera on
// the driving carriage within the map, the arrival with its sound, the
// start-point marker's fade before the move ends, a window that holds the
// arrival back, a bad bot's move that keeps the camera, the camera move's
// sine over one second, the zoom wait that holds the queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/map/events/SceneEventsTestSupport.h"

namespace {

using Kivo::KivoVector2;

constexpr float kDt = 0.125f;  // exact in binary: eight frames make a second

class CarriageEventsTest : public maptest::SceneTest {
 protected:
  // Drives the queued carriage move until the carriage stands; the number of
  // frames it took.
  int DriveToArrival(int maxFrames = 200) {
    int frames = 0;
    do {
      scene_->UpdateF(kDt);
      ++frames;
    } while (scene_->mCarriageMoveLock && frames < maxFrames);
    return frames;
  }
};

TEST_F(CarriageEventsTest, TheCameraFollowsTheCarriageInsideTheMap) {
  struct Case {
    const char* what;
    KivoVector2 from, to;
    float x, y;  // the camera on the first frame, for a carriage standing on its point
                 // (a camera at the map's edge stays there)
  } cases[] = {
      {"mid map: the carriage in the screen's middle", {1500, 1000}, {1500, 1300}, -540, -460},
      {"near the top left the map stops at its edge", {100, 100}, {400, 100}, 0, 0},
      {"near the bottom right likewise", {2950, 2100}, {2650, 2100}, -1080, -1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kivo::Carriage& carriage = MakeMap(3000, 2160, c.from);
    scene_->mCarriages->SetPendingDestination(c.to);
    scene_->mInertia = true;
    scene_->AddEvent(Event(EVENT_CARRIAGE_MOVE, 14));
    scene_->UpdateF(kDt);
    EXPECT_TRUE(carriage.IsMoving());
    EXPECT_FALSE(scene_->mInertia);  // a fling does not fight the follow
    // The carriage's body stands its lift above the point.
    EXPECT_FLOAT_EQ(RootX(), c.x);
    const float lifted = c.y == 0 || c.y == 1080 - 2160 ? c.y : c.y + carriage.GetLift();
    EXPECT_FLOAT_EQ(RootY(), lifted);
    while (carriage.IsMoving()) {
      scene_->UpdateF(kDt);
      const KivoVector2 p = carriage.GetPosition();
      if (!carriage.IsMoving()) break;
      EXPECT_FLOAT_EQ(RootX(), std::max(std::min(0.0f, 960 - p.x), 1920.0f - 3000));
      EXPECT_FLOAT_EQ(RootY(), std::max(std::min(0.0f, 540 - p.y), 1080.0f - 2160));
    }
    scene_->UpdateF(kDt);
    EXPECT_FALSE(Queued(EVENT_CARRIAGE_MOVE));
  }
}

TEST_F(CarriageEventsTest, TheMoveEndsOnArrivalOrOnceTheMarkerHasFaded) {
  struct Case {
    const char* what;
    bool marker;
  } cases[] = {
      {"without a marker at the arrival", false},
      {"with a marker after one second of fading", true},
  };
  app_->EnableSound();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app_->soundNames.clear();
    Kivo::Carriage& carriage = MakeMap(1920, 2160, {500, 1500});
    if (c.marker) MakeMarker();
    scene_->mCarriages->SetPendingDestination({500, 1350});
    scene_->mCarriages->SetMovePending(true);
    scene_->mBusy = true;
    scene_->AddEvent(Event(EVENT_CARRIAGE_MOVE, 14));
    scene_->AddEvent(Event(EVENT_RATE_IT, 26));
    DriveToArrival();
    EXPECT_FALSE(carriage.IsMoving());
    EXPECT_FLOAT_EQ(scene_->mCarriageY, 1350 - carriage.GetLift());
    EXPECT_FALSE(scene_->mCarriages->IsMovePending());
    EXPECT_EQ(app_->soundNames, (std::vector<std::string>{"sounds/map/map_carriage", "sounds/map/newlvl"}));
    EXPECT_EQ(Queued(EVENT_CARRIAGE_MOVE), c.marker);
    std::shared_ptr<TBatchSprite> markerSprite =
        c.marker ? scene_->mStartMarker->GetSprite() : nullptr;
    if (c.marker) {
      // The fade starts in the arrival's frame and runs on the frame time.
      EXPECT_FLOAT_EQ(markerSprite->spec.alpha, 1.0f - kDt);
      for (int i = 2; i < 8; ++i) {
        scene_->UpdateF(kDt);
        EXPECT_TRUE(Queued(EVENT_CARRIAGE_MOVE)) << "frame " << i;
        EXPECT_FLOAT_EQ(markerSprite->spec.alpha, 1.0f - i * kDt);
      }
      EXPECT_TRUE(scene_->mBusy);
      // The fade's last frame ends the frame before the window queue is
      // looked at: a waiting window stays queued until the next frame.
      scene_->mQueue.push_back({L"overtakeWindow", nullptr, nullptr});
      scene_->UpdateF(kDt);
      EXPECT_EQ(scene_->mQueue.size(), 1u);
      scene_->mQueue.clear();
      EXPECT_FALSE(Queued(EVENT_CARRIAGE_MOVE));
      EXPECT_EQ(scene_->mStartMarker, nullptr);
      EXPECT_FLOAT_EQ(markerSprite->spec.alpha, 0);
      EXPECT_EQ(markerSprite->GetParent(), nullptr);
      EXPECT_FALSE(scene_->mBusy);
    }
    // The sounds played once; the next record comes to the front.
    EXPECT_EQ(app_->soundNames.size(), 2u);
    EXPECT_EQ(scene_->GetEvents().Front()->type, EVENT_RATE_IT);
  }
}

TEST_F(CarriageEventsTest, AWindowQueuedOrShowingHoldsTheArrivalBack) {
  Kivo::Carriage& carriage = MakeMap(1920, 2160, {500, 1500});
  scene_->mCarriages->SetPendingDestination({500, 1425});
  scene_->AddEvent(Event(EVENT_CARRIAGE_MOVE, 14));
  scene_->UpdateF(kDt);
  ASSERT_TRUE(carriage.IsMoving());
  // A window shows (and another waits) while the carriage drives on.
  scene_->mShowing = true;
  scene_->mQueue.push_back({L"overtakeWindow", nullptr, nullptr});
  const float y = RootY();
  for (int i = 0; i < 40 && carriage.IsMoving(); ++i) scene_->UpdateF(kDt);
  scene_->UpdateF(kDt);
  EXPECT_FALSE(carriage.IsMoving());
  EXPECT_FLOAT_EQ(RootY(), y);  // no follow either
  EXPECT_TRUE(scene_->mCarriageMoveLock);
  EXPECT_TRUE(Queued(EVENT_CARRIAGE_MOVE));
  // The first frame with an idle window queue takes the arrival.
  scene_->mQueue.clear();
  scene_->mShowing = false;
  scene_->UpdateF(kDt);
  EXPECT_FALSE(scene_->mCarriageMoveLock);
  EXPECT_FALSE(Queued(EVENT_CARRIAGE_MOVE));
}

TEST_F(CarriageEventsTest, ABadBotsMoveKeepsTheCameraAndTheRecord) {
  Kivo::Carriage& carriage = MakeMap(1920, 2160, {500, 1500});
  scene_->mCarriages->SetPendingDestination({500, 1200});
  scene_->mMapRoot->spec.transform.m21 = -300;
  scene_->AddEvent(Event(EVENT_CARRIAGE_MOVE, 14));
  scene_->mBadBotMove = true;
  DriveToArrival();
  EXPECT_FALSE(carriage.IsMoving());
  EXPECT_FLOAT_EQ(RootY(), -300);
  EXPECT_FALSE(scene_->mBadBotMove);  // cleared at the arrival
  EXPECT_TRUE(Queued(EVENT_CARRIAGE_MOVE));
}

TEST_F(CarriageEventsTest, NothingToDriveStillArrives) {
  struct Case {
    const char* what;
    bool locked;  // a move already holds the lock
  } cases[] = {{"no pending point", false}, {"lock already set", true}};
  app_->EnableSound();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app_->soundNames.clear();
    MakeMap(1920, 2160, {500, 1500});
    scene_->mCarriageMoveLock = c.locked;
    scene_->mCarriages->SetPendingDestination(c.locked ? KivoVector2(500, 1000) : KivoVector2());
    scene_->AddEvent(Event(EVENT_CARRIAGE_MOVE, 14));
    scene_->UpdateF(kDt);
    EXPECT_FALSE(scene_->mCarriages->GetPlayerCarriage()->IsMoving());
    EXPECT_FALSE(Queued(EVENT_CARRIAGE_MOVE));
    EXPECT_EQ(app_->soundNames, std::vector<std::string>{"sounds/map/newlvl"});
  }
}

TEST_F(CarriageEventsTest, InAnotherChapterTheCarriageDrivesHomeToTheLastLevel) {
  struct Case {
    const char* what;
    bool goHome;
    int lastLevel;
    bool drives;
  } cases[] = {
      {"home to the last level's point", true, 3, true},
      {"a last level without a point moves nothing", true, 40, false},
      {"without going home nothing moves", false, 3, false},
  };
  TPathManager& path = Chapter1Path(4);
  ASSERT_TRUE(path.GetMapPoint(3));
  app_->EnableSound();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app_->soundNames.clear();
    Kivo::Carriage& carriage = MakeMap(1920, 2160, {500, 1500});
    scene_->mPathManager = &path;
    scene_->mVisibleChapter = 1;
    scene_->mPlayerChapter = 2;
    scene_->mGoHome = c.goHome;
    profile_.SetBoolValue("GoHome", c.goHome);
    profile_.SetIntegerValue("LastLevel", c.lastLevel);
    scene_->AddEvent(Event(EVENT_CARRIAGE_MOVE, 14));
    scene_->UpdateF(kDt);
    EXPECT_EQ(carriage.IsMoving(), c.drives);
    EXPECT_EQ(scene_->mInputFreeze, c.drives);
    EXPECT_FALSE(scene_->mGoHome);
    EXPECT_FALSE(profile_.GetBoolValue("GoHome", false));
    DriveToArrival();
    if (c.drives) {
      const KivoVector2 p = path.GetMapPoint(3)->GetPathPos();
      EXPECT_FLOAT_EQ(carriage.GetPosition().x, p.x);
      EXPECT_FLOAT_EQ(carriage.GetPosition().y, p.y - carriage.GetLift());
    }
    // Moving or not, the arrival plays and the record ends; only a move
    // sets off with its sound.
    EXPECT_FALSE(Queued(EVENT_CARRIAGE_MOVE));
    const std::vector<std::string> sounds =
        c.drives ? std::vector<std::string>{"sounds/map/map_carriage", "sounds/map/newlvl"}
                 : std::vector<std::string>{"sounds/map/newlvl"};
    EXPECT_EQ(app_->soundNames, sounds);
  }
}

TEST_F(CarriageEventsTest, ACameraMoveRunsOneSecondOnTheSine) {
  struct Case {
    const char* what;
    float from;
    int to;
  } cases[] = {{"down the map", 0, -800}, {"to where it stands", -400, -400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMap(1920, 2160, {500, 1500});
    scene_->mMapRoot->spec.transform.m21 = c.from;
    sEvent* move = Event(EVENT_CAMERA_MOVE, 1);
    move->ints["MoveCamDestY"] = c.to;
    scene_->AddEvent(move);
    for (int i = 1; i < 8; ++i) {
      scene_->UpdateF(kDt);
      ASSERT_TRUE(Queued(EVENT_CAMERA_MOVE)) << "frame " << i;
      EXPECT_TRUE(scene_->mCameraMoving);
      EXPECT_FLOAT_EQ(RootY(), c.from + (c.to - c.from) * std::sin(i * kDt * 3.14159274f * 0.5f));
    }
    scene_->UpdateF(kDt);
    EXPECT_FALSE(Queued(EVENT_CAMERA_MOVE));
    EXPECT_FALSE(scene_->mCameraMoving);
    EXPECT_FLOAT_EQ(RootY(), static_cast<float>(c.to));
  }
}

TEST_F(CarriageEventsTest, AZoomWaitHoldsTheFrontUntilItsOwnerStopsIt) {
  MakeMap(1920, 2160, {500, 1500});
  scene_->AddEvent(Event(EVENT_CARRIAGE_ZOOM, 7));
  scene_->AddEvent(Event(EVENT_CAMERA_MOVE, 8));
  for (int i = 0; i < 30; ++i) scene_->UpdateF(kDt);
  EXPECT_EQ(scene_->GetEvents().Front()->type, EVENT_CARRIAGE_ZOOM);
  EXPECT_EQ(scene_->GetEvents().Front()->priority, 0);
  EXPECT_FALSE(scene_->mCameraMoving);
  scene_->StopEvent(EVENT_CARRIAGE_ZOOM, "");
  scene_->UpdateF(kDt);
  EXPECT_TRUE(scene_->mCameraMoving);
}

}  // namespace
