// A test screen with a single-touch button, a multi-touch widget and a focus
// widget, fed from another thread through the display's event callback and
// replayed by the frame.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "KivoRavez/widgets/WidgetManager.h"
#include "halvex/display/MEvent.h"
#include "tests/kivo/appframe/AppFrameSupport.h"
#include "tests/kivo/appframe/TestWidgets.h"

namespace {

using appframe::Log;
using V = std::vector<std::string>;

// A running application with one 1024 x 768 screen. The button covers x 100 to 300 and y 100 to
// 200, the multi-touch widget x 400 to 600 in the same rows, and the focus widget x 100 to 300 and
// y 400 to 500. Events are given in window coordinates, but the widgets normally log positions
// relative to their own corner, so a press at 150,150 is logged by the button as 50,50.
class InputTest : public appframe::AppFrameTest {
 protected:
  void SetUp() override {
    appframe::AppFrameTest::SetUp();
    startApp();
    screen_ = new appframe::TestScreen(log_);
    screen_->Resize(0, 0, 1024, 768);
    button_ = new appframe::TestButton(log_, 1, screen_);
    button_->Resize(100, 100, 200, 100);
    multi_ = new appframe::LoggingWidget(log_, "multi");
    multi_->Resize(400, 100, 200, 100);
    focus_ = new appframe::LoggingWidget(log_, "focus");
    focus_->mWantsFocus = true;
    focus_->Resize(100, 400, 200, 100);
    screen_->AddWidget(button_);
    screen_->AddWidget(multi_);
    screen_->AddWidget(focus_);
    app_->GetWidgetManager()->AddWidget(screen_);
    frame();
  }
  // The widgets must go first: the base TearDown ends and deletes the application, and the widget
  // manager is reached through it.
  void TearDown() override {
    app_->GetWidgetManager()->RemoveWidget(screen_);
    screen_->RemoveAllWidgets(true, true);
    delete screen_;
    appframe::AppFrameTest::TearDown();
  }

  // Delivers the events from another thread, as the platform does, then runs
  // one frame, which replays them.
  void feed(const std::vector<MEvent>& events) {
    std::thread producer([&events] {
      for (MEvent e : events) MDisplay::dispatchEvent(e);
    });
    // Joining before the frame makes sure that all the events are queued, so a single frame
    // replays the whole list.
    producer.join();
    frame();
  }
  static MEvent pointer(int type, int x, int y) {
    MEvent e = makeEvent(type);
    e.x = x;
    e.y = y;
    e.button = 1;
    return e;
  }
  // As the tests use it, phase 0 is a finger going down, 1 a move and 2 a lift; fingers is the
  // number of fingers in the gesture at that moment.
  static MEvent touch(int phase, int fingers, int x, int y) {
    MEvent e = makeEvent(K_EVENT_MULTITOUCH);
    e.touch.touchPhase = phase;
    e.touch.touchCount = fingers;
    e.touch.touchSetSize = 1;
    e.touch.touchX = x;
    e.touch.touchY = y;
    return e;
  }
  static MEvent key(int type, int portable) {
    MEvent e = makeEvent(type);
    e.portableKey = portable;
    return e;
  }
  static MEvent wheel(float delta) {
    MEvent e = makeEvent(K_EVENT_WHEEL);
    e.wheelDelta = delta;
    return e;
  }
  // Empties the log as it returns it, so each expectation sees only the lines written since the
  // last call.
  V take() {
    V out;
    out.swap(log_.lines);
    return out;
  }

