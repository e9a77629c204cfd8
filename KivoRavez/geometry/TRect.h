// An axis-aligned rectangle: the cells x <= px < x + width, y <= py < y + height.
#pragma once

#include <algorithm>
#include <type_traits>

#include "KivoRavez/geometry/TPoint.h"

namespace Kivo {

template <typename T>
struct TRect {
  T x = T();
  T y = T();
  T width = T();
  T height = T();

  TRect() = default;
  TRect(T px, T py, T w, T h) : x(px), y(py), width(w), height(h) {}
  TRect(const TRect& o) = default;
  TRect& operator=(const TRect& o) = default;

  bool Contains(T px, T py) const {
    return px >= x && Wide(px) < Wide(x) + Wide(width) && py >= y &&
           Wide(py) < Wide(y) + Wide(height);
  }
  bool Contains(const TPoint<T>& p) const { return Contains(p.x, p.y); }

  // The overlap of the two rectangles. A negative extent gives (0, 0, 0, 0);
  // rectangles that only touch give a zero extent at the computed corner.
  TRect Intersection(const TRect& o) const {
    const W left = std::max(Wide(x), Wide(o.x));
    const W top = std::max(Wide(y), Wide(o.y));
    const W right = std::min(Wide(x) + Wide(width), Wide(o.x) + Wide(o.width));
    const W bottom = std::min(Wide(y) + Wide(height), Wide(o.y) + Wide(o.height));
    if (right - left < 0 || bottom - top < 0) return TRect();
    // Both extents are at most the smaller input extent, so they fit in T.
    return TRect(static_cast<T>(left), static_cast<T>(top), static_cast<T>(right - left),
                 static_cast<T>(bottom - top));
  }

  bool operator==(const TRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
  bool operator!=(const TRect& o) const { return !(*this == o); }

 private:
  // Edges are summed in a wider type so that x + width cannot overflow.
  using W = std::conditional_t<std::is_integral<T>::value, long long, T>;
  static W Wide(T v) { return static_cast<W>(v); }
};

}  // namespace Kivo
