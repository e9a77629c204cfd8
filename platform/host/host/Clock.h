// The host's clocks. Milliseconds are monotonic; headless runs step them by
// hand so the same input gives the same frames. Wall time can be pinned in
// tests.
#pragma once

#include <cstdint>
#include <ctime>

namespace host {

class Clock {
 public:
  // Milliseconds since the first call (monotonic, or the manual count).
  static uint32_t milliseconds();
  // In manual mode time moves only through advance().
  static void setManual(bool manual);
  static bool isManual();
  static void advance(double ms);

  // Wall-clock seconds since the epoch; pinned with setWallTime in tests.
  static time_t wallTime();
  static void setWallTime(time_t t);  // 0 returns to the real clock
  // While the clock is manual, wall time is `epoch` plus the manual
  // milliseconds, so a seeded headless run sees the same dates on every run.
  // 0 stops it. A pinned time wins over it.
  static void setWallEpoch(time_t epoch);
};

}  // namespace host
