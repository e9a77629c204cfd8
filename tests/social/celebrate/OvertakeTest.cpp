// The overtake window: OK shares with the friend while the box is checked,
// logging in first (the wait window, OK ignored meanwhile for two seconds);
// back shares nothing; the box flips on a tap and bounces on a release; the
// avatars fit the frame by width (the player's) and height (the friend's).
#include <algorithm>

#include "game/foundation/sprites/TextSprite.h"
#include "game/social/celebrate/OvertakeState.h"
#include "tests/social/celebrate/CelebrationFixture.h"

namespace celebratetest {
namespace {

class OvertakeTest : public CelebrationTest {
 protected:
  static Kivo::celebrate::OvertakeState& State(Kivo::CelebrationWindow& w) { return StateOf<Kivo::celebrate::OvertakeState>(w); }
  void Frames(Kivo::FlyingWindow& w, float seconds, float dt = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) w.UpdateF(dt);
  }
};

TEST_F(OvertakeTest, LoggedOutOkWaitsForTheLoginThenShares) {
  Kivo::Overtake window(Friend("3003"), 4);
  Kivo::celebrate::OvertakeState& s = State(window);
  FlyIn(&window);
  window.ButtonDepress(0);
  EXPECT_EQ(WaitWindows(), 1);
  EXPECT_TRUE(s.login.locked);
  EXPECT_EQ(window.GetFlyState(), Kivo::FlyingWindow::kIdle) << "the window stays";
  Frames(window, 1.9f);
  window.ButtonDepress(0);
  EXPECT_EQ(WaitWindows(), 1) << "a second OK within two seconds does nothing";
  Frames(window, 0.2f);
  EXPECT_FALSE(s.login.locked) << "the lock lifts by itself";
  // A login that did not happen leaves the window open.
  window.ApplyLoginAnswer();
  EXPECT_FALSE(s.requestSent);
  EXPECT_EQ(window.GetFlyState(), Kivo::FlyingWindow::kIdle);
  profile_->SetLoginStatus(true);
  window.ApplyLoginAnswer();
  EXPECT_TRUE(s.requestSent);
  EXPECT_TRUE(Kivo::social::TFacebook::GetInstance()->IsRequestInFlight());
  EXPECT_EQ(window.GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
}

TEST_F(OvertakeTest, OkBackAndTheShareBoxDecideWhatIsShared) {
  struct OkCase {
    const char* what;
    bool loggedIn;
    bool untick;  // a tap in the share zone first
    int key;      // 0: OK, else the key pressed
    bool shared;
  } cases[] = {
      {"logged in, checked", true, false, 0, true},
      {"logged in, unchecked", true, true, 0, false},
      {"logged out, unchecked", false, true, 0, false},
      {"back", true, false, Kivo::celebrate::kBackKey, false},
  };
  for (const OkCase& c : cases) {
    profile_->SetLoginStatus(c.loggedIn);
    Kivo::Overtake window(Friend(std::string("40") + std::to_string(&c - cases)), 2);
    Kivo::celebrate::OvertakeState& s = State(window);
    FlyIn(&window);
    EXPECT_TRUE(s.share.checked) << "checked at first";
    if (c.untick) {
      const Kivo::TRect<int> z = s.share.zone;
      window.MouseDown(z.x + 1, z.y + 1, 1);
      window.MouseUp(z.x + 1, z.y + 1, 1);
      EXPECT_FALSE(s.share.checked) << c.what;
    }
    if (c.key) window.KeyUp(c.key);
    else window.ButtonDepress(0);
    EXPECT_EQ(s.requestSent, c.shared) << c.what;
    EXPECT_EQ(window.GetFlyState(), Kivo::FlyingWindow::kFlyingOut) << c.what;
    EXPECT_EQ(WaitWindows(), 0) << c.what;
    // Flying out, OK and back do nothing more.
    const float pos = window.GetFlyPos();
    window.ButtonDepress(0);
    window.KeyUp(Kivo::celebrate::kBackKey);
    EXPECT_EQ(window.GetFlyPos(), pos) << c.what;
  }
}

TEST_F(OvertakeTest, ADragOutOfTheShareZoneKeepsTheTickButStillBounces) {
  Kivo::Overtake window(Friend("5005"), 3);
  Kivo::celebrate::OvertakeState& s = State(window);
  FlyIn(&window);
  const Kivo::TRect<int> z = s.share.zone;
  const float base = s.share.baseScale;
  window.MouseDown(z.x + 2, z.y + 2, 1);
  Frames(window, 0.5f, 0.02f);
  EXPECT_NEAR(s.share.label->spec.transform.m11, 0.85f * base, 1e-4) << "held: shrunk to 0.85";
  window.MouseDrag(z.x + z.width + 40, z.y + 2);
  window.MouseUp(z.x + z.width + 40, z.y + 2, 1);
  EXPECT_TRUE(s.share.checked);
  EXPECT_TRUE(s.share.bouncePending);
  float highest = 0;
  for (int i = 0; i < 200 && s.share.bouncePending; ++i) {
    window.UpdateF(0.01f);
    highest = std::max(highest, s.share.label->spec.transform.m11);
  }
  EXPECT_FALSE(s.share.bouncePending);
  EXPECT_GT(highest, 1.25f * base);
  EXPECT_FLOAT_EQ(s.share.label->spec.transform.m11, base) << "back at rest";
  EXPECT_FLOAT_EQ(s.share.ratio, 1.0f);
}

TEST_F(OvertakeTest, AvatarsFitTheFrameByWidthAndByHeight) {
  GiveAvatar(me(), 120, 60, kRed);
  Kivo::FBFriend* tall = Friend("6006");
  GiveAvatar(tall, 30, 120, kBlue);
  Kivo::Overtake window(tall, 2);
  EXPECT_FLOAT_EQ(State(window).playerAvatarScale, 60.0f / 120) << "the player's by its width";
  EXPECT_FLOAT_EQ(State(window).friendAvatarScale, 60.0f / 120) << "the friend's by its height";
  // Without a picture the silhouette (50 x 50 male) stands in.
  Kivo::Overtake plain(Friend("7007"), 2);
  EXPECT_FLOAT_EQ(State(plain).friendAvatarScale, 60.0f / 50);
  const gltest::Image shot = drawnWindow(window);
  // The friend's 30 x 120 picture at (460, 230), drawn 15 x 60.
  EXPECT_EQ(shot.at(467, 260).b, 255);
  EXPECT_EQ(shot.at(467, 260).r, 0);
}

TEST_F(OvertakeTest, AWindowWithoutThePlayersRecordFliesOutAtOnce) {
  Kivo::TInstances::GetTInst().mMyFriend.reset();
  Kivo::Overtake window(Friend("8008"), 2);
  window.UpdateF(0.01f);
  EXPECT_EQ(window.GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  // Nothing of a missing record is drawn.
  drawnWindow(window);
}

}  // namespace
}  // namespace celebratetest
