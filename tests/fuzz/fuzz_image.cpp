// Feeds one input to every image decoder, then to the pixel readers that
// run on what was decoded.
#include <android/log_desktop.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "halvex/image/MImage.h"
#include "halvex/image/MImageHandler.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  android_log::setStderr(false);  // every refused input logs a line
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x7FFFFFFF) return 0;
  const unsigned int n = unsigned(size);
  for (int type : {Halvex::IMAGE_TYPE_BMP, Halvex::IMAGE_TYPE_PNG, Halvex::IMAGE_TYPE_JPEG,
                   Halvex::IMAGE_TYPE_UNKNOWN}) {
    Halvex::MImage image;
    if (!image.decodeImage(type, data, n, 0, 0, 0)) continue;
    // Readers step three bytes a pixel, four with alpha: a decoded buffer
    // holds exactly that.
    const Halvex::MImageHandler* h = image.getImageHandler();
    const uint64_t pixels = uint64_t(h->getImageWidth()) * h->getImageHeight();
    if (uint64_t(h->getImageDataSize()) != pixels * (h->hasAlpha() ? 4 : 3)) std::abort();
    image.getPixels();
    image.attachAlphaImage(image.getImageHandler());
  }
  // Raw pixels: the first 8 bytes give the size, the rest are the pixels.
  if (size >= 8) {
    const unsigned int w = data[0] | data[1] << 8, h = data[2] | data[3] << 8;
    Halvex::MImage raw;
    if (raw.decodeImage(Halvex::IMAGE_TYPE_RAW, data + 8, n - 8, w, h, data[4])) raw.getPixels();
  }
  return 0;
}
