// Particle drawing: one frame of 2,000 live particles of our particle
// library rendered through the engine layer's particle device, side by side
// with SDL's GL ES 2 renderer drawing the same quads (taken from the same
// vertex buffer) with one SDL_RenderGeometry call. Both draw into a
// 1280x720 offscreen window and wait for the GPU (glFinish) before a frame
// counts as done. Prints the time ratio ours / SDL at the end.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/BenchRatio.h"

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "halvex/render/CGraphics_ZUR.h"
#include "host/MatrixStack.h"
#include "host/Surface.h"
#include "platform/pyro/PyroParticles.h"

namespace {

namespace PG = PyroParticles::PyroGraphics;

constexpr int kWidth = 1280, kHeight = 720, kParticles = 2000;

// A soft 16x16 dot, in base64 lines, and an emitter that keeps about 2,000
// particles alive across the window.
std::string effectText() {
  std::vector<unsigned char> px;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
      px.insert(px.end(), {255, 255, 255, static_cast<unsigned char>(d < 64 ? 255 - d * 4 : 0)});
    }
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string b64;
  for (size_t i = 0; i < px.size(); i += 3) {
    const unsigned v = unsigned(px[i]) << 16 | unsigned(px[i + 1]) << 8 | unsigned(px[i + 2]);
    const bool two = i + 1 < px.size(), three = i + 2 < px.size();
    b64 += abc[v >> 18 & 63];
    b64 += abc[v >> 12 & 63];
    b64 += two ? abc[v >> 6 & 63] : '=';
    b64 += three ? abc[v & 63] : '=';
  }
  return "pyro 1\ntexture dot 16 16\n" + b64 +
         "\nend\nemitter field\n texture dot\n burst 2000\n life 100 100\n speed 50 400\n"
         " spread 360\n size 0 12\n colour 0 255 200 120  1 255 60 20\n max 2000\nend\n";
}

// Catches the quads the library hands over, for the SDL side.
class CaptureDevice : public PyroParticles::CGraphics_ZUR {
 public:
  CaptureDevice() : CGraphics_ZUR(nullptr) {}
  int RenderQuads(PG::IVertexBuffer* b, unsigned first, unsigned count, unsigned) override {
    const auto* v = reinterpret_cast<const PG::Vertex*>(b->GetBuffer()) + first * 4;
    quads.assign(v, v + count * 4);
    return 0;
  }
  std::vector<PG::Vertex> quads;
};

// One frame of the field, 0.6 s after its burst, centred on the window.
struct Field {
  explicit Field(PG::IDevice* device) {
    library = PyroParticles::CreateParticleLibrary(PyroParticles::kPyroVersion, 0);
    library->Init(device);
    const std::string text = effectText();
    PyroParticles::CMemoryFileIO io(text.data(), text.size());
    file = library->LoadPyroFile(&io);
    file->CreateTextures();
    emitter = file->CreateEmitter("field");
    for (int i = 0; i < 36; ++i) emitter->Move(float(i) / 60, 1 / 60.0f, 640, 360, 0, true);
  }
  ~Field() {
    emitter->Release();
    file->Release();
    library->Shutdown();
    PyroParticles::DestroyParticleLibrary(library);
  }
  PyroParticles::IPyroParticleLibrary* library;
  PyroParticles::IPyroFile* file;
  PyroParticles::IPyroParticleEmitter* emitter;
};

void BM_Particles_Halvex(benchmark::State& state) {
  host::Surface* surface = host::Surface::create(kWidth, kHeight, true, "bench particles");
  if (!surface) {
    state.SkipWithError("no GL surface");
    return;
  }
  {
    host::projectionStack().loadIdentity();
    host::projectionStack().ortho(0, kWidth, kHeight, 0, -1024, 1024);
    host::modelViewStack().loadIdentity();
    PyroParticles::CGraphics_ZUR device(nullptr);
    Field field(&device);
    if (field.emitter->GetNumParticles() != kParticles) state.SkipWithError("field not full");
    for (auto _ : state) {
      glClear(GL_COLOR_BUFFER_BIT);
      field.emitter->Render();
      glFinish();
    }
  }
  host::Surface::destroy();
  state.counters["particles/s"] =
      benchmark::Counter(double(state.iterations()) * kParticles, benchmark::Counter::kIsRate);
}

void BM_Particles_SDL(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench particles sdl", 0, 0, kWidth, kHeight,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    state.SkipWithError("no SDL renderer");
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  {
    CaptureDevice capture;
    Field field(&capture);
    field.emitter->Render();
    // A texture of the dot's size (fill is not what is measured here).
    std::vector<unsigned char> px(16 * 16 * 4, 255);
    SDL_Texture* dot = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                         SDL_TEXTUREACCESS_STATIC, 16, 16);
    SDL_UpdateTexture(dot, nullptr, px.data(), 16 * 4);
    SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_ADD);
    std::vector<SDL_Vertex> vertices(capture.quads.size());
    std::vector<int> indices(capture.quads.size() / 4 * 6);
    for (auto _ : state) {
      SDL_RenderClear(renderer);
      // The same work the device does: the library's vertices to the
      // renderer's, each quad in its first corner's colour.
      for (size_t q = 0; q * 4 < capture.quads.size(); ++q) {
        const PG::Vertex* v = &capture.quads[q * 4];
        const SDL_Color c{Uint8(v[0].color >> 16), Uint8(v[0].color >> 8), Uint8(v[0].color),
                          Uint8(v[0].color >> 24)};
        for (int k = 0; k < 4; ++k) vertices[q * 4 + k] = {{v[k].x, v[k].y}, c, {v[k].u, v[k].v}};
        const int quad[6] = {0, 3, 1, 1, 2, 3};
        for (int k = 0; k < 6; ++k) indices[q * 6 + k] = int(q * 4) + quad[k];
      }
      SDL_RenderGeometry(renderer, dot, vertices.data(), int(vertices.size()), indices.data(),
                         int(indices.size()));
      SDL_RenderFlush(renderer);
      glFinish();
    }
    SDL_DestroyTexture(dot);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  state.counters["particles/s"] =
      benchmark::Counter(double(state.iterations()) * kParticles, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Particles_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Particles_SDL)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
