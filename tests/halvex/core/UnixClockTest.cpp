// The game's Unix-seconds clock: real by default, pinned by tests, and in a
// seeded headless run the fixed epoch plus the frames' manual time.
#include <gtest/gtest.h>

#include <ctime>

#include "halvex/core/MPTK.h"
#include "host/Clock.h"

namespace {

class UnixClock : public ::testing::Test {
 protected:
  void TearDown() override {
    host::Clock::setWallTime(0);
    host::Clock::setWallEpoch(0);
    host::Clock::setManual(false);
  }
};

TEST_F(UnixClock, RealPinnedAndSteppedWithTheFrames) {
  time_t before = std::time(nullptr);
  time_t real = MPTK::unixTime();
  EXPECT_GE(real, before);
  EXPECT_LE(real, std::time(nullptr));

  // An epoch alone changes nothing while the clock runs by itself.
  host::Clock::setWallEpoch(1767225600);
  EXPECT_GE(MPTK::unixTime(), before);

  host::Clock::setManual(true);
  time_t start = MPTK::unixTime();
  EXPECT_GE(start, 1767225600);
  // Thirty frames of 1/60 s are half a second; sixty more pass one.
  for (int i = 0; i < 30; ++i) host::Clock::advance(1000.0 / 60.0);
  time_t half = MPTK::unixTime();
  for (int i = 0; i < 60; ++i) host::Clock::advance(1000.0 / 60.0);
  EXPECT_EQ(MPTK::unixTime(), half + 1);
  EXPECT_LE(half - start, 1);

  // A pinned time wins over the frames.
  host::Clock::setWallTime(1700000000);
  EXPECT_EQ(MPTK::unixTime(), 1700000000);
  host::Clock::setWallTime(0);
  host::Clock::setWallEpoch(0);
  EXPECT_GE(MPTK::unixTime(), before);
}

}  // namespace
