// A decoded picture: its image handler, an optional combined image with a
// separate alpha mask, and a cached 32-bit pixel copy for pixel readers.
#pragma once

#include <cstdint>

#include "halvex/image/MImageHandler.h"

namespace Halvex {

class MImage {
 public:
  MImage();
  ~MImage();
  MImage(const MImage&) = delete;
  MImage& operator=(const MImage&) = delete;

  void freeImage();

  // The decoder for a path: 1 when it contains ".png", else 2 for ".jpg" or
  // ".jpeg", else 0 for ".bmp", else 4 (sniffed). Case-insensitive, anywhere
  // in the path.
  static int detectFormat(const wchar_t* path);

  // The caller keeps ownership of data.
  bool decodeImage(int type, const unsigned char* data, unsigned int size, unsigned int width,
                   unsigned int height, int bits);
  // Pixels are R | G << 8 | B << 16 | A << 24.
  bool createImageFromArray(const uint32_t* pixels, unsigned int width, unsigned int height);
  // width x height pixels, R | G << 8 | B << 16 | A << 24 (A = 255 for images
  // without alpha); made once and kept. Null without decoded data.
  uint32_t* getPixels();

  // The handler's size; 0 without one.
  unsigned int getImageWidth() const {
    return m_lpImageHandler ? m_lpImageHandler->getImageWidth() : 0;
  }
  unsigned int getImageHeight() const {
    return m_lpImageHandler ? m_lpImageHandler->getImageHeight() : 0;
  }
  MImageHandler* getImageHandler() const { return m_lpImageHandler; }
  MImageHandler* getAlphaImageHandler() const { return m_lpAlphaImageHandler; }

  // Combines the image's colour with the mask's first byte per pixel as
  // alpha, into the alpha image handler. The mask stays the caller's.
  bool attachAlphaImage(MImageHandler* mask);

  // Not available on this platform.
  void setPixels(const uint32_t* pixels, unsigned int width, unsigned int height);
  void resampleImage(unsigned int width, unsigned int height);

 private:
  MImageHandler* m_lpImageHandler;
  MImageHandler* m_lpAlphaImageHandler;
  uint32_t* m_lpPixels;
};

}  // namespace Halvex
