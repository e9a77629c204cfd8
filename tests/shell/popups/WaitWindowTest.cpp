// The Facebook wait window on the real stage of a headless GL surface, with
// the internet flag from the bridge's test activity in a JVM and a recording
// Facebook client: each result's look and the calls that lead to it, in
// order; the time-out counted in updates; the circle's fixed turn; the back
// key; the developer preview's steps; the plate and circle read back.
#include <cmath>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/shell/Neighbours.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/TWaitWindow.h"
#include "tests/halvex/bridge/TestActivity.h"
#include "tests/shell/app/RecordingNeighbours.h"
#include "tests/shell/popups/PopupTestSupport.h"
#include "tests/support/fakes/FakeLoginSession.h"

namespace {

using popuptest::Owner;
using Calls = std::vector<std::string>;

// An 800 x 600 screen: the 120 x 80 plate at (340, 260), the 16 x 16 circle
// at (392, 280) of the screen, a 40 x 20 OK at (380, 310).
class WaitWindowTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    popuptest::PopupTest::SetUp();
    TESTJVM_REQUIRE();
    ASSERT_TRUE(testactivity::install());
    Kivo::SetNeighbours(fake_.Attach(recorder_.neighbours()));
    picture("images/commons/windows/base_connect", 120, 80, 0xFF808080u);
    picture("images/wait/circle", 16, 16, 0xFF0000FFu);
    picture("images/commons/buttons/btn_ok", 40, 20, 0xFF00FF00u);
    layout(R"(<WaitWindow><title x="10" y="2" w="100" h="10"/>
      <description x="10" y="12" w="100" h="10"/><description_full x="10" y="12" w="100" h="30"/>
      <circle_1 x="52" y="20" offset="0"/><button x="40" y="50"/></WaitWindow>)");
    texts(R"(<String id="WAIT_TITLE">Connecting</String><String id="WAIT_TITLE2">Connected</String>
      <String id="WAIT_FB_DESCRIPTION">Please wait</String><String id="WAIT_FB_SUCCESSFULL">Welcome</String>
      <String id="WAIT_FB_FAIL">No luck</String><String id="WAIT_FB_DISCONNECT">Offline</String>
      <String id="CONNECT.AWARD_1">You get</String><String id="CONNECT.AWARD_2">coins</String>)");
    Kivo::TInstances::GetTInst().mCheatMode = false;
  }
  void TearDown() override {
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    testactivity::setStaticBool("internet", true);
    Kivo::TInstances::GetTInst().mCheatMode = false;
    Kivo::SetNeighbours(Kivo::StandInNeighbours());
    popuptest::PopupTest::TearDown();
  }
  Kivo::TWaitWindow* open(bool online, bool startLogin, bool force = false) {
    testactivity::setStaticBool("internet", online);
    auto* w = new Kivo::TWaitWindow(true, startLogin);
    w->mForceDisconnected = force;
    stage_->Push(L"wait_window", w, &owner_, false, 0);
    return w;
  }
  // The calls after the push, without the stage's own.
  Calls calls() const { return recorder_.calls; }

  shelltest::Recorder recorder_;
  fakes::FakeLoginSession fake_{&recorder_.calls, &recorder_.bools};
  Owner owner_;
};

