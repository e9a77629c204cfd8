/*
 * Compares whole log lines written through MPTK, which works because the fixture pins the wall
 * clock to 09:05:03 local time before each of its cases. LogCapture collects the lines, and the
 * cases check their stamp, length limit and banner, and that two threads do not interleave. The
 * instance check at the end uses neither the clock nor the capture.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>

#include "halvex/core/MPTK.h"
#include "host/Clock.h"
#include "tests/support/TestSupport.h"

namespace {

// Today's date with the given time of day. Setting tm_isdst to -1 lets mktime work out daylight
// saving for that time, which may differ from what applies now.
time_t localTimeAt(int h, int m, int s) {
  time_t now = time(nullptr);
  struct tm t {};
  localtime_r(&now, &t);
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  t.tm_isdst = -1;
  return mktime(&t);
}

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { host::Clock::setWallTime(localTimeAt(9, 5, 3)); }
  void TearDown() override { host::Clock::setWallTime(0); }
  testsupport::LogCapture log;
};

TEST_F(LogTest, LineIsTimeStampedMessage) {
  // The message is cut to 2047 bytes, and the ten characters of the stamp do not count: 2048 times
  // "b" loses one letter and gives a line of 2057.
  struct Case {
    std::string message;
    std::string line;
  } cases[] = {
      {"x=7", "09:05:03: x=7"},
      {"", "09:05:03: "},
      {std::string(2047, 'a'), "09:05:03: " + std::string(2047, 'a')},
      {std::string(2048, 'b'), "09:05:03: " + std::string(2047, 'b')},
      {std::string(3000, 'c'), "09:05:03: " + std::string(2047, 'c')},
  };
  for (const Case& c : cases) {
    log.clear();
    MPTK::logMessage("%s", c.message.c_str());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], c.line) << c.message.size();
  }
  log.clear();
  MPTK::logMessage("x=%d", 7);
  EXPECT_EQ(log.lines().at(0), "09:05:03: x=7");
}

TEST_F(LogTest, EnableLogWritesBannerWithoutTimeStamp) {
  MPTK::enableLog("/nonexistent/log.txt", "Game", "1.2", true);
  MPTK::disableLog();
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "Start log: Game 1.2");
}

TEST_F(LogTest, LinesFromTwoThreadsNeverMix) {
  const int perThread = 500;
  auto writer = [&](char c) {
    std::string body(300, c);
    for (int i = 0; i < perThread; ++i) MPTK::logMessage("%c%d:%s", c, i, body.c_str());
  };
  std::thread a(writer, 'A'), b(writer, 'B');
  a.join();
  b.join();
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 2u * perThread);
  // The repeated group accepts any mix of A and B, so the pattern alone would pass a garbled body.
  // The search for the other letter below, starting after the ten-character stamp, rules that out.
  std::regex whole("09:05:03: ([AB])[0-9]+:([AB]){300}");
  int countA = 0;
  for (const std::string& l : lines) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(l, m, whole)) << l.substr(0, 80);
    EXPECT_EQ(l.find(m[1].str() == "A" ? 'B' : 'A', 10), std::string::npos);
    countA += m[1].str() == "A";
  }
  // With 1000 lines in total, 500 from A leaves exactly 500 from B, so neither thread lost a line.
  EXPECT_EQ(countA, perThread);
}

TEST(MPTKFactory, NoOtherInstanceIsEverReported) {
  EXPECT_EQ(MPTK::checkGameInstance("Game-5b3e97c2-4a7d-10e6"), 0);
}

}  // namespace
