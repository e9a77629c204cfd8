// The four list scrollers on one table: each case runs on every member
// unless it is about where they differ.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/data/TInstances.h"
#include "game/shell/contract/ShellServices.h"
#include "game/social/scroll/Translaters.h"
#include "host/FileUtils.h"
#include "tests/support/TestSupport.h"

namespace {

using Kivo::DragScroller;

constexpr float kRow = 40.0f;
constexpr float kLongList = -400.0f;  // ten rows more than the window shows

struct Member {
  std::string name;
  std::function<std::unique_ptr<DragScroller>()> make;
  // One frame at 1/60 s.
  std::function<void(DragScroller&)> frame;
  std::function<void(DragScroller&, float)> wheel;
  int wheelRows;
  float maxSpeed;
};

std::vector<Member> Members() {
  return {
      {"inbox", [] { return std::make_unique<Kivo::NotificationTranslater>(1); },
       [](DragScroller& s) { static_cast<Kivo::NotificationTranslater&>(s).Update(); },
       [](DragScroller& s, float d) { static_cast<Kivo::NotificationTranslater&>(s).MouseWheel(d); },
       3, 50},
      {"invite", [] { return std::make_unique<Kivo::Translater>(1); },
       [](DragScroller& s) { static_cast<Kivo::Translater&>(s).Update(1.0f / 60); },
       [](DragScroller& s, float d) {
         if (d != 0) static_cast<Kivo::Translater&>(s).MouseWheel(d > 0);
       },
       4, 50},
      {"help", [] { return std::make_unique<Kivo::HelpFriendsWindowTranslater>(1); },
       [](DragScroller& s) { static_cast<Kivo::HelpFriendsWindowTranslater&>(s).Update(); },
       [](DragScroller& s, float d) { static_cast<Kivo::HelpFriendsWindowTranslater&>(s).MouseWheel(d); },
       4, 50},
      {"ask", [] { return std::make_unique<Kivo::AskFriendsTranslater>(1); },
       [](DragScroller& s) { static_cast<Kivo::AskFriendsTranslater&>(s).Update(1.0f / 60); },
       [](DragScroller& s, float d) { static_cast<Kivo::AskFriendsTranslater&>(s).MouseWheel(d); },
       3, 30},
  };
}

// A scroller as its window sets it up: rows of 40 px, a range of mMin..0.
std::unique_ptr<DragScroller> Ready(const Member& m, float min, float pos = 0) {
  std::unique_ptr<DragScroller> s = m.make();
  s->mStep = kRow;
  s->mMin = min;
  s->mDragLimit = 1000;
  s->SetTranslate(0);
  s->SetTranslate(pos);
  return s;
}

// Press at y0, drag through ys (one event each), release at the last.
void Gesture(DragScroller& s, int y0, const std::vector<int>& ys) {
  s.MouseDown(100, y0, 1);
  for (int y : ys) s.MouseDrag(100, y);
  s.MouseUp(100, ys.empty() ? y0 : ys.back());
}

int FramesToRest(const Member& m, DragScroller& s, int limit = 600) {
  int frames = 0;
  while (s.mState != Kivo::SCROLL_IDLE && frames < limit) {
    m.frame(s);
    ++frames;
  }
  return frames;
}

TEST(ScrollerTest, AReleaseFlingsOnlyFasterThanHalfAPixelPerFrame) {
  struct Case {
    const char* what;
    std::vector<int> drags;  // from a press at 500
    float speed;
    int state;
  } cases[] = {
      // the first event only starts the drag; then 1 px, then standing still
      {"exactly 0.5", {500, 501, 501}, 0.5f, Kivo::SCROLL_SETTLE},
      {"one pixel", {500, 501}, 1.0f, Kivo::SCROLL_FLING},
      {"1.0 after averaging", {500, 502, 502}, 1.0f, Kivo::SCROLL_FLING},
      {"back to 0.5", {500, 502, 501}, 0.5f, Kivo::SCROLL_SETTLE},
      {"a tap", {}, 0.0f, Kivo::SCROLL_SETTLE},
  };
  for (const Member& m : Members())
    for (const Case& c : cases) {
      SCOPED_TRACE(m.name + ": " + c.what);
      auto s = Ready(m, kLongList, -200);
      Gesture(*s, 500, c.drags);
      EXPECT_FLOAT_EQ(s->mVelocity, c.speed);
      EXPECT_EQ(s->mState, c.state);
      EXPECT_FALSE(s->mTracking);
      if (c.state == Kivo::SCROLL_SETTLE) {
        FramesToRest(m, *s);
        // back on the row it was nearest to
        EXPECT_FLOAT_EQ(s->mTarget, -200.0f);
        EXPECT_NEAR(s->mPos, -200.0f, 0.1f);
      }
    }
}

TEST(ScrollerTest, PastAnEndTheListFollowsAtHalfSpeedAndSpringsBackByFifths) {
  struct Case {
    const char* what;
    float min, start;
    std::vector<int> drags;
    float pulled, target;
  } cases[] = {
      {"down past the top", kLongList, 0, {500, 520, 540}, 20, 0},
      {"a list shorter than the window", 80, 0, {500, 480, 460}, -20, 0},
      {"up past the bottom", kLongList, kLongList, {500, 480, 460}, kLongList - 20, kLongList},
      // inside the range it follows one to one, and half speed once past
      {"into the top", kLongList, -10, {500, 510, 530}, 10, 0},
  };
  for (const Member& m : Members())
    for (const Case& c : cases) {
      SCOPED_TRACE(m.name + ": " + c.what);
      auto s = Ready(m, c.min, c.start);
      s->MouseDown(100, 500, 1);
      for (int y : c.drags) s->MouseDrag(100, y);
      EXPECT_FLOAT_EQ(s->mPos, c.pulled);
      s->MouseUp(100, c.drags.back());
      EXPECT_EQ(s->mState, Kivo::SCROLL_SETTLE);
      EXPECT_FLOAT_EQ(s->mVelocity, 0);  // no fling out of range
      EXPECT_FLOAT_EQ(s->mTarget, c.target);
      const float before = s->mPos;
      m.frame(*s);
      EXPECT_FLOAT_EQ(s->mPos, before + (c.target - before) / 5);
      FramesToRest(m, *s);
      EXPECT_EQ(s->mState, Kivo::SCROLL_IDLE);
      EXPECT_NEAR(s->mPos, c.target, 0.1f);
    }
}

TEST(ScrollerTest, AFlingStopsAtTheEndItRunsIntoAndSettlesOnThatEndsRow) {
  struct Case {
    const char* what;
    float min, start;
    std::vector<int> drags;
    float stop, rest;
  } cases[] = {
      {"towards the last row", kLongList, -300, {500, 460, 420}, kLongList, kLongList},
      {"towards the first row", kLongList, -100, {500, 540, 580}, 0, 0},
      // a range that is not whole rows: the rest is half a row at most past it
      {"a range of 9.75 rows", -390, -300, {500, 460, 420}, -390, -400},
  };
  for (const Member& m : Members())
    for (const Case& c : cases) {
      SCOPED_TRACE(m.name + ": " + c.what);
      auto s = Ready(m, c.min, c.start);
      Gesture(*s, 500, c.drags);
      ASSERT_EQ(s->mState, Kivo::SCROLL_FLING);
      int frames = 0;
      while (s->mPos != c.stop && frames++ < 100) m.frame(*s);
      EXPECT_FLOAT_EQ(s->mPos, c.stop);
      EXPECT_FLOAT_EQ(s->mVelocity, 0);
      m.frame(*s);
      EXPECT_EQ(s->mState, Kivo::SCROLL_SETTLE);
      EXPECT_FLOAT_EQ(s->mTarget, c.rest);
      FramesToRest(m, *s);
      EXPECT_NEAR(s->mPos, c.rest, 0.1f);
    }
}

TEST(ScrollerTest, HalfARowRoundsUpForTheTopRowAndDownForTheReleaseSnap) {
  struct Case {
    float pos;
    int topRow;
    float snap;
  } cases[] = {
      {-60, 2, -80},     // 1.5 rows
      {-100, 3, -120},   // 2.5 rows
      {-59, 1, -40},     // just under half
      {-61, 2, -80},     // just over
      {-81, 2, -80},
      {20, 1, 0},        // half a row past the top snaps to the top
  };
  for (const Member& m : Members())
    for (const Case& c : cases) {
      SCOPED_TRACE(m.name + " at " + std::to_string(c.pos));
      auto s = Ready(m, kLongList, c.pos);
      EXPECT_EQ(s->GetCurrentPos(), c.topRow);
      Gesture(*s, 500, {});  // a tap settles towards the row it is at
      EXPECT_EQ(s->mState, Kivo::SCROLL_SETTLE);
      EXPECT_FLOAT_EQ(s->mTarget, c.snap);
    }
}

TEST(ScrollerTest, TheDragLimitReleasesTheInboxAndInviteListsAndOnlyCostsTheOthersTheTap) {
  struct Case {
    const char* member;
    bool released;     // the list went on by itself in the middle of the drag
    bool followsLater; // drag events after the limit still move the list
  } cases[] = {
      {"inbox", true, false},
      {"invite", true, false},
      {"help", false, true},
      {"ask", false, false},  // the next event releases it
  };
  for (const Member& m : Members())
    for (const Case& c : cases) {
      if (m.name != c.member) continue;
      SCOPED_TRACE(m.name);
      auto s = Ready(m, kLongList, -200);
      s->mDragLimit = 30;
      s->MouseDown(100, 500, 1);
      for (int y : {500, 490, 480, 470}) s->MouseDrag(100, y);
      EXPECT_TRUE(s->mTracking);  // 30 px is within the limit
      s->MouseDrag(100, 460);
      EXPECT_FALSE(s->mTracking);
      EXPECT_FLOAT_EQ(s->mPos, -240);
      EXPECT_EQ(s->mState, c.released ? Kivo::SCROLL_FLING : Kivo::SCROLL_DRAG);
      s->MouseDrag(100, 440);
      EXPECT_FLOAT_EQ(s->mPos, c.followsLater ? -260.0f : -240.0f);
      if (m.name == "ask") {
        EXPECT_EQ(s->mState, Kivo::SCROLL_FLING);
      }
    }
}

TEST(ScrollerTest, AHeldDragLosesTheTapAfterFiftyTicksExceptInTheInbox) {
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.name);
    auto s = Ready(m, kLongList, -200);
    s->MouseDown(100, 500, 1);
    s->MouseDrag(100, 500);
    for (int i = 0; i < 50; ++i) m.frame(*s);
    EXPECT_TRUE(s->mTracking);
    m.frame(*s);
    EXPECT_EQ(s->mTracking, m.name == "inbox");
    EXPECT_EQ(s->mState, Kivo::SCROLL_DRAG);
  }
}

