// The scene's frame steps that belong to no one event: slow motion, the
// texture restore's states holding everything else, one sale window a
// visit, the back-key block's release, background loading only on fast
// frames, culling of the draw list.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/foundation/resources/TResourceManager.h"
#include "game/profile/PlayerProfile.h"
#include "tests/map/events/SceneEventsTestSupport.h"

namespace {

// The tests drive the scene by hand: MakeMap builds a fresh one, the test sets some members or
// queues events, calls UpdateF with a chosen time step and reads the members back. As the test
// picks each step, frame counts and positions can be checked exactly. A loop over a table of cases
// calls MakeMap again for each case, so that no event, flag or counter of one case reaches the
// next.
class SceneFrameTest : public maptest::SceneTest {};

// A camera move lasts one second of scene time. At 1/8 s a frame it ends after 8 updates, and
// after 64 when slow motion passes on an eighth of the step.
TEST_F(SceneFrameTest, SlowMotionRunsEveryTimerAtAnEighth) {
  struct Case {
    const char* what;
    bool slow;
    int frames;  // of 1/8 s until a camera move ends
  } cases[] = {{"normal speed", false, 8}, {"slow motion", true, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMap(1920, 2160, {500, 1500});
    scene_->mSlowMotion = c.slow;
    sEvent* move = Event(EVENT_CAMERA_MOVE, 1);
    move->ints["MoveCamDestY"] = -1000;
    scene_->AddEvent(move);
    int frames = 0;
    // The limit of 1000 ends the loop if the move never finishes, so the count check fails instead
    // of the test hanging.
    while (Queued(EVENT_CAMERA_MOVE) && frames < 1000) {
      scene_->UpdateF(0.125f);
      ++frames;
      if (frames == c.frames / 2) {
        // The move eases out along a quarter sine: half way through its time the root is at -1000
        // * sin(pi / 4), about -707, not at -500. Slow motion must give the same point at frame 32
        // as normal speed gives at frame 4.
        EXPECT_NEAR(RootY(), -1000 * std::sin(0.5f * 3.14159274f * 0.5f), 1e-3);
      }
    }
    EXPECT_EQ(frames, c.frames);
  }
}

TEST_F(SceneFrameTest, WhileTexturesComeBackOnlyTheRestoreAdvances) {
  MakeMap(1920, 2160, {500, 1500});
  sEvent* move = Event(EVENT_CAMERA_MOVE, 1);
  move->ints["MoveCamDestY"] = -600;
  scene_->AddEvent(move);
  // The key block and the queued move are two things an ordinary update would advance, so they
  // show whether the restore really holds the rest.
  scene_->SetBlockKey(true, 0);
  // An update leaves states 1 and 3 as they are, takes 2 to 3, and ends the restore by taking 4 to
  // 0. That last update still holds everything else, so the move starts one update later.
  struct Step {
    int before, after;
  } steps[] = {{1, 1}, {1, 1}, {2, 3}, {3, 3}, {4, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.before);
    scene_->mTextureState = s.before;
    const int asks = scene_->mRedrawAsks;
    scene_->UpdateF(0.125f);
    EXPECT_EQ(scene_->mTextureState, s.after);
    EXPECT_EQ(scene_->mRedrawAsks, asks + 1);
    // Nothing else moved: no event started, no key-block frame counted.
    EXPECT_FALSE(scene_->GetEvents().Front()->bools["Check"]);
    EXPECT_FLOAT_EQ(RootY(), 0);
    EXPECT_EQ(scene_->mKeyBlockCount, 0);
  }
  scene_->UpdateF(0.125f);
  EXPECT_TRUE(scene_->GetEvents().Front()->bools["Check"]);
  EXPECT_EQ(scene_->mKeyBlockCount, 1);
}

TEST_F(SceneFrameTest, OneSaleWindowIsAskedForAVisit) {
  struct Case {
    const char* what;
    const wchar_t* first;
    const char* lastBank;
    bool askedBefore;  // "windowSceneList" at the start
    int bankSales, storeSales;
    bool marked;
  } cases[] = {
      {"a bank sale", L"bank", "bank_local_1", false, 1, 0, true},
      {"the store's", L"store", "bank_local_1", false, 0, 1, true},
      {"already asked this visit", L"bank", "bank_local_1", true, 0, 0, true},
      {"an offer window only marks the visit", L"offerwindow", "bank_local_1", false, 0, 0, true},
      {"another name does nothing", L"wheel", "bank_local_1", false, 0, 0, false},
      {"no local sale", L"bank", "bank_7", false, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GamePlay::PlayerProfile profile;
    GamePlay::TProfile::SetProfile(&profile);
    profile.SetLastAction(c.lastBank, "bank");
    if (c.askedBefore) profile.SetBoolValue("windowSceneList", true);
    // The store stands second in every case, so a scene that went on past the first entry would
    // show up as an unexpected store sale.
    Kivo::TInstances::GetTInst().mWindowPriority = {{c.first, 2}, {L"store", 3}};
    MakeMap(1920, 2160, {500, 1500});
    testsupport::LogCapture log;
    // Five updates, so that a request repeated on a later frame would be counted and break the
    // expected number.
    for (int i = 0; i < 5; ++i) scene_->UpdateF(0.125f);
    int bank = 0, store = 0;
    for (const std::string& line : log.lines()) {
      bank += line.find("Add Event priority = 1 , eventNumber = 16") != std::string::npos;
      store += line.find("Add Event priority = 1 , eventNumber = 17") != std::string::npos;
    }
    EXPECT_EQ(bank, c.bankSales);
    EXPECT_EQ(store, c.storeSales);
    EXPECT_EQ(profile.GetBoolValue("windowSceneList", false), c.marked);
    // The profile is local to this pass of the loop. The scene goes first and the fixture's
    // profile is set back, so nothing is left pointing at a destroyed object.
    ClearCentreStage();
    scene_.reset();
    GamePlay::TProfile::SetProfile(&profile_);
  }
}

TEST_F(SceneFrameTest, ASaleWindowGoesInFrontOfALoneLevelExit) {
  GamePlay::PlayerProfile profile;
  GamePlay::TProfile::SetProfile(&profile);
  profile.SetLastAction("store_local_2", "store");
  MakeMap(1920, 2160, {500, 1500});
  scene_->AddEvent(Event(EVENT_WIN_EXIT, 0));
  // Lower numbers stand nearer the front. The exit has priority 0, so the sale needs -1 to come
  // before it.
  scene_->ShowActionWindow(1);
  EXPECT_EQ(scene_->GetEvents().Front()->type, EVENT_STORE_SALE);
  EXPECT_EQ(scene_->GetEvents().Front()->priority, -1);
  // Not while a window shows, never for "none".
  scene_->mShowing = true;
  scene_->ShowActionWindow(0);
  scene_->mShowing = false;
  scene_->ShowActionWindow(2);
  // The exit and the one sale: neither of the two later calls added a record.
  EXPECT_EQ(scene_->GetEvents().Size(), 2u);
  ClearCentreStage();
  scene_.reset();
  GamePlay::TProfile::SetProfile(&profile_);
}

TEST_F(SceneFrameTest, RecordsWithoutAStartActionYetOrOfNoKnownTypeDoNotHoldTheQueue) {
  MakeMap(1920, 2160, {500, 1500});
  scene_->AddEvent(Event(static_cast<eEvents>(31), 1));
  // 9 is a known type no producer makes, so it has no start action.
  scene_->AddEvent(Event(static_cast<eEvents>(9), 2));
  sEvent* move = Event(EVENT_CAMERA_MOVE, 3);
  move->ints["MoveCamDestY"] = -100;
  scene_->AddEvent(move);
  // One update removes one record: 31 goes on the first, 9 on the second, and the third starts the
  // camera move.
  scene_->UpdateF(0.125f);
  EXPECT_EQ(scene_->GetEvents().Front()->type, static_cast<eEvents>(9));
  scene_->UpdateF(0.125f);
  EXPECT_EQ(scene_->GetEvents().Front()->type, EVENT_CAMERA_MOVE);
  scene_->UpdateF(0.125f);
  EXPECT_TRUE(scene_->mCameraMoving);
}

TEST_F(SceneFrameTest, TheBusyFlagGoesOnlyOnceEverySequenceIsOver) {
  struct Case {
    const char* what;
    bool showing, marker, newBuild;
    int zoomPhase, starPointLevel;
    bool busy;
  } cases[] = {
      {"all over", false, false, false, 4, 2, false},
      {"a window shows", true, false, false, 4, 2, true},
      {"the start-point marker stands", false, true, false, 4, 2, true},
      {"a chest waits to open", false, false, true, 4, 2, true},
      {"the camera zooms", false, false, false, 3, 2, true},
      {"the star point has no badge", false, false, false, 4, 99, true},
  };
  TPathManager& path = Chapter1Path(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMap(1920, 2160, {500, 1500});
    scene_->mPathManager = &path;
    // Set by hand, so that one update shows whether the scene clears it. Each later row differs
    // from the first in a single condition, which must keep the flag up by itself.
    scene_->mBusy = true;
    scene_->mShowing = c.showing;
    if (c.marker) MakeMarker();
    scene_->mNewBuildPending = c.newBuild;
    scene_->mZoomPhase = c.zoomPhase;
    scene_->mStarPointLevel = c.starPointLevel;
    scene_->UpdateF(1 / 60.0f);
    EXPECT_EQ(scene_->mBusy, c.busy);
  }
  // A carriage that drives for an event holds it too.
  MakeMap(1920, 2160, {500, 1500});
  scene_->mPathManager = &path;
  scene_->mBusy = true;
  scene_->mStarPointLevel = 2;
  scene_->mCarriages->SetPendingDestination({500, 1000});
  scene_->AddEvent(Event(EVENT_CARRIAGE_MOVE, 14));
  scene_->UpdateF(1 / 60.0f);
  EXPECT_TRUE(scene_->mBusy);
}

TEST_F(SceneFrameTest, TheKeyBlockForAHundredFramesEndsOnTheHundredAndSecondUpdate) {
  MakeMap(1920, 2160, {500, 1500});
  scene_->SetBlockKey(true, 100);
  // The block holds through update 101 and ends on update 102. The count is then back at 0, so the
  // next block starts counting afresh.
  for (int i = 1; i <= 101; ++i) {
    scene_->UpdateF(1 / 60.0f);
    ASSERT_TRUE(scene_->mKeyBlock) << "update " << i;
  }
  scene_->UpdateF(1 / 60.0f);
  EXPECT_FALSE(scene_->mKeyBlock);
  EXPECT_EQ(scene_->mKeyBlockCount, 0);
}

TEST_F(SceneFrameTest, BackgroundLoadingOnlyOnFastStillFrames) {
  struct Case {
    const char* what;
    // The limit is strict: 0.033333335f is 1/30 as a float, and a frame of exactly that length
    // loads nothing.
    float dt;
    bool dragging, carriageMoving;
    bool loaded;
  } cases[] = {
      {"a 60 fps frame", 1 / 60.0f, false, false, true},
      {"a 25 fps frame", 0.04f, false, false, false},
      {"just at 1/30 s", 0.033333335f, false, false, false},
      {"while dragging", 1 / 60.0f, true, false, false},
      {"while the carriage drives", 1 / 60.0f, false, true, false},
  };
  // The background number 3 puts the picture into the batch that BeginBackgroundLoading(3, 0)
  // starts below.
  WriteAsset("properties/res.xml",
             "<root><group name='map'><res name='later' image='atlases/map.png' background='3'/>"
             "</group></root>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a new manager, or the picture loaded in the first case could pass for loaded
    // in the later ones.
    TResourceManager::Shutdown();
    TResourceManager* resources = TResourceManager::GetInstance();
    resources->LoadXml("map", false);
    resources->BeginBackgroundLoading(3, 0);
    MakeMap(1920, 2160, {500, 1500});
    scene_->mDragging = c.dragging;
    if (c.carriageMoving) {
      scene_->mCarriages->SetPendingDestination({500, 1000});
      scene_->AddEvent(Event(EVENT_CARRIAGE_MOVE, 14));
    }
    scene_->UpdateF(c.dt);
    // A batch with its one picture loaded is done at the next step.
    EXPECT_EQ(resources->Update(1) == 0, c.loaded);
  }
}

TEST_F(SceneFrameTest, DrawListSpritesOffScreenByMoreThanTheirHeightAreNotDrawn) {
  MakeMap(1920, 4320, {500, 1500});
  scene_->mMapRoot->spec.transform.m21 = -2000;  // the screen shows map y 2000 to 3080
  // A sprite is drawn while y + height >= 2000 and y - height <= 3080. At the top 1900 + 100 =
  // 2000 is drawn and 1899 + 100 = 1999 is not; at the bottom 3180 - 100 = 3080 is drawn and 3181
  // - 100 = 3081 is not.
  struct Entry {
    float y, height;
    bool drawn;
  } entries[] = {
      {1900, 100, true},   // its height reaches the screen's top
      {1899, 100, false},  // one pixel more
      {2500, 10, true},
      {3180, 100, true},   // its height reaches the bottom
      {3181, 100, false},
  };
  // AddToDrawList takes the height before y, the other way round from Entry. The sprites are
  // looked up by index below, so the list has to keep the order of adding.
  for (const Entry& e : entries) scene_->AddToDrawList(TSprite::Create(0), e.height, e.y);
  scene_->UpdateF(1 / 60.0f);
  for (size_t i = 0; i < std::size(entries); ++i) {
    SCOPED_TRACE(entries[i].y);
    EXPECT_EQ(scene_->GetDrawList()[i].sprite->IsVisible(), entries[i].drawn);
  }
}

}  // namespace
