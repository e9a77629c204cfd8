// The board's data model: cell access at and past the edges, the type
// table's queries, colour words and tints, and the rotation maths.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using match3test::kCell;

// The level is 5 by 5, but its arrays keep nine cells to a column, so a cell can lie outside the
// level and still have a valid index. The cases take two opposite corners, negative coordinates,
// the first column and row past the edge, and the far end of the map.
TEST(PuzzleModelTest, CellAccessStopsAtTheLevelsEdges) {
  TMatch3Puzzle board(1, 0, 0, false);
  match3test::LayOut(board, {"bgoyw", "rbgoy", "wrbgo", "ywr.b", "oywrb"}, match3test::GemsAtlas());
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {{0, 0, true}, {4, 4, true}, {-1, 0, false}, {0, -1, false}, {5, 0, false},
               {0, 5, false}, {8, 0, false}, {0, 8, false}, {8, 8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(board.GetField(c.x, c.y) != nullptr, c.inside);
    // Tried for outside cells too. There the write must be dropped, and IsFreeArray can't prove
    // that, since it might refuse the read alone; the raw map is therefore checked after the loop.
    board.SetFreeArray(c.x, c.y, true);
    EXPECT_EQ(board.IsFreeArray(c.x, c.y), c.inside);
  }
  // Writes outside never reach the 81-entry map, even where its index is valid.
  EXPECT_FALSE(board.mFreeMap[CellIndex(8, 0)]);
  // (0, 8) has index 0 * 9 + 8 = 8 and (8, 0) has 72, so a bounds test on the index alone would
  // let both through.
  EXPECT_FALSE(board.mFreeMap[CellIndex(0, 8)]);
  // One index, x * 9 + y, whatever the size.
  EXPECT_EQ(board.GetField(3, 2), board.mFields[3 * 9 + 2]);
  EXPECT_EQ(board.GetField(3, 2)->mX, 3);
  EXPECT_EQ(board.GetField(3, 2)->mY, 2);
}

TEST(PuzzleModelTest, PieceLookupTakesDestinationsAndSkipsTheDead) {
  TMatch3Puzzle board(1, 0, 0, false);
  match3test::LayOut(board, {"bg", "o.", ".."}, match3test::GemsAtlas());
  TMatch3Piece* blue = board.GetPiece(0, 0);
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->mColor, COLOR_BLUE);
  TMatch3Piece* brown = board.GetPiece(0, 1);
  // No Update runs between the fall and the lookups, so the piece has to change cells for GetPiece
  // as soon as Fall is called, not when its sprite arrives.
  brown->Fall(FALL_DOWN, false, 0, Kivo::TPoint<int>(-1, -1));
  EXPECT_EQ(board.GetPiece(0, 2), brown);  // counts for where it falls
  EXPECT_EQ(board.GetPiece(0, 1), nullptr);
  board.GetPiece(1, 0)->mExploding = true;
  EXPECT_EQ(board.GetPiece(1, 0), nullptr);
  blue->InstantDestroy(false);
  EXPECT_EQ(board.GetPiece(0, 0), nullptr);
  // A parked piece still answers at its cell above the board: the lookup
  // does not bound the row, a live piece up there would be found.
  blue->mDestroyed = false;
  // InstantDestroy moved the piece from row 0 to row -9 in the same column. It is found again once
  // mDestroyed is cleared, so the flag was hiding it, not the negative row.
  EXPECT_EQ(board.GetPiece(0, -9), blue);
  board.ClearPieceList();
  EXPECT_TRUE(board.mPieces.empty());
}

