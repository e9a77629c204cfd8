// A level with a piece bot played on the real stage: after the move has
// settled the bot takes one step, once for that move, and the same seed
// plays the same turn twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/match3/board/BoardRandom.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/rules/BotManagers.h"
#include "tests/support/match3/LevelHarness.h"

namespace {

class BotTurnLoopTest : public match3test::LevelTest {
 protected:
  struct Outcome {
    std::vector<std::string> sounds;
    Kivo::TPoint<int> botCell{-1, -1};
    int moves = 0;
  };

  // The swap of (3,1) with (3,2) lines up three of type 0 across row 2; a
  // harmless bot rides the piece in the bottom right corner.
  Outcome PlayOnce() {
    match3test::LevelSpec spec;
    spec.bots = "<bots><bot name=\"walker\" type=\"harmless\" x=\"4\" y=\"4\" piece=\"1\"/></bots>";
    WriteLevel(spec);
    TBoardRandom::SetFixedSeed(7);
    TMatch3Puzzle& b = StartLevel();
    TBoardRandom::ClearFixedSeed();
    EXPECT_GT(StepUntil([&] { return b.mInputReady && !b.bStartGuiAlpha && !b.bStartAnim; }, 900),
              0);
    Outcome out;
    TBot* walker = b.mBotManager2 ? b.mBotManager2->GetBot("walker") : nullptr;
    EXPECT_NE(walker, nullptr);
    if (!walker) return out;
    EXPECT_EQ(walker->mPiece->GetPoint(), Kivo::TPoint<int>(4, 4));
    sounds.clear();
    TapCell(3, 1);
    TapCell(3, 2);
    EXPECT_GT(StepUntil([&] { return b.mBotsStepped || b.mBotsBusy; }, 900), 0);
    // The bot's own swap plays out and the board settles again.
    EXPECT_GT(StepUntil(
                  [&] {
                    return b.mInputReady && !b.mCheckRequested && !walker->mPiece->mBotMoving;
                  },
                  900),
              0);
    Steps(120);
    out.sounds = sounds;
    out.botCell = walker->mPiece->GetPoint();
    out.moves = b.mMoves;
    PopBoard();
    return out;
  }
};

TEST_F(BotTurnLoopTest, AfterTheMoveSettlesTheBotStepsOnceAndTheSameSeedPlaysItAlike) {
  const Outcome first = PlayOnce();
  EXPECT_EQ(first.moves, 19);
  EXPECT_EQ(std::count(first.sounds.begin(), first.sounds.end(), "match3.bot_harmless_move"), 1);
  const int dx = std::abs(first.botCell.x - 4), dy = std::abs(first.botCell.y - 4);
  EXPECT_EQ(dx + dy, 1) << first.botCell.x << "," << first.botCell.y;
  const Outcome second = PlayOnce();
  EXPECT_EQ(first.sounds, second.sounds);
  EXPECT_EQ(first.botCell, second.botCell);
}

}  // namespace
