/*
 * Turns the text of an effect file into an Effect, or into one error message that carries a line
 * number. Parse pulls lines of words from a Reader and hands each section to readTexture or
 * readEmitter, which consume lines up to their own "end". A check that fails throws a Failure,
 * which Parse catches, so the helpers need no error returns and the caller gets an empty Effect
 * instead of a partial one. Emitters name their texture, and the names become indices only after
 * the last line, so sections may come in either order.
 */
#include "platform/pyro/PyroFormat.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace PyroParticles {
namespace format {

// Picks the first stop at or after t and blends from the one before it. With stops 0:16 and 1:0, t
// = 0.25 gives f = 0.25 and a value of 12. Two stops at the same time make a step: exactly at that
// time the earlier value holds, just past it the later one. A curve without stops gives 1 in every
// channel.
void Curve::Sample(float t, float* out, int channels) const {
  if (stops.empty()) {
    for (int c = 0; c < channels; ++c) out[c] = 1;
    return;
  }
  if (t <= stops.front().t) {
    for (int c = 0; c < channels; ++c) out[c] = stops.front().v[c];
    return;
  }
  for (size_t i = 1; i < stops.size(); ++i) {
    const Stop& b = stops[i];
    if (t > b.t) continue;
    const Stop& a = stops[i - 1];
    const float span = b.t - a.t;
    const float f = span > 0 ? (t - a.t) / span : 1;
    for (int c = 0; c < channels; ++c) out[c] = a.v[c] + (b.v[c] - a.v[c]) * f;
    return;
  }
  for (int c = 0; c < channels; ++c) out[c] = stops.back().v[c];
}

namespace {

struct Failure {
  std::string message;
};

[[noreturn]] void fail(const std::string& message) { throw Failure{message}; }

// Reads in place without copying, so the text must outlive the reader. It need not end in a null
// byte.
class Reader {
 public:
  Reader(const char* text, size_t size) : p_(text), end_(text + size) {}

  // The next line's words, without its comment; false at the end.
  bool Next(std::vector<std::string>& words) {
    words.clear();
    if (p_ >= end_) return false;
    const char* nl = static_cast<const char*>(std::memchr(p_, '\n', size_t(end_ - p_)));
    const char* lineEnd = nl ? nl : end_;
    // Counted before the line is examined, so an error names the line being read. At the end of
    // the text the count stays on the last line.
    ++line_;
    std::string word;
    for (const char* c = p_; c < lineEnd; ++c) {
      // A comment may start inside a word: "size#x" yields "size". The bytes after the mark are
      // not checked.
      if (*c == '#') break;
      // A text format: a control byte would end a name early where callers
      // pass it on as a C string.
      if (static_cast<unsigned char>(*c) < 0x20 && *c != '\t' && *c != '\r')
        fail("a control byte in the text");
      // Carriage return counts as a blank, so files with CRLF line ends read the same.
      if (*c == ' ' || *c == '\t' || *c == '\r') {
        if (!word.empty()) words.push_back(std::move(word)), word.clear();
      } else {
        word += *c;
      }
    }
    if (!word.empty()) words.push_back(std::move(word));
    p_ = nl ? nl + 1 : end_;
    return true;
  }
  int line() const { return line_; }