TEST(PuzzleModelTest, TypeTableQueries) {
  TMatch3Puzzle board(1, 0, 0, false);
  board.mPieceTypes = {{L"0", L"", 0, COLOR_BLUE, SPECIAL_NONE},
                       {L"5", L"", 1, COLOR_RED, SPECIAL_NONE},
                       {L"bomb_red", L"", 2, COLOR_RED, SPECIAL_BOMB},
                       {L"4v", L"", 3, COLOR_GREEN, SPECIAL_VLINE}};
  EXPECT_EQ(board.GetTypeFromInt(2), L"bomb_red");
  EXPECT_EQ(board.GetTypeFromInt(9), L"");
  EXPECT_EQ(board.ConvertColorToIndex(L"5"), 1);
  EXPECT_EQ(board.ConvertColorToIndex(L"nothing"), 0);
  EXPECT_EQ(board.GetPieceColor2(L"4v"), COLOR_GREEN);
  EXPECT_EQ(board.GetPieceColor2(L"nothing"), COLOR_NONE);
  EXPECT_EQ(board.GetColor2ByInt(1), COLOR_RED);
  EXPECT_EQ(board.GetColor2ByInt(7), COLOR_NONE);
  // Colour and special must both match: on colour alone the search could stop at the plain red row
  // and return its name, 5.
  EXPECT_EQ(board.GetColorByColor2(COLOR_RED, SPECIAL_BOMB), L"bomb_red");
  EXPECT_EQ(board.GetBombTexture(COLOR_RED), "bomb_red");
  EXPECT_EQ(board.GetBombTexture(COLOR_BLUE), "");

  // Settled, live pieces by type; an unknown type counts at index 0.
  auto atlas = match3test::GemsAtlas();
  const wchar_t* types[] = {L"5", L"5", L"unknown", L"0", L"5"};
  for (const wchar_t* t : types) {
    // release() gives up the smart pointer's ownership; otherwise the gem would be deleted at the
    // end of the statement and the list would hold a dangling pointer.
    auto* p = match3test::MakeGem(0, 0, 1, atlas).release();
    p->mType = t;
    board.mPieces.push_back(p);
  }
  // The second and fifth pieces, both of type 5, drop out. That leaves one 5 for index 1, and the
  // unknown type plus the 0 for index 0: counts of 1 and 2.
  board.mPieces[1]->mSettled = false;
  board.mPieces[4]->mDestroyed = true;
  board.CreateColorsList();
  EXPECT_EQ(board.mTypeCounts[1], 1);
  EXPECT_EQ(board.mTypeCounts[0], 2);
}

TEST(PuzzleModelTest, ColourWordsAndTints) {
  const std::pair<const char*, eColor> words[] = {
      {"blue", COLOR_BLUE}, {"green", COLOR_GREEN}, {"brown", COLOR_BROWN},
      {"yellow", COLOR_YELLOW}, {"grey", COLOR_GREY}, {"red", COLOR_RED},
      {"", COLOR_NONE}, {"1", COLOR_NONE}, {"Red", COLOR_NONE}};
  for (const auto& w : words) EXPECT_EQ(ConvertColor(w.first), w.second) << w.first;
  const Kivo::KivoColor white(255, 255, 255, 255);
  for (int c : {0, 7, -1}) {
    const Kivo::KivoColor t = GetTineByColor2(c);
    EXPECT_EQ(t.red, white.red);
    EXPECT_EQ(t.green, white.green);
    EXPECT_EQ(t.blue, white.blue);
  }
  EXPECT_EQ(GetTineByColor2(6).red, 251);
  EXPECT_EQ(GetTineByColor2(3).blue, 218);
  EXPECT_EQ(GetTineByColor2(1).alpha, 255);
}

// The cell a turn by r quarter turns puts where cell c was drawn.
Kivo::TPoint<int> Turned(Kivo::TPoint<int> c, int r, int w, int h) {
  switch (r) {
    // A clockwise quarter turn, with y growing downwards: on a 9 by 9 board (2, 0) in the top row
    // goes to (8, 2) in the right column. w and h are the sizes before the turn.
    case 1: return {h - 1 - c.y, c.x};
    case 2: return {w - 1 - c.x, h - 1 - c.y};
    case 3: return {c.y, w - 1 - c.x};
    default: return c;
  }
}

