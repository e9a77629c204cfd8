// Where the vertical-line power-up's effect starts above a piece's column.
#include <gtest/gtest.h>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"

namespace {

TEST(ColumnStart, AboveTheColumnForEachRotationAndHeight) {
  struct Case {
    int rotation, width, height, column;
    float x, y;
  };
  // Cells 80 x 70, board origin (100, 50), effects' origin (20, 30).
  const Case cases[] = {
      {0, 9, 9, 0, 60, 30},   {0, 9, 9, 3, 300, 30},
      {0, 9, 7, 3, 300, -40},  // one row's height up: (9 - 7) / 2 rows
      {0, 9, 6, 3, 300, -40},  // (9 - 6) / 2 is one row as well
      {2, 9, 9, 3, 100 + 80 * 8 - (300 - 100) + 80, 30},
  };
  for (const Case& c : cases) {
    TMatch3Puzzle board(1, 0, 0, false);
    board.mCellW = 80;
    board.mCellH = 70;
    board.mOriginX = 100;
    board.mOriginY = 50;
    board.mFxOriginX = 20;
    board.mFxOriginY = 30;
    board.mRotation = c.rotation;
    board.mWidth = c.width;
    board.mHeight = c.height;
    TMatch3Piece piece;
    piece.mX = c.column;
    piece.mPosY = 400;
    const Kivo::KivoVector2 p = board.GetColumnStartPosition(&piece);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.rotation << " " << c.height << " " << c.column;
    EXPECT_FLOAT_EQ(p.y, c.y) << c.rotation << " " << c.height << " " << c.column;
  }
}

}  // namespace