 private:
  const char* p_;
  const char* end_;
  int line_ = 0;
};



// The whole word must be consumed, so "1.5x" fails. The range is checked after narrowing to float,
// on the very value that is returned.
float number(const std::string& word, float lo, float hi) {
  errno = 0;
  char* rest = nullptr;
  const double v = std::strtod(word.c_str(), &rest);
  if (word.empty() || *rest != '\0' || errno == ERANGE || !std::isfinite(v))
    fail("'" + word + "' is not a number");
  const float f = float(v);
  if (f < lo || f > hi) {
    std::ostringstream os;
    os << word << " is outside " << lo << " .. " << hi;
    fail(os.str());
  }
  return f;
}

// Base 10 only, so "010" is ten. Callers pass limits that fit an int, which keeps the final cast
// exact.
int integer(const std::string& word, long lo, long hi) {
  errno = 0;
  char* rest = nullptr;
  const long v = std::strtol(word.c_str(), &rest, 10);
  if (word.empty() || *rest != '\0' || errno == ERANGE) fail("'" + word + "' is not a whole number");
  if (v < lo || v > hi)
    fail(word + " is outside " + std::to_string(lo) + " .. " + std::to_string(hi));
  return int(v);
}

// n counts the values after the key, which is itself w[0].
void arity(const std::vector<std::string>& w, size_t n) {
  if (w.size() != n + 1)
    fail("'" + w[0] + "' takes " + std::to_string(n) + " value" + (n == 1 ? "" : "s"));
}

// "KEY T V.. [T V..]..": stops of `channels` values each, times ascending in 0-1.
Curve curve(const std::vector<std::string>& w, int channels, float lo, float hi) {
  // "colour 0 255 0 0 1 0 0 255" has nine words: the key and two groups of four, hence two stops.
  // The minimum size is tested as well because a key alone would leave a remainder of 0.
  const size_t group = size_t(channels) + 1;
  if (w.size() < 1 + group || (w.size() - 1) % group != 0)
    fail("'" + w[0] + "' takes groups of a time and " + std::to_string(channels) + " value" +
         (channels == 1 ? "" : "s"));
  Curve c;
  for (size_t i = 1; i < w.size(); i += group) {
    // Zeroed, so channels the curve does not use hold 0.
    Curve::Stop s{};
    s.t = number(w[i], 0, 1);
    // Equal times pass, which lets a file describe a sudden step.
    if (!c.stops.empty() && s.t < c.stops.back().t) fail("times of '" + w[0] + "' must ascend");
    for (int k = 0; k < channels; ++k) s.v[k] = number(w[i + 1 + size_t(k)], lo, hi);
    c.stops.push_back(s);
  }
  return c;
}

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Shifts in six bits a character and emits a byte whenever eight are waiting. For "AQID" the
// values 0, 16, 8, 3 give the bytes 1, 2, 3; the cast drops bits already emitted. The caller keeps
// ended across lines, so data after a '=' fails even on a later line.
void appendBase64(const std::string& word, std::vector<unsigned char>& out, bool& ended) {
  unsigned bits = 0;
  int count = 0;
  for (char c : word) {
    if (c == '=') {
      ended = true;
      continue;
    }
    const int v = base64Value(c);
    if (v < 0 || ended) fail("the texture data is not base64");
    bits = bits << 6 | unsigned(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<unsigned char>(bits >> count));
    }
  }
  // Every line carries whole groups of four characters.
  if (word.size() % 4 != 0) fail("a texture data line must be whole groups of four characters");
}

void readTexture(Reader& r, const std::vector<std::string>& head, Effect& fx) {
  arity(head, 3);
  Texture t;
  t.name = head[1];
  t.width = unsigned(integer(head[2], 1, kMaxTextureSide));
  t.height = unsigned(integer(head[3], 1, kMaxTextureSide));
  for (const Texture& other : fx.textures)
    if (other.name == t.name) fail("texture '" + t.name + "' is defined twice");
  // At the largest side this is 1024 x 1024 x 4 = 4 MiB.
  const size_t want = size_t(t.width) * t.height * 4;
  std::vector<std::string> w;
  bool ended = false;
  for (;;) {
    if (!r.Next(w)) fail("texture '" + t.name + "' has no 'end'");
    if (w.empty()) continue;
    // Cannot be mistaken for data, whose lines have a length divisible by four.
    if (w.size() == 1 && w[0] == "end") break;
    if (w.size() != 1) fail("a texture data line holds one word");
    appendBase64(w[0], t.rgba, ended);
    // Stops collecting at the first excess; the size check below then reports it.
    if (t.rgba.size() > want) break;
  }
  if (t.rgba.size() != want)
    fail("texture '" + t.name + "' needs " + std::to_string(want) + " bytes, has " +
         std::to_string(t.rgba.size()));
  fx.textures.push_back(std::move(t));
}

// Reads one emitter up to its "end". Keys may come in any order, and a repeated key replaces the
// earlier value. The texture's name and line go to the two side lists, one entry per emitter, for
// Parse to resolve.
void readEmitter(Reader& r, const std::vector<std::string>& head, Effect& fx,
                 std::vector<std::string>& textureNames, std::vector<int>& textureLines) {
  arity(head, 1);
  Emitter e;
  e.name = head[1];
  for (const Emitter& other : fx.emitters)
    if (other.name == e.name) fail("emitter '" + e.name + "' is defined twice");
  std::string texture;
  int textureLine = 0;
  std::vector<std::string> w;
  for (;;) {
    if (!r.Next(w)) fail("emitter '" + e.name + "' has no 'end'");
    if (w.empty()) continue;
    const std::string& k = w[0];
    if (k == "end") {
      arity(w, 0);
      break;
    } else if (k == "texture") {
      arity(w, 1);
      texture = w[1];
      textureLine = r.line();
    } else if (k == "blend") {
      arity(w, 1);
      if (w[1] == "additive") e.additive = true;
      else if (w[1] == "normal") e.additive = false;
      else fail("blend is 'additive' or 'normal'");
    } else if (k == "rate") {
      arity(w, 1);
      e.rate = number(w[1], 0, kMaxRate);
    } else if (k == "burst") {
      arity(w, 1);
      e.burst = integer(w[1], 0, kMaxParticles);
    } else if (k == "duration") {
      arity(w, 1);
      e.duration = number(w[1], 0, 1e6f);
    } else if (k == "life") {
      arity(w, 2);
      e.lifeMin = number(w[1], 0.001f, 1e4f);
      // The minimum just read is the lower limit here, so lifeMin <= lifeMax holds; speed does the
      // same. A life is at least 0.001, so it can be divided by.
      e.lifeMax = number(w[2], e.lifeMin, 1e4f);
    } else if (k == "speed") {
      arity(w, 2);
      e.speedMin = number(w[1], 0, 1e5f);
      e.speedMax = number(w[2], e.speedMin, 1e5f);
    } else if (k == "angle") {
      arity(w, 1);
      e.angle = number(w[1], -360, 360);
    } else if (k == "spread") {
      arity(w, 1);
      e.spread = number(w[1], 0, 360);
    } else if (k == "gravity") {
      arity(w, 2);
      e.gravityX = number(w[1], -1e5f, 1e5f);
      e.gravityY = number(w[2], -1e5f, 1e5f);
    } else if (k == "radius") {
      arity(w, 1);
      e.radius = number(w[1], 0, 1e4f);
    } else if (k == "size") {
      e.size = curve(w, 1, 0, 4096);
    } else if (k == "colour") {
      e.colour = curve(w, 3, 0, 255);
    } else if (k == "alpha") {
      e.alpha = curve(w, 1, 0, 1);
    } else if (k == "max") {
      arity(w, 1);
      e.maxParticles = integer(w[1], 1, kMaxParticles);
    } else if (k == "seed") {
      arity(w, 1);
      e.seed = uint32_t(integer(w[1], 0, 0x7fffffff));
    } else {
      fail("unknown emitter key '" + k + "'");
    }
  }
  if (texture.empty()) fail("emitter '" + e.name + "' names no texture");
  // Left empty, these curves would sample as 1: a size of 1 and a nearly black colour.
  if (e.size.stops.empty()) e.size.stops.push_back({0, {16, 0, 0}});
  if (e.colour.stops.empty()) e.colour.stops.push_back({0, {255, 255, 255}});
  if (e.alpha.stops.empty()) e.alpha.stops.push_back({0, {1, 0, 0}});
  textureNames.push_back(texture);
  textureLines.push_back(textureLine);
  fx.emitters.push_back(std::move(e));
}

}  // namespace

