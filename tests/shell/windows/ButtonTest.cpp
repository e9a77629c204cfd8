// The two button kinds driven frame by frame, with their listener's events
// and the click sound recorded: the press, bounce and release timeline, the
// ways a press ends without a click, hiding and showing, the attention
// bounce, the check box and the layout of content and geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/shell/windows/Button.h"
#include "game/shell/windows/ZX5Button.h"
#include "tests/shell/app/RecordingNeighbours.h"

namespace {

constexpr float kDt = 1.0f / 64;  // exact in binary, so phases end on whole steps

// The log keeps the order of the events and at their times. The test that drives the button
// advances step by hand, so a test that leaves it alone gets 0 for every time.
struct Events : Kivo::ButtonListener {
  std::vector<std::string> log;
  int step = 0;
  // -1 marks an event that did not come. A repeated event overwrites its slot, so the last time is
  // kept.
  float at[3] = {-1, -1, -1};  // times of press, released, depress
  void ButtonPress(int id) override { note("press", id, 0); }
  void ButtonReleased(int id) override { note("released", id, 1); }
  void ButtonDepress(int id) override { note("depress", id, 2); }
  void note(const char* what, int id, int slot) {
    log.push_back(std::string(what) + " " + std::to_string(id));
    at[slot] = step * kDt;
  }
};

// One input or a run of frames: D down, U up, M drag, T a second finger,
// R ReleaseButton, H hide, S show, F n frames.
struct Op {
  // For F, x is the number of frames and y is unused. The letters without a position ignore both.
  char op;
  int x, y;
};

struct TimelineCase {
  const char* name;
  bool bounce;
  std::vector<Op> ops;
  std::vector<std::string> events;
  // The test starts both extremes at 1, so a button that does not move gives 1.0 and 1.0.
  float lowest, highest;   // the scale's range over the whole run
  float depressDelay;      // seconds from release to depress; < 0: none
  int clicks;              // "coolbutton" plays
};

class ButtonTimelineTest : public ::testing::TestWithParam<TimelineCase> {
 protected:
  void SetUp() override { Kivo::SetNeighbours(rec_.neighbours()); }
  void TearDown() override { Kivo::SetNeighbours(Kivo::StandInNeighbours()); }
  int Clicks() const {
    return static_cast<int>(std::count(rec_.calls.begin(), rec_.calls.end(), "PlaySound coolbutton"));
  }
  shelltest::Recorder rec_;
};

// With the bounce on, the zone spans x 15 to 215 and y 7 to 107, so (100, 50) is inside and (-40,
// -40) is outside on both axes.
constexpr int kIn = 100, kOut = -40;

// A press cut short still sends "press" but neither of the other events and no click. In
// DragOutAndBack the shrink runs on to 0.8 although the button was held for three frames, and
// coming back inside does not revive the press. In SecondFinger three frames reach about 0.88,
// then the scale jumps to 1 without the overshoot to 1.15. The point (5, 3) of the last case lies
// on the widget but in its margin of 15 by 7, outside the zone.
const TimelineCase kCases[] = {
    {"TapWithBounce", true, {{'D', kIn, 50}, {'F', 10, 0}, {'U', kIn, 50}, {'F', 30, 0}},
     {"press 4", "released 4", "depress 4"}, 0.8f, 1.15f, 0.13f, 1},
    {"TapWithoutBounce", false, {{'D', kIn, 50}, {'F', 10, 0}, {'U', kIn, 50}, {'F', 30, 0}},
     {"press 4", "released 4", "depress 4"}, 0.8f, 1.0f, 0.04f, 1},
    {"DragOutAndBack", true,
     {{'D', kIn, 50}, {'F', 3, 0}, {'M', kOut, kOut}, {'M', kIn, 50}, {'U', kIn, 50}, {'F', 30, 0}},
     {"press 4"}, 0.8f, 1.15f, -1, 0},
    {"SecondFinger", true, {{'D', kIn, 50}, {'F', 3, 0}, {'T', 0, 0}, {'F', 2, 0}, {'U', kIn, 50},
                            {'F', 30, 0}},
     {"press 4"}, 0.88f, 1.0f, -1, 0},
    {"TakenAway", true, {{'D', kIn, 50}, {'F', 8, 0}, {'R', 0, 0}, {'U', kIn, 50}, {'F', 30, 0}},
     {"press 4"}, 0.8f, 1.15f, -1, 0},
    {"ReleasedOutside", true, {{'D', kIn, 50}, {'F', 8, 0}, {'U', kOut, kOut}, {'F', 30, 0}},
     {"press 4"}, 0.8f, 1.15f, -1, 0},
    {"TouchOutsideTheZone", true, {{'D', 5, 3}, {'F', 5, 0}, {'U', 5, 3}, {'F', 5, 0}},
     {}, 1.0f, 1.0f, -1, 0},
};

TEST_P(ButtonTimelineTest, EventsAndScaleOverTime) {
  const TimelineCase& c = GetParam();
  Events events;
  Kivo::Button button(4, &events);
  button.SetRect(Kivo::TRect<int>(50, 60, 200, 100), true);
  if (!c.bounce) button.SetBounce(false);
  // Without the bounce the margins of 15 and 7 are gone, so the same spot has smaller local
  // coordinates: (100, 50) becomes (85, 43), still inside a zone of 200 by 100.
  const int dx = c.bounce ? 0 : -15, dy = c.bounce ? 0 : -7;  // zone moves to the origin
  float lowest = 1, highest = 1, released = -1;
  for (const Op& op : c.ops) {
    switch (op.op) {
      case 'D': button.MouseDown(op.x + dx, op.y + dy, 1); break;
      case 'U':
        button.MouseUp(op.x + dx, op.y + dy, 1);
        // Taken from the same step counter as the event times, so the two can be subtracted.
        released = events.step * kDt;
        break;
      case 'M': button.MouseDrag(op.x + dx, op.y + dy); break;
      case 'R': button.ReleaseButton(); break;
      case 'T': {
        stouch_info touch{};
        touch.touchCount = 2;
        button.OnMouseTouch(touch);
        // Read before another frame runs: the second finger resets the scale at once, not by an
        // animation.
        EXPECT_EQ(button.GetScale(), 1.0f);
        break;
      }
      default:
        for (int i = 0; i < op.x; ++i) {
          button.UpdateF(kDt);
          // Counted after the update, so an event sent inside a frame carries the time at which
          // that frame began.
          ++events.step;
          lowest = std::min(lowest, button.GetScale());
          highest = std::max(highest, button.GetScale());
        }
    }
  }
  EXPECT_EQ(events.log, c.events);
  // The tolerance is for the press that stops part of the way down, whose lowest scale depends on
  // the frames it got. The peak has to be met to float precision.
  EXPECT_NEAR(lowest, c.lowest, 0.03f);
  EXPECT_FLOAT_EQ(highest, c.highest);
  EXPECT_EQ(button.GetScale(), 1.0f);
  EXPECT_EQ(button.GetPressPhase(), 0);
  // One step is about 0.0156 s, so the result may be one step off but not two.
  if (c.depressDelay >= 0) EXPECT_NEAR(events.at[2] - released, c.depressDelay, 0.02f);
  EXPECT_EQ(Clicks(), c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Button, ButtonTimelineTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonTest, HideShrinksAwayInAThirdOfASecondAndShowGrowsBackToExactlyOne) {
  Events events;
  Kivo::Button button(1, &events);
  button.SetRect(0, 0, 100, 40);
  button.Hide();
  int steps = 0;
  // The button stays visible while it shrinks and turns invisible at the end. The limit of 100
  // keeps a button that never hides from hanging the test.
  while (button.IsVisible() && steps < 100) {
    button.UpdateF(kDt);
    ++steps;
  }
  // A third of a second is 21.3 steps; with two steps of tolerance, 20 to 23 pass.
  EXPECT_NEAR(steps * kDt, 1.0f / 3, 2 * kDt);
  EXPECT_EQ(button.GetScale(), 0.0f);
  button.Show();
  // Visible again at once, before the first frame of growth.
  EXPECT_TRUE(button.IsVisible());
  for (int i = 0; i < 40; ++i) button.UpdateF(kDt);
  EXPECT_EQ(button.GetScale(), 1.0f);
  EXPECT_EQ(button.GetDisplayState(), 2);
}

TEST(ButtonTest, AttentionBouncesComeAfter500To999UpdatesAndRepeatUntilTurnedOff) {
  Events events;
  Kivo::Button button(1, &events);
  button.SetRect(0, 0, 100, 40);
  button.RandomPressEmulation(true);
  std::vector<int> starts;
  bool bouncing = false;
  // Two waits of at most 999 updates make 1998, which leaves about a hundred for the first bounce
  // to play. A start is the update on which mAttention turns on, not each update of the bounce.
  for (int i = 1; i <= 2100 && starts.size() < 2; ++i) {
    button.UpdateF(kDt);
    const bool now = button.mAttention;
    if (now && !bouncing) starts.push_back(i);
    bouncing = now;
  }
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_GE(starts[0], 500);
  EXPECT_LE(starts[0], 999);
  EXPECT_GE(starts[1] - starts[0], 500);
  while (button.mAttention) button.UpdateF(kDt);
  // The bounce in progress has been played out first, so the scale has to be exactly 1 from the
  // next update on. The 1100 updates that follow are longer than the longest wait of 999.
  button.RandomPressEmulation(false);
  for (int i = 0; i < 1100; ++i) {
    button.UpdateF(kDt);
    ASSERT_EQ(button.GetScale(), 1.0f) << i;
  }
  // The emulated press is for show: the listener hears nothing of it.
  EXPECT_TRUE(events.log.empty());
}

TEST(ButtonTest, GeometryContentOrderAndCheckBox) {
  Events events;
  Kivo::Button button(2, &events);
  button.SetRect(Kivo::TRect<int>(50, 60, 200, 100), true);
  // The numbers fit a border of 7.5% on each side: 15 for the width of 200, and 7.5 for the height
  // of 100. So x is 50 - 15 = 35 and the width 200 + 30 = 230, while y is 52.5 cut to 52, the
  // margin is cut to 7, and the height still grows by the full 15.
  EXPECT_EQ(button.mX, 35);
  EXPECT_EQ(button.mY, 52);
  EXPECT_EQ(button.mWidth, 230);
  EXPECT_EQ(button.mHeight, 115);
  EXPECT_EQ(button.GetMargins().x, 15);
  EXPECT_EQ(button.GetMargins().y, 7);
  const Kivo::TRect<int> zone = button.GetRect();
  EXPECT_EQ((std::vector<int>{zone.x, zone.y, zone.width, zone.height}),
            (std::vector<int>{15, 7, 200, 100}));
  EXPECT_TRUE(button.mIsButton);

  const Kivo::SharedItemRef<Kivo::KivoImage> none;
  const int first = button.SetImage(none, 0, 0, Kivo::KivoVector2{0, 0});
  const int second = button.SetImage(none, 0, 0, Kivo::KivoVector2{0, 0});
  const int third = button.SetImage(none, 0, 0, Kivo::KivoVector2{0, 0});
  std::vector<int> order;
  for (const auto& e : button.GetImages().at(0)) order.push_back(e.id);
  // The third image lands between the first and the second, so the list does not follow the order
  // of the calls.
  EXPECT_EQ(order, (std::vector<int>{first, third, second}));
  // Positions are kept from the pivot, the middle of the enlarged widget.
  const auto& e = button.GetImages().at(0)[0];
  // Half the widget is 115 by 57.5. Less the margin, the pivot is at (100, 50.5) in the zone, so
  // an image placed at (0, 0) is kept as (-100, -50.5).
  EXPECT_FLOAT_EQ(e.x, 0 - (115.0f - 15));
  EXPECT_FLOAT_EQ(e.y, 0 - (57.5f - 7));

  EXPECT_FALSE(button.IsChecked());
  button.SetChecked(true);  // nothing without a check box
  EXPECT_FALSE(button.IsChecked());
  button.SetCheckBox(10, 10);
  for (bool want : {true, false}) {
    button.MouseDown(100, 50, 1);
    for (int i = 0; i < 8; ++i) button.UpdateF(kDt);
    button.MouseUp(100, 50, 1);
    // The mark flips on the release itself, while the frames after it let the depress event out
    // and bring the button to rest before the next press.
    EXPECT_EQ(button.IsChecked(), want);
    for (int i = 0; i < 30; ++i) button.UpdateF(kDt);
  }
  EXPECT_EQ(events.log, (std::vector<std::string>{"press 2", "released 2", "depress 2", "press 2",
                                                  "released 2", "depress 2"}));
}

class ZX5ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { Kivo::SetNeighbours(rec_.neighbours()); }
  void TearDown() override { Kivo::SetNeighbours(Kivo::StandInNeighbours()); }
  shelltest::Recorder rec_;
};

TEST_F(ZX5ButtonTest, TapTimelineAndReleaseOutside) {
  struct Case {
    int upX;
    std::vector<std::string> events;
  };
  for (const Case& c : {Case{100, {"press 9", "depress 9"}}, Case{300, {"press 9"}}}) {
    // Both cases share the fixture's recorder, so the calls of the first must not count in the
    // second.
    rec_.calls.clear();
    Events events;
    Kivo::ZX5Button button(9, &events, Kivo::SharedItemRef<Kivo::KivoImage>());
    button.SetClickZone(Kivo::TRect<int>(80, 175, 40, 30));
    // The zone spans x 80 to 120 and y 175 to 205: (10, 10) misses it, (100, 190) is its middle,
    // and the release at x = 300 is outside.
    EXPECT_FALSE(button.OnMouseDown(10, 10));
    EXPECT_TRUE(button.OnMouseDown(100, 190));
    float lowest = 1, highest = 1;
    for (int i = 0; i < 10; ++i) {
      button.Update(kDt);
      lowest = std::min(lowest, button.mScale);
    }
    button.MouseUp(c.upX, 190);
    EXPECT_EQ(events.log, c.events);  // at the release, before the spring back
    // The click sounds in both cases, so here it does not depend on where the release happens.
    // Button stays silent when released outside.
    EXPECT_EQ(rec_.calls, std::vector<std::string>{"PlaySound coolbutton"});
    for (int i = 0; i < 40; ++i) {
      button.Update(kDt);
      highest = std::max(highest, button.mScale);
    }
    EXPECT_FLOAT_EQ(lowest, 0.8f);
    EXPECT_FLOAT_EQ(highest, 1.15f);
    // The spring back through 1.15 to exactly 1 also plays after a release outside.
    EXPECT_EQ(button.mScale, 1.0f);
    EXPECT_FALSE(button.mReleasing);
  }
}

TEST_F(ZX5ButtonTest, ZoneFromCoordinatesAndHideShow) {
  Events events;
  Kivo::ZX5Button button(1, &events, Kivo::SharedItemRef<Kivo::KivoImage>());
  button.SetCoordinates(100, 200, 10);
  EXPECT_EQ(button.mCenterX, 100);
  EXPECT_EQ(button.mCenterY, 200);
  button.Hide();
  // Twenty steps are 0.31 s, less than the third of a second that Button takes to hide.
  for (int i = 0; i < 20; ++i) button.Update(kDt);
  EXPECT_FALSE(button.mVisible);
  EXPECT_EQ(button.mScale, 0.0f);
  button.Show();
  for (int i = 0; i < 20; ++i) button.Update(kDt);
  EXPECT_TRUE(button.mVisible);
  EXPECT_EQ(button.mScale, 1.0f);
  button.SetEnabled(false);
  EXPECT_FALSE(button.OnMouseDown(0, 0));
}

}  // namespace