  Log log_;
  appframe::TestScreen* screen_ = nullptr;
  appframe::TestButton* button_ = nullptr;
  appframe::LoggingWidget* multi_ = nullptr;
  appframe::LoggingWidget* focus_ = nullptr;
};

TEST_F(InputTest, PressAndReleaseOnTheButtonReportAClick) {
  feed({touch(0, 1, 150, 150), pointer(K_EVENT_MOUSEDOWN, 150, 150)});
  EXPECT_EQ(app_->GetWidgetManager()->GetCapturedWidget(), button_);
  feed({pointer(K_EVENT_MOUSEUP, 160, 150), touch(2, 1, 160, 150)});
  EXPECT_EQ(take(),
            (V{"button down 50,50", "ButtonPress 1", "button up 60,50", "ButtonDepress 1"}));
  EXPECT_EQ(app_->GetWidgetManager()->GetCapturedWidget(), nullptr);

  // The pointer leaves the button, whose right edge is at 300. The captured button still gets the
  // drag and the release, at 350 - 100 = 250, but reports the release as out of zone instead of a
  // click.
  feed({pointer(K_EVENT_MOUSEDOWN, 150, 150), pointer(K_EVENT_MOUSEMOVE, 350, 150),
        pointer(K_EVENT_MOUSEUP, 350, 150)});
  EXPECT_EQ(take(), (V{"button down 50,50", "ButtonPress 1", "button drag 250,50",
                       "button up 250,50", "ButtonDepressOutOfZone 1"}));
}

TEST_F(InputTest, ASecondFingerCutsTheSingleTouchButtonOffUntilTheGestureEnds) {
  feed({touch(0, 1, 150, 150), pointer(K_EVENT_MOUSEDOWN, 150, 150), touch(1, 1, 160, 150),
        pointer(K_EVENT_MOUSEMOVE, 160, 150)});
  EXPECT_EQ(take(), (V{"button down 50,50", "ButtonPress 1", "button drag 60,50"}));

  // The second finger: one release at the first touch, 31 to its right, in
  // window coordinates; then nothing while both fingers are down.
  feed({touch(0, 2, 500, 150), pointer(K_EVENT_MOUSEDOWN, 500, 150), touch(1, 2, 170, 150),
        pointer(K_EVENT_MOUSEMOVE, 170, 150), touch(1, 2, 510, 150)});
  // The first finger was last at 160 when the second landed, and 160 + 31 = 191. No ButtonDepress
  // follows, so the forced release does not count as a click.
  EXPECT_EQ(take(), (V{"button up 191,150"}));
  EXPECT_EQ(app_->GetWidgetManager()->GetCapturedWidget(), button_) << "still captured";

  // The second finger lifts, which ends the gesture; the real release follows.
  feed({touch(2, 2, 510, 150), pointer(K_EVENT_MOUSEUP, 170, 150), touch(2, 1, 170, 150)});
  // The real release is in button coordinates again, 170 - 100 = 70, and it is the one that
  // reports the click and frees the capture.
  EXPECT_EQ(take(), (V{"button up 70,50", "ButtonDepress 1"}));
  EXPECT_EQ(app_->GetWidgetManager()->GetCapturedWidget(), nullptr);

  // The multi-touch widget sees every press of a two-finger gesture.
  feed({touch(0, 1, 450, 150), pointer(K_EVENT_MOUSEDOWN, 450, 150), touch(1, 1, 455, 150),
        touch(0, 2, 700, 150), pointer(K_EVENT_MOUSEMOVE, 460, 150),
        pointer(K_EVENT_MOUSEUP, 460, 150), touch(2, 1, 460, 150)});
  EXPECT_EQ(take(), (V{"multi down 50,50", "multi drag 60,50", "multi up 60,50"}));
}

// With the widget's corner at 400,100 the logged -400,-1100 is the window position 0,-1000. That
// lies outside every widget, so a cancelled press cannot end as a click.
TEST_F(InputTest, CancelReleasesTheCapturedWidgetFarAboveTheWindow) {
  feed({pointer(K_EVENT_MOUSEDOWN, 450, 150), makeEvent(K_EVENT_TOUCH_CANCEL)});
  EXPECT_EQ(take(), (V{"multi down 50,50", "multi up -400,-1100"}));
  EXPECT_EQ(app_->GetWidgetManager()->GetCapturedWidget(), nullptr);
}

TEST_F(InputTest, WheelBackKeyAndFocus) {
  // A press on the focus widget gives it the focus.
  feed({pointer(K_EVENT_MOUSEDOWN, 150, 450), pointer(K_EVENT_MOUSEUP, 150, 450)});
  ASSERT_EQ(app_->GetWidgetManager()->GetFocusWidget(), focus_);
  // Drops the lines of the press itself, so the first wheel case starts with an empty log.
  take();
  struct Case {
    int x, y;  // where the pointer rests
    const char* expected;
  } cases[] = {
      {450, 150, "multi wheel 2"},  // over a widget: that widget
      {150, 150, "focus wheel 2"},  // over a button: the focus widget
      {1000, 700, "screen wheel 2"},
  };
  for (const Case& c : cases) {
    // A delta of 240 is two wheel steps of 120, hence the 2 in each expected line. The move has to
    // come first, since the pointer's position picks the widget that scrolls.
    feed({pointer(K_EVENT_MOUSEMOVE, c.x, c.y), wheel(240)});
    EXPECT_EQ(take(), V{c.expected}) << c.x << "," << c.y;
  }
  // Off every widget (outside the screen) the focus widget scrolls.
  screen_->Resize(0, 0, 1000, 600);
  feed({pointer(K_EVENT_MOUSEMOVE, 1010, 700), wheel(240)});
  EXPECT_EQ(take(), V{"focus wheel 2"});

  // Both codes for the back key reach the focus widget as 98.
  feed({key(K_EVENT_KEYUP, K_VK_BACK), key(K_EVENT_KEYUP, 98)});
  EXPECT_EQ(take(), (V{"focus keyup 98", "focus keyup 98"}));
}

// The two notices are handled differently: background takes effect before any frame runs,
// foreground only when a frame replays it. That same frame already updates and draws once, which
// makes the last counts + 2. Each notice is sent twice to show that the repeat is ignored.
TEST_F(InputTest, BackgroundStopsTheFrameUntilForeground) {
  const int updates = multi_->updates, draws = multi_->draws;
  frame();
  EXPECT_EQ(multi_->updates, updates + 1);
  EXPECT_EQ(multi_->draws, draws + 1);

  MDisplay* display = app_->GetMDisplay();
  std::thread([display] {
    display->onEnterBackground();
    display->onEnterBackground();
  }).join();
  EXPECT_EQ(app_->lost, 1) << "the background notice runs LostFocus at once, once";
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(multi_->updates, updates + 1) << "nothing updates while focus is lost";
  EXPECT_EQ(multi_->draws, draws + 1) << "nothing draws while focus is lost";

  std::thread([display] {
    display->onEnterForeground();
    display->onEnterForeground();
  }).join();
  EXPECT_EQ(app_->got, 0) << "the foreground notice waits for the frame";
  frame();
  EXPECT_EQ(app_->got, 1);
  EXPECT_EQ(multi_->updates, updates + 2);
  EXPECT_EQ(multi_->draws, draws + 2);
}

// Removes itself during its update and queues itself for deletion twice.
class SelfRemoving : public Kivo::Widget {
 public:
  explicit SelfRemoving(int* deleted) : deleted_(deleted) {}
  ~SelfRemoving() override { ++*deleted_; }
  // SafeDeleteWidget only queues the widget. Deleting it on the spot would leave the second call,
  // and the update pass that is still running, with a dead object.
  void Update() override {
    Widget::Update();
    mParent->RemoveWidget(this);
    Kivo::gKivoAppBase->SafeDeleteWidget(this);
    Kivo::gKivoAppBase->SafeDeleteWidget(this);
  }

 private:
  int* deleted_;
};

// The widget is moved to the back so that it removes itself while its siblings are still waiting
// for their update. None of them may be skipped, and the three from SetUp must remain. The pointer
// w is dead after the first frame and must not be used again.
TEST_F(InputTest, AWidgetQueuedTwiceIsDeletedOnceAfterTheFrame) {
  int deleted = 0;
  auto* w = new SelfRemoving(&deleted);
  screen_->AddWidget(w);
  screen_->BringToBack(w);  // updated first
  const int multiUpdates = multi_->updates, focusUpdates = focus_->updates;
  frame();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(multi_->updates, multiUpdates + 1) << "the pass goes on after the removal";
  EXPECT_EQ(focus_->updates, focusUpdates + 1);
  EXPECT_EQ(screen_->GetChildren().size(), 3u);
  frame();
  EXPECT_EQ(deleted, 1);
}

}  // namespace
