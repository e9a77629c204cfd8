// The developer difficulty window keeps its choice as the installed
// profile's in-memory "diff" and asks the board to apply it; without the
// profile's library the board reads it through its own fallback.
#include <gtest/gtest.h>

#include "game/match3/board/Match3Puzzle.h"
#include "game/profile/contract/BoardProfile.h"
#include "game/shell/ProfileStandIn.h"

namespace {

TEST(DifficultyOverrideTest, TheBoardTakesTheProfilesDiffWhenItHoldsOne) {
  struct Case {
    const char* what;
    bool held;
    int value;
    int want;
  } cases[] = {
      {"no choice made: the board keeps its own", false, 0, 2},
      {"the hardest chosen", true, 5, 5},
      {"the easiest chosen", true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kivo::ProfileStandIn profile;
    GamePlay::TProfile::SetProfile(&profile);
    if (c.held) profile.SetIntegerValue("diff", c.value);
    TMatch3Puzzle board(1, 0, 0, false);
    board.mDifficulty = 2;
    board.ApplyDiff();
    EXPECT_EQ(board.mDifficulty, c.want);
    int read = -1;
    EXPECT_EQ(GamePlay::GetProfileInteger("diff", &read), c.held);
    if (c.held) {
      EXPECT_EQ(read, c.value);
    }
    GamePlay::TProfile::SetProfile(nullptr);
  }
}

}  // namespace
