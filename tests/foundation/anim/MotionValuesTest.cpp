/*
 * Checks the keyed track that gives a part its value at a time, and the matrix that places bones.
 * A track is read in two steps: Value finds the segment and the fraction within it, then GetFrame
 * blends that segment's two keys by the track's motion type. The matrix tests send points through
 * a chain of steps to pin down their order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/foundation/anim/MotionValues.h"

namespace {

// The type is set after the last key, so these tests vouch for that order of calls alone.
MotionValues track(MotionValues::Motion type, std::initializer_list<std::pair<float, float>> keys) {
  MotionValues mv;
  for (const auto& k : keys) mv.AddKey(k.first, k.second);
  mv.SetType(type);
  return mv;
}

// The track's value at t, as a part reads it; NAN outside the keys.
float at(const MotionValues& mv, float t) {
  // Starts out of range, so a Value that returns a segment without writing the fraction fails the
  // checks below.
  float frac = -1;
  const int i = mv.Value(t, frac);
  if (i < 0) return NAN;
  EXPECT_GE(frac, 0.0f);
  EXPECT_LE(frac, 1.0f);
  return mv.GetFrame(unsigned(i), frac);
}

struct Case {
  const char* what;
  MotionValues::Motion type;
  // The list does not own its keys. They live as long as the cases array it is braced in, so a
  // Case must not be copied out to outlive that array.
  std::initializer_list<std::pair<float, float>> keys;
  float t, want;
};

TEST(MotionValues, KeyedValuesTable) {
  using M = MotionValues;
  // Where two keys share a time, no blend may run between them: at 0.5 the segment starts at the
  // later key, 20, while at the end the segment from 0 to 1 is kept and gives 10. A lone key holds
  // up to 1, but a track of several keys has no value after its last.
  const Case cases[] = {
      {"line", M::Line, {{0, 0}, {1, 100}}, 0.25f, 25},
      {"spline, tangents 100 and 100", M::Spline, {{0, 0}, {1, 100}}, 0.25f, 25},
      {"step holds the earlier key", M::Step, {{0, 0}, {1, 100}}, 0.25f, 0},
      {"step at the last key", M::Step, {{0, 0}, {1, 100}}, 1.0f, 0},
      {"line at the last key", M::Line, {{0, 0}, {1, 100}}, 1.0f, 100},
      {"line in the second segment", M::Line, {{0, 0}, {0.5f, 100}, {1, 0}}, 0.75f, 50},
      {"spline peak with a flat inner tangent", M::Spline, {{0, 0}, {0.5f, 100}, {1, 0}}, 0.5f, 100},
      // f = 0.5 into (0 -> 100) with tangents 100 and 0: 50 + 12.5.
      {"spline rising to the peak", M::Spline, {{0, 0}, {0.5f, 100}, {1, 0}}, 0.25f, 62.5f},
      {"a lone key holds to 1", M::Spline, {{0.2f, 7}}, 0.9f, 7},
      {"a lone key holds at 1", M::Line, {{0.2f, 7}}, 1.0f, 7},
      {"before the first key", M::Line, {{0.2f, 7}}, 0.1f, NAN},
      {"after the last key", M::Line, {{0, 0}, {0.5f, 5}}, 0.6f, NAN},
      {"no keys", M::Line, {}, 0.5f, NAN},
      {"two keys at one time: the later", M::Line, {{0, 0}, {0.5f, 10}, {0.5f, 20}, {1, 20}}, 0.5f, 20},
      {"two last keys at one time", M::Line, {{0, 0}, {1, 10}, {1, 20}}, 1.0f, 10},
  };
  for (const Case& c : cases) {
    const MotionValues mv = track(c.type, c.keys);
    const float got = at(mv, c.t);
    // NAN equals nothing, itself included, so a wanted NAN needs its own check.
    if (std::isnan(c.want))
      EXPECT_TRUE(std::isnan(got)) << c.what << ": " << got;
    else
      EXPECT_NEAR(got, c.want, 1e-4) << c.what;
  }
}

TEST(MotionValues, SplineTangents) {
  const MotionValues mv = track(MotionValues::Spline, {{0, 0}, {0.5f, 100}, {1, 0}});
  ASSERT_EQ(mv.keys.size(), 3u);
  EXPECT_EQ(mv.keys[0].tangent, 100);
  EXPECT_EQ(mv.keys[1].tangent, 0) << "(v2 - v0) / 2";
  EXPECT_EQ(mv.keys[2].tangent, -100);
  // Inner tangents are half the difference of the neighbours' values, (40 - 0) / 2 and (50 - 10) /
  // 2; the uneven key times do not count. An end key takes the full difference to its one
  // neighbour.
  const MotionValues ramp = track(MotionValues::Spline, {{0, 0}, {0.25f, 10}, {0.5f, 40}, {1, 50}});
  EXPECT_EQ(ramp.keys[1].tangent, 20);
  EXPECT_EQ(ramp.keys[2].tangent, 20);
}

TEST(MotionValues, SegmentSearch) {
  const MotionValues mv = track(MotionValues::Line, {{0, 0}, {0.2f, 1}, {0.4f, 2}, {0.6f, 3}, {1, 4}});
  float frac = 0;
  EXPECT_EQ(mv.Value(0, frac), 0);
  EXPECT_EQ(frac, 0);
  EXPECT_EQ(mv.Value(0.5f, frac), 2);
  EXPECT_NEAR(frac, 0.5f, 1e-5);
  // The last key starts no segment: t = 1 is segment 3 with fraction 1, so there is still a next
  // key to blend with.
  EXPECT_EQ(mv.Value(1, frac), 3);
  EXPECT_EQ(frac, 1);
  EXPECT_EQ(mv.Value(NAN, frac), -1);
}

// Where the matrix sends (x, y), row-vector form.
std::pair<float, float> apply(const Matrix& m, float x, float y) {
  // The translation sits in the third row, so a step that acts earlier is multiplied in on the
  // left.
  return {x * m.m[0][0] + y * m.m[1][0] + m.m[2][0], x * m.m[0][1] + y * m.m[1][1] + m.m[2][1]};
}

TEST(BoneMatrix, TheNewestStepActsFirst) {
  Matrix m;
  m.Move(100, 50);  // placed last on a point
  m.Scale(2, 3);    // before the move
  // Scaled to (2, 3), then moved; the other order would give (202, 153).
  EXPECT_EQ(apply(m, 1, 1), (std::pair<float, float>{102, 53}));

  Matrix r;
  r.Move(10, 0);
  const float quarter[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};  // +x to +y
  r.Mul(quarter);
  r.Move(-5, 0);  // a pivot: first of all
  const auto p = apply(r, 5, 0);
  EXPECT_NEAR(p.first, 10, 1e-6);
  EXPECT_NEAR(p.second, 0, 1e-6);
  // (6, 0) goes to (1, 0) by the pivot, to (0, 1) by the turn and to (10, 1) by the move.
  const auto q = apply(r, 6, 0);
  EXPECT_NEAR(q.first, 10, 1e-6);
  EXPECT_NEAR(q.second, 1, 1e-6);

  const float mirror[3][3] = {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Matrix placed;
  placed.Move(300, 0);
  placed.Mul(mirror);
  // The mirror turns 20 into -20 before the move, hence 300 - 20 = 280.
  EXPECT_EQ(apply(placed, 20, 7), (std::pair<float, float>{280, 7}));
}

}  // namespace
