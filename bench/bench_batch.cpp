// Sprite batching: 10,000 sprites from one 512x512 atlas per frame through
// our polygon batch, side by side with SDL's GL ES 2 renderer drawing the
// same sprites with one SDL_RenderGeometry call. Both build the frame's
// vertices from the same sprite list, draw into a 1280x720 offscreen window
// and wait for the GPU (glFinish) before a frame counts as done. Prints the
// time ratio ours / SDL at the end.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/BenchRatio.h"
#include "bench/BenchSdl.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "halvex/render/MPolygonBatch.h"
#include "halvex/render/MRender.h"
#include "host/MatrixStack.h"
#include "host/Surface.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// The atlas is 512 / 32 = 16 cells across and 16 down, 256 in all.
constexpr int kAtlas = 512, kCell = 32, kSprites = 10000;
constexpr float kSize = 16;

struct Sprite {
  float x, y;    // top-left on screen
  float u0, v0;  // atlas cell, 0-1
  unsigned char r, g, b, a;
};

// Made once from a fixed seed, so both benchmarks draw the identical list and every run of the
// program repeats it.
const std::vector<Sprite>& sprites() {
  static const std::vector<Sprite> list = [] {
    std::mt19937 random(99);
    // The upper bounds leave room for a whole sprite, 1280 - 16 = 1264 and 720 - 16 = 704, so none
    // is clipped at the screen's edge.
    std::uniform_real_distribution<float> x(0, kWidth - kSize), y(0, kHeight - kSize);
    std::uniform_int_distribution<int> cell(0, kAtlas / kCell - 1), shade(128, 255);
    std::vector<Sprite> out(kSprites);
    for (Sprite& s : out) {
      s.x = x(random);
      s.y = y(random);
      // Snaps to a cell's left edge: cell 3 gives 96 / 512 = 0.1875. The last cell, 15, gives
      // 0.9375, and adding kCellUV reaches exactly 1.
      s.u0 = float(cell(random) * kCell) / kAtlas;
      s.v0 = float(cell(random) * kCell) / kAtlas;
      s.r = (unsigned char)shade(random);
      s.g = (unsigned char)shade(random);
      s.b = (unsigned char)shade(random);
      s.a = (unsigned char)shade(random);
    }
    return out;
  }();
  return list;
}

// RGBA pixels, R | G << 8 | B << 16 | A << 24.
std::vector<uint32_t> atlasPixels() {
  std::vector<uint32_t> px(size_t(kAtlas) * kAtlas);
  for (int y = 0; y < kAtlas; ++y)
    for (int x = 0; x < kAtlas; ++x) {
      const uint32_t r = uint32_t(x / 2), g = uint32_t(y / 2), b = uint32_t((x ^ y) & 0xFF);
      // The first two columns and rows of each cell are fully transparent, the rest opaque, so the
      // blended sprites have see-through edges on the left and top.
      const uint32_t a = ((x % kCell) < 2 || (y % kCell) < 2) ? 0 : 255;
      // For x = 10, y = 6 the channels are r = 5, g = 3, b = 12 and a = 255, packed as 0xFF0C0305.
      px[size_t(y) * kAtlas + x] = r | g << 8 | b << 16 | a << 24;
    }
  return px;
}

constexpr float kCellUV = float(kCell) / kAtlas;

