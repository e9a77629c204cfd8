// One busy screen per frame: 1,000 sprites over 4 atlases in 3 layers,
// each turning a little every frame, 20 cached text pictures of 40
// characters and one render-to-texture of four pictures, drawn into a
// 1280x720 offscreen surface. Ours goes through the sprite tree (batch
// sprites drawn by their atlases, text sprites, CreateRenderTargetTexture-
// FromSprites); SDL's GL ES 2 renderer draws the same picture as a careful
// SDL user would: one SDL_RenderGeometry per atlas and layer, SDL_ttf texts
// rendered once into textures, and a target texture made once and drawn
// into every frame; textures are filtered linearly on both sides, as
// turning sprites need. Both wait for the GPU (glFinish) before a frame
// counts. The art is the content script's, made into a temporary folder.
//
// Mesa's software rasteriser spreads the pixels over threads; on a busy
// machine that makes the times jumpy, and LP_NUM_THREADS=1 steadies them.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "bench/BenchDisplay.h"
#include "bench/BenchRatio.h"
#include "bench/BenchSdl.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/FontManager.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/TextSprite.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"
#include "halvex/image/MImageHandler.h"
#include "halvex/render/MRender.h"
#include "halvex/text/MText.h"
#include "host/FileUtils.h"
#include "host/Surface.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// The SDL side sizes its batches as 4 * kLayers, the 4 being the number of names in kAtlases.
constexpr int kSprites = 1000, kLayers = 3, kTexts = 20;
const char* const kAtlases[4] = {"gems", "icons", "stars", "buttons"};
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The content script's art in a temporary folder, made once, gone at exit.
const std::string& artFolder() {
  static const std::string folder = ContentScriptFolder(HALVEX_SOURCE_DIR, "make_sprite_art.py");
  return folder;
}

struct Frame {
  std::string name;
  int x, y, w, h;
};
// Frames keep the order of the XML, so an index into this list means the same frame on both sides.
// An atlas needs at least one frame, because items() takes a remainder by the count.
std::vector<Frame> readAtlas(const std::string& name) {
  pugi::xml_document doc;
  doc.load_file((artFolder() + "/atlases/" + name + ".xml").c_str());
  std::vector<Frame> out;
  for (pugi::xml_node f : doc.child("TextureAtlas").children())
    out.push_back({f.attribute("name").as_string(), f.attribute("x").as_int(),
                   f.attribute("y").as_int(), f.attribute("width").as_int(),
                   f.attribute("height").as_int()});
  return out;
}

// What every frame shows, the same for both.
struct Item {
  // The atlas indexes kAtlases and the frame indexes readAtlas() of that atlas; x and y are the
  // sprite's centre, and the angle is in degrees.
  int atlas, frame, layer;
  float x, y, angle, alpha;
};
const std::vector<Item>& items() {
  static const std::vector<Item> list = [] {
    // The fixed seed and the static list give both benchmarks exactly the same sprites.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(40, kWidth - 40), y(40, kHeight - 40), angle(0, 360),
        alpha(0.5f, 1.0f);
    std::vector<Item> out;
    // 4 and 3 share no factor, so the sprites spread over all 12 pairs of atlas and layer, 83 or
    // 84 in each; item 7 lands in atlas 3, layer 1.
    for (int i = 0; i < kSprites; ++i) {
      const int atlas = i % 4;
      const int frames = int(readAtlas(kAtlases[atlas]).size());
      // Values in braces are evaluated from left to right, so the random draws come in a fixed
      // order: frame, x, y, angle, alpha. Passed as ordinary function arguments, their order would
      // be unspecified.
      out.push_back({atlas, int(random() % unsigned(frames)), i % kLayers, x(random), y(random),
                     angle(random), alpha(random)});
    }
    return out;
  }();
  return list;
}

std::wstring textOf(int i) {
  wchar_t buf[64];
  // With two digits in each number the sentence has 37 characters for all 20 texts, and the resize
  // adds three dots to make 40. For i = 0 it reads "Level 01: match 10 gems in 20 moves!!...".
  std::swprintf(buf, 64, L"Level %02d: match %d gems in %d moves!!", i + 1, 10 + i, 20 + i);
  std::wstring s = buf;
  s.resize(40, L'.');
  return s;
}

constexpr float kDegrees = 3.14159265f / 180.0f;