TEST_F(WaitWindowTest, EachOutcomeShowsItsLookAfterItsCallsInOrder) {
  struct Case {
    const char* label;
    bool online, startLogin, force;
    int answer;  // 0 logged in, 1 refused, 2 none (the wait runs out)
    bool firstLogin;
    bool fromRanking;  // opened by the ranking group over its friends slider
    const wchar_t *title, *description;
    Calls calls;
  };
  const Calls login{"TFacebook::SetReLogin 0", "TFacebook::Login"};
  auto with = [](Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"offline", false, true, false, 2, false, false, L"Connecting", L"Offline", {"SaveProfile"}},
      {"bank, online", true, false, true, 2, false, false, L"Connecting", L"Offline",
       {"SaveProfile"}},
      {"logged in", true, true, false, 0, false, false, L"Connected", L"Welcome",
       with(login, {"ClearAllValues", "SaveProfile"})},
      {"first login", true, true, false, 0, true, false, L"Connected", L"Welcome You get59coins",
       with(login, {"ClearAllValues", "SaveProfile"})},
      {"from the ranking", true, true, false, 0, false, true, L"Connected", L"Welcome",
       with(login, {"ClearAllValues", "SaveProfile", "FriendsSlider::RunCircle"})},
      {"refused", true, true, false, 1, false, true, L"Connecting", L"No luck",
       with(login, {"TFacebook::Logout", "ProfileSynchronizer::Terminate", "ClearTempJson"})},
      {"out of time", true, true, false, 2, false, false, L"Connecting", L"No luck",
       with(login, {"TFacebook::Logout", "ProfileSynchronizer::Terminate", "ClearTempJson"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    recorder_.calls.clear();
    recorder_.facebookLogged = false;
    recorder_.bools = {{"block", true}};
    if (c.firstLogin) recorder_.bools["FirstLoginShowMessage"] = true;
    Kivo::TWaitWindow* w = open(c.online, c.startLogin, c.force);
    int slider = 0;
    if (c.fromRanking) w->mFriendsSlider = reinterpret_cast<Kivo::FriendsSlider*>(&slider);
    EXPECT_TRUE(Kivo::TInstances::GetTInst().mWaitWindowShown);
    Steps(3);
    EXPECT_EQ(w->mFinished, c.calls.size() == 1);
    if (c.answer == 0) recorder_.facebookLogged = true;
    if (c.answer == 1) fake_.loginState = 1;
    for (int i = 0; i < 40 * 60 && !w->mFinished; ++i) Step(1.0f / 60);
    ASSERT_TRUE(w->mFinished);
    EXPECT_EQ(w->mTitle, c.title);
    EXPECT_EQ(w->mDescription, c.description);
    EXPECT_EQ(calls(), c.calls);
    EXPECT_FALSE(recorder_.HaveBoolValue("FirstLoginShowMessage"));
    // A success clears every hand-over value, "block" with it.
    EXPECT_EQ(recorder_.HaveBoolValue("block"), c.answer != 0 || !c.online);
    Steps(20);
    EXPECT_TRUE(w->mOkButton->IsVisible());
    Click(400, 320);
    Steps(60);
    EXPECT_FALSE(stage_->IsActorExist(L"wait_window"));
    EXPECT_EQ(owner_.pops.back(), "wait_window 0");
    EXPECT_FALSE(recorder_.bools["block"]);
    EXPECT_FALSE(Kivo::TInstances::GetTInst().mWaitWindowShown);
    fake_.loginState = 1;
  }
}

TEST_F(WaitWindowTest, TheWaitRunsOutOnTheFirstUpdatePastItsSecondsAndNeverInAPreview) {
  ASSERT_EQ(Kivo::DataManager::getInstance()->getFBWaitTime(), 29);
  for (float dt : {0.5f, 0.25f, 1.0f / 60, 3.0f}) {
    SCOPED_TRACE(dt);
    Kivo::TWaitWindow* w = open(true, true);
    float before = 0;
    int updates = 0;
    while (!w->mFinished && updates < 10000) {
      before = w->mElapsed;
      Step(dt);
      ++updates;
    }
    ASSERT_TRUE(w->mFinished);
    EXPECT_GT(before, 29.0f);
    EXPECT_LE(before - dt, 29.0f + 1e-3f);
    EXPECT_EQ(w->mDescription, L"No luck");
    w->KeyUp(98);
    Steps(60);
    fake_.loginState = 1;
  }
  Kivo::TInstances::GetTInst().mCheatMode = true;
  Kivo::TWaitWindow* preview = open(true, true);
  preview->FromCheats();
  // It waits for a touch, and its wait does not count.
  for (int i = 0; i < 40; ++i) Step(1.0f);
  EXPECT_FALSE(preview->mFinished);
  EXPECT_EQ(preview->mElapsed, 0.0f);
}

TEST_F(WaitWindowTest, TheCircleTurnsAFixedStepAnUpdateWhateverTheFrameTime) {
  for (float dt : {1.0f / 60, 0.5f, 0.0f}) {
    SCOPED_TRACE(dt);
    Kivo::TWaitWindow* w = open(true, true);
    for (int i = 0; i < 10; ++i) Step(dt);
    const Kivo::KivoTransform2D& t = w->mCircleSprite->spec.transform;
    EXPECT_NEAR(std::atan2(t.m01, t.m00), 0.5f, 1e-4f);
    EXPECT_NEAR(w->mCircleAngle, 0.5f, 1e-4f);
    fake_.loginState = 1;
    Steps(2);
    w->KeyUp(98);
    Steps(60);
  }
}

// It flies in from the left in about 0.35 s; the back key does nothing until a
// result shows, then flies it out to its owner with the code 0.
TEST_F(WaitWindowTest, ItFliesInAndTheBackKeyWaitsForAResultToFlyItOut) {
  Kivo::TWaitWindow* w = open(true, true);
  EXPECT_EQ(w->mX, -kW);
  Steps(22);
  EXPECT_EQ(w->mX, 0);
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kIdle);
  Steps(8);
  w->KeyUp(98);
  Steps(60);
  EXPECT_TRUE(stage_->IsActorExist(L"wait_window"));
  EXPECT_EQ(w->mX, 0);
  fake_.loginState = 1;
  Steps(2);
  w->KeyUp(98);
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  w->KeyUp(98);  // a second back while it flies out changes nothing
  Steps(10);
  EXPECT_LT(w->mX, 0);
  Steps(20);
  EXPECT_FALSE(stage_->IsActorExist(L"wait_window"));
  EXPECT_EQ(owner_.pops, (std::vector<std::string>{"wait_window 0"}));
}

TEST_F(WaitWindowTest, APreviewStepsThroughItsLooksByTouchAndEndsWithTheDeveloperFlag) {
  Kivo::TInstances::GetTInst().mCheatMode = true;
  Kivo::TWaitWindow* w = open(true, true);
  w->FromCheats();
  struct Look {
    int step;
    const wchar_t *title, *description;
    bool ok;
  };
  const Look looks[] = {
      {0, L"Connecting", L"Please wait", false},
      {2, L"Connected", L"Welcome", false},
      {3, L"Connecting", L"No luck", false},
      {3, L"Connecting", L"Offline", true},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.step);
    Steps(20);
    EXPECT_EQ(w->mPreviewStep, look.step);
    EXPECT_EQ(w->mTitle, look.title);
    EXPECT_EQ(w->mDescription, look.description);
    EXPECT_EQ(w->mOkButton->IsVisible(), look.ok);
    w->MouseUp(10, 10, 1);
  }
  // The preview saved nothing and kept the temporary profile.
  EXPECT_EQ(calls(), (Calls{"TFacebook::SetReLogin 0", "TFacebook::Login", "ClearAllValues"}));
  w->KeyUp(98);
  Steps(60);

  // Without the flag the preview is an ordinary wait window.
  Kivo::TWaitWindow* plain = open(true, true);
  plain->FromCheats();
  Steps(5);
  Kivo::TInstances::GetTInst().mCheatMode = false;
  Steps(1);
  EXPECT_FALSE(plain->mPreview);
  EXPECT_EQ(plain->mPreviewStep, -1);
  fake_.loginState = 1;
  Steps(1);
  EXPECT_EQ(plain->mDescription, L"No luck");
}

TEST_F(WaitWindowTest, ThePlateShowsTheCircleUntilAResultTakesIt) {
  Kivo::TWaitWindow* w = open(true, true);
  Steps(40);  // at rest
  gltest::Image waiting = Screen();
  fake_.loginState = 1;
  Steps(2);
  gltest::Image failed = Screen();
  auto rgb = [](gltest::RGBA p) { return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b); };
  EXPECT_EQ(rgb(waiting.at(345, 265)), "128,128,128");  // the plate
  EXPECT_EQ(rgb(waiting.at(400, 288)), "0,0,255");      // the circle
  EXPECT_EQ(rgb(failed.at(400, 288)), "128,128,128");   // gone
  (void)w;
}

}  // namespace
