// The frame of a 9 x 9 board with holes, once a frame on a 1280x720
// offscreen surface: ours draws the picture the board made of it once (one
// sprite), the other draws every edge and corner piece each frame through
// the same drawing context, as one would without a render target. Both wait
// for the GPU (glFinish) before a frame counts. The pieces are the content
// script's, made into a temporary folder.
//
// What the picture saves is the CPU's share (the CPU column: one quad
// instead of a quad per piece). Mesa's software rasteriser also blends the
// picture's clear middle: on its threads the picture still wins, but with
// one thread (LP_NUM_THREADS=1, steadier on a busy machine) that fill can
// make the pieces faster in wall time.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "bench/BenchApp.h"
#include "bench/BenchDisplay.h"
#include "bench/BenchRatio.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

const std::string& artFolder() {
  static const std::string folder = ContentScriptFolder(HALVEX_SOURCE_DIR, "make_board_frame_art.py");
  return folder;
}

// Holes and notches all over: about 150 frame pieces.
const std::vector<std::string> kRows = {
    ".........", ".#..#..#.", ".........", "..#...#..", "#...#...#",
    "..#...#..", ".........", ".#..#..#.", "........."};

struct App : BenchApp {
  explicit App(MDisplay* display) : BenchApp(display, kWidth, kHeight) {}
};

// Runs frame once per iteration on a board whose frame is built, with the
// four piece pictures at hand.
template <class Frame>
void OnSurface(benchmark::State& state, Frame frame) {
  BenchDisplay screen(kWidth, kHeight, "bench frame", artFolder());
  if (!screen.display) {
    state.SkipWithError("no GL surface");
    return;
  }
  App app(screen.display);
  {
    TMatch3Puzzle board(1, 0, 0, false);
    match3test::LayOut(board, kRows, match3test::GemsAtlas());
    board.mOriginX = board.mFxOriginX = 300;
    board.mOriginY = board.mFxOriginY = 80;
    board.mBoardSprite = TSprite::Create(0);
    board.mBoardSprite->spec.transform.m20 = 300;
    board.mBoardSprite->spec.transform.m21 = 80;
    board.CreateRound();
    std::vector<Kivo::SharedItemRef<Kivo::KivoImage>> pictures;
    for (const char* name : {"border_00", "border_01", "border_corner_00", "border_corner_01"}) {
      pictures.push_back(app.GetImageManager()->GetSharedImage(
          std::string("images/match3/border/") + name, "", true, nullptr));
    }
    if (!board.mFrameSprite || !board.mFrameSprite->texture.Get() || !pictures[0].Get()) {
      state.SkipWithError("no frame art");
    } else {
      Kivo::Graphics g(nullptr);
      auto once = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        frame(g, board, pictures);
        Kivo::Graphics::Finalize();
        glFinish();
      };
      once();
      for (auto _ : state) once();
      state.counters["pieces"] =
          double(board.mFrameEdges.size() + board.mFrameCorners.size());
    }
  }
}

void BM_BoardFrame_Halvex(benchmark::State& state) {
  OnSurface(state, [](Kivo::Graphics& g, TMatch3Puzzle& board, const auto&) {
    board.mBoardSprite->Draw(&g, Kivo::TDrawSpec(Kivo::KivoVector2(0, 0), 1, 1), -1);
  });
}

void BM_BoardFrame_EveryPiece(benchmark::State& state) {
  OnSurface(state, [](Kivo::Graphics& g, TMatch3Puzzle& board, const auto& pictures) {
    for (const auto* list : {&board.mFrameEdges, &board.mFrameCorners}) {
      for (const TMatch3Puzzle::Border& b : *list) {
        g.DrawImageMatrix(pictures[b.picture].Get(), b.transform, b.x, b.y);
      }
    }
  });
}

}  // namespace

BENCHMARK(BM_BoardFrame_Halvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFrame_EveryPiece)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
