/*
 * Turns colour words into eColor values and colour numbers into opaque tints, both on the same 1
 * to 6 numbering.
 */
#include "game/match3/board/Match3Types.h"

eColor ConvertColor(const std::string& word) {
  // Order must follow eColor from COLOR_BLUE, since the value is the index plus one: "brown" at 2
  // gives 3, COLOR_BROWN.
  static const char* const kWords[] = {"blue", "green", "brown", "yellow", "grey", "red"};
  for (int i = 0; i < 6; ++i) {
    if (word == kWords[i]) return static_cast<eColor>(i + 1);
  }
  return COLOR_NONE;
}

Kivo::KivoColor GetTineByColor2(int color) {
  switch (color) {
    case 1: return Kivo::KivoColor(32, 196, 235, 255);
    case 2: return Kivo::KivoColor(71, 255, 24, 255);
    case 3: return Kivo::KivoColor(109, 61, 218, 255);
    case 4: return Kivo::KivoColor(255, 204, 21, 255);
    case 5: return Kivo::KivoColor(228, 41, 164, 255);
    case 6: return Kivo::KivoColor(251, 61, 40, 255);
    default: return Kivo::KivoColor(255, 255, 255, 255);
  }
}
