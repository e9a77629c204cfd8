// Backend record dates: the parts read from the 24-character text, what is
// left of a text that is not one, the log lines, and the order of dates.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/profile/backend/DateUtils.h"
#include "tests/support/TestSupport.h"

namespace {

using DateUtils::sDate;
using Parts = std::array<int, 7>;

Parts partsOf(const sDate& d) {
  return {d.year, d.month, d.day, d.hour, d.minute, d.second, d.millisecond};
}

TEST(BackendDate, TextsReadAsTheirPartsOrWhatWasReadBeforeTheFault) {
  struct Case {
    const char* text;
    Parts parts;
    bool formatError;
  } cases[] = {
      {"2015-03-04T05:06:07.089Z", {2015, 3, 4, 5, 6, 7, 89}, false},
      {"1999-12-31T23:59:59.999Z", {1999, 12, 31, 23, 59, 59, 999}, false},
      {"2000-01-01T00:00:00.000Z", {2000, 1, 1, 0, 0, 0, 0}, false},
      // A leap day and the Unix epoch read as written.
      {"2024-02-29T12:00:00.500Z", {2024, 2, 29, 12, 0, 0, 500}, false},
      {"1970-01-01T00:00:00.000Z", {1970, 1, 1, 0, 0, 0, 0}, false},
      {"", {0, 0, 0, 0, 0, 0, 0}, false},
      {"2015-03-04 05:06:07.089Z", {0, 0, 0, 0, 0, 0, 0}, true},
      {"2015-03-04T05:06:07.089", {0, 0, 0, 0, 0, 0, 0}, true},
      {"2015-03-04T05:06:07.0891Z", {0, 0, 0, 0, 0, 0, 0}, true},
      {"2015-03-04T05:06:07.089+", {0, 0, 0, 0, 0, 0, 0}, true},
      // The first part that is no number stops the reading; the parts
      // before it keep their values.
      {"2015-03-xxT05:06:07.089Z", {2015, 3, 0, 0, 0, 0, 0}, true},
      {"2015-03-04T05:06:0?.089Z", {2015, 3, 4, 5, 6, 0, 0}, true},
      {"YYYY-03-04T05:06:07.089Z", {0, 0, 0, 0, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    testsupport::LogCapture log;
    sDate date(c.text);
    EXPECT_EQ(partsOf(date), c.parts) << c.text;
    EXPECT_EQ(date.text, c.text);
    EXPECT_EQ(date.json["__type"].asString(), "Date") << c.text;
    EXPECT_EQ(date.json["iso"].asString(), c.text);
    EXPECT_TRUE(log.contains(std::string("Server date is: ") + c.text)) << c.text;
    EXPECT_EQ(log.contains("error incorrect date format"), c.formatError) << c.text;
    const bool parsed = !c.formatError && *c.text;
    EXPECT_EQ(log.contains("Result of parsing date: "), parsed) << c.text;
  }
  testsupport::LogCapture log;
  sDate("2015-03-04T05:06:07.089Z");
  EXPECT_TRUE(log.contains("Result of parsing date: 2015/3/4 5:6:7.89"));
}

TEST(BackendDate, InitAgainForgetsTheEarlierDate) {
  sDate date("2015-03-04T05:06:07.089Z");
  date.init("2015-03-04T05:06:07.08");
  EXPECT_EQ(partsOf(date), (Parts{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(date.json["iso"].asString(), "2015-03-04T05:06:07.08");
}

TEST(BackendDate, TheFirstPartThatDiffersOrdersTwoDates) {
  const char* base = "2015-03-04T05:06:07.089Z";
  // Each later text is ahead of the base in one part only.
  const char* later[] = {"2016-03-04T05:06:07.089Z", "2015-04-04T05:06:07.089Z",
                         "2015-03-05T05:06:07.089Z", "2015-03-04T06:06:07.089Z",
                         "2015-03-04T05:07:07.089Z", "2015-03-04T05:06:08.089Z",
                         "2015-03-04T05:06:07.090Z"};
  const sDate b(base);
  for (const char* text : later) {
    const sDate l(text);
    EXPECT_TRUE(l > b) << text;
    EXPECT_FALSE(b > l) << text;
    EXPECT_FALSE(l == b) << text;
  }
  // A bigger lower part never outweighs a smaller higher one.
  EXPECT_TRUE(sDate("2016-01-01T00:00:00.000Z") > sDate("2015-12-31T23:59:59.999Z"));
  // The same moment: equal, neither after the other, whatever the text.
  EXPECT_TRUE(sDate(base) == b);
  EXPECT_FALSE(sDate(base) > b);
  // A date that did not read is the earliest of all.
  const sDate none(""), bad("2015-03-04 05:06:07.089Z");
  EXPECT_TRUE(none == bad);
  EXPECT_TRUE(sDate("0000-00-00T00:00:00.001Z") > none);
  EXPECT_FALSE(none > sDate("0000-00-00T00:00:00.000Z"));
}

}  // namespace
