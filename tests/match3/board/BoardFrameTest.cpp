// The frame's pieces for small layouts: the full list around a lone cell,
// the integer halves against the grid's edge, and the counts and inner
// corners of diagonal pairs, runs, gaps and flower factories standing on
// cells of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

struct Want {
  int picture;
  float m00, m11, x, y;
};

// Edge 32 x 10 and vertical edge 10 x 32 stretch by 2 onto 64-pixel cells;
// the odd corner size shows which halves are whole pixels.
TMatch3Puzzle::FrameSizes Sizes() {
  TMatch3Puzzle::FrameSizes s;
  const int w[4] = {32, 10, 13, 8}, h[4] = {10, 32, 13, 8};
  for (int i = 0; i < 4; ++i) s.w[i] = w[i], s.h[i] = h[i];
  return s;
}

void Expect(const std::vector<TMatch3Puzzle::Border>& got, const std::vector<Want>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].picture, want[i].picture);
    EXPECT_FLOAT_EQ(got[i].transform.m00, want[i].m00);
    EXPECT_FLOAT_EQ(got[i].transform.m11, want[i].m11);
    EXPECT_FLOAT_EQ(got[i].transform.m01, 0);
    EXPECT_FLOAT_EQ(got[i].transform.m22, 0);
    EXPECT_FLOAT_EQ(got[i].x, want[i].x);
    EXPECT_FLOAT_EQ(got[i].y, want[i].y);
  }
}

// Rows as the fixture reads them; each factory stands on a cell given by
// (x, y).
struct Board {
  explicit Board(const std::vector<std::string>& rows,
                 const std::vector<Kivo::TPoint<int>>& factories = {})
      : board(1, 0, 0, false) {
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    if (!factories.empty()) {
      board.mButterflyManager = new TMatch3ButterflyManager;
      for (const auto& f : factories) {
        board.mButterflyManager->AddFactory(f.x, f.y, Kivo::KivoVector2(0, 0));
      }
    }
    board.LayOutFrame(Sizes());
  }
  TMatch3Puzzle board;
};

TEST(BoardFrameTest, LoneCellAtTheGridCorner) {
  Board b({"."});
  Expect(b.board.mFrameEdges, {{0, 2, 1, 32, -5}, {1, 1, 2, -5, 32}, {1, -1, 2, 69, 32},
                               {0, 2, -1, 32, 69}});
  // Only the top-left corner, whose diagonal is off the grid, takes whole halves.
  Expect(b.board.mFrameCorners, {{2, 1, 1, -12, -12}, {2, -1, 1, 77, -13},
                                 {2, -1, -1, 77, 77}, {2, 1, -1, -13, 77}});
}

TEST(BoardFrameTest, LoneCellInsideTheGrid) {
  Board b({"###", "#.#", "###"});
  ASSERT_EQ(b.board.mFrameCorners.size(), 4u);
  EXPECT_FLOAT_EQ(b.board.mFrameCorners[0].x, 64 - 13);
  EXPECT_FLOAT_EQ(b.board.mFrameCorners[0].y, 64 - 13);
}

TEST(BoardFrameTest, PiecesOfSmallLayouts) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<Kivo::TPoint<int>> factories;
    size_t edges, corners;
    std::vector<Want> inner;
  } cases[] = {
      {"a diagonal pair", {".#", "#."}, {}, 8, 8,
       {{3, -1, 1, 72, 56}, {3, 1, -1, 56, 72}}},
      {"a run of three", {"..."}, {}, 8, 4, {}},
      {"a hole gap in a row", {".#."}, {}, 8, 8, {}},
      {"a factory bridging the gap", {".#."}, {{1, 0}}, 8, 4, {}},
      {"a factory on a hole alone", {"#"}, {{0, 0}}, 4, 4, {}},
      {"a factory off the grid", {"."}, {{9, 0}, {-1, 2}}, 4, 4, {}},
      {"an L", {"..", ".#"}, {}, 8, 6, {{3, -1, -1, 72, 72}}},
      {"an L closed by a factory", {"..", ".#"}, {{1, 1}}, 8, 4, {}},
      {"a 2 x 2 block", {"..", ".."}, {}, 8, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b(c.rows, c.factories);
    EXPECT_EQ(b.board.mFrameEdges.size(), c.edges);
    std::vector<TMatch3Puzzle::Border> inner;
    for (const auto& p : b.board.mFrameCorners) {
      if (p.picture == 3) inner.push_back(p);
    }
    EXPECT_EQ(b.board.mFrameCorners.size(), c.corners);
    Expect(inner, c.inner);
  }
}

}  // namespace
