/*
 * Holds one GL texture name and fills it from raw pixels or a decoded image. An image goes from
 * createFromImage, which checks the buffer's length, to createFromPixels, which picks the format
 * and packs RGB 565 where needed, and then to initWithData, which makes the name, binds it and
 * uploads. The upload path needs a current GL context.
 */
#include "halvex/render/MTexture.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include "halvex/image/MImageHandler.h"
#include "host/GLState.h"

namespace Halvex {

namespace {

struct UploadFormat {
  GLenum format;
  GLenum type;
};

// Leaves out unset when it returns false, so the result must be tested before out is read.
bool uploadFormatOf(int format, UploadFormat& out) {
  switch (format) {
    case MTexturePixelFormat_RGBA8888: out = {GL_RGBA, GL_UNSIGNED_BYTE}; return true;
    case MTexturePixelFormat_RGB888: out = {GL_RGB, GL_UNSIGNED_BYTE}; return true;
    case MTexturePixelFormat_RGB565: out = {GL_RGB, GL_UNSIGNED_SHORT_5_6_5}; return true;
    case MTexturePixelFormat_A8: out = {GL_ALPHA, GL_UNSIGNED_BYTE}; return true;
    case MTexturePixelFormat_I8: out = {GL_LUMINANCE, GL_UNSIGNED_BYTE}; return true;
    case MTexturePixelFormat_AI88: out = {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE}; return true;
    case MTexturePixelFormat_RGBA4444: out = {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4}; return true;
    case MTexturePixelFormat_RGB5A1: out = {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1}; return true;
    default: return false;  // PVRTC and unknown values have no upload
  }
}

}  // namespace

MTexture::MTexture() : m_uName(0), m_nFormat(-1), m_nWidth(0), m_nHeight(0) {}

MTexture::~MTexture() { freeTexture(); }

int MTexture::bitsPerPixelForFormat(int format) {
  switch (format) {
    case MTexturePixelFormat_RGBA8888:
    case MTexturePixelFormat_RGB888: return 32;
    case MTexturePixelFormat_RGB565:
    case MTexturePixelFormat_AI88:
    case MTexturePixelFormat_RGBA4444:
    case MTexturePixelFormat_RGB5A1: return 16;
    case MTexturePixelFormat_A8:
    case MTexturePixelFormat_I8: return 8;
    case MTexturePixelFormat_PVRTC4: return 4;
    case MTexturePixelFormat_PVRTC2: return 2;
    default: return -1;
  }
}

int MTexture::unpackAlignmentFor(int format, unsigned int width) {
  // GL rounds each source row up to the unpack alignment, so for unpadded rows the alignment must
  // divide the row's bytes. An RGB 888 row of 5 pixels has 5 * 24 / 8 = 15 bytes and gives 1; 6
  // pixels make 18 and give 2; 8 make 24 and give 8. An unknown format counts as row 0, which
  // gives 8.
  const int bits = format == MTexturePixelFormat_RGB888 ? 24 : bitsPerPixelForFormat(format);
  const unsigned long long row = bits > 0 ? (unsigned long long)width * unsigned(bits) / 8 : 0;
  if (row % 8 == 0) return 8;
  if (row % 4 == 0) return 4;
  if (row % 2 == 0) return 2;
  return 1;
}

MTexturePixelFormat MTexture::formatForImage(bool hasAlpha, int bitsPerComponent) {
  if (hasAlpha) return MTexturePixelFormat_RGBA8888;
  return bitsPerComponent >= 8 ? MTexturePixelFormat_RGB888 : MTexturePixelFormat_RGB565;
}

void MTexture::generateTexture() {
  if (m_uName == 0) glGenTextures(1, &m_uName);
}

void MTexture::freeTexture() {
  if (m_uName == 0) return;
  host::gl::deleteTexture(m_uName);
  // With the name back at 0 a second call does nothing, and generateTexture can make a new name.
  m_uName = 0;
}

void MTexture::bind() { host::gl::bindTexture2D(m_uName); }

bool MTexture::initWithData(const void* data, int format, unsigned int width, unsigned int height) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignmentFor(format, width));
  generateTexture();
  // The parameters and the upload act on the bound texture, so the bind must come before them.
  bind();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  m_nFormat = format;
  m_nWidth = width;
  m_nHeight = height;
  UploadFormat up;
  if (!uploadFormatOf(format, up)) return true;
  // Earlier errors are not this upload's; a refused size or format is.
  host::gl::drainErrors();
  // GL ES 2 wants the internal format to equal the source format, hence up.format twice.
  glTexImage2D(GL_TEXTURE_2D, 0, GLint(up.format), GLsizei(width), GLsizei(height), 0, up.format,
               up.type, data);
  return glGetError() == GL_NO_ERROR;
}

bool MTexture::createFromImage(MImageHandler* handler) {
  if (!handler) return false;
  const bool alpha = handler->hasAlpha();
  // Counts 3 or 4 bytes a pixel whatever the bits per component, because the RGB 565 path also
  // reads 3 whole bytes per pixel. 100 x 50 without alpha needs 15000.
  const size_t needed =
      size_t(handler->getImageWidth()) * handler->getImageHeight() * (alpha ? 4 : 3);
  // A handler whose buffer is shorter than its size says would be read past
  // its end by the upload.
  if (!handler->getImageData() || handler->getImageDataSize() < 0 ||
      size_t(handler->getImageDataSize()) < needed)
    return false;
  return createFromPixels(handler->getImageData(), handler->getImageWidth(),
                          handler->getImageHeight(), alpha, handler->getBitsPerComponent());
}

bool MTexture::createFromPixels(const unsigned char* pixels, unsigned int width,
                                unsigned int height, bool hasAlpha, int bitsPerComponent) {
  if (!pixels || width == 0 || height == 0) return false;
  const MTexturePixelFormat format = formatForImage(hasAlpha, bitsPerComponent);
  if (format != MTexturePixelFormat_RGB565) return initWithData(pixels, format, width, height);

  const size_t count = size_t(width) * height;
  uint16_t* packed = new (std::nothrow) uint16_t[count];
  if (!packed) return false;
  // Keeps the top 5, 6 and 5 bits of each RGB triple: (255, 128, 64) becomes 31 << 11 | 32 << 5 |
  // 8, which is 0xFC08.
  const unsigned char* src = pixels;
  for (size_t i = 0; i < count; ++i, src += 3)
    packed[i] = uint16_t((src[0] >> 3) << 11 | (src[1] >> 2) << 5 | (src[2] >> 3));
  const bool ok = initWithData(packed, format, width, height);
  // glTexImage2D has read the pixels by the time it returns, so the buffer can go at once.
  delete[] packed;
  return ok;
}

}  // namespace Halvex
