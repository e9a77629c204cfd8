// A point of the framework's 2D geometry.
#pragma once

namespace Kivo {

template <typename T>
struct TPoint {
  T x = T();
  T y = T();

  TPoint() = default;
  TPoint(T px, T py) : x(px), y(py) {}

  bool operator==(const TPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const TPoint& o) const { return !(*this == o); }
};

}  // namespace Kivo
