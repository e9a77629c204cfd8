// One GL ES texture and the upload routine for the engine layer's pixel
// formats.
#pragma once

#include <GLES2/gl2.h>

namespace Halvex {

class MImageHandler;

enum MTexturePixelFormat {
  MTexturePixelFormat_RGBA8888 = 0,
  MTexturePixelFormat_RGB888 = 1,
  MTexturePixelFormat_RGB565 = 2,
  MTexturePixelFormat_A8 = 3,
  MTexturePixelFormat_I8 = 4,
  MTexturePixelFormat_AI88 = 5,
  MTexturePixelFormat_RGBA4444 = 6,
  MTexturePixelFormat_RGB5A1 = 7,
  MTexturePixelFormat_PVRTC4 = 8,
  MTexturePixelFormat_PVRTC2 = 9,
};

class MTexture {
 public:
  MTexture();
  ~MTexture();
  MTexture(const MTexture&) = delete;
  MTexture& operator=(const MTexture&) = delete;

  // Bits per pixel of a format (RGB 888 counts 32 here); -1 for an unknown one.
  static int bitsPerPixelForFormat(int format);
  // The GL unpack alignment for rows of width pixels of format (RGB 888 rows
  // are 24 bits a pixel): 8, 4, 2 or 1.
  static int unpackAlignmentFor(int format, unsigned int width);
  // The format an image of these properties is uploaded as.
  static MTexturePixelFormat formatForImage(bool hasAlpha, int bitsPerComponent);

  void generateTexture();
  void freeTexture();
  // Texture unit 0, as a 2D texture.
  void bind();

  // Uploads level 0 (LINEAR filtering, CLAMP_TO_EDGE); PVRTC and unknown
  // formats upload nothing.
  bool initWithData(const void* data, int format, unsigned int width, unsigned int height);
  // Uploads a decoded image: RGBA with alpha, RGB 888 without alpha from 8 or
  // more bits per component, else converted to RGB 565.
  bool createFromImage(MImageHandler* handler);
  // The same from tightly packed RGB or RGBA bytes.
  bool createFromPixels(const unsigned char* pixels, unsigned int width, unsigned int height,
                        bool hasAlpha, int bitsPerComponent);

  GLuint getName() const { return m_uName; }
  // What the last upload was: its format (-1 before any) and size.
  int getFormat() const { return m_nFormat; }
  unsigned int getWidth() const { return m_nWidth; }
  unsigned int getHeight() const { return m_nHeight; }

 private:
  GLuint m_uName;
  int m_nFormat;
  unsigned int m_nWidth;
  unsigned int m_nHeight;
};

}  // namespace Halvex