TEST(ScrollerTest, WheelMovesWholeRowsWithinTheRangeAndNotDuringAFling) {
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.name);
    auto s = Ready(m, kLongList, -200);
    m.wheel(*s, 0);
    EXPECT_EQ(s->mState, Kivo::SCROLL_IDLE);
    m.wheel(*s, -1);
    EXPECT_EQ(s->mState, Kivo::SCROLL_SETTLE);
    EXPECT_FLOAT_EQ(s->mTarget, -200 + m.wheelRows * kRow);
    m.wheel(*s, 1);
    m.wheel(*s, 1);
    EXPECT_FLOAT_EQ(s->mTarget, -200 - m.wheelRows * kRow);
    for (int i = 0; i < 5; ++i) m.wheel(*s, 1);
    EXPECT_FLOAT_EQ(s->mTarget, kLongList);
    for (int i = 0; i < 9; ++i) m.wheel(*s, -1);
    EXPECT_FLOAT_EQ(s->mTarget, 0);

    // a list shorter than the window keeps its target at the top
    auto shortList = Ready(m, 80);
    m.wheel(*shortList, 1);
    EXPECT_FLOAT_EQ(shortList->mTarget, 0);

    auto flinging = Ready(m, kLongList, -200);
    Gesture(*flinging, 500, {500, 480, 460});
    ASSERT_EQ(flinging->mState, Kivo::SCROLL_FLING);
    const float target = flinging->mTarget;
    m.wheel(*flinging, 1);
    flinging->setNextStep(2);
    EXPECT_EQ(flinging->mState, Kivo::SCROLL_FLING);
    EXPECT_FLOAT_EQ(flinging->mTarget, target);
  }
}

