// The game's data: a 200 x 200 TMX layer in base64 + zlib read by our map
// reader beside zlib inflating the same layer alone, and a 600-level puzzle
// table read into level records beside a bare pugixml walk over the same
// attributes. Prints the time ratio ours / bare library for each.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "game/foundation/data/PuzzleTables.h"
#include "game/foundation/tmx/TmxMap.h"

namespace {

constexpr int kSide = 200;
constexpr int kLevels = 600;

std::string base64(const std::vector<unsigned char>& bytes) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Whole groups of three bytes make 24 bits, cut into four 6-bit letters from the top: 77, 97,
  // 110 give 19, 22, 5, 46, which is "TWFu".
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[v >> s & 63];
  }
  // One or two bytes may remain. The missing bits are zero and "=" fills the group up to four
  // letters: 77 alone gives "TQ==", 77 and 97 give "TWE=".
  if (i < bytes.size()) {
    const unsigned v = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += i + 1 < bytes.size() ? kAlphabet[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

// Both sides of the comparison read the same stream: the compressed bytes as they are, and again
// as base64 inside the map text.
struct Layer {
  std::vector<unsigned char> compressed;
  std::string tmx;
};

const Layer& layer() {
  static const Layer made = [] {
    std::vector<unsigned char> raw;
    for (int i = 0; i < kSide * kSide; ++i) {
      // Ids run from 101 to 113, all in the tileset that starts at 101. The i / kSide term shifts
      // the pattern by one more on each row: cell 0 gets 101, cell 200 gets 101 + 1401 % 13 = 111.
      const unsigned gid = 101 + (i * 7 + i / kSide) % 13;
      // TMX stores each cell as four bytes, lowest first.
      for (int b = 0; b < 4; ++b) raw.push_back(static_cast<unsigned char>(gid >> (8 * b)));
    }
    Layer l;
    // compressBound gives the worst case, so the buffer is large enough; compress2 then puts the
    // real length into size, and the second resize cuts off the unused tail.
    uLongf size = compressBound(raw.size());
    l.compressed.resize(size);
    compress2(l.compressed.data(), &size, raw.data(), raw.size(), 9);
    l.compressed.resize(size);
    const std::string side = std::to_string(kSide);
    l.tmx =
        "<map version=\"1.0\" orientation=\"orthogonal\" width=\"" + side + "\" height=\"" + side +
        "\" tilewidth=\"64\" tileheight=\"64\">\n"
        " <tileset firstgid=\"1\" name=\"pieces\"/>\n <tileset firstgid=\"101\" name=\"cells\"/>\n"
        " <layer name=\"board\" width=\"" +
        side + "\" height=\"" + side +
        "\">\n"
        "  <data encoding=\"base64\" compression=\"zlib\">" +
        base64(l.compressed) + "</data>\n </layer>\n</map>\n";
    return l;
  }();
  return made;
}

void BM_Tmx200_Halvex(benchmark::State& state) {
  const std::string& text = layer().tmx;
  for (auto _ : state) {
    Tmx::Map map;
    map.ParseText(text);
    // Asking for the last cell, number 39,999, uses the parsed result, so the work can't be
    // optimised away.
    benchmark::DoNotOptimize(map.layers[0]->GetTileId(kSide - 1, kSide - 1));
  }
}

void BM_Tmx200_Zlib(benchmark::State& state) {
  const std::vector<unsigned char>& in = layer().compressed;
  // 200 * 200 cells of 4 bytes, 160,000 in all, exactly what the layer inflates to.
  std::vector<unsigned char> out(size_t(kSide) * kSide * 4);
  for (auto _ : state) {
    // Has to be set again on each pass: uncompress reads it as the room available and overwrites
    // it with the length written.
    uLongf size = out.size();
    uncompress(out.data(), &size, in.data(), in.size());
    benchmark::DoNotOptimize(out.data());
  }
}

const std::string& puzzle() {
  static const std::string made = [] {
    std::string xml = "<root cell_w=\"64\" cell_h=\"64\"><levels>\n";
    for (int i = 1; i <= kLevels; ++i) {
      const std::string n = std::to_string(i);
      // Moves cycle from 20 to 34: level 14 has 34 and level 15 is back at 20.
      xml +=
          "<level name=\"" + n + "\" moves=\"" + std::to_string(20 + i % 15) +
          "\" win_score=\"1000\" star1=\"1000\" star2=\"2000\" star3=\"3000\" w=\"7\" h=\"7\""
          " type=\"score\" file=\"levels/level_" +
          n +
          ".tmx\" pieces_array=\"blue,green,red,yellow\""
          " win_condition=\"score\" random=\"1\"><bots factory=\"1\"><bot name=\"a\" type=\"piece\""
          " color=\"3\" x=\"2\" y=\"4\"/></bots><drops wait=\"1\" moves=\"3\"><drop type=\"1\" "
          "num=\"4\"/>"
          "</drops><scores><score name=\"1\" score=\"100\"/></scores></level>\n";
    }
    return xml + "</levels></root>\n";
  }();
  return made;
}

void BM_Puzzle600_Halvex(benchmark::State& state) {
  const std::string& text = puzzle();
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    int moves = 0;
    for (pugi::xml_node n : doc.child("root").child("levels").children()) {
      // The record belongs to the caller, and freeing it at the end of each step is part of the
      // measured time.
      std::unique_ptr<Level> level(Kivo::parseLevel(n));
      moves += level->moves;
    }
    benchmark::DoNotOptimize(moves);
  }
}

// What one would write with pugixml alone: parse, and read every attribute
// and child the records hold.
void BM_Puzzle600_Pugixml(benchmark::State& state) {
  const std::string& text = puzzle();
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    long sum = 0;
    for (pugi::xml_node n : doc.child("root").child("levels").children()) {
      // Most of these attributes hold text, for which as_int gives 0, so the first character is
      // added to make sure that the value itself is read. For an empty value that character is the
      // terminating zero.
      for (pugi::xml_attribute a : n.attributes()) sum += a.as_int() + a.value()[0];
      for (pugi::xml_node c : n.children())
        for (pugi::xml_node g : c.children())
          for (pugi::xml_attribute a : g.attributes()) sum += a.as_int();
    }
    benchmark::DoNotOptimize(sum);
  }
}

}  // namespace

BENCHMARK(BM_Tmx200_Halvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tmx200_Zlib)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Puzzle600_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Puzzle600_Pugixml)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
