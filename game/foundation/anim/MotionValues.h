// Keyed tracks of the XML bone animations: a value over a normalised time,
// drawn as a line, a cubic Hermite spline or steps between its keys, and the
// 3x3 matrices the parts are placed with.
#pragma once

#include <vector>

class MotionValues {
 public:
  enum Motion { Line = 0, Spline = 1, Step = 2 };

  struct Key {
    float time, value, tangent;
  };

  // Appends; keys come in ascending time.
  void AddKey(float time, float value);
  // A lone key gets a twin at time 1 (a constant track); spline tracks get
  // their tangents.
  void SetType(Motion type);
  // The segment i with time[i] <= t <= time[i + 1], and how far t is into it
  // (0 for two keys at one time); -1 outside the keys.
  int Value(float t, float& frac) const;
  float GetFrame(unsigned i, float frac) const;

  Motion type = Spline;
  std::vector<Key> keys;
};

// Row-vector form, as the sprite tree's draw states: a point (x, y) maps to
// (x, y, 1) times the matrix. Each operation puts its step before the ones
// already there, so the newest acts first on a point.
class Matrix {
 public:
  Matrix();
  void Identity();
  // this = m x this.
  void Mul(const float m[3][3]);
  // this = diag(sx, sy, 1) x this.
  void Scale(float sx, float sy);
  // this = translation(tx, ty) x this.
  void Move(float tx, float ty);

  float m[3][3];
};