TEST(ScrollerTest, SpeedIsCappedPerMemberAndOnlyTheFollowedCoordinateCounts) {
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.name);
    auto s = Ready(m, -4000, -2000);
    s->MouseDown(100, 500, 1);
    s->MouseDrag(100, 500);
    s->MouseDrag(100, 300);
    EXPECT_FLOAT_EQ(s->mVelocity, -m.maxSpeed);
    EXPECT_FLOAT_EQ(s->mPos, -2200);  // the list still follows the finger
    s->MouseDrag(100, 600);
    EXPECT_FLOAT_EQ(s->mVelocity, m.maxSpeed);

    struct Follow {
      int type;
      float moved;
    } follows[] = {{0, 30}, {1, -10}, {2, 0}};
    for (const Follow& f : follows) {
      auto t = m.make();
      t->mType = f.type;
      t->mStep = kRow;
      t->mMin = kLongList;
      t->mDragLimit = 1000;
      t->SetTranslate(-200);
      t->MouseDown(100, 500, 1);
      t->MouseDrag(100, 500);
      t->MouseDrag(130, 490);
      EXPECT_FLOAT_EQ(t->mPos, -200 + f.moved) << "type " << f.type;
    }
  }
}

TEST(ScrollerTest, SetTranslateWaitsForTheEndOfADragAndResetReturnsToTheTop) {
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.name);
    auto s = Ready(m, kLongList, -200);
    s->MouseDown(100, 500, 1);
    s->SetTranslate(-80);  // a press is not a drag yet
    EXPECT_FLOAT_EQ(s->mPos, -80);
    s->MouseDrag(100, 500);
    s->SetTranslate(-120);
    EXPECT_FLOAT_EQ(s->mPos, -80);
    EXPECT_FLOAT_EQ(s->mTarget, -80);
    s->Reset();
    EXPECT_FLOAT_EQ(s->mPos, 0);
    EXPECT_EQ(s->mState, Kivo::SCROLL_IDLE);
  }
}

