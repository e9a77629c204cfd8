// The window, chest, star and tutorial events over time at exact steps: how
// each one starts, waits and ends, and a whole visit after a won level run
// until the queue is empty, its windows closing on the centre stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/foundation/stage/Stage.h"
#include "game/match3/ui/TutorialTextWindow.h"
#include "game/profile/PlayerProfile.h"
#include "game/social/contract/LevelFriends.h"
#include "tests/map/events/SceneEventsTestSupport.h"

namespace Kivo {
class FBFriend {};
}  // namespace Kivo

namespace {

// An eighth of a second is exact in binary floating point, so summed steps have no rounding error
// and frame counts can be checked for equality.
constexpr float kDt = 0.125f;

struct RecordingFacebook : Kivo::TFacebook {
  bool IsLogged() override {
    ++asked;
    return logged;
  }
  bool logged = false;
  int asked = 0;
};

struct OneBeatenFriend : Kivo::FriendManager {
  // Records whether each call only looked or also took the friend, so a test can check the order
  // of the two as well as the result.
  Kivo::FBFriend* GetBeatenFriend(bool clear) override {
    Kivo::FBFriend* f = beaten;
    if (clear) beaten = nullptr;
    calls.push_back(clear ? "beaten, cleared" : "beaten");
    return f;
  }
  int GetPlaceForOvertake() override { return 2; }
  Kivo::FBFriend* beaten = nullptr;
  std::vector<std::string> calls;
};

class EventTimelinesTest : public maptest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    GamePlay::TProfile::SetProfile(&player_);
    Kivo::TFacebook::SetInstance(&facebook_);
    Kivo::FriendManager::SetInstance(&friends_);
    Kivo::TInstances::GetTInst().mRecheckMap = false;
    // Comes after the profile and the fakes are installed, so that the scene is built with them in
    // place.
    MakeMap(1920, 2160, {500, 1500});
  }
  void TearDown() override {
    Kivo::TFacebook::SetInstance(nullptr);
    Kivo::FriendManager::SetInstance(nullptr);
    SceneTest::TearDown();
  }
  // One frame of the scene, then one of the window on top of the centre
  // stage (a stand-in window closes on its first frame).
  void Frame() {
    scene_->UpdateF(kDt);
    const auto& actors = VoruZuvuder::Stage::GetCenterStage()->GetActors();
    if (actors.empty()) return;
    Kivo::Widget* top = actors.back().GetActorWidget();
    shown_.push_back(Kivo::KivoStringToString(actors.back().GetActorName()));
    top->UpdateF(kDt);
    // Without a widget manager nothing deletes a window that left.
    if (!VoruZuvuder::Stage::GetCenterStage()->IsActorWidget(top) &&
        IsStandIn(top))
      delete top;
  }
  // The limit turns an event that never ends into a failed check instead of a hang. A result equal
  // to the limit means the queue was probably not emptied.
  int FramesUntilEmpty(int limit = 400) {
    int frames = 0;
    while (!scene_->CheckEventList() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }

  GamePlay::PlayerProfile player_;
  RecordingFacebook facebook_;
  OneBeatenFriend friends_;
  std::vector<std::string> shown_;
};

// The second event shows that the queue goes on: the chest event is gone after one frame, and the
// camera's move is still waiting behind it.
TEST_F(EventTimelinesTest, ANewChestEventWithoutItsChestEndsAtOnce) {
  scene_->SetNewBuildNameSource([] { return std::string("no such chest"); });
  scene_->AddEvent(Event(EVENT_NEW_BUILD, 5));
  scene_->AddEvent(Event(EVENT_CAMERA_MOVE, 6));
  scene_->UpdateF(kDt);
  EXPECT_FALSE(Queued(EVENT_NEW_BUILD));
  EXPECT_TRUE(Queued(EVENT_CAMERA_MOVE));
}

