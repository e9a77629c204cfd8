/*
 * Drives an application object without a display and checks its event queue, focus handling,
 * deferred widget deletion, clock, mute count, loading progress and rate timer. Events are pushed
 * in, ProcessDeferredMessages replays them, and the calls that reach the input sink are recorded
 * as text lines and compared. The clock tests switch the process-wide host clock to manual before
 * they create the application and must switch it back at the end, or later tests would run on a
 * stopped clock.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <thread>

#include "KivoRavez/app/InputSink.h"
#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/widgets/Widget.h"
#include "host/Clock.h"
#include "tests/kivo/app/FocusCountingApp.h"
#include "tests/support/TestSupport.h"

namespace {

// Turns each input call into one line of text, its name and then its arguments, so a whole replay
// can be compared as a list of strings. The methods that return a bool answer true.
class RecordingSink : public Kivo::InputSink {
 public:
  std::vector<std::string> calls;
  template <class... T>
  bool rec(T... parts) {
    // The default stream format drops trailing zeros, so a wheel step of -2.0 is recorded as "-2"
    // and the expected lines must be written that way.
    std::ostringstream s;
    (s << ... << parts);
    calls.push_back(s.str());
    return true;
  }
  void MouseMove(int x, int y) override { rec("MouseMove ", x, ",", y); }
  bool MouseDown(int x, int y, int b) override { return rec("MouseDown ", x, ",", y, " ", b); }
  bool MouseUp(int x, int y, int b) override { return rec("MouseUp ", x, ",", y, " ", b); }
  void MouseCancel() override { rec("MouseCancel"); }
  void MouseWheel(float d) override { rec("MouseWheel ", d); }
  void MouseHorizontalWheel(float d) override { rec("MouseHorizontalWheel ", d); }
  bool MouseTouch(const stouch_info& t) override {
    return rec("MouseTouch ", t.touchPhase, " ", t.touchX);
  }
  bool KeyDown(int k) override { return rec("KeyDown ", k); }
  bool KeyUp(int k) override { return rec("KeyUp ", k); }
  bool KeyChar(wchar_t c) override { return rec("KeyChar ", static_cast<int>(c)); }
  bool BackDown() override { return rec("BackDown"); }
  void JoystickInput(const sjoystick_info& m) override { rec("Joystick ", m.values[5]); }
  void HeadTrackingEvent(float a, float b, float c) override { rec("Head ", a, b, c); }
  void MarkAllDirty() override { rec("MarkAllDirty"); }
  void GotFocusEvent() override { rec("GotFocusEvent"); }
};

// Hands its own sink to the base class, so replayed input lands in sink.calls, and opens protected
// state to the tests.
class TestApp : public apptest::FocusCountingApp {
 public:
  RecordingSink sink;
  bool focusLost() const { return mFocusLost; }
  // The last raw reading pretends to be later, so the next one goes back.
  void rawClockWentBack(uint32_t ms) { mClockLast += ms; }

 protected:
  Kivo::InputSink* GetInputSink() override { return &sink; }
};

MEvent event(int type) { return makeEvent(type); }

MEvent pointer(int type, int x, int y, int button) {
  MEvent e = event(type);
  e.x = x;
  e.y = y;
  e.button = button;
  return e;
}

TEST(KivoAppBase, QueuedEventsReplayInOrderAsTheTableSays) {
  TestApp app;
  using V = std::vector<std::string>;
  struct Case {
    MEvent e;
    V expected;
  };
  // The wheel delta of type 11 is divided by 120: -240 gives -2 and 60 gives 0.5. Type 112 passes
  // its delta on unchanged, so 1.5 stays 1.5.
  MEvent wheel = event(11);
  wheel.wheelDelta = -240;
  MEvent halfWheel = event(11);
  halfWheel.wheelDelta = 60;
  MEvent hwheel = event(112);
  hwheel.wheelDelta = 1.5f;
  // Type 7 is a key release, but the codes 24 and 98 are both delivered as BackDown; another code,
  // such as 3 below, arrives as KeyUp.
  MEvent back = event(7);
  back.portableKey = 24;
  MEvent key98 = event(7);
  key98.portableKey = 98;
  MEvent keyUp = event(7);
  keyUp.portableKey = 3;
  MEvent keyDown = event(6);
  keyDown.portableKey = 94;
  MEvent touch = event(100);
  touch.touch.touchPhase = 1;
  touch.touch.touchX = 44;
  MEvent joy = event(109);
  joy.joystick.values[5] = 66;
  MEvent chr = event(50);
  chr.unicodeChar = 0x4E2D;
  MEvent byte = event(5);
  byte.character = 'x';
  // Button 2 is reported as -1, and type 8 is a press whose number is doubled, so its buttons 1
  // and 2 arrive as 2 and -2. An empty list means the event must reach no sink method.
  Case cases[] = {
      {pointer(1, 10, 20, 0), V{"MouseMove 10,20"}},
      {pointer(3, 1, 2, 1), V{"MouseDown 1,2 1"}},
      {pointer(3, 1, 2, 2), V{"MouseDown 1,2 -1"}},
      {pointer(3, 1, 2, 3), V{"MouseDown 1,2 3"}},
      {pointer(3, 1, 2, 4), V{}},
      {pointer(2, 5, 6, 1), V{"MouseUp 5,6 1"}},
      {pointer(2, 5, 6, 2), V{"MouseUp 5,6 -1"}},
      {pointer(8, 7, 8, 1), V{"MouseDown 7,8 2"}},
      {pointer(8, 7, 8, 2), V{"MouseDown 7,8 -2"}},
      {pointer(8, 7, 8, 3), V{}},
      {event(4), V{"MouseCancel"}},
      {keyDown, V{"KeyDown 94"}},
      {back, V{"BackDown"}},
      {key98, V{"BackDown"}},
      {keyUp, V{"KeyUp 3"}},
      {wheel, V{"MouseWheel -2"}},
      {halfWheel, V{"MouseWheel 0.5"}},  // the wheel step is not rounded away
      {hwheel, V{"MouseHorizontalWheel 1.5"}},
      {touch, V{"MouseTouch 1 44"}},
      {joy, V{"Joystick 66"}},
      {chr, V{"KeyChar 20013"}},
      {byte, V{}},  // the one-byte character is never queued
      {event(12), V{}},
      {event(103), V{}},
  };
  for (Case& c : cases) {
    app.sink.calls.clear();
    app.PushRavezEvent(&c.e);
    app.ProcessDeferredMessages(false);
    EXPECT_EQ(app.sink.calls, c.expected) << "type " << c.e.type << " button " << c.e.button;
  }
  EXPECT_FALSE(app.ProcessDeferredMessages(false)) << "empty queue answers false";

  // One replay must bring about both the quit request and the values pushed after it.
  MEvent quit = event(102);
  app.PushRavezEvent(&quit);
  MEvent values = event(101);
  values.values[0] = 1;
  values.values[1] = 2;
  values.values[2] = 3;
  app.PushRavezEvent(&values);
  EXPECT_TRUE(app.ProcessDeferredMessages(false));
  EXPECT_TRUE(app.QuitRequested());
  int v[3];
  app.GetEventValues(v);
  // The weights 1, 10 and 100 check the order as well: 1 + 20 + 300 = 321, while reversed values
  // would give 123.
  EXPECT_EQ(v[0] + v[1] * 10 + v[2] * 100, 321);
}

TEST(KivoAppBase, EventsFromAnotherThreadArriveAtTheNextReplayInOrder) {
  TestApp app;
  std::thread producer([&] {
    for (int i = 0; i < 500; ++i) {
      // The event goes out of scope at the end of each pass, long before the replay, so the test
      // holds only if the queue keeps its own copy.
      MEvent e = pointer(1, i, -i, 0);
      Kivo::KivoAppBase::EventHandler(&e);
    }
  });
  producer.join();
  EXPECT_TRUE(app.sink.calls.empty()) << "nothing is delivered before the frame replays";
  app.ProcessDeferredMessages(false);
  // This has to be an ASSERT, as the loop below indexes 500 entries.
  ASSERT_EQ(app.sink.calls.size(), 500u);
  for (int i = 0; i < 500; ++i)
    EXPECT_EQ(app.sink.calls[i], "MouseMove " + std::to_string(i) + "," + std::to_string(-i));
}

// A new application starts with focus. Losing it (type 14) takes effect inside the push, while
// regaining it (type 13) waits for the replay. A repeated notice changes nothing, so each counter
// ends at 1.
TEST(KivoAppBase, FocusEventsRunOnceEach) {
  testsupport::LogCapture log;
  TestApp app;
  MEvent fg = event(13), bg = event(14), back = event(7);
  back.portableKey = 24;

  app.PushRavezEvent(&fg);  // already has focus: nothing
  app.ProcessDeferredMessages(false);
  EXPECT_EQ(app.got, 0);

  app.PushRavezEvent(&bg);  // runs at once, not queued
  app.PushRavezEvent(&bg);
  EXPECT_EQ(app.lost, 1);
  EXPECT_TRUE(app.focusLost());

  app.PushRavezEvent(&back);  // dropped while focus is lost
  app.ProcessDeferredMessages(false);
  EXPECT_TRUE(app.sink.calls.empty());

  app.PushRavezEvent(&fg);
  app.PushRavezEvent(&fg);
  app.ProcessDeferredMessages(false);
  EXPECT_EQ(app.got, 1);
  EXPECT_FALSE(app.focusLost());
  EXPECT_EQ(app.sink.calls, std::vector<std::string>{"GotFocusEvent"});
  EXPECT_TRUE(log.contains("GotFocusEvent"));
}

// Counts its own deletion and can queue a second widget from its destructor, so the delete list
// grows while it is being worked through. It does not own the counter or the queued widget, and
// the application must still exist when it dies.
class CountingWidget : public Kivo::Widget {
 public:
  explicit CountingWidget(int* deleted, Kivo::Widget* queueOnDelete = nullptr)
      : deleted_(deleted), queue_(queueOnDelete) {}
  ~CountingWidget() override {
    ++*deleted_;
    if (queue_) Kivo::gKivoAppBase->SafeDeleteWidget(queue_);
  }

 private:
  int* deleted_;
  Kivo::Widget* queue_;
};

// The first widget is queued twice and null once, yet one pass must give exactly 2 deletions: the
// first widget, and the one its destructor queues. A second pass finds nothing left.
TEST(KivoAppBase, SafeDeleteListDeletesOnceIncludingWidgetsQueuedWhileDeleting) {
  TestApp app;
  int deleted = 0;
  auto* later = new CountingWidget(&deleted);
  auto* first = new CountingWidget(&deleted, later);
  app.SafeDeleteWidget(first);
  app.SafeDeleteWidget(first);
  app.SafeDeleteWidget(nullptr);
  EXPECT_EQ(deleted, 0);
  app.ProcessSafeDeleteList();
  EXPECT_EQ(deleted, 2);
  app.ProcessSafeDeleteList();
  EXPECT_EQ(deleted, 2);
}

TEST(KivoAppBase, ClockStepsAreCappedAndAveraged) {
  host::Clock::setManual(true);
  TestApp app;
  uint32_t start = app.GetClock();
  // Only steps from 1 to 250 ms enter the mean; a longer one adds 250 and is left out. After 16,
  // 250 and 20 the mean goes 16, 133, 95, so going back adds 95. The step of 10 then makes it (10
  // + 95 * 3) / 4 = 73, which the last row adds.
  struct Step {
    double advance;  // negative: the raw clock goes back by that much
    uint32_t added;
  } steps[] = {
      {16, 16},
      {0, 0},
      {250, 250},
      {251, 250},
      {10000, 250},
      {20, 20},
      // Going back adds the running mean of the accepted steps (16, 250, 20),
      // kept in whole milliseconds.
      {-500, 95},
      {10, 10},
      {-1, (10 + 95 * 3) / 4},
  };
  uint32_t total = start;
  for (const Step& s : steps) {
    if (s.advance < 0)
      app.rawClockWentBack(static_cast<uint32_t>(-s.advance));
    else
      host::Clock::advance(s.advance);
    total += s.added;
    EXPECT_EQ(app.GetClock(), total) << "after " << s.advance << " ms";
  }
  host::Clock::setManual(false);
}

// Mute and Unmute calls are counted: two mutes and one unmute leave the application muted, and the
// second unmute frees it.
TEST(KivoAppBase, MuteCountsAndLoadingProgress) {
  TestApp app;
  app.Mute(false);
  app.Mute(true);
  app.Unmute(false);
  EXPECT_TRUE(app.IsMuted());
  app.Unmute(true);
  EXPECT_FALSE(app.IsMuted());
  app.Unmute(false);  // below zero it stays unmuted
  EXPECT_FALSE(app.IsMuted());

  EXPECT_EQ(app.GetLoadingThreadProgress(), 0.0f);
  app.StartLoadingThread();
  app.WaitForLoadingThread();
  app.DoUpdateFrames(0.016f);  // hands the completion over
  EXPECT_EQ(app.GetLoadingThreadProgress(), 1.0f);
}

}  // namespace

namespace {

TEST(KivoFPSTimer, RateOverOneSecondWindows) {
  host::Clock::setManual(true);
  TestApp app;
  Kivo::KivoFPSTimer timer(L"Draw");
  EXPECT_EQ(timer.GetFPS(), L"Draw: - Hz");
  timer.OnEvent();  // starts the window, not counted
  for (int i = 0; i < 30; ++i) {
    // The clock is read after each 40 ms step because one read adds at most 250 ms; a single read
    // after all 30 steps would lose most of the 1200 ms.
    host::Clock::advance(40);
    app.GetClock();
    timer.OnEvent();
  }
  // 1200 ms after the start: 25 events counted when the window closed at 1040 ms.
  EXPECT_EQ(timer.GetRate(), 24);
  // 25 events in 1040 ms are 24.04 per second, cut to 24. The number is padded to three places,
  // hence the two spaces.
  EXPECT_EQ(timer.GetFPS(), L"Draw:  24 Hz");
  host::Clock::setManual(false);
}

}  // namespace
