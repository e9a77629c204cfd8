#include "game/match3/board/BackgroundCover.h"

#include <algorithm>
#include <cmath>

namespace match3 {

Kivo::TRect<int> CoverScreen(int x, int y, int w, int h, int screenW, int screenH) {
  if (w <= 0 || h <= 0) return Kivo::TRect<int>(x, y, w, h);
  const double cx = x + w / 2.0, cy = y + h / 2.0;
  // The scale that brings each side of the picture out to the screen's
  // farther edge from its centre; a picture that covers already keeps its size.
  const double k = std::max({1.0, 2 * std::max(cx, screenW - cx) / w,
                             2 * std::max(cy, screenH - cy) / h});
  if (k == 1.0) return Kivo::TRect<int>(x, y, w, h);
  // Rounded outwards, so the scaled picture reaches every edge pixel.
  const int left = static_cast<int>(std::floor(cx - k * w / 2));
  const int top = static_cast<int>(std::floor(cy - k * h / 2));
  const int right = static_cast<int>(std::ceil(cx + k * w / 2));
  const int bottom = static_cast<int>(std::ceil(cy + k * h / 2));
  return Kivo::TRect<int>(left, top, right - left, bottom - top);
}

}  // namespace match3