struct App : Kivo::KivoAppBase {
  explicit App(MDisplay* display) {
    mDisplay = display;
    SetDimensions(kWidth, kHeight);
    mImageManager = new Kivo::ImageManager;
    mFontManager = new Kivo::FontManager;
  }
  // The base destructor runs after this body and so finds a null display instead of the one that
  // was passed in.
  ~App() override { mDisplay = nullptr; }
};

void BM_BusyScreen_Halvex(benchmark::State& state) {
  BenchDisplay screen(kWidth, kHeight, "bench sprites", artFolder());
  if (!screen.display) {
    state.SkipWithError("no GL surface");
    return;
  }
  {
    // Declared first in this block, the app is destroyed after the fonts, atlases and sprites
    // below, yet before the display outside the block.
    App app(screen.display);
    MText::initializeAsUnicode(2);
    const std::wstring none = L" ";
    const void* strings[1] = {none.c_str()};
    MText::initializeAsUnicode(1, strings, 2);
    std::ifstream in(kFont, std::ios::binary);
    // The font is copied beside the art so that it can be asked for by its bare name. The output
    // stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the font is loaded.
    std::ofstream(artFolder() + "/sans.ttf", std::ios::binary)
        << std::string(std::istreambuf_iterator<char>(in), {});
    Kivo::SharedItemRef<Kivo::KivoFont> font =
        app.GetFontManager()->GetSharedFont(L"sans.ttf", L"");
    font->SetFontPointHeight(16);

    std::vector<std::shared_ptr<TAtlasTexture>> atlases;
    std::vector<std::vector<Frame>> frames;
    for (const char* name : kAtlases) {
      // Both lists follow the order of kAtlases, which is what Item::atlas counts in.
      atlases.push_back(TAtlasTexture::Create(std::string("atlases/") + name + ".xml", false));
      frames.push_back(readAtlas(name));
    }
    TSprite::Ptr root = TSprite::Create(0);
    std::vector<TSprite::Ptr> layers;
    for (int l = 0; l < kLayers; ++l) {
      layers.push_back(TSprite::Create(l));
      root->AddChild(layers.back(), true);
    }
    std::vector<std::shared_ptr<TBatchSprite>> sprites;
    for (const Item& it : items()) {
      auto s = TBatchSprite::Create(it.layer, atlases[size_t(it.atlas)],
                                    frames[size_t(it.atlas)][size_t(it.frame)].name);
      s->SetCenterAuto();
      s->spec.alpha = it.alpha;
      layers[size_t(it.layer)]->AddChild(s, true);
      // Same order as items(): drawFrame pairs sprites[i] with list[i].
      sprites.push_back(s);
    }
    for (int i = 0; i < kTexts; ++i) {
      auto t = TTextSprite::Create(0, textOf(i), font.Get());
      t->SetRect(Kivo::TRect<int>(0, 0, 400, 24), Kivo::Tint(Kivo::KivoColor(255, 255, 255)), -1,
                 0);
      // Three columns 420 apart and rows 30 apart: text 7 is in column 1, row 2, at x 440, y 80.
      // The SDL side repeats this formula for its rectangles, so change both together.
      t->spec.transform.m20 = 20.0f + float(i % 3) * 420.0f;
      t->spec.transform.m21 = 20.0f + float(i / 3) * 30.0f;
      layers[2]->AddChild(t, true);
    }
    std::list<TSprite::Ptr> pictures;
    for (int i = 0; i < 4; ++i) {
      // Whole atlas images, each 30 pixels to the right of the last, as the SDL side copies them
      // into its target.
      auto p = TSprite::Create(
          0, app.GetImageManager()->GetSharedImage(std::string("atlases/") + kAtlases[i], ""));
      p->spec.transform.m20 = float(i * 30);
      pictures.push_back(p);
    }
    // Only the place is set here; drawFrame gives it a newly composed texture each frame.
    auto composed = TSprite::Create(1);
    composed->spec.transform.m20 = 1000;
    composed->spec.transform.m21 = 500;
    layers[2]->AddChild(composed, true);
    for (auto& l : layers) l->ResortSprites();

    Kivo::Graphics g(nullptr);
    // From here to the end of the block this name hides the BenchDisplay declared above.
    const Kivo::TDrawSpec screen(Kivo::KivoVector2(0, 0), 1, 1);
    int frame = 0;
    auto drawFrame = [&] {
      glClear(GL_COLOR_BUFFER_BIT);
      // One degree per frame. The untimed first call uses frame 0, so the timed frames start at 1.
      const float turn = float(frame++);
      const std::vector<Item>& list = items();
      for (size_t i = 0; i < sprites.size(); ++i) {
        const float a = (list[i].angle + turn) * kDegrees;
        const float c = std::cos(a), s = std::sin(a);
        Kivo::KivoTransform2D& m = sprites[i]->spec.transform;
        // A rotation with the translation in m20 and m21, for row vectors: x' = x*c - y*s + m20
        // and y' = x*s + y*c + m21. The SDL side works out its corners with the same two sums, so
        // both turn the same way.
        m.m00 = c, m.m01 = s, m.m10 = -s, m.m11 = c;
        m.m20 = list[i].x, m.m21 = list[i].y;
      }
      composed->texture =
          TSprite::CreateRenderTargetTextureFromSprites(256, 96, pictures, {0, 0}, 0);
      root->Draw(&g, screen, -1);
      for (auto& atlas : atlases) atlas->DrawTexture(&g);
      Kivo::Graphics::Finalize();
      app.GetImageManager()->CleanSharedImages(false);
      glFinish();
    };
    drawFrame();  // an atlas's first draw is empty
    for (auto _ : state) drawFrame();
  }
  // A rate counter is divided by the measured time: 100 iterations in 2 seconds give 50 frames/s.
  state.counters["frames/s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// RGBA pixels of a PNG file, as SDL_PIXELFORMAT_ABGR8888 takes them.
SDL_Texture* loadTexture(SDL_Renderer* r, const std::string& path, int* w, int* h) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  Halvex::MImageHandler png;
  // On failure the result is null and w and h are left as the caller set them.
  if (!png.loadPNGImage(reinterpret_cast<const unsigned char*>(bytes.data()),
                        unsigned(bytes.size())))
    return nullptr;
  *w = int(png.getImageWidth());
  *h = int(png.getImageHeight());
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, *w, *h);
  // The pitch is the width times 4 bytes, for rows of RGBA pixels without padding.
  SDL_UpdateTexture(t, nullptr, png.getImageData(), *w * 4);
  // A texture made by SDL_CreateTexture starts without blending, which would draw the transparent
  // parts of the art as solid.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // turned sprites, as ours filter
  return t;
}

