// One encoded image (PNG, JPEG, BMP or raw pixels) decoded from memory into a
// tightly packed pixel buffer: rows top to bottom, no row padding, R G B or
// R G B A bytes per pixel.
#pragma once

#include <cstdint>

namespace Halvex {

enum eImageTypes {
  IMAGE_TYPE_BMP = 0,
  IMAGE_TYPE_PNG = 1,
  IMAGE_TYPE_JPEG = 2,
  IMAGE_TYPE_RAW = 3,
  IMAGE_TYPE_UNKNOWN = 4,  // sniffed from the data
};

class MImageHandler {
 public:
  // Decoded images larger than this on either side are refused before
  // anything is allocated for them.
  static constexpr unsigned int kMaxDimension = 8192;

  MImageHandler();
  ~MImageHandler();
  MImageHandler(const MImageHandler&) = delete;
  MImageHandler& operator=(const MImageHandler&) = delete;

  // width, height and bits are used only for raw data (type 3). Any type
  // other than 0-3 sniffs PNG or JPEG from the first bytes.
  bool loadImageFromBuffer(int type, const unsigned char* data, unsigned int size,
                           unsigned int width, unsigned int height, int bits);
  // Copies 4-byte pixels; has alpha is set. Fails when size holds fewer than
  // width x height pixels.
  bool loadRawData(const unsigned char* data, unsigned int size, unsigned int width,
                   unsigned int height, int bits);
  bool loadPNGImage(const unsigned char* data, unsigned int size);
  bool loadJPGImage(const unsigned char* data, unsigned int size);
  bool loadBMPImage(const unsigned char* data, unsigned int size);

  unsigned int getImageWidth() const { return m_nWidth; }
  unsigned int getImageHeight() const { return m_nHeight; }
  int getBitsPerComponent() const { return m_nBitsPerComponent; }
  bool hasAlpha() const { return m_bHasAlpha; }
  unsigned char* getImageData() { return m_lpImageData; }
  const unsigned char* getImageData() const { return m_lpImageData; }
  int getImageDataSize() const { return m_nImageDataSize; }

 private:
  // Drops any decoded data: the handler is empty again.
  void reset();
  // Takes ownership of a new[] buffer as the decoded image.
  void adopt(unsigned char* data, int size, unsigned int width, unsigned int height, int bits,
             bool alpha);

  unsigned char* m_lpImageData;
  int32_t m_nImageDataSize;
  uint32_t m_nWidth;
  uint32_t m_nHeight;
  int32_t m_nBitsPerComponent;
  bool m_bHasAlpha;
};

}  // namespace Halvex