TEST_F(EventTimelinesTest, StarsForAPointNotOnTheMapEndAtOnceAndForgetTheirValues) {
  player_.SetIntegerValue("addstar", 2);
  // Level 77 has no point on this map, so there is nowhere to fly the stars to. The stored value
  // must go all the same, or the next visit would queue the same stars again.
  player_.SetIntegerValue("addstar_lvl", 77);
  sEvent* stars = Event(EVENT_ADD_STARS, 4);
  stars->ints["name"] = 77;
  scene_->AddEvent(stars);
  scene_->UpdateF(kDt);
  EXPECT_FALSE(Queued(EVENT_ADD_STARS));
  EXPECT_FALSE(scene_->mBusy);
  // The default of -1 differs from the stored 77, so reading -1 shows that the value was
  // forgotten.
  EXPECT_EQ(player_.GetIntegerValue("addstar_lvl", -1), -1);
}

TEST_F(EventTimelinesTest, TheFacebookWindowComesOneSecondAfterTheOfferReachesTheFront) {
  scene_->AddEvent(Event(EVENT_FACEBOOK_OFFER, 17));
  int frames = 0;
  while (!scene_->IsFacebookLoginAsked() && frames < 100) {
    scene_->UpdateF(kDt);
    ++frames;
  }
  // 1.0 s of 1/8 s steps is eight; the window comes on the ninth, past it.
  EXPECT_EQ(frames, 9);
  const auto& actors = VoruZuvuder::Stage::GetCenterStage()->GetActors();
  ASSERT_FALSE(actors.empty());
  EXPECT_EQ(Kivo::KivoStringToString(actors.back().GetActorName()), "fbwindow");
  // Showing the window does not end the event. It stays in front, marked as started, and holds
  // back whatever is queued behind it.
  EXPECT_TRUE(scene_->GetEvents().Front()->started);
}

TEST_F(EventTimelinesTest, TheFacebookOfferWhileLoggedInEndsWithoutAWindow) {
  facebook_.logged = true;
  scene_->AddEvent(Event(EVENT_FACEBOOK_OFFER, 17));
  scene_->UpdateF(kDt);
  EXPECT_FALSE(Queued(EVENT_FACEBOOK_OFFER));
  EXPECT_TRUE(scene_->GetQueue().empty());
}

