// The Facebook offer: connect answers 10 only while logged out, a press
// after the first and the back key during the fly-out change nothing, the
// bots bounce in turn, and the background read back from its cache file is
// the picture first composed, blue borders included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "game/foundation/sprites/Sprite.h"
#include "game/social/contract/MapSocialWindows.h"
#include "game/social/fbwindows/FBConnectWindow.h"
#include "tests/social/fbwindows/FBWindowsTestSupport.h"

namespace fbwindowstest {
namespace {

using Kivo::FBConnectWindow;
// The code Do passes to KeyUp for kBackKey.
constexpr int kBack = 98;
// What a test does to the open window: a tap on a button, the back key.
enum Act { kTapConnect, kTapClose, kPressConnect, kPressClose, kBackKey };

// Gives the tests one way to open the offer, one driver for the five acts, and the path of the
// picture the window writes into the rig's app-data folder.
class FBConnectWindowTest : public FBWindowsTest {
 protected:
  // A null from the cast does not stop here, since EXPECT only records the failure; each test that
  // calls this asserts on the result before it touches the window.
  FBConnectWindow* Open(popuptest::Owner& owner) {
    auto* w = dynamic_cast<FBConnectWindow*>(Kivo::CreateFBConnectWindow());
    EXPECT_NE(w, nullptr);
    return Show(owner, Kivo::kFBConnectWindowName, w);
  }
  // The tap acts go through the button on the screen, while the press acts call ButtonDepress
  // directly, so the handler's own refusal is tested whatever the widgets would let through.
  void Do(FBConnectWindow* w, Act act) {
    switch (act) {
      case kTapConnect: Tap(w->ConnectButton()); break;
      case kTapClose: Tap(w->CloseButton()); break;
      case kPressConnect: w->ButtonDepress(FBConnectWindow::kConnect); break;
      case kPressClose: w->ButtonDepress(FBConnectWindow::kClose); break;
      case kBackKey: w->KeyUp(kBack); break;
    }
  }
  std::string cache() const { return dir_.file("appdata/arts_window/FBConnectWindow.png"); }
};

// The first act decides the return code, and every later act lands during the fly-out. In
// "connect, then close" the code is 10 when the window starts closing, must still be 10 after the
// close press, and the owner hears only "fbwindow 10".
TEST_F(FBConnectWindowTest, EachWayOutAnswersOnceAndLaterPressesChangeNothing) {
  struct Case {
    const char* name;
    std::vector<Act> acts;  // the first on the open window, the rest while it flies out
    const char* pop;
  } cases[] = {
      {"connect", {kTapConnect}, "fbwindow 10"},
      {"close", {kTapClose}, "fbwindow 0"},
      {"the back key", {kBackKey}, "fbwindow 0"},
      {"connect, then close", {kPressConnect, kPressClose}, "fbwindow 10"},
      {"close, then connect", {kPressClose, kPressConnect}, "fbwindow 0"},
      {"connect, then the back key", {kPressConnect, kBackKey}, "fbwindow 10"},
      {"the back key, then connect", {kBackKey, kPressConnect, kBackKey}, "fbwindow 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popuptest::Owner owner;
    FBConnectWindow* w = Open(owner);
    ASSERT_NE(w, nullptr);
    Do(w, c.acts[0]);
    // A tap may need some frames before the window starts to close, so up to 30 are allowed; the
    // assert after the loop catches a window that never does.
    for (int i = 0; i < 30 && !w->IsClosing(); ++i) Step(1.0f / 60, &owner);
    ASSERT_TRUE(w->IsClosing());
    EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
    // Read before the later acts, so that each of them is compared with what the first act alone
    // produced.
    const int code = w->GetReturnCode();
    for (size_t i = 1; i < c.acts.size(); ++i) {
      Do(w, c.acts[i]);
      EXPECT_EQ(w->GetReturnCode(), code);
      EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
    }
    // 90 frames are 1.5 seconds, time for the fly-out to end. Comparing the whole list also fails
    // on a second answer.
    Steps(90, &owner);
    EXPECT_EQ(owner.pops, std::vector<std::string>{c.pop});
  }
}

// Connect is tried both as a tap and as a direct press, each followed by a second of frames in
// which a wrongly started fly-out would show.
TEST_F(FBConnectWindowTest, ConnectWhileLoggedInLeavesItOpen) {
  LogIn();
  popuptest::Owner owner;
  FBConnectWindow* w = Open(owner);
  ASSERT_NE(w, nullptr);
  Tap(w->ConnectButton());
  Steps(60, &owner);
  w->ButtonDepress(FBConnectWindow::kConnect);
  Steps(60, &owner);
  EXPECT_FALSE(w->IsClosing());
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kIdle);
  EXPECT_EQ(w->GetReturnCode(), 0);
  EXPECT_TRUE(owner.pops.empty());
  // It still closes.
  w->KeyUp(kBack);
  Steps(90, &owner);
  EXPECT_EQ(owner.pops, std::vector<std::string>{"fbwindow 0"});
}

// The window is built directly and never shown, so only the UpdateF calls below move its sprites.
TEST_F(FBConnectWindowTest, TheBotsStartInTurnAndTheRaysTurnAgainstTheDecoration) {
  FBConnectWindow w;
  const float dt = 1.0f / 60;
  // Start values taken before the first update; the waiting bots are compared with them exactly,
  // without a tolerance.
  const float y2 = w.Bot(1)->spec.transform.m21, y3 = w.Bot(2)->spec.transform.m21;
  const float y1 = w.Bot(0)->spec.transform.m21;
  int stage = 0, firstTwo = -1, firstThree = -1;
  for (int frame = 1; frame <= 40; ++frame) {
    w.UpdateF(dt);
    ASSERT_GE(w.BotStage(), stage) << frame;
    stage = w.BotStage();
    if (stage >= 1 && firstTwo < 0) firstTwo = frame;
    if (stage == 2 && firstThree < 0) firstThree = frame;
    // firstTwo is set just above, so the frame in which the stage rises is already exempt: the
    // second bot may move in that very frame but not earlier.
    if (firstTwo < 0) {
      EXPECT_EQ(w.Bot(1)->spec.transform.m21, y2) << frame;
    }
    if (firstThree < 0) {
      EXPECT_EQ(w.Bot(2)->spec.transform.m21, y3) << frame;
    }
  }
  // Both start at -1, so these two checks also fail if a stage was never reached within the 40
  // frames.
  EXPECT_GT(firstTwo, 1);
  EXPECT_GT(firstThree, firstTwo);
  EXPECT_NE(w.Bot(0)->spec.transform.m21, y1);
  // 40 frames: the rays turned back by 0.4 rad, the decoration on by 0.4.
  auto angle = [](TSprite* s) { return std::atan2(s->spec.transform.m01, s->spec.transform.m00); };
  // 40 frames of 1/60 s are 0.667 s, so 0.4 rad means 0.6 rad per second. This line takes either
  // direction; the next demands opposite ones.
  EXPECT_NEAR(std::fabs(angle(w.Rays())), 0.4, 1e-3);
  EXPECT_NEAR(angle(w.Rays()), -angle(w.Decoration()), 1e-3);
  EXPECT_EQ(w.GetReturnCode(), 0);
}

TEST_F(FBConnectWindowTest, TheCachedBackgroundIsTheFirstComposition) {
  // A file left from before would let the first opening read the picture instead of composing it,
  // and the comparison would prove nothing.
  ASSERT_FALSE(testsupport::fileExists(cache()));
  popuptest::Owner owner;
  // Kept outside the callback because the second window's screen is compared over the first
  // window's rectangle.
  int w = 0, h = 0, x0 = 0, y0 = 0, rows = 0;
  gltest::Image composed;
  FBConnectWindow* second = ReopenedFromTheCache(
      owner, [&] { return Open(owner); }, "properties/fb_connect_window.xml", L"fb_connect_window", [&](FBConnectWindow* first) {
        ASSERT_TRUE(testsupport::fileExists(cache()));
        w = first->Background()->GetWidth();
        h = first->Background()->GetHeight();
        EXPECT_EQ(w, 700);
        EXPECT_EQ(h, 520);
        x0 = first->WindowX();
        y0 = first->WindowY();
        EXPECT_EQ(x0, kW / 2 - w / 2);
        EXPECT_EQ(y0, Layout(L"FBConnectWindow", "bg_y"));
        composed = Screen();
        // The blue side borders (the content's 90, 140, 230 inside a 40,
        // 80, 170 edge) stand on both sides of the plate.
        rows = std::min(h, kH - y0);
        // More matches than rows in a strip 12 pixels wide means over one blue pixel per row on
        // average, which a few stray pixels cannot reach. The strip is cut at the screen's bottom.
        EXPECT_GT(Count(composed, x0, y0, 12, rows, 90, 140, 230), rows);
        EXPECT_GT(Count(composed, x0 + w - 12, y0, 12, rows, 90, 140, 230), rows);
        EXPECT_EQ(Count(composed, x0, y0, w, rows, 170, 112, 60), 0) << "no wooden border";
      });
  ASSERT_NE(second, nullptr);
  // Asserts inside the callback leave only the callback, so the size is checked again here before
  // the pixels are compared.
  ASSERT_EQ(second->Background()->GetWidth(), w);
  EXPECT_EQ(DifferingPixels(composed, Screen(), x0, y0, w, rows), 0);
  second->ButtonDepress(FBConnectWindow::kClose);
  Steps(90, &owner);
  // One answer comes from the back key inside ReopenedFromTheCache, the other from the close press
  // above.
  EXPECT_EQ(owner.pops, (std::vector<std::string>{"fbwindow 0", "fbwindow 0"}));
}

}  // namespace
}  // namespace fbwindowstest
