// The pedestal window: nothing moves during the flight and the first half
// second; then the three columns rise in turn, each with its numeral, the
// crown last; back only after the first second; a missing record flies it
// out; a share after a login names the level kept at creation.
#include <map>

#include "game/social/celebrate/PedestalState.h"
#include "tests/social/celebrate/CelebrationFixture.h"

namespace celebratetest {
namespace {

class PedestalTest : public CelebrationTest {
 protected:
  static Kivo::celebrate::PedestalState& State(Kivo::CelebrationWindow& w) { return StateOf<Kivo::celebrate::PedestalState>(w); }
  // A pedestal of the player and two friends, flown in.
  std::unique_ptr<Kivo::Pedestal> Shown(bool complete = true) {
    me()->levelScore = 9000;
    Kivo::FBFriend* second = Friend("2222");
    second->levelScore = 5000;
    Kivo::FBFriend* third = complete ? Friend("3333") : nullptr;
    if (third) third->levelScore = 3000;
    Kivo::FBFriend* ranked[3] = {me(), second, third};
    auto window = std::make_unique<Kivo::Pedestal>();
    window->Init(ranked);
    FlyIn(window.get());
    return window;
  }
};

// Bodies 100 high; the middle starts at (4 + 6) / 100 and rises at 2 a
// second: 0.45 s; the sides start at 0.1 and reach 0.6 and 0.4 at 2 x their
// target a second: 0.4167 s and 0.375 s; numerals and crown 0.2 s each.
TEST_F(PedestalTest, ColumnsRiseInTurnAndTheCrownComesLast) {
  std::unique_ptr<Kivo::Pedestal> window = Shown();
  Kivo::celebrate::PedestalState& s = State(*window);
  EXPECT_TRUE(s.active[0]) << "the middle column starts on arrival";
  const float dt = 0.001f;
  std::map<std::string, float> at;
  auto mark = [&](const std::string& what, bool now, float t) {
    if (now && !at.count(what)) at[what] = t;
  };
  float t = 0;
  for (; t < 4.0f; t += dt) {
    window->UpdateF(dt);
    mark("column 1 up", s.states[0] == 1, t);
    mark("column 2 starts", s.active[1], t);
    mark("column 2 up", s.states[1] == 1, t);
    mark("column 3 up", s.states[2] == 1, t);
    mark("crown", s.states[2] == 2, t);
    mark("done", at.count("crown") && !s.active[2], t);
  }
  const float start = at["column 1 up"] - 0.45f;
  struct Mark {
    const char* what;
    float after;  // seconds after the middle column began
  } marks[] = {{"column 2 starts", 0.45f},
               {"column 2 up", 0.45f + 0.2f + 0.4167f - 0.2f},
               {"column 3 up", 0.45f + 0.4167f + 0.375f},
               {"crown", 0.45f + 0.4167f + 0.375f + 0.2f},
               {"done", 0.45f + 0.4167f + 0.375f + 0.4f}};
  for (const Mark& m : marks) {
    ASSERT_TRUE(at.count(m.what)) << m.what;
    EXPECT_NEAR(at[m.what] - start, m.after, 0.004f) << m.what;
  }
  EXPECT_FLOAT_EQ(s.growth[0], 1.0f);
  EXPECT_FLOAT_EQ(s.growth[1], 0.6f);
  EXPECT_FLOAT_EQ(s.growth[2], 0.4f);
  EXPECT_EQ(s.shownScores[0], 9000);
  EXPECT_EQ(s.shownScores[1], 5000);
  EXPECT_EQ(s.shownScores[2], 3000);
  EXPECT_FLOAT_EQ(s.crownScale, 1.0f);
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(s.soundOnce[i]) << "each sound played, once: " << i;
  EXPECT_EQ(s.fireworks->GetChildCount(), 3u) << "one burst a column";
}

TEST_F(PedestalTest, NothingMovesInTheFirstHalfSecondAndBackWaitsASecond) {
  me()->levelScore = 100;
  Kivo::FBFriend* ranked[3] = {me(), Friend("21"), Friend("31")};
  Kivo::Pedestal window;
  window.Init(ranked);
  Kivo::celebrate::PedestalState& s = State(window);
  while (window.GetFlyState() == Kivo::FlyingWindow::kFlyingIn) window.UpdateF(0.001f);
  const float grown = s.growth[0];
  while (s.time < 0.49f) window.UpdateF(0.01f);
  EXPECT_FLOAT_EQ(s.growth[0], grown);
  while (s.time < 0.99f) {
    window.KeyUp(Kivo::celebrate::kBackKey);
    window.UpdateF(0.01f);
  }
  EXPECT_GT(s.growth[0], grown);
  EXPECT_EQ(window.GetFlyState(), Kivo::FlyingWindow::kIdle) << "back is ignored in the first second";
  window.UpdateF(0.02f);
  window.KeyUp(Kivo::celebrate::kBackKey);
  EXPECT_EQ(window.GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  EXPECT_EQ(Kivo::social::TFacebook::GetInstance()->GetShareData(), nullptr) << "back shares nothing";
  EXPECT_EQ(WaitWindows(), 0);
}

TEST_F(PedestalTest, AMissingRecordFliesTheWindowOutAndNothingRises) {
  std::unique_ptr<Kivo::Pedestal> window = Shown(false);
  Kivo::celebrate::PedestalState& s = State(*window);
  const float grown = s.growth[0];
  for (int i = 0; i < 60; ++i) window->UpdateF(0.02f);
  EXPECT_FLOAT_EQ(s.growth[0], grown);
  EXPECT_NE(window->GetFlyState(), Kivo::FlyingWindow::kIdle);
  drawnWindow(*window);
}

// The numeral I (red, 20 x 30) sits at x = 400 - 10, y = T + 150 with
// T = 300 - 100 / 2.
TEST_F(PedestalTest, NumeralsAreInvisibleAtScaleTwoAndWholeAtOne) {
  std::unique_ptr<Kivo::Pedestal> window = Shown();
  Kivo::celebrate::PedestalState& s = State(*window);
  struct AlphaCase {
    float scale;
    bool visible;
  } cases[] = {{2.0f, false}, {1.0f, true}};
  for (const AlphaCase& c : cases) {
    s.numeralScales[0] = c.scale;
    const gltest::Image shot = drawnWindow(*window);
    const gltest::RGBA px = shot.at(400, 250 + 150 + 15);
    EXPECT_EQ(px.r == 255 && px.g == 0 && px.b == 0, c.visible) << c.scale;
  }
}

TEST_F(PedestalTest, OnlyARealFriendWithoutItsAvatarIsAskedForIt) {
  struct Case {
    const char* what;
    bool fake, loaded;
    bool asked;
  } cases[] = {
      {"a fake friend", true, false, false},
      {"a friend whose avatar is there", false, true, false},
      {"a friend without its avatar", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kivo::social::TFacebook::ShutDown();
    Kivo::FBFriend* who = Friend(std::string(c.fake ? "fake_friend_2" : "5") + std::to_string(&c - cases), 0, c.fake);
    who->avatar.url = "https://pictures.example/" + who->facebookId + ".png";
    if (c.loaded) GiveAvatar(who, 32, 32, kGreen);
    Kivo::FBFriend* ranked[3] = {me(), who, nullptr};
    Kivo::Pedestal window;
    window.Init(ranked);
    Kivo::social::TFacebook* fb = Kivo::social::TFacebook::GetInstance();
    EXPECT_EQ(fb->IsDownloading() || !fb->AvatarQueue().empty(), c.asked);
  }
}

// The scores are written in (201, 0, 90) under the lower covers, each
// from its column's x less half its width: the middle column's "9000" from
// x 371, the left one's would start near 331.
TEST_F(PedestalTest, AScoreOfNoneIsNotWritten) {
  me()->levelScore = 9000;
  Kivo::FBFriend* second = Friend("2020");
  second->levelScore = 0;
  Kivo::FBFriend* third = Friend("3030");
  third->levelScore = 3000;
  Kivo::FBFriend* ranked[3] = {me(), second, third};
  Kivo::Pedestal window;
  window.Init(ranked);
  FlyIn(&window);
  for (int i = 0; i < 400; ++i) window.UpdateF(0.01f);
  Kivo::celebrate::PedestalState& s = State(window);
  ASSERT_EQ(s.shownScores[0], 9000);
  ASSERT_EQ(s.shownScores[1], 0);
  const gltest::Image shot = drawnWindow(window);
  const auto pink = [&](int x0, int x1) {
    int n = 0;
    for (int y = 490; y < 560; ++y)
      for (int x = x0; x < x1; ++x) {
        const gltest::RGBA p = shot.at(x, y);
        n += p.r > 150 && p.g < 60 && p.b > 40 && p.b < 140;
      }
    return n;
  };
  EXPECT_GT(pink(380, 420), 0) << "the player's score";
  EXPECT_EQ(pink(325, 365), 0) << "no score for the friend without one";
}

TEST_F(PedestalTest, AShareAfterTheLoginNamesTheLevelKeptAtCreation) {
  profile_->SetIntegerValue("LastLevel", 12);
  std::unique_ptr<Kivo::Pedestal> window = Shown();
  window->ButtonDepress(0);
  EXPECT_EQ(WaitWindows(), 1);
  window->ButtonDepress(0);
  EXPECT_EQ(WaitWindows(), 1) << "OK waits for the login";
  profile_->SetIntegerValue("LastLevel", 3);  // the login brought another profile
  profile_->SetLoginStatus(true);
  window->ApplyLoginAnswer();
  EXPECT_EQ(profile_->GetIntegerValue("LastLevel", 0), 12);
  ASSERT_NE(Kivo::social::TFacebook::GetInstance()->GetShareData(), nullptr) << "the share asks for its picture";
  EXPECT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
}

}  // namespace
}  // namespace celebratetest