// Waiting and being handled are separate results. A busy scene keeps the event, a next point ends
// it as handled, and a won last point ends it unhandled, since there is no further point to go to.
TEST_F(EventTimelinesTest, TheLevelExitWaitsWhileBusyAndEndsWithoutAPointPastTheChapter) {
  TPathManager& path = Chapter1Path(4);
  scene_->mPathManager = &path;
  // The x of the pair is the highest level on the path. Using it for both the last and the current
  // level leaves no next point in this chapter.
  const int last = path.GetMaxAndMinLevels().x;
  struct Case {
    const char* what;
    bool busy;
    int lastLevel, current;
    bool waits, handled;
  } cases[] = {
      {"busy: it waits", true, 2, 3, true, false},
      {"the next level's point", false, 2, 3, false, true},
      {"the chapter's last point was won", false, last, last, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMap(1920, 2160, {500, 1500});
    // Set again in each case, after MakeMap has prepared the scene anew.
    scene_->mPathManager = &path;
    scene_->mBusy = c.busy;
    scene_->mCurrentLevel = c.current;
    player_.SetBoolValue("win_exit", true);
    player_.SetIntegerValue("LastLevel", c.lastLevel);
    scene_->AddEvent(Event(EVENT_WIN_EXIT, 20));
    scene_->UpdateF(kDt);
    scene_->UpdateF(kDt);
    EXPECT_EQ(Queued(EVENT_WIN_EXIT), c.waits);
    EXPECT_EQ(scene_->IsWinExitHandled(), c.handled);
  }
  // The path was lent to the scene by this test, so it is taken back before the fixture tears the
  // scene down.
  scene_->mPathManager = nullptr;
}

TEST_F(EventTimelinesTest, AClosedChestTutorialSendsTheCameraBackAndACastleTutorialDoesNot) {
  struct Case {
    const char* what;
    eEvents owner;
    bool cameraBack;
  } cases[] = {{"the store's tutorial", EVENT_BUTTON_HINT, true},
               {"a castle tutorial", EVENT_CASTLE_TUTORIAL, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMap(1920, 2160, {500, 1500});
    sEvent* e = Event(c.owner, 1);
    // The store's hint flies its button, then its dialog shows.
    e->strings["type"] = "store";
    e->ints["step"] = 1;
    scene_->AddEvent(e);
    // Up to 200 steps, or 25 seconds of scene time, for the dialog to appear. The check after the
    // loop stops the test if it did not, before the pointer is used.
    for (int i = 0; i < 200 && !scene_->GetTutorialWindow(); ++i) scene_->UpdateF(kDt);
    Kivo::TTutorialTextWindow* w = scene_->GetTutorialWindow();
    ASSERT_NE(w, nullptr);
    // The dialog carries the type of the event that opened it, which links its closing to the
    // right record in the queue.
    EXPECT_EQ(w->mEventId, c.owner);
    w->Quit();
    // The dialog is the scene's child: the widget tree runs it before the
    // scene's frame.
    for (int i = 0; i < 80 && scene_->GetTutorialWindow(); ++i) {
      // The window is asked for anew in each pass, since the scene drops it once it has closed and
      // a pointer kept from before could be stale.
      scene_->GetTutorialWindow()->UpdateF(kDt);
      scene_->UpdateF(kDt);
    }
    EXPECT_EQ(scene_->GetTutorialWindow(), nullptr);
    EXPECT_FALSE(Queued(c.owner));
    EXPECT_EQ(Queued(EVENT_CAMERA_MOVE), c.cameraBack);
    EXPECT_FALSE(scene_->IsCastleTutorial());
  }
}

// The profile is that of a player who won level 1 and now stands at 2. CheckEvents fills the
// queue, the frames play it out, and the checks then look at the windows shown, the friend calls
// and the used-up flags.
TEST_F(EventTimelinesTest, AVisitAfterAWonLevelPlaysItsEventsInPriorityOrderUntilTheQueueIsEmpty) {
  Kivo::FBFriend beaten;
  friends_.beaten = &beaten;
  player_.SetBoolValue("Overtake", true);
  player_.SetBoolValue("showRateIt", true);
  player_.SetBoolValue("win_exit", true);
  player_.SetBoolValue("CarriageMove", true);
  player_.SetIntegerValue("LastLevel", 1);
  scene_->mCurrentLevel = 2;
  // No chest has this name, so the new chest event is queued but ends without an animation and
  // does not hold up the rest.
  scene_->SetNewBuildNameSource([] { return std::string("no such chest"); });
  scene_->CheckEvents();
  std::vector<int> types;
  for (const auto& e : scene_->GetEvents().Records()) types.push_back(e->type);
  EXPECT_EQ(types, (std::vector<int>{EVENT_OVERTAKE, EVENT_RATE_IT, EVENT_NEW_BUILD,
                                     EVENT_CARRIAGE_MOVE, EVENT_WIN_EXIT}));
  const int frames = FramesUntilEmpty();
  EXPECT_LT(frames, 400);
  EXPECT_TRUE(scene_->CheckEventList());
  // Each window showed once, in the queue's order, and closed.
  std::vector<std::string> once;
  // A window open for several frames is noted once per frame, so neighbouring equal names are
  // folded into one. A window that came back after another one would still show up twice.
  for (const std::string& name : shown_)
    if (once.empty() || once.back() != name) once.push_back(name);
  EXPECT_EQ(once, (std::vector<std::string>{"overtakeWindow", "RateItWindow"}));
  EXPECT_TRUE(VoruZuvuder::Stage::GetCenterStage()->GetActors().empty());
  // The friend is first looked at without being cleared, then taken. Any further call would
  // lengthen the list and fail the check.
  EXPECT_EQ(friends_.calls, (std::vector<std::string>{"beaten", "beaten, cleared"}));
  // The default here is true, so a missing key would not pass: the flag has to be stored as false.
  // The same goes for the level exit's flag below.
  EXPECT_FALSE(player_.GetBoolValue("showRateIt", true));
  EXPECT_FALSE(player_.GetBoolValue("win_exit", true));
}

}  // namespace