TEST(PuzzleModelTest, RotationsMapCornersOntoCorners) {
  for (int size : {9, 3}) {
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE(testing::Message() << size << "x" << size << " rotation " << r);
      TMatch3Puzzle board(1, 0, 0, false);
      board.mWidth = board.mHeight = size;
      board.mCellW = board.mCellH = kCell;
      board.mOriginX = 100;
      board.mOriginY = 40;
      board.mRotation = r;
      const float lo = kCell / 2.0f, hi = size * kCell - kCell / 2.0f;
      const std::set<std::pair<float, float>> corners = {
          {100 + lo, 40 + lo}, {100 + hi, 40 + lo}, {100 + lo, 40 + hi}, {100 + hi, 40 + hi}};
      // A set drops duplicates, so two corners landing on one spot would leave fewer than four
      // entries. It doesn't tell which corner went where; the loop over every cell does.
      std::set<std::pair<float, float>> seen;
      for (Kivo::TPoint<int> c : {Kivo::TPoint<int>(0, 0), Kivo::TPoint<int>(size - 1, 0),
                                  Kivo::TPoint<int>(0, size - 1),
                                  Kivo::TPoint<int>(size - 1, size - 1)}) {
        const Kivo::KivoVector2 v = board.GetFieldAbsCoord(c, true);
        seen.insert({v.x, v.y});
      }
      EXPECT_EQ(seen, corners);

      // Every cell: the turned centre is the plain centre of the turned
      // cell, and a sprite's corner moves onto that cell's corner.
      for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
          const Kivo::TPoint<int> t = Turned({x, y}, r, size, size);
          // Has to be set anew for each cell, because the plain coordinates below are taken with
          // rotation 0.
          board.mRotation = r;
          const Kivo::KivoVector2 turned = board.GetFieldAbsCoord({x, y}, true);
          // The result is the top-left corner of the turned cell, not the turned point. With size
          // 9 and one turn, the corner of (2, 0) taken as a bare point would end 9 cells across,
          // on the right edge of (8, 2); the expected value is 8 cells.
          const Kivo::KivoVector2 corner = board.ConvertRotatedAbsCoord(
              Kivo::KivoVector2(100.0f + x * kCell, 40.0f + y * kCell));
          board.mRotation = 0;
          const Kivo::KivoVector2 plain = board.GetFieldAbsCoord(t, true);
          const Kivo::KivoVector2 plainCorner = board.GetFieldAbsCoord(t, false);
          ASSERT_FLOAT_EQ(turned.x, plain.x);
          ASSERT_FLOAT_EQ(turned.y, plain.y);
          ASSERT_FLOAT_EQ(corner.x, plainCorner.x);
          ASSERT_FLOAT_EQ(corner.y, plainCorner.y);
        }
      }
    }
  }
  // Half a turn twice is no turn.
  TMatch3Puzzle board(1, 0, 0, false);
  board.mWidth = 7;
  board.mHeight = 5;
  board.mCellW = board.mCellH = kCell;
  const Kivo::TPoint<int> c(2, 1);
  const Kivo::TPoint<int> twice = Turned(Turned(c, 2, 7, 5), 2, 7, 5);
  EXPECT_EQ(twice, c);
  board.mRotation = 2;
  // Cell (4, 3) drawn under a half turn must land on the plain centre of (2, 1). The unequal sides
  // catch a width used in place of the height.
  const Kivo::KivoVector2 v = board.GetFieldAbsCoord(Turned(c, 2, 7, 5), true);
  board.mRotation = 0;
  const Kivo::KivoVector2 back = board.GetFieldAbsCoord(c, true);
  EXPECT_FLOAT_EQ(v.x, back.x);
  EXPECT_FLOAT_EQ(v.y, back.y);
  // An unknown rotation draws as none.
  board.mRotation = 5;
  EXPECT_FLOAT_EQ(board.GetFieldAbsCoord(c, false).x, 2.0f * kCell);
  EXPECT_FLOAT_EQ(board.ConvertPointToVector2(c).y, 1.0f * kCell + kCell / 2);
}

}  // namespace
