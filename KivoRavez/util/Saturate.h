// Conversions to int that saturate instead of being undefined: NaN gives 0,
// values beyond int give its limits.
#pragma once

#include <climits>

namespace Kivo {

inline int SaturatingInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}

inline int SaturatingInt(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace Kivo
