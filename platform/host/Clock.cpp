/*
 * Supplies a millisecond counter and a wall time, both of which can be controlled by hand. The
 * counter follows the steady clock until manual mode, where advance() moves it. The wall time is
 * the pinned value if set, else in manual mode the epoch plus the counter, else the system time.
 */
#include "host/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace host {
namespace {

std::mutex gMutex;
bool gManual = false;
double gManualMs = 0;
// Zero means not set, here and for the epoch.
std::atomic<time_t> gWallOverride{0};
std::atomic<time_t> gWallEpoch{0};

std::chrono::steady_clock::time_point origin() {
  // The first call fixes the zero point, so time counts from first use.
  static const auto t0 = std::chrono::steady_clock::now();
  return t0;
}

}  // namespace

uint32_t Clock::milliseconds() {
  std::lock_guard<std::mutex> lock(gMutex);
  // Going through 64 bits makes the counter wrap at 2^32 ms, about 49.7 days, as the real one
  // does.
  if (gManual) return static_cast<uint32_t>(static_cast<uint64_t>(gManualMs));
  auto d = std::chrono::steady_clock::now() - origin();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

void Clock::setManual(bool manual) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (manual && !gManual) {
    // Continue from where the real clock stands, so time never goes back.
    auto d = std::chrono::steady_clock::now() - origin();
    gManualMs =
        static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
  }
  gManual = manual;
}

bool Clock::isManual() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gManual;
}

void Clock::advance(double ms) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (ms > 0) gManualMs += ms;
}

time_t Clock::wallTime() {
  time_t pinned = gWallOverride.load();
  if (pinned) return pinned;
  time_t epoch = gWallEpoch.load();
  if (epoch) {
    std::lock_guard<std::mutex> lock(gMutex);
    // Whole seconds only: an epoch of 1000 and 2500 ms give 1002.
    if (gManual) return epoch + static_cast<time_t>(gManualMs / 1000.0);
  }
  return std::time(nullptr);
}

void Clock::setWallTime(time_t t) { gWallOverride.store(t); }

void Clock::setWallEpoch(time_t epoch) { gWallEpoch.store(epoch); }

}  // namespace host
