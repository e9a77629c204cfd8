// The developer auto-player presses the two pieces of a move the search
// found, as two touches of the board, and only while it is on and the board
// waits for the player.
#include <gtest/gtest.h>

#include "tests/match3/input/InputBoard.h"

namespace {

#ifdef HALVEX_DEVELOPER_TOOLS
TEST(AutoPlay, TheAutoPlayerStartsTheSwapOfAFoundMoveOnlyWhenOnAndTheBoardWaits) {
  struct Case {
    const char* what;
    bool on, ready, falling;
    bool swaps;
  } cases[] = {{"on, the board waiting", true, true, false, true},
               {"off", false, true, false, false},
               {"the board busy with the last move", true, false, false, false},
               {"a piece still falling", true, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One move: the green at (2, 1) up to (2, 0) lines up three greens.
    inputtest::InputBoard b({"ggbr", "yogw", "rwyo"});
    b.board.mAutoPlay = c.on;
    b.board.mInputReady = c.ready;
    b.At(3, 2)->mFalling = c.falling;
    b.board.AutoBotMove();
    EXPECT_EQ(b.board.mSwapPiece1 != nullptr && b.board.mSwapPiece2 != nullptr, c.swaps);
    if (!c.swaps) continue;
    const Kivo::TPoint<int> a = b.board.mSwapPiece1->GetPoint(), t = b.board.mSwapPiece2->GetPoint();
    EXPECT_EQ(std::abs(a.x - t.x) + std::abs(a.y - t.y), 1);
    EXPECT_TRUE((a == Kivo::TPoint<int>(2, 1) && t == Kivo::TPoint<int>(2, 0)) ||
                (a == Kivo::TPoint<int>(2, 0) && t == Kivo::TPoint<int>(2, 1)));
  }
}
#endif

}  // namespace