TEST(ScrollerTest, AListWithoutARowHeightNeitherDividesByZeroNorMoves) {
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.name);
    auto s = m.make();
    s->mMin = kLongList;
    s->SetTranslate(-50);
    EXPECT_EQ(s->GetCurrentPos(), 0);
    Gesture(*s, 500, {});
    EXPECT_FLOAT_EQ(s->mTarget, -50);
    FramesToRest(m, *s);
    EXPECT_FLOAT_EQ(s->mPos, -50);
  }
}

TEST(ScrollerTest, TheAskListKeepsItsTopRowWhileAtRest) {
  Kivo::AskFriendsTranslater s(1);
  s.mStep = kRow;
  s.mMin = kLongList;
  s.SetTranslate(0);
  s.setNextStep(-3);
  while (s.mState != Kivo::SCROLL_IDLE) s.Update(1.0f / 60);
  EXPECT_EQ(s.mCurrentIndex, 0);  // it was moving until this frame
  s.Update(1.0f / 60);
  EXPECT_EQ(s.mCurrentIndex, 3);
}

// The inbox's arrows, as its window shows them.
struct Arrows : Kivo::ScrollArrows {
  void ShowUpArrow(bool shown) override { up = shown; }
  void ShowDownArrow(bool shown) override { down = shown; }
  float ArrowRowHeight() override { return kRow; }
  bool up = false, down = false;
};

TEST(ScrollerTest, TheInboxShowsTheUpArrowOnceScrolledAndFixesBothAtTheEnds) {
  Kivo::NotificationTranslater s(1);
  Arrows arrows;
  s.mOwner = &arrows;
  s.mStep = kRow;
  s.mMin = kLongList;
  s.SetTranslate(0);
  s.Update();
  EXPECT_FALSE(arrows.up);
  EXPECT_TRUE(arrows.down);

  // 0.6 of a row is 24 px
  struct Step {
    float pos;
    bool up;
  } steps[] = {{-20, false}, {-25, true}};
  for (const Step& st : steps) {
    s.mTarget = -300;  // neither end
    s.mPos = st.pos;
    s.Update();
    EXPECT_EQ(arrows.up, st.up) << st.pos;
  }
  // at the last row's end: no down arrow, the up arrow stays
  s.setNextStep(-20);
  while (s.mState != Kivo::SCROLL_IDLE) s.Update();
  EXPECT_TRUE(arrows.up);
  EXPECT_FALSE(arrows.down);
  // less than a row above the end the down arrow stays hidden; a row brings it back
  s.mTarget = -300;
  s.mPos = -370;
  s.Update();
  EXPECT_FALSE(arrows.down);
  s.mTarget = kLongList;
  s.setNextStep(1);
  while (s.mState != Kivo::SCROLL_IDLE) s.Update();
  EXPECT_TRUE(arrows.down);
  // back to the top: the up arrow goes
  s.setNextStep(20);
  while (s.mState != Kivo::SCROLL_IDLE) s.Update();
  EXPECT_FALSE(arrows.up);
  EXPECT_TRUE(arrows.down);
}

// The limits the windows' layouts give.
TEST(ScrollerTest, TheInboxAndInviteLimitsComeFromTheirLayoutsAndTheHelpOneFromTheDevice) {
  testsupport::TempDir dir;
  testsupport::run("mkdir -p " + testsupport::shellQuote(dir.file("properties")));
  ASSERT_TRUE(testsupport::writeFile(dir.file("properties/panels_settings.xml"),
                                     R"(<PanelSettings>
  <NotificationWindow><slider x="3" h="25"/></NotificationWindow>
  <InviteWindow><slider h="35"/></InviteWindow>
</PanelSettings>)"));
  host::FileUtils::getInstance()->setAssetRoot(dir.path() + "/");
  Kivo::Settings::ShutDown();
  Kivo::TInstances::GetTInst().mDragThreshold = 12;
  EXPECT_EQ(Kivo::NotificationTranslater(1).mDragLimit, 25);
  EXPECT_EQ(Kivo::Translater(1).mDragLimit, 35);
  EXPECT_EQ(Kivo::HelpFriendsWindowTranslater(1).mDragLimit, 12);
  Kivo::AskFriendsTranslater ask(1);
  EXPECT_EQ(ask.mDragLimit, 0);
  EXPECT_FLOAT_EQ(ask.mMaxVelocity, 30);
  Kivo::TInstances::GetTInst().mDragThreshold = 10;
  Kivo::Settings::ShutDown();
}

}  // namespace