bool Parse(const char* text, size_t size, Effect& out, std::string& error) {
  out = Effect();
  Reader r(text, size);
  std::vector<std::string> textureNames;
  std::vector<int> textureLines;
  try {
    if (size > kMaxFileBytes) fail("the file is larger than " + std::to_string(kMaxFileBytes));
    std::vector<std::string> w;
    bool header = false;
    while (r.Next(w)) {
      if (w.empty()) continue;
      if (!header) {
        if (w.size() != 2 || w[0] != "pyro") fail("the file does not start with 'pyro 1'");
        if (w[1] != "1") fail("format version " + w[1] + " is not 1");
        header = true;
      } else if (w[0] == "texture") {
        readTexture(r, w, out);
      } else if (w[0] == "emitter") {
        readEmitter(r, w, out, textureNames, textureLines);
      } else {
        fail("unknown section '" + w[0] + "'");
      }
    }
    if (!header) fail("the file does not start with 'pyro 1'");
    if (out.emitters.empty()) fail("the file has no emitter");
    // textureNames and textureLines share the index of out.emitters. Texture names are unique, so
    // at most one matches.
    for (size_t i = 0; i < out.emitters.size(); ++i) {
      for (size_t t = 0; t < out.textures.size(); ++t)
        if (out.textures[t].name == textureNames[i]) out.emitters[i].texture = int(t);
      if (out.emitters[i].texture < 0) {
        // Built by hand instead of through fail(), because the reader now stands at the end and
        // the useful line is the one that named the texture.
        error = "line " + std::to_string(textureLines[i]) + ": no texture '" + textureNames[i] + "'";
        out = Effect();
        return false;
      }
    }
  } catch (const Failure& f) {
    error = "line " + std::to_string(r.line()) + ": " + f.message;
    out = Effect();
    return false;
  }
  error.clear();
  return true;
}

}  // namespace format
}  // namespace PyroParticles
