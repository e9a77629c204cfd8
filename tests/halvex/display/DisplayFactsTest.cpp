// What the display tells the game about the device on this platform, and
// the message box it does not have.
#include <gtest/gtest.h>

#include "halvex/display/MDisplay.h"
#include "tests/support/TestSupport.h"

TEST(DisplayFacts, NoOsVersionAndTitledMessagesShowNothing) {
  testsupport::LogCapture log;
  EXPECT_EQ(MDisplay::getOSVersion(), "");
  const struct {
    const char* title;
    const char* text;
    long kind;
  } cases[] = {{"Error!", "Not purchased", 0}, {"", "", 1}, {nullptr, nullptr, -1}};
  for (const auto& c : cases) MDisplay::SendDisplayMessage(c.title, c.text, c.kind);
  // Nothing reached the log, so nothing was shown or reported in its place.
  EXPECT_TRUE(log.lines().empty());
}
