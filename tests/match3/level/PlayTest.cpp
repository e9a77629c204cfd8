// Moves played on a level built by its own Init, on the real stage: a tap
// on each of two cells swaps them, the board spends the move, destroys the
// line, refills from its seeded generator and settles back to idle; the same
// seed plays the same board twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/match3/board/BoardRandom.h"
#include "game/match3/board/Match3Piece.h"
#include "tests/support/match3/LevelHarness.h"

namespace {

class PlayTest : public match3test::LevelTest {
 protected:
  struct Outcome {
    std::vector<int> colours;
    int moves = 0, score = 0;
    std::vector<std::string> sounds;
  };

  // One level: the opening, then the swap of (3,1) with (3,2), which lines up
  // three of type 0 across row 2, played to rest.
  Outcome PlayOnce() {
    TBoardRandom::SetFixedSeed(7);
    TMatch3Puzzle& b = StartLevel();
    TBoardRandom::ClearFixedSeed();
    EXPECT_GT(StepUntil([&] { return b.mInputReady && !b.bStartGuiAlpha && !b.bStartAnim; }, 900),
              0);
    sounds.clear();
    TapCell(3, 1);
    TapCell(3, 2);
    EXPECT_EQ(b.mSwapState, 1);
    EXPECT_GT(StepUntil([&] { return b.mSwapState == 0 && b.mInputReady && !b.mCheckRequested; },
                        900),
              0);
    Outcome out;
    for (int x = 0; x < b.mWidth; ++x)
      for (int y = 0; y < b.mHeight; ++y) out.colours.push_back(b.GetColorMap(x, y));
    out.moves = b.mMoves;
    out.score = b.mScore;
    out.sounds = sounds;
    PopBoard();
    return out;
  }
};

TEST_F(PlayTest, ASwapPlaysOutThroughTheTurnLoopTheSameWayFromOneSeed) {
  const Outcome first = PlayOnce();
  EXPECT_EQ(first.moves, 19);
  EXPECT_GT(first.score, 0);
  // Every cell holds a gem again.
  for (int c : first.colours) EXPECT_NE(c, 0);
  EXPECT_NE(std::find(first.sounds.begin(), first.sounds.end(), "match3.swap"), first.sounds.end());
  EXPECT_NE(std::find(first.sounds.begin(), first.sounds.end(), "match3.fall_end"),
            first.sounds.end());
  const Outcome second = PlayOnce();
  EXPECT_EQ(first.colours, second.colours);
  EXPECT_EQ(first.score, second.score);
  EXPECT_EQ(first.sounds, second.sounds);
}

}  // namespace
