// The colour every framework and game API takes: four int components meant to
// be 0-255. They are stored as given; conversions to bytes (packing, ToByte)
// clamp each one, so an out-of-range value never spills into another channel.
#pragma once

#include <cstdint>

namespace Kivo {

class KivoColor {
 public:
  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 255;

  static const KivoColor Black;  // (0, 0, 0, 255)
  static const KivoColor White;  // (255, 255, 255, 255)

  constexpr KivoColor() = default;
  // 0xAARRGGBB; a zero alpha byte means opaque.
  constexpr KivoColor(int packed)
      : red(Byte(packed, 16)),
        green(Byte(packed, 8)),
        blue(Byte(packed, 0)),
        alpha(Byte(packed, 24) != 0 ? Byte(packed, 24) : 255) {}
  // 0x..RRGGBB with an explicit alpha.
  constexpr KivoColor(int packed, int a)
      : red(Byte(packed, 16)), green(Byte(packed, 8)), blue(Byte(packed, 0)), alpha(a) {}
  constexpr KivoColor(int r, int g, int b) : red(r), green(g), blue(b), alpha(255) {}
  constexpr KivoColor(int r, int g, int b, int a) : red(r), green(g), blue(b), alpha(a) {}
  // The first three ints; a null pointer gives opaque black.
  explicit KivoColor(const int* rgb);

  constexpr int GetRed() const { return red; }
  constexpr int GetGreen() const { return green; }
  constexpr int GetBlue() const { return blue; }
  constexpr int GetAlpha() const { return alpha; }

  // 0xAARRGGBB from the components clamped to 0-255.
  uint32_t ToInt() const;

  static constexpr int ToByte(int component) {
    return component < 0 ? 0 : (component > 255 ? 255 : component);
  }

 private:
  static constexpr int Byte(int packed, int shift) {
    return static_cast<int>((static_cast<uint32_t>(packed) >> shift) & 0xFFu);
  }
};

// Constant-initialised, so valid in any other file's static initialisers.
constexpr KivoColor KivoColor::Black{0, 0, 0, 255};
constexpr KivoColor KivoColor::White{255, 255, 255, 255};

inline bool operator==(const KivoColor& a, const KivoColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}
inline bool operator!=(const KivoColor& a, const KivoColor& b) { return !(a == b); }

}  // namespace Kivo
