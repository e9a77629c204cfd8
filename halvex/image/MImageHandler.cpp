#include "halvex/image/MImageHandler.h"

#include <cstring>
#include <new>

#include "halvex/core/MPTK.h"
#include "halvex/image/MImageLimits.h"

namespace Halvex {

namespace {

const unsigned char kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

MImageHandler::MImageHandler()
    : m_lpImageData(nullptr),
      m_nImageDataSize(0),
      m_nWidth(0),
      m_nHeight(0),
      m_nBitsPerComponent(0),
      m_bHasAlpha(false) {}

MImageHandler::~MImageHandler() { reset(); }

void MImageHandler::reset() {
  delete[] m_lpImageData;
  m_lpImageData = nullptr;
  m_nImageDataSize = 0;
  m_nWidth = 0;
  m_nHeight = 0;
  m_nBitsPerComponent = 0;
  m_bHasAlpha = false;
}

void MImageHandler::adopt(unsigned char* data, int size, unsigned int width, unsigned int height,
                          int bits, bool alpha) {
  reset();
  m_lpImageData = data;
  m_nImageDataSize = size;
  m_nWidth = width;
  m_nHeight = height;
  m_nBitsPerComponent = bits;
  m_bHasAlpha = alpha;
}

bool MImageHandler::loadImageFromBuffer(int type, const unsigned char* data, unsigned int size,
                                        unsigned int width, unsigned int height, int bits) {
  switch (type) {
    case IMAGE_TYPE_BMP: return loadBMPImage(data, size);
    case IMAGE_TYPE_PNG: return loadPNGImage(data, size);
    case IMAGE_TYPE_JPEG: return loadJPGImage(data, size);
    case IMAGE_TYPE_RAW: return loadRawData(data, size, width, height, bits);
    default: break;
  }
  if (!data || size < 3) return false;
  if (size >= 9 && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0)
    return loadPNGImage(data, size);
  if (data[0] == 0xFF && data[1] == 0xD8) return loadJPGImage(data, size);
  return false;
}

bool MImageHandler::loadRawData(const unsigned char* data, unsigned int size, unsigned int width,
                                unsigned int height, int bits) {
  reset();
  // Raw pixels carry alpha, so every reader steps 4 bytes a pixel: a shorter
  // buffer would be read past its end.
  size_t needed = 0;
  if (!imagelimits::pixelBytes(width, height, 4, needed) || needed > size ||
      size > imagelimits::kMaxBufferBytes || (size && !data))
    return false;
  unsigned char* copy = nullptr;
  if (size) {
    copy = new (std::nothrow) unsigned char[size];
    if (!copy) return false;
    std::memcpy(copy, data, size);
  }
  adopt(copy, int(size), width, height, bits, true);
  return true;
}

bool MImageHandler::loadBMPImage(const unsigned char* data, unsigned int size) {
  reset();
  // 14-byte file header and the 40-byte information header; later header
  // versions start with the same fields.
  const unsigned int kHeaders = 54;
  if (!data || size < kHeaders) return false;
  const uint32_t offset = le32(data + 10);
  const uint32_t infoSize = le32(data + 14);
  const int32_t width = int32_t(le32(data + 18));
  const int32_t rawHeight = int32_t(le32(data + 22));
  const unsigned int bitCount = le16(data + 28);
  const uint32_t imageSize = le32(data + 34);
  if (infoSize < 40 || offset > size) return false;
  if (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) return false;
  // A negative height marks rows stored top row first.
  const bool topDown = rawHeight < 0;
  const int64_t height = topDown ? -int64_t(rawHeight) : rawHeight;
  if (!imagelimits::validDimensions(width, height)) {
    MPTK::logMessage("BMP: refused size %d x %d", int(width), int(rawHeight));
    return false;
  }
  const unsigned int w = unsigned(width), h = unsigned(height);
  const unsigned int bpp = bitCount / 8;

  // Rows are padded to 4 bytes. The header's image size is often wrong, so
  // the stride comes from the pixel data the file really holds: padded rows
  // whenever they are all there, unpadded rows only when the data is exactly
  // that long, and anything else is a cut file.
  const size_t available = size - offset;
  if (imageSize > available) return false;
  const size_t row = size_t(w) * bpp;
  const size_t padded = (row + 3) & ~size_t(3);
  size_t stride;
  if (available >= padded * h)
    stride = padded;
  else if (available == row * h)
    stride = row;
  else
    return false;

  size_t outSize = 0;
  if (!imagelimits::pixelBytes(w, h, 3, outSize)) return false;
  unsigned char* out = new (std::nothrow) unsigned char[outSize];
  if (!out) return false;
  const unsigned char* pixels = data + offset;
  for (unsigned int y = 0; y < h; ++y) {
    const unsigned char* src = pixels + stride * (topDown ? y : h - 1 - y);
    unsigned char* dst = out + size_t(y) * w * 3;
    for (unsigned int x = 0; x < w; ++x, src += bpp, dst += 3) {
      if (bpp <= 2) {
        // 8- and 16-bit pixels (palette indices or packed colour) become
        // inverted grey of their first byte.
        const unsigned char v = static_cast<unsigned char>(256 - src[0]);
        dst[0] = dst[1] = dst[2] = v;
      } else {
        // BGR(A) to RGB; the fourth byte of a 32-bit pixel carries no
        // usable alpha and is dropped so the image stays opaque RGB.
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
      }
    }
  }
  adopt(out, int(outSize), w, h, bpp <= 2 ? 24 : int(bitCount), false);
  return true;
}

}  // namespace Halvex
