// Aiming a held power-up by dragging over the board with the real power-up
// bar, whose slots never take a drag themselves: the aim marker, the line
// power-up's column marks and the magic ball's colour marks follow the
// finger while a power-up is held, and nothing shows while none is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Inventory.h"
#include "tests/match3/input/InputBoard.h"

namespace {

TEST(PowerUpAimTest, AHeldPowerUpsAimFollowsTheDragOverTheBoard) {
  struct Case {
    const char* what;
    eItemType held;
    bool aimShown;
    bool columnMarked;
    bool coloursMarked;
  } cases[] = {
      {"nothing held", ITEM_NONE, false, false, false},
      {"the hammer", ITEM_HAMMER, true, false, false},
      {"the line power-up", ITEM_VERT_LINE, false, true, false},
      {"the magic ball", ITEM_EXCHANGE, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inputtest::InputBoard b({"bgb", "ywr", "gbo"});
    TMatch3Inventory bar(&b.board);
    b.board.mInventory = &bar;
    // What a tap on the slot leaves behind.
    if (c.held != ITEM_NONE) {
      bar.mNothingSelected = false;
      bar.mSelectedKind = c.held;
    }
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) b.board.GetField(x, y)->mKind = 2;
    for (const auto& marker : b.board.mRowMarkers) marker->SetVisible(false);
    // The icon's offset puts the aim on the blue piece at (2, 0).
    const int x = b.ox() + 2 * match3test::kCell + 10 + b.board.mDragIconOffset.x;
    const int y = b.oy() + 10 + b.board.mDragIconOffset.y;
    b.driver.Move(x, y);
    EXPECT_EQ(b.board.mFieldWinSprite->IsVisible(), c.aimShown);
    EXPECT_EQ(b.board.mRowMarkers[1]->IsVisible(), c.columnMarked);
    EXPECT_EQ(b.At(0, 0)->mPickSprite != nullptr, c.coloursMarked);
    if (c.held != ITEM_NONE) {
      EXPECT_EQ(b.board.mDragPoint, Kivo::TPoint<int>(x, y));
      EXPECT_EQ(b.board.mPickSprite->spec.transform.m20, 2 * match3test::kCell);
    }
    b.board.mInventory = &b.inventory;
  }
}

}  // namespace