void BM_Sprites_Halvex(benchmark::State& state) {
  host::Surface* surface = host::Surface::create(kWidth, kHeight, true, "bench batch");
  if (!surface) {
    state.SkipWithError("no GL surface");
    return;
  }
  {
    // The inner block ends the atlas and the batch before Surface::destroy below, so they are
    // released while the surface still exists.
    const std::vector<uint32_t> px = atlasPixels();
    MRender atlas;
    atlas.makePictureFromArray(px.data(), kAtlas, kAtlas, true, true, false, nullptr);
    MPolygonBatch batch;
    // Room for four corners per sprite, 40,000 vertices, so a whole frame fits between prepare and
    // flush.
    batch.allocate(kSprites * 4);
    host::projectionStack().loadIdentity();
    // One unit is one pixel with the origin at the top left and y growing downwards, so sprite
    // positions go in without conversion.
    host::projectionStack().ortho(0, kWidth, kHeight, 0, -1024, 1024);
    host::modelViewStack().loadIdentity();
    // The corners are top left, bottom left, top right, bottom right. The two triangles wind in
    // opposite directions, so with face culling switched on one half of each quad would vanish.
    const int indices[6] = {0, 1, 2, 2, 3, 1};
    const std::vector<Sprite>& list = sprites();
    for (auto _ : state) {
      glClear(GL_COLOR_BUFFER_BIT);
      batch.prepare();
      for (const Sprite& s : list) {
        // Two floats per corner, so the 8 passed to add counts floats, not vertices; uv follows
        // the same corner order and must stay in step with it.
        const float pos[8] = {s.x,         s.y, s.x,         s.y + kSize,
                              s.x + kSize, s.y, s.x + kSize, s.y + kSize};
        const float uv[8] = {s.u0,           s.v0, s.u0,           s.v0 + kCellUV,
                             s.u0 + kCellUV, s.v0, s.u0 + kCellUV, s.v0 + kCellUV};
        const float colour[4] = {s.r / 255.0f, s.g / 255.0f, s.b / 255.0f, s.a / 255.0f};
        batch.add(&atlas, pos, uv, 8, indices, 6, colour);
      }
      batch.flush();
      glFinish();
    }
  }
  host::Surface::destroy();
  // The rate divides all sprites drawn by the measured time: 100 frames in one second would show
  // as 1,000,000 sprites/s.
  state.counters["sprites/s"] =
      benchmark::Counter(double(state.iterations()) * kSprites, benchmark::Counter::kIsRate);
}

void BM_Sprites_SDL(benchmark::State& state) {
  SdlGlesRenderer sdl("bench batch sdl", kWidth, kHeight, SDL_RENDERER_ACCELERATED);
  if (!sdl.error().empty()) {
    state.SkipWithError(sdl.error().c_str());
    return;
  }
  SDL_Renderer* renderer = sdl.renderer;
  const std::vector<uint32_t> px = atlasPixels();
  // ABGR8888 names the channels from the highest bits down, which matches the packing in
  // atlasPixels with red lowest, so both halves use the same pixel array.
  SDL_Texture* atlas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                         SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
  SDL_UpdateTexture(atlas, nullptr, px.data(), kAtlas * 4);
  SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(atlas, SDL_ScaleModeLinear);
  // Sized once for the whole frame, 40,000 vertices and 60,000 indices, and overwritten each
  // frame, so the loop allocates nothing for them.
  std::vector<SDL_Vertex> vertices(size_t(kSprites) * 4);
  std::vector<int> indices(size_t(kSprites) * 6);
  const std::vector<Sprite>& list = sprites();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  for (auto _ : state) {
    SDL_RenderClear(renderer);
    SDL_Vertex* v = vertices.data();
    int* i = indices.data();
    int base = 0;
    for (const Sprite& s : list) {
      const SDL_Color c{s.r, s.g, s.b, s.a};
      v[0] = {{s.x, s.y}, c, {s.u0, s.v0}};
      v[1] = {{s.x, s.y + kSize}, c, {s.u0, s.v0 + kCellUV}};
      v[2] = {{s.x + kSize, s.y}, c, {s.u0 + kCellUV, s.v0}};
      v[3] = {{s.x + kSize, s.y + kSize}, c, {s.u0 + kCellUV, s.v0 + kCellUV}};
      const int quad[6] = {0, 1, 2, 2, 3, 1};
      // All quads share one vertex array, so each quad's indices are shifted by the vertices
      // before it: the second sprite, with base 4, gets 4, 5, 6, 6, 7, 5.
      for (int k = 0; k < 6; ++k) i[k] = base + quad[k];
      v += 4;
      i += 6;
      base += 4;
    }
    SDL_RenderGeometry(renderer, atlas, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
    // SDL queues its draw commands; without this flush glFinish could return before the frame's
    // geometry had even been handed to GL.
    SDL_RenderFlush(renderer);
    glFinish();
  }
  // The texture belongs to the renderer, so it goes first; the renderer itself is destroyed when
  // sdl leaves scope at the end of the function.
  SDL_DestroyTexture(atlas);
  state.counters["sprites/s"] =
      benchmark::Counter(double(state.iterations()) * kSprites, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Sprites_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sprites_SDL)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
