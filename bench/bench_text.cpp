// Text: MText's word wrap side by side with a plain FreeType layout of the
// same 2 KB, 20-paragraph text at the same width (FT_Load_Char for every
// character, advances, greedy breaks at spaces), on DejaVu Sans at 12 points.
//   TextLayout: drawMultiString measuring only, against the plain layout.
//   TextDraw:   drawMultiString drawing every frame on a headless GL surface
//               (finished with glFinish), against the plain layout.
//   TextRender: a new TrueType text rasterising its character map, against
//               FreeType rendering the same characters.
// Prints the time ratio Halvex / FreeType for each at the end.
#include <benchmark/benchmark.h>

#include "bench/BenchRatio.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <GLES2/gl2.h>

#include <random>
#include <string>
#include <vector>

#include "halvex/text/MText.h"
#include "halvex/util/MUtf8.h"
#include "host/MatrixStack.h"
#include "host/Surface.h"

namespace {

const char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kWidth = 600;
constexpr int kPoints = 12;

// About 2 KB of words in 20 paragraphs, the same every run.
const std::u32string& sampleText() {
  static const std::u32string text = [] {
    static const char* const words[] = {
        "match", "three", "gems",  "in",     "a",     "row",     "to",    "clear", "the",
        "board", "and",   "earn",  "stars",  "every", "level",   "opens", "new",   "castle",
        "rooms", "with",  "gold",  "coins",  "boost", "moves",   "left",  "score", "combo",
        "chain", "sweet", "quest", "friend", "gift",  "journey", "map",   "spell", "royal"};
    std::mt19937 random(20240611);
    std::uniform_int_distribution<size_t> pick(0, sizeof words / sizeof *words - 1);
    std::u32string out;
    for (int paragraph = 0; paragraph < 20; ++paragraph) {
      if (paragraph) out += U'\n';
      size_t start = out.size();
      while (out.size() - start < 96) {
        if (out.size() != start) out += U' ';
        for (const char* w = words[pick(random)]; *w; ++w) out += char32_t(*w);
      }
      out += U'.';
    }
    return out;
  }();
  return text;
}

std::vector<uint32_t> sampleCells() {
  const std::u32string& s = sampleText();
  std::vector<uint32_t> cells(s.begin(), s.end());
  cells.push_back(0);
  return cells;
}

std::wstring fontPath() { return MUtf8::toWide(kFont); }

// The plain layout: greedy lines at kWidth, breaking at spaces; returns the
// number of lines.
int plainLayout(FT_Face face, const std::u32string& text) {
  int lines = 0;
  size_t i = 0;
  while (i <= text.size()) {
    // One paragraph.
    size_t end = text.find(U'\n', i);
    if (end == std::u32string::npos) end = text.size();
    long pen = 0, afterSpace = 0;
    bool canBreak = false;
    for (size_t k = i; k < end; ++k) {
      if (FT_Load_Char(face, text[k], FT_LOAD_TARGET_LIGHT) != 0) continue;
      const long advance = face->glyph->advance.x >> 6;
      if (text[k] == U' ') {
        canBreak = true;
        afterSpace = pen + advance;
      }
      pen += advance;
      if (pen > kWidth && canBreak) {
        // The words after the last space start the next line.
        ++lines;
        pen -= afterSpace;
        canBreak = false;
      }
    }
    ++lines;
    i = end + 1;
  }
  return lines;
}

// The character map the TrueType texts render: 32-127 and U+FFFD.
void setUpCharMap() {
  static bool done = false;
  if (done) return;
  const void* none[] = {nullptr};
  MText::initializeAsUnicode(0, none, 5);
  done = true;
}

host::Surface* surface() {
  static host::Surface* s = [] {
    host::Surface* created = host::Surface::create(1920, 1080, true, "bench text");
    host::projectionStack().loadIdentity();
    host::projectionStack().ortho(0, 1920, 1080, 0, -1024, 1024);
    host::modelViewStack().loadIdentity();
    return created;
  }();
  return s;
}

struct FreeTypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FreeTypeFace() {
    FT_Init_FreeType(&library);
    if (FT_New_Face(library, kFont, 0, &face) == 0) FT_Set_Char_Size(face, 0, kPoints * 64, 96, 96);
  }
  ~FreeTypeFace() {
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
};

void BM_TextLayout_Halvex(benchmark::State& state) {
  if (!surface()) return state.SkipWithError("no GL surface");
  setUpCharMap();
  MText text(fontPath().c_str());
  if (!text.hasFace()) return state.SkipWithError("DejaVu Sans missing");
  text.setHeightPt(kPoints);
  const std::vector<uint32_t> cells = sampleCells();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        text.drawMultiString(cells.data(), 5, 0, 0, kWidth, 0, 0, 0, 0, 0, 20, 0, false));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sampleText().size()));
}

void BM_PlainFreeTypeLayout(benchmark::State& state) {
  FreeTypeFace ft;
  if (!ft.face) return state.SkipWithError("DejaVu Sans missing");
  const std::u32string& text = sampleText();
  for (auto _ : state) benchmark::DoNotOptimize(plainLayout(ft.face, text));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_TextDraw_Halvex(benchmark::State& state) {
  if (!surface()) return state.SkipWithError("no GL surface");
  setUpCharMap();
  MText text(fontPath().c_str());
  if (!text.hasFace()) return state.SkipWithError("DejaVu Sans missing");
  text.setHeightPt(kPoints);
  const std::vector<uint32_t> cells = sampleCells();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    benchmark::DoNotOptimize(
        text.drawMultiString(cells.data(), 5, 10, 10, 10 + kWidth, 0, 0, 0, 0, 0, 20, 0, true));
    glFinish();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sampleText().size()));
}

void BM_TextRender_Halvex(benchmark::State& state) {
  if (!surface()) return state.SkipWithError("no GL surface");
  setUpCharMap();
  for (auto _ : state) {
    MText text(fontPath().c_str());
    benchmark::DoNotOptimize(text.getStringWidth(U"x", 0, 1, 5));
    glFinish();
  }
}

void BM_TextRender_FreeType(benchmark::State& state) {
  setUpCharMap();
  for (auto _ : state) {
    FreeTypeFace ft;
    long sum = 0;
    for (int i = 0; i < MText::g_nCharsInMap; ++i)
      if (FT_Load_Char(ft.face, FT_ULong(MText::g_nCharMap[i]),
                       FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0)
        sum += long(ft.face->glyph->bitmap.width);
    benchmark::DoNotOptimize(sum);
  }
}

}  // namespace

BENCHMARK(BM_TextLayout_Halvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFreeTypeLayout)->Name("BM_TextLayout_FreeType")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextDraw_Halvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFreeTypeLayout)->Name("BM_TextDraw_FreeType")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextRender_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextRender_FreeType)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  const int rc = runBenchmarksWithRatios(argc, argv);
  MText::cleanup();
  host::Surface::destroy();
  return rc;
}
