/*
 * Holds one decoded picture and converts it between packed 32-bit pixels and the byte rows of its
 * MImageHandler. decodeImage and createImageFromArray both discard the old content first, then
 * fill a new handler. getPixels and attachAlphaImage read from that handler, and only after
 * holdsPixels has confirmed that its buffer covers the whole size. Allocations here use nothrow
 * new, so running out of memory in them shows as false or null.
 */
#include "halvex/image/MImage.h"

#include <new>
#include <string>

#include "halvex/image/MImageLimits.h"

namespace Halvex {

namespace {

// Bytes a handler's pixels take, and whether its buffer holds them all.
size_t stepOf(const MImageHandler& handler) { return handler.hasAlpha() ? 4 : 3; }

// The pixel loops below walk the buffer with no further bounds checks and rely on this test. A 10
// by 10 image without alpha needs 300 bytes.
bool holdsPixels(const MImageHandler& handler) {
  size_t needed = 0;
  return handler.getImageData() && handler.getImageDataSize() > 0 &&
         imagelimits::pixelBytes(handler.getImageWidth(), handler.getImageHeight(), stepOf(handler),
                                 needed) &&
         needed <= size_t(handler.getImageDataSize());
}

}  // namespace

MImage::MImage() : m_lpImageHandler(nullptr), m_lpAlphaImageHandler(nullptr), m_lpPixels(nullptr) {}

MImage::~MImage() { freeImage(); }

// Also drops the cached copy, so a pointer obtained from getPixels is dead after this call.
// Resetting the members to null makes repeated calls harmless.
void MImage::freeImage() {
  delete m_lpImageHandler;
  m_lpImageHandler = nullptr;
  delete m_lpAlphaImageHandler;
  m_lpAlphaImageHandler = nullptr;
  delete[] m_lpPixels;
  m_lpPixels = nullptr;
}

int MImage::detectFormat(const wchar_t* path) {
  if (!path) return IMAGE_TYPE_UNKNOWN;
  std::wstring lower(path);
  // Only A-Z change case, as in the C locale.
  for (wchar_t& c : lower)
    if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
  // The order decides when a path holds several extensions: "cache.png/photo.jpg" counts as PNG.
  if (lower.find(L".png") != std::wstring::npos) return IMAGE_TYPE_PNG;
  if (lower.find(L".jpg") != std::wstring::npos || lower.find(L".jpeg") != std::wstring::npos)
    return IMAGE_TYPE_JPEG;
  if (lower.find(L".bmp") != std::wstring::npos) return IMAGE_TYPE_BMP;
  return IMAGE_TYPE_UNKNOWN;
}

bool MImage::decodeImage(int type, const unsigned char* data, unsigned int size, unsigned int width,
                         unsigned int height, int bits) {
  freeImage();
  m_lpImageHandler = new (std::nothrow) MImageHandler();
  if (!m_lpImageHandler) return false;
  // On failure the new handler stays in place, so a non-null getImageHandler does not prove that
  // decoding worked.
  return m_lpImageHandler->loadImageFromBuffer(type, data, size, width, height, bits);
}

// pixels must not be this image's own getPixels result, because freeImage deletes that array
// before the copy. A null pointer is accepted only when the size comes to zero bytes.
bool MImage::createImageFromArray(const uint32_t* pixels, unsigned int width, unsigned int height) {
  freeImage();
  size_t bytes = 0;
  if (!imagelimits::pixelBytes(width, height, 4, bytes) || (bytes && !pixels)) return false;
  m_lpImageHandler = new (std::nothrow) MImageHandler();
  if (!m_lpImageHandler) return false;
  unsigned char* copy = nullptr;
  if (bytes) {
    copy = new (std::nothrow) unsigned char[bytes];
    if (!copy) return false;
  }
  for (size_t i = 0; i < bytes / 4; ++i) {
    const uint32_t p = pixels[i];
    // Shifts fix the byte order as R, G, B, A on any processor: 0x80402010 is stored as 10 20 40
    // 80 in hex.
    copy[i * 4 + 0] = uint8_t(p);
    copy[i * 4 + 1] = uint8_t(p >> 8);
    copy[i * 4 + 2] = uint8_t(p >> 16);
    copy[i * 4 + 3] = uint8_t(p >> 24);
  }
  const bool ok = m_lpImageHandler->loadRawData(copy, unsigned(bytes), width, height, 8);
  delete[] copy;
  return ok;
}

// The array belongs to the image and lasts until freeImage, a new decode or destruction. It is
// built from the main handler, so a mask added by attachAlphaImage does not show in it.
uint32_t* MImage::getPixels() {
  if (m_lpPixels) return m_lpPixels;
  if (!m_lpImageHandler || !holdsPixels(*m_lpImageHandler)) return nullptr;
  const MImageHandler& image = *m_lpImageHandler;
  // Widening before the multiplication keeps a large pixel count from wrapping at 32 bits.
  const size_t count = size_t(image.getImageWidth()) * image.getImageHeight();
  uint32_t* out = new (std::nothrow) uint32_t[count];
  if (!out) return nullptr;
  const unsigned char* src = image.getImageData();
  const bool alpha = image.hasAlpha();
  const size_t step = stepOf(image);
  for (size_t i = 0; i < count; ++i, src += step) {
    const uint32_t a = alpha ? src[3] : 255;
    out[i] = uint32_t(src[0]) | uint32_t(src[1]) << 8 | uint32_t(src[2]) << 16 | a << 24;
  }
  m_lpPixels = out;
  return m_lpPixels;
}

// Width and height are not compared singly; the pixel counts have to be equal, and pixels are
// paired in storage order. A failure up to the buffer allocation leaves an earlier combined image
// in place, while a later one has already replaced it.
bool MImage::attachAlphaImage(MImageHandler* mask) {
  if (!m_lpImageHandler || !mask || !holdsPixels(*m_lpImageHandler) || !holdsPixels(*mask))
    return false;
  const MImageHandler& image = *m_lpImageHandler;
  const size_t count = size_t(image.getImageWidth()) * image.getImageHeight();
  if (count != size_t(mask->getImageWidth()) * mask->getImageHeight()) return false;

  unsigned char* rgba = new (std::nothrow) unsigned char[count * 4];
  if (!rgba) return false;
  const unsigned char* colour = image.getImageData();
  const unsigned char* alpha = mask->getImageData();
  const size_t colourStep = stepOf(image), alphaStep = stepOf(*mask);
  for (size_t i = 0; i < count; ++i, colour += colourStep, alpha += alphaStep) {
    rgba[i * 4 + 0] = colour[0];
    rgba[i * 4 + 1] = colour[1];
    rgba[i * 4 + 2] = colour[2];
    rgba[i * 4 + 3] = alpha[0];
  }
  delete m_lpAlphaImageHandler;
  m_lpAlphaImageHandler = new (std::nothrow) MImageHandler();
  const bool ok = m_lpAlphaImageHandler &&
                  m_lpAlphaImageHandler->loadRawData(
                      rgba, unsigned(count * 4), image.getImageWidth(), image.getImageHeight(), 32);
  delete[] rgba;
  return ok;
}

void MImage::setPixels(const uint32_t*, unsigned int, unsigned int) {}

void MImage::resampleImage(unsigned int, unsigned int) {}

}  // namespace Halvex
