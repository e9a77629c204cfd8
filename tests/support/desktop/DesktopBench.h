// The desktop activity (com.halvex.lib.HalvexActivity) in the test JVM as
// the game's platform: its Facebook, store and other providers over an
// asset folder and a fresh app-data folder, made the bridge's activity with
// the engine's service natives bound to it. frame() runs one frame's worth
// of platform traffic: the answers due by then reach the natives, then the
// main-thread queue delivers them in order, on the calling thread.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace testsupport {

// Frames of a bench until the condition holds; false when a frame failed or
// the limit passed first.
template <typename Bench, typename Done>
bool framesUntil(Bench& bench, Done done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    if (!bench.frame()) return false;
  }
  return done();
}

class DesktopBench {
 public:
  DesktopBench() = default;
  ~DesktopBench();
  DesktopBench(const DesktopBench&) = delete;
  DesktopBench& operator=(const DesktopBench&) = delete;

  // The asset folder's provider files from our content script (the account,
  // friends, requests and the store).
  bool makeContent();
  // A new activity over the folders; extra run options after them. Again
  // after a start it stands for the next launch over the same folders.
  bool start(const std::vector<std::string>& extra = {});
  // The run ends normally (the store closes the charges the game got).
  bool end();
  // From here on the host's clocks run on the frames as in a seeded
  // headless run: the milliseconds (and the application clock over them)
  // step 1000/60 a frame, the wall clock is the epoch plus them. The
  // backend's clock is the rig's (BackendRig::freezeClock). Undone when the
  // bench goes.
  void clocksOnFrames(time_t epoch = 1767225600);
  // Frame number frames() + 1.
  bool frame();
  // Runs frames until the condition holds or the limit passes; false then.
  template <typename Done>
  bool frameUntil(Done done, int limit = 600) {
    return framesUntil(*this, done, limit);
  }
  long frames() const { return frames_; }
  // What the providers were asked, one line each ("desktop_services.log").
  std::string log() const;

  TempDir assets, appData;

 private:
  long frames_ = 0;
  bool clocks_ = false;
};

}  // namespace testsupport
