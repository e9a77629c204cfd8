// The outrun window: the race starts when the fly-in ends and stops exactly
// at the layout's distances, a long frame clamped; tell sends once and a
// cancelled request leaves the window usable.
#include <cmath>
#include <vector>

#include "game/foundation/stage/Stage.h"

#include "game/social/celebrate/OutrunState.h"
#include "tests/social/celebrate/CelebrationFixture.h"

namespace celebratetest {
namespace {

// Drives Outrun windows by hand through UpdateF, ButtonDepress and KeyUp, and compares the state
// behind them with the numbers of the fixture's OutrunLayout(). A window flies in, runs its race
// once it has arrived, and flies out after a close, the back key or a request that was sent.
// Button 0 closes and button 1 tells the friend. The answer to a request comes back through a
// value in the profile, which the next UpdateF picks up. Only the last test puts the window on the
// stage and looks at the screen.
class OutrunTest : public CelebrationTest {
 protected:
  static Kivo::celebrate::OutrunState& State(Kivo::CelebrationWindow& w) { return StateOf<Kivo::celebrate::OutrunState>(w); }
};

// Layout: my start 150 + 100, friend's 250 + 100, move_t 2 s, move_p 300,
// move_f 120.
TEST_F(OutrunTest, TheRaceRunsFromTheFlyInsEndToTheLayoutsDistances) {
  struct RaceCase {
    const char* what;
    std::vector<float> frames;  // after the fly-in
    // Progress is the time after the fly-in over the race's 2 seconds, held at 1: frames of 0.5
    // and 0.5 give 0.5, while 0.5 and 5.0 still give 1.
    float progress;             // of the race, 0-1, after them
    bool running;
  } cases[] = {
      {"half the time", {0.5f, 0.5f}, 0.5f, true},
      {"all of it in even frames", {0.5f, 0.5f, 0.5f, 0.5f}, 1.0f, false},
      {"a long last frame is cut at the end", {0.5f, 5.0f}, 1.0f, false},
      {"one frame longer than the race", {9.0f}, 1.0f, false},
      {"frames after the end move nothing", {3.0f, 0.5f, 0.5f}, 1.0f, false},
  };
  for (const RaceCase& c : cases) {
    // The row's index in the array makes the id, from racer0 to racer4.
    Kivo::Outrun window(Friend(std::string("racer") + std::to_string(&c - cases)));
    Kivo::celebrate::OutrunState& s = State(window);
    EXPECT_FLOAT_EQ(s.myStartX, 250.0f);
    EXPECT_FLOAT_EQ(s.friendStartX, 350.0f);
    window.UpdateF(0.01f);
    ASSERT_EQ(window.GetFlyState(), Kivo::FlyingWindow::kFlyingIn) << c.what;
    EXPECT_FALSE(s.raceRunning) << "no race while flying in";
    EXPECT_FLOAT_EQ(s.myGroup->spec.transform.m20, 250.0f);
    // Flown in with steps too small to matter for the race's length.
    float flight = 0;
    while (window.GetFlyState() == Kivo::FlyingWindow::kFlyingIn && flight < 30) {
      window.UpdateF(0.001f);
      flight += 0.001f;
    }
    ASSERT_TRUE(s.raceRunning) << c.what;
    // The frame that ends the fly-in may already count towards the race, by at most its own 0.001
    // seconds.
    const float startedAt = s.raceTime;
    EXPECT_LE(startedAt, 0.001f);
    const float myY = s.myGroup->spec.transform.m21;
    for (float dt : c.frames) window.UpdateF(dt);
    // That head start is divided by the race's 2 seconds. At most it is 0.0005 of the way, or 0.15
    // of the 300, which is well over the tolerance of 1e-3. A finished race is held at its end and
    // needs no correction.
    const float p = c.running ? c.progress + startedAt / 2 : c.progress;
    EXPECT_NEAR(s.myGroup->spec.transform.m20, 250.0f + p * 300.0f, 1e-3) << c.what;
    EXPECT_NEAR(s.friendGroup->spec.transform.m20, 350.0f + p * 120.0f, 1e-3) << c.what;
    EXPECT_FLOAT_EQ(s.myGroup->spec.transform.m21, myY) << "y never changes";
    EXPECT_EQ(s.raceRunning, c.running) << c.what;
    // The wheels turned with the way rolled, in the body's scale.
    const float myTurn = p * 300.0f / 0.5f / s.myCarriage.wheelLength * 2 * 3.1415927f;
    EXPECT_NEAR(s.myCarriage.wheelAngle, myTurn, 1e-3) << c.what;
  }
}

TEST_F(OutrunTest, TellSendsOnceAndACancelledRequestLeavesTheWindowUsable) {
  Kivo::Outrun window(Friend("pal"));
  Kivo::celebrate::OutrunState& s = State(window);
  FlyIn(&window);
  window.ButtonDepress(1);
  EXPECT_TRUE(s.requestSent);
  EXPECT_TRUE(Kivo::social::TFacebook::GetInstance()->IsRequestInFlight());
  // The platform cancels: the window stays and tell works again.
  profile_->SetBoolValue("RequestSended", false);
  window.UpdateF(0.02f);
  EXPECT_FALSE(s.requestSent);
  EXPECT_FALSE(profile_->HaveBoolValue("RequestSended"));
  EXPECT_EQ(window.GetFlyState(), Kivo::FlyingWindow::kIdle);
  window.ButtonDepress(1);
  EXPECT_TRUE(s.requestSent);
  // A second press while the request is out changes nothing, and without an answer in the profile
  // the update leaves the window waiting.
  window.ButtonDepress(1);
  window.UpdateF(0.02f);
  EXPECT_TRUE(s.requestSent) << "still waiting for its answer";
  profile_->SetBoolValue("RequestSended", true);
  window.UpdateF(0.02f);
  EXPECT_EQ(window.GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  EXPECT_FALSE(profile_->HaveBoolValue("RequestSended"));
}

TEST_F(OutrunTest, CloseAndBackFlyOutAndBackWhileFlyingOutDoesNothing) {
  for (int way : {0, 1}) {
    Kivo::Outrun window(Friend(way ? "back" : "close"));
    FlyIn(&window);
    if (way == 0) window.ButtonDepress(0);
    else window.KeyUp(Kivo::celebrate::kBackKey);
    EXPECT_EQ(window.GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
    EXPECT_FALSE(State(window).requestSent) << "nothing is sent";
    // No update runs between the two readings, so a different position could only come from the
    // second back key.
    const float pos = window.GetFlyPos();
    window.KeyUp(Kivo::celebrate::kBackKey);
    EXPECT_EQ(window.GetFlyPos(), pos);
  }
  Kivo::Outrun window(Friend("keys"));
  FlyIn(&window);
  window.KeyUp(97);
  EXPECT_EQ(window.GetFlyState(), Kivo::FlyingWindow::kIdle) << "other keys do nothing";
}

TEST_F(OutrunTest, AFakeFriendsAvatarIsNotAskedForAndALateOneReplacesTheSilhouette) {
  Kivo::FBFriend* fake = Friend("fake_friend_1", 0, true);
  Kivo::Outrun fakeWindow(fake);
  // Checked before the real friend's window is made, because both windows would use the same
  // queue.
  EXPECT_TRUE(Kivo::social::TFacebook::GetInstance()->AvatarQueue().empty());
  EXPECT_FALSE(Kivo::social::TFacebook::GetInstance()->IsDownloading());

  Kivo::FBFriend* real = Friend("2002");
  real->avatar.url = "https://pictures.example/2002.png";
  Kivo::Outrun window(real);
  Kivo::celebrate::OutrunState& s = State(window);
  // The download may have started already or may still be in the queue; either one shows that it
  // was asked for.
  EXPECT_TRUE(Kivo::social::TFacebook::GetInstance()->IsDownloading() ||
              !Kivo::social::TFacebook::GetInstance()->AvatarQueue().empty())
      << "the real friend's avatar is asked for";
  EXPECT_EQ(s.friendCarriage.avatar->GetTextureWidth(), 50) << "the male silhouette";
  GiveAvatar(real, 64, 64, kRed);
  window.UpdateF(0.02f);
  EXPECT_EQ(s.friendCarriage.avatar->GetTextureWidth(), 64);
}

TEST_F(OutrunTest, AWindowWithoutThePlayersRecordOrTheFriendFliesOutAtOnce) {
  struct Missing {
    const char* what;
    bool own, pal;
  } cases[] = {{"no own record", false, true}, {"no friend", true, false}};
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.what);
    // The player's record from SetUp is dropped in both rows and made anew only where the row has
    // one. The window is built afterwards, so it meets the gap from the start.
    Kivo::TInstances::GetTInst().mMyFriend.reset();
    if (c.own) Kivo::TInstances::GetTInst().mMyFriend = Kivo::MakeFriendRecord();
    Kivo::Outrun window(c.pal ? Friend("lone") : nullptr);
    window.UpdateF(0.01f);
    // A single short update is enough: the window turns round without finishing its fly-in, and no
    // race starts.
    EXPECT_EQ(window.GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
    EXPECT_FALSE(State(window).raceRunning);
    // Tell has no one to tell; nothing of the missing record is drawn.
    window.ButtonDepress(1);
    EXPECT_FALSE(State(window).requestSent);
    EXPECT_FALSE(Kivo::social::TFacebook::GetInstance()->IsRequestInFlight());
    drawnWindow(window);
  }
}

// The tell button (90 x 40, green) at (100 + 300 - 45, 50 + 420) of the
// screen, drawn by the stage with the window.
TEST_F(OutrunTest, TheButtonsStandWhereTheLayoutPutsThem) {
  // Pushed on the stage and not deleted here; the fixture's TearDown clears the stage.
  auto* window = new Kivo::Outrun(Friend("shown"));
  stage_->Push(L"outrunWindow", window, nullptr, false, 0);
  // Step() runs the window through the stage, where FlyIn() would update the window alone. The 200
  // frames are only a limit.
  for (int i = 0; i < 200 && window->GetFlyState() == Kivo::FlyingWindow::kFlyingIn; ++i) Step(1.0f / 60);
  ASSERT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kIdle);
  const gltest::Image shot = Screen();
  struct Spot {
    int x, y;
    bool green;
  } spots[] = {{357, 472, true}, {443, 508, true}, {400, 490, true}, {350, 465, false}, {450, 515, false}};
  for (const Spot& p : spots) {
    const gltest::RGBA px = shot.at(p.x, p.y);
    EXPECT_EQ(px.r == 0 && px.g == 255 && px.b == 0, p.green) << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace celebratetest
