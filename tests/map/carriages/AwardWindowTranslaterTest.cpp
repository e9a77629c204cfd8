// The carriage board's scroll model: snapping to the nearest row, a drag at
// half speed past either end and the snap back, a glide that loses 0.5 a
// frame and then snaps, steps that stop at the ends, the tap that ends
// after 50 frames of dragging or past the drag threshold, the arrows.
#include <gtest/gtest.h>

#include <cmath>

#include "game/foundation/data/TInstances.h"
#include "game/map/windows/AwardWindowTranslater.h"

namespace {

using GamePlay::AwardWindowTranslater;

constexpr float kStep = 200;  // a row of 180 and a gap of 20
constexpr float kLower = -1000;  // eight rows, three to a page

AwardWindowTranslater Make() {
  AwardWindowTranslater t(AwardWindowTranslater::kVertical);
  t.SetStep(kStep, 180);
  t.SetLowerBound(kLower);
  return t;
}

void Settle(AwardWindowTranslater& t) {
  for (int i = 0; i < 200 && t.GetState() != AwardWindowTranslater::kIdle; ++i) t.Update();
}

TEST(AwardWindowTranslaterTest, ASlowReleaseSnapsToTheNearestRowWithinTheEnds) {
  struct Case {
    const char* what;
    float at, target;
  } cases[] = {
      {"just past half a row", -310, -400},
      {"just short of half a row", -290, -200},
      {"on a row", -600, -600},
      {"past the top", 60, 0},
      {"past the bottom", -1080, kLower},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AwardWindowTranslater t = Make();
    t.SetTranslate(c.at);
    t.MouseDown(0, 0);
    t.MouseUp(0, 0);
    EXPECT_EQ(t.GetState(), AwardWindowTranslater::kSnapping);
    EXPECT_FLOAT_EQ(t.GetTarget(), c.target);
    // A fifth of the way a frame, until within 0.1.
    const float before = t.GetTranslate();
    t.Update();
    EXPECT_FLOAT_EQ(t.GetTranslate(), before + (c.target - before) / 5);
    Settle(t);
    EXPECT_NEAR(t.GetTranslate(), c.target, 0.1);
    EXPECT_TRUE(t.IsSettled());
  }
}

TEST(AwardWindowTranslaterTest, ADragFollowsTheFingerAndMovesAtHalfSpeedPastEitherEnd) {
  AwardWindowTranslater t = Make();
  t.SetTranslate(-100);
  t.MouseDown(0, 500);
  t.MouseDrag(0, 500);  // the first drag event only takes its start
  EXPECT_FLOAT_EQ(t.GetTranslate(), -100);
  t.MouseDrag(0, 580);  // inside: down with the finger's 80
  EXPECT_FLOAT_EQ(t.GetTranslate(), -20);
  t.SetTranslate(0);  // refused while dragging
  EXPECT_FLOAT_EQ(t.GetTranslate(), -20);
  t.MouseDrag(0, 620);  // from inside the whole 40, past the top
  EXPECT_FLOAT_EQ(t.GetTranslate(), 20);
  t.MouseDrag(0, 660);  // beyond the top: half of 40
  EXPECT_FLOAT_EQ(t.GetTranslate(), 40);
  // Released past the end it snaps back there, however fast it went.
  t.MouseUp(0, 660);
  EXPECT_EQ(t.GetState(), AwardWindowTranslater::kSnapping);
  EXPECT_FLOAT_EQ(t.GetTarget(), 0);
  EXPECT_FLOAT_EQ(t.GetVelocity(), 0);
  Settle(t);
  EXPECT_NEAR(t.GetTranslate(), 0, 0.1);
}

TEST(AwardWindowTranslaterTest, AFastReleaseGlidesLosingHalfAPixelAFrameThenSnaps) {
  AwardWindowTranslater t = Make();
  t.SetTranslate(-400);
  t.MouseDown(0, 500);
  t.MouseDrag(0, 500);
  for (int y = 490; y >= 450; y -= 10) t.MouseDrag(0, static_cast<float>(y));
  const float v = t.GetVelocity();
  EXPECT_FLOAT_EQ(v, -10);
  const float released = t.GetTranslate();
  t.MouseUp(0, 450);
  EXPECT_EQ(t.GetState(), AwardWindowTranslater::kGliding);
  float at = released, speed = v;
  while (std::fabs(speed) > 0.5f) {
    t.Update();
    at += speed;
    speed += 0.5f;
    EXPECT_FLOAT_EQ(t.GetTranslate(), at);
  }
  t.Update();
  EXPECT_EQ(t.GetState(), AwardWindowTranslater::kSnapping);
  EXPECT_FLOAT_EQ(t.GetTarget(), -600);
  // A glide that reaches an end stops on it.
  AwardWindowTranslater u = Make();
  u.SetTranslate(-950);
  u.MouseDown(0, 0);
  u.MouseDrag(0, 0);
  u.MouseDrag(0, -25);
  u.MouseDrag(0, -50);
  u.MouseUp(0, -50);
  for (int i = 0; i < 10; ++i) u.Update();
  EXPECT_FLOAT_EQ(u.GetTranslate(), kLower);
}

TEST(AwardWindowTranslaterTest, StepsGoARowAtATimeAndStopAtTheEnds) {
  AwardWindowTranslater t = Make();
  EXPECT_FALSE(t.IsUpShown());
  EXPECT_TRUE(t.IsDownShown());
  t.setNextStep(1);  // up from the top: stays
  EXPECT_FLOAT_EQ(t.GetTarget(), 0);
  t.setNextStep(-1);
  EXPECT_TRUE(t.IsStepping());
  EXPECT_FLOAT_EQ(t.GetTarget(), -kStep);
  Settle(t);
  EXPECT_FALSE(t.IsStepping());
  EXPECT_TRUE(t.IsUpShown());
  for (int i = 0; i < 8; ++i) t.setNextStep(-1);
  EXPECT_FLOAT_EQ(t.GetTarget(), kLower);
  Settle(t);
  EXPECT_TRUE(t.IsUpShown());
  EXPECT_FALSE(t.IsDownShown());
  // Fewer rows than a page: nothing to scroll.
  AwardWindowTranslater few(AwardWindowTranslater::kVertical);
  few.SetStep(kStep, 180);
  few.SetLowerBound(kStep);
  few.setNextStep(-1);
  EXPECT_FLOAT_EQ(few.GetTarget(), 0);
}

TEST(AwardWindowTranslaterTest, APressIsATapUntilDraggedPastTheThresholdOrHeldFor50Frames) {
  Kivo::TInstances::GetTInst().mDragThreshold = 10;
  struct Case {
    const char* what;
    float moved;
    int frames;
    bool tap;
  } cases[] = {
      {"still", 0, 0, true},
      {"within the threshold", 10, 0, true},
      {"past it", 11, 0, false},
      {"held for 50 frames", 0, 50, true},
      {"held for 51", 0, 51, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AwardWindowTranslater t = Make();
    t.SetTranslate(-400);
    t.MouseDown(0, 300);
    t.MouseDrag(0, 300);
    t.MouseDrag(0, 300 - c.moved);
    for (int i = 0; i < c.frames; ++i) t.Update();
    EXPECT_EQ(t.IsTap(), c.tap);
    t.MouseUp(0, 300);
    EXPECT_FALSE(t.IsTap());
  }
}

}  // namespace
