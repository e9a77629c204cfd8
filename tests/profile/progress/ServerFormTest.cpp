// The levels' server form both ways, over the fixture's level table: level
// 7 has the star limits 1000, 3000 and 6000, level 9 500, 500 and 900.
#include <gtest/gtest.h>

#include "KivoRavez/util/MTRand.h"
#include "tests/profile/progress/ProgressFixture.h"

namespace {

using GamePlay::ProfileProgress;
using progresstest::Parse;

// The stars go along only if the entry's fourth value is true or 1; [7, 3, 5400] and [7, 3, 5400,
// false] both send just level and score. Entries follow the order of the keys as text, so "l10"
// comes before "l7". A damaged entry is dropped, while input that is not an object comes back as
// it was.
TEST(ProfileServerFormTest, OnlyMergingRecordsSendTheirStars) {
  struct Case {
    const char* levels;
    const char* server;
  } cases[] = {
      {R"({"l7": [7, 3, 5400, true]})", R"({"p": [[7, 5400, 3]]})"},
      {R"({"l7": [7, 3, 5400]})", R"({"p": [[7, 5400]]})"},
      {R"({"l7": [7, 3, 5400, false]})", R"({"p": [[7, 5400]]})"},
      {R"({"l7": [7, 3, 5400, 1], "l10": [10, 1, 1100, true], "l8": "junk"})",
       R"({"p": [[10, 1100, 1], [7, 5400, 3]]})"},
      {"{}", R"({"p": []})"},
      {R"([[7, 3, 5400]])", R"([[7, 3, 5400]])"},
      {"null", "null"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProfileProgress::ConvertProgressToServerFormat(Parse(c.levels)), Parse(c.server)) << c.levels;
}

// Without sent stars the score is held against the limits: 5400 lies between 3000 and 6000 and
// gives 2. Sent stars win over that, as [7, 5400, 1] shows.
TEST(ProfileServerFormTest, StarsComeBackFromTheCurrentLimits) {
  progresstest::WithTables(progresstest::kTables, [] {
    struct Case {
      const char* server;
      const char* levels;
    } cases[] = {
        {R"({"p": [[7, 5400]]})", R"({"l7": [7, 2, 5400]})"},
        {R"({"p": [[7, 6000]]})", R"({"l7": [7, 3, 6000]})"},
        {R"({"p": [[7, 1000], [8, 2999]]})", R"({"l7": [7, 1, 1000], "l8": [8, 1, 2999]})"},
        {R"({"p": [[7, 0], [8, -4]]})", R"({"l7": [7, 0, 0], "l8": [8, 0, -4]})"},
        {R"({"p": [[7, 5400, 1]]})", R"({"l7": [7, 1, 5400, 1]})"},
        {R"({"p": [[99, 5400]]})", R"({"l99": [99, 0, 5400]})"},
        {R"({"p": [[99, 5400, 2]]})", R"({"l99": [99, 2, 5400, 1]})"},
        {R"({"p": [[7, 5400, 2, 9]]})", R"({"l7": [7, 0, 5400]})"},
        // An empty raise range leaves a low score at the one-star limit.
        {R"({"p": [[9, 100]]})", R"({"l9": [9, 1, 500]})"},
        {R"({"p": ["x", [7], ["7", 5], [8, 2.5], {"a": 1}, [10, 3100]]})", R"({"l10": [10, 2, 3100]})"},
        {R"({"p": 5})", "{}"},
        {R"({"l7": [7, 2, 5400]})", R"({"l7": [7, 2, 5400]})"},
        {"[1, 2]", "[1, 2]"},
    };
    for (const Case& c : cases)
      EXPECT_EQ(ProfileProgress::ConvertProgressFromServer(Parse(c.server)), Parse(c.levels)) << c.server;

    // A low score is raised into the first third between the one- and
    // two-star limits, differently as the seeded generator goes on.
    Kivo::SRand(7);
    // Set once a score differs from the first one. A constant raise would pass the range checks
    // but not this.
    bool varied = false;
    int first = 0;
    for (int i = 0; i < 40; ++i) {
      const Json::Value back = ProfileProgress::ConvertProgressFromServer(Parse(R"({"p": [[7, 500]]})"));
      const int score = back["l7"][2].asInt();
      // The raise brings the score up to one star and no further.
      EXPECT_EQ(back["l7"][1], 1);
      EXPECT_GE(score, 1000);
      // A third of 3000 - 1000 is 666 in whole numbers, and the raise is 0 to 665, so 1665 is the
      // highest score.
      EXPECT_LE(score, 1665);
      if (i == 0) first = score;
      varied = varied || score != first;
    }
    EXPECT_TRUE(varied);
    // The same seed must give the same first score again, which shows that the raise draws from
    // this generator.
    Kivo::SRand(7);
    EXPECT_EQ(ProfileProgress::ConvertProgressFromServer(Parse(R"({"p": [[7, 500]]})"))["l7"][2], first);
  });
}

}  // namespace