void BM_BusyScreen_SDL(benchmark::State& state) {
  SdlGlesRenderer sdl("bench sprites sdl", kWidth, kHeight,
                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  // TTF_Init only runs once the renderer is up, so an empty renderer error below means that it was
  // the font library that failed.
  if (!sdl.error().empty() || TTF_Init() != 0) {
    state.SkipWithError(sdl.error().empty() ? TTF_GetError() : sdl.error().c_str());
    return;
  }
  SDL_Renderer* renderer = sdl.renderer;
  struct Atlas {
    SDL_Texture* texture;
    int w, h;
    std::vector<Frame> frames;
  };
  std::vector<Atlas> atlases;
  for (const char* name : kAtlases) {
    Atlas a{nullptr, 0, 0, readAtlas(name)};
    a.texture = loadTexture(renderer, artFolder() + "/atlases/" + name + ".png", &a.w, &a.h);
    atlases.push_back(a);
  }
  TTF_Font* font = TTF_OpenFont(kFont, 16);
  std::vector<SDL_Texture*> texts;
  std::vector<SDL_Rect> textRects;
  for (int i = 0; i < kTexts; ++i) {
    std::string utf8;
    // Narrowing each character is enough because textOf yields plain ASCII, which is also valid
    // UTF-8.
    for (wchar_t c : textOf(i)) utf8 += char(c);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    texts.push_back(SDL_CreateTextureFromSurface(renderer, s));
    SDL_SetTextureScaleMode(texts.back(), SDL_ScaleModeLinear);
    // The size comes from the surface, so the text is copied without scaling; it has to be read
    // before the surface is freed.
    textRects.push_back({20 + (i % 3) * 420, 20 + (i / 3) * 30, s->w, s->h});
    SDL_FreeSurface(s);
  }
  SDL_Texture* target =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, 256, 96);
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
  const std::vector<Item>& list = items();
  // One batch per layer and atlas. Clearing the vectors each frame keeps their capacity, so later
  // frames rarely allocate.
  std::vector<std::vector<SDL_Vertex>> vertices(4 * kLayers);
  std::vector<std::vector<int>> indices(4 * kLayers);
  int frame = 0;
  for (auto _ : state) {
    const float turn = float(frame++);
    // The render-to-texture: four pictures side by side.
    SDL_SetRenderTarget(renderer, target);
    // Clearing to zero alpha leaves the parts of the target that no picture covers invisible when
    // it is blended onto the screen. The same colour then clears the screen.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    for (int i = 0; i < 4; ++i) {
      const SDL_Rect dst{i * 30, 0, atlases[size_t(i)].w, atlases[size_t(i)].h};
      SDL_RenderCopy(renderer, atlases[size_t(i)].texture, nullptr, &dst);
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderClear(renderer);
    for (auto& v : vertices) v.clear();
    for (auto& i : indices) i.clear();
    for (const Item& it : list) {
      const Atlas& a = atlases[size_t(it.atlas)];
      const Frame& f = a.frames[size_t(it.frame)];
      // Batches are grouped by layer, then atlas: layer 2 with atlas 1 is batch 9.
      const size_t k = size_t(it.layer) * 4 + size_t(it.atlas);
      const float ang = (it.angle + turn) * kDegrees;
      const float c = std::cos(ang), s = std::sin(ang);
      const float hw = f.w * 0.5f, hh = f.h * 0.5f;
      const SDL_Color colour{255, 255, 255, Uint8(it.alpha * 255)};
      // Corners run from top left to top right, bottom right and bottom left, around the centre;
      // the texture corners below must keep this order, as q indexes both.
      const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
      const float uv[4][2] = {{float(f.x), float(f.y)},
                              {float(f.x + f.w), float(f.y)},
                              {float(f.x + f.w), float(f.y + f.h)},
                              {float(f.x), float(f.y + f.h)}};
      // Indices count from the start of the batch, not of the sprite: the second sprite in a batch
      // has base 4 and adds 4, 5, 6, 6, 7, 4, two triangles sharing a diagonal.
      const int base = int(vertices[k].size());
      for (int q = 0; q < 4; ++q) {
        const float px = corners[q][0] * c - corners[q][1] * s + it.x;
        const float py = corners[q][0] * s + corners[q][1] * c + it.y;
        // SDL_RenderGeometry takes texture coordinates from 0 to 1, hence the division by the
        // atlas size: pixel 64 of 256 becomes 0.25.
        vertices[k].push_back({{px, py}, colour, {uv[q][0] / a.w, uv[q][1] / a.h}});
      }
      for (int q : {0, 1, 2, 2, 3, 0}) indices[k].push_back(base + q);
    }
    // Layers are the outer loop so that a higher layer covers a lower one; one batch per atlas
    // across all layers would lose that. At most 12 geometry calls result.
    for (int layer = 0; layer < kLayers; ++layer) {
      for (int a = 0; a < 4; ++a) {
        const size_t k = size_t(layer) * 4 + size_t(a);
        if (!vertices[k].empty())
          SDL_RenderGeometry(renderer, atlases[size_t(a)].texture, vertices[k].data(),
                             int(vertices[k].size()), indices[k].data(), int(indices[k].size()));
      }
      // Texts and the composed picture come after the sprites of the last layer, matching the
      // sprite tree, where they are children of layers[2].
      if (layer == 2) {
        for (int i = 0; i < kTexts; ++i)
          SDL_RenderCopy(renderer, texts[size_t(i)], nullptr, &textRects[size_t(i)]);
        const SDL_Rect dst{1000, 500, 256, 96};
        SDL_RenderCopy(renderer, target, nullptr, &dst);
      }
    }
    // SDL queues its draw commands; without the flush, glFinish could return before they had even
    // reached GL.
    SDL_RenderFlush(renderer);
    glFinish();
  }
  // Textures have to go while their renderer still exists, and the font before TTF_Quit.
  SDL_DestroyTexture(target);
  for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
  for (Atlas& a : atlases) SDL_DestroyTexture(a.texture);
  TTF_CloseFont(font);
  TTF_Quit();
  state.counters["frames/s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_BusyScreen_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyScreen_SDL)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
