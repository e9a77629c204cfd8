/*
 * Turns keys into values in two steps: Value finds the segment and fraction for a time, and
 * GetFrame blends that segment by the track's type. SetType must run after the last AddKey, since
 * it adds the twin key and computes the tangents GetFrame reads.
 */
#include "game/foundation/anim/MotionValues.h"

#include <algorithm>
#include <cstring>

void MotionValues::AddKey(float time, float value) { keys.push_back(Key{time, value, 0}); }

void MotionValues::SetType(Motion t) {
  if (keys.size() == 1) keys.push_back(Key{1.0f, keys[0].value, 0});
  type = t;
  if (type != Spline || keys.size() < 2) return;
  const size_t n = keys.size();
  keys[0].tangent = keys[1].value - keys[0].value;
  keys[n - 1].tangent = keys[n - 1].value - keys[n - 2].value;
  for (size_t i = 1; i + 1 < n; ++i) {
    const float d = keys[i].value - keys[i - 1].value;
    // An inner tangent is the mean of the differences on both sides, whatever the time gaps:
    // values 0, 10, 40 give 10, 20, 30.
    keys[i].tangent = d + (keys[i + 1].value - keys[i].value - d) * 0.5f;
  }
}

int MotionValues::Value(float t, float& frac) const {
  // The negated test also turns away NaN.
  if (keys.size() < 2 || !(t >= keys.front().time) || t > keys.back().time) return -1;
  // The last key not after t, kept below the last so that a segment follows.
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float v, const Key& k) { return v < k.time; });
  size_t i = size_t(it - keys.begin()) - 1;
  // At the last key the index steps back one: with times 0, 0.5, 1 and t 1, segment 1 is returned
  // with frac 1.
  if (i + 1 >= keys.size()) i = keys.size() - 2;
  const float gap = keys[i + 1].time - keys[i].time;
  frac = gap > 0 ? (t - keys[i].time) / gap : 0.0f;
  return int(i);
}

float MotionValues::GetFrame(unsigned i, float f) const {
  if (keys.empty()) return 0;
  if (i + 1 >= keys.size()) return keys.back().value;
  const Key& a = keys[i];
  const Key& b = keys[i + 1];
  switch (type) {
    case Line: return a.value + (b.value - a.value) * f;
    case Step: return a.value;
    case Spline: {
      const float f2 = f * f, f3 = f2 * f;
      return (2 * f3 - 3 * f2 + 1) * a.value + (f3 - 2 * f2 + f) * a.tangent +
             (-2 * f3 + 3 * f2) * b.value + (f3 - f2) * b.tangent;
    }
  }
  return a.value;
}

Matrix::Matrix() { Identity(); }

void Matrix::Identity() {
  std::memset(m, 0, sizeof m);
  m[0][0] = m[1][1] = m[2][2] = 1;
}

void Matrix::Mul(const float a[3][3]) {
  // The product needs its own array because m is still being read.
  float r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = a[i][0] * m[0][j] + a[i][1] * m[1][j] + a[i][2] * m[2][j];
  std::memcpy(m, r, sizeof m);
}

void Matrix::Scale(float sx, float sy) {
  const float s[3][3] = {{sx, 0, 0}, {0, sy, 0}, {0, 0, 1}};
  Mul(s);
}

void Matrix::Move(float tx, float ty) {
  const float t[3][3] = {{1, 0, 0}, {0, 1, 0}, {tx, ty, 1}};
  Mul(t);
}
