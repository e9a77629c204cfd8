// The difficulty against a fake profile and server clock: the loss streak
// with a helper, the hours since the last win, the remote setting, and the
// level's own value over the profile's override.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/match3/board/Match3Puzzle.h"
#include "tests/match3/rules/FakeBoardProfile.h"

using match3test::gProfile;

namespace {

class DifficultyTest : public testing::Test {
 protected:
  void SetUp() override {
    gProfile = match3test::FakeProfile();
    saved = TMatch3Puzzle::sRemoteSetting;
    TMatch3Puzzle::sRemoteSetting = [this](const std::string& r, const std::string& k) {
      asked = r + "/" + k;
      return remote;
    };
  }
  void TearDown() override { TMatch3Puzzle::sRemoteSetting = saved; }
  int Run(int level, int helper, int diff = 0) {
    TMatch3Puzzle board(level, 0, 0, false);
    board.mHelperLosses = helper;
    board.mDifficulty = diff;
    board.SetDifficulty();
    dynamic = board.mDynamicDifficulty;
    return board.mDifficulty;
  }
  std::string remote = "3";
  std::string asked;
  bool dynamic = false;
  std::function<std::string(const std::string&, const std::string&)> saved;
};

TEST_F(DifficultyTest, HelperEasesTheStreakLevel) {
  const int expected[] = {5, 5, 5, 4, 3, 2, 1, 1};
  for (int losses = 0; losses < 8; ++losses) {
    gProfile.streak = {12, losses};
    EXPECT_EQ(Run(12, 3), expected[losses]) << losses << " losses";
    EXPECT_TRUE(dynamic);
  }
  EXPECT_EQ(gProfile.stored.first, -1);  // the streak stays
  EXPECT_TRUE(asked.empty());
}

TEST_F(DifficultyTest, OtherLevelsGoByTheLastWin) {
  // A level past the streak starts a new one; one before it leaves it.
  gProfile.streak = {12, 4};
  remote = "2";
  EXPECT_EQ(Run(13, 3), 2);
  EXPECT_EQ(gProfile.stored, std::make_pair(13, 0));
  gProfile.stored = {-1, -1};
  EXPECT_EQ(Run(11, 3), 2);
  EXPECT_EQ(gProfile.stored.first, -1);

  gProfile.hasWin = true;
  gProfile.lastWin = 500000;
  const struct {
    long hours;
    long seconds;
    int difficulty;
  } cases[] = {{0, 0, 2},      {48, -1, 2}, {48, 0, 4},  {96, -1, 4},  {96, 0, 3},
               {144, -1, 3},   {144, 0, 2}, {192, -1, 2}, {192, 0, 1}, {1000, 0, 1}};
  for (const auto& c : cases) {
    gProfile.now = gProfile.lastWin + c.hours * 3600 + c.seconds;
    EXPECT_EQ(Run(20, 0), c.difficulty) << c.hours << " h " << c.seconds << " s";
    EXPECT_TRUE(dynamic);
  }
}

TEST_F(DifficultyTest, RemoteSetting) {
  const struct {
    const char* value;
    int difficulty;
  } cases[] = {{"", 5}, {"fail", 5}, {"3", 3}, {"9", 5}, {"0", 1}, {"-2", 1}};
  for (const auto& c : cases) {
    remote = c.value;
    EXPECT_EQ(Run(20, 0), c.difficulty) << '"' << c.value << '"';
  }
  EXPECT_EQ(asked, "difficulty/settings");
}

TEST_F(DifficultyTest, LevelValueWinsOverTheOverride) {
  gProfile.integers["diff"] = 1;
  EXPECT_EQ(Run(20, 3, 3), 3);
  EXPECT_FALSE(dynamic);
  // Without a level value the override has the last word.
  remote = "4";
  EXPECT_EQ(Run(20, 0), 1);
  EXPECT_TRUE(dynamic);
  gProfile.streak = {20, 6};
  EXPECT_EQ(Run(20, 3), 1);
  gProfile.integers["diff"] = 5;
  EXPECT_EQ(Run(20, 3), 5);
}

}  // namespace
