/*
 * Builds a colour from an int array and packs a colour into 32 bits, alpha in the highest byte.
 */
#include "KivoRavez/graphics/KivoColor.h"

namespace Kivo {

KivoColor::KivoColor(const int* rgb) {
  if (rgb == nullptr) return;
  red = rgb[0];
  green = rgb[1];
  blue = rgb[2];
}

uint32_t KivoColor::ToInt() const {
  return static_cast<uint32_t>(ToByte(alpha)) << 24 | static_cast<uint32_t>(ToByte(red)) << 16 |
         static_cast<uint32_t>(ToByte(green)) << 8 | static_cast<uint32_t>(ToByte(blue));
}

}  // namespace Kivo
