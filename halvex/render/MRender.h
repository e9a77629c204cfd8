// A render picture: a decoded image uploaded as a texture, with the blit
// colour, the blend mode and the drawing calls that put textured quads,
// points, lines and filled rectangles on the screen. A picture can also be a
// render target that other drawing goes into, and it can be saved as a PNG.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "halvex/image/MImage.h"

class MDisplay;

namespace host {
class RenderTexture;
}

namespace Halvex {
class MTexture;
}

// One vertex of a textured blit, as GL receives it (24 bytes).
struct MRenderVertex {
  float x, y, z;
  unsigned char r, g, b, a;
  float u, v;
};

// A 0-255 colour component as a vertex byte. Clamped first, since a float
// outside the byte's range has no defined conversion (NaN gives 0).
inline unsigned char MRenderColorByte(float v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<unsigned char>(v);
}

class MRender {
 public:
  MRender();
  virtual ~MRender();
  MRender(const MRender&) = delete;
  MRender& operator=(const MRender&) = delete;

  // No effect on this platform.
  virtual void setColorKey(bool enable, unsigned char r, unsigned char g, unsigned char b);
  virtual void setTextureColorPriority(bool enable);
  virtual void generateMipMaps(bool enable);

  // mode 0 decodes and uploads, 1 only decodes (any thread), 2 uploads what
  // an earlier mode-1 call decoded. The flags and p are not used.
  virtual bool loadPicture(const wchar_t* path, bool a = false, bool b = true, bool c = false,
                           long mode = 0, void* p = nullptr);
  virtual bool loadPictureFromPtr(const wchar_t* path, const unsigned char* bytes,
                                  unsigned long size, bool a = false, bool b = true, bool c = false,
                                  long mode = 0, void* p = nullptr);
  virtual bool loadPictureWithMask(const wchar_t* path, const wchar_t* maskPath, bool a = false,
                                   bool b = true, long mode = 0, void* p = nullptr);
  virtual bool loadPictureWithMaskFromPtr(const wchar_t* path, const unsigned char* bytes,
                                          unsigned long size, const wchar_t* maskPath,
                                          const unsigned char* maskBytes, unsigned long maskSize,
                                          bool a = false, bool b = true, long mode = 0,
                                          void* p = nullptr);
  // Pixels are R | G << 8 | B << 16 | A << 24.
  virtual bool makePictureFromArray(const uint32_t* pixels, long width, long height, bool a = true,
                                    bool b = true, bool c = false, void* p = nullptr);
  virtual void pollArray();
  virtual void freePicture();

  virtual void clearRenderTarget();
  virtual bool makeRenderTarget(long width, long height, bool a = true, bool b = true,
                                bool c = false);
  virtual void beginRenderToTarget();
  virtual void endRenderToTarget();
  virtual bool isRenderTargetLost();
  virtual bool grabBackBuffer();

  virtual float getWidth();
  virtual float getHeight();
  virtual float getSurfaceWidth();
  virtual float getSurfaceHeight();

  virtual void setTextureQuality(bool enable);
  // 0 and 4 additive, 1 alpha blending, 2 premultiplied, 3 erase by alpha,
  // 5 multiply; any other mode leaves the blend function as it is.
  virtual void setAlphaMode(long mode);
  virtual void setAlphaOp(long op);
  virtual void allowTextureWrap(bool enable);
  // Components in 0-1; stored as 0-255, at most 255.
  virtual void setBlitColor(float r, float g, float b, float a);

  // Untextured; colours in 0-1.
  virtual void plotPixel(float x, float y, float r, float g, float b, float a);
  virtual void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
  // Fills the rectangle.
  virtual void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
  virtual void drawArbitraryQuad(float x1, float y1, float x2, float y2, float x3, float y3,
                                 float x4, float y4, float r, float g, float b, float a);

  // The picture's rectangle (x1, y1)-(x2, y2) with its top-left corner at
  // (dx, dy), unscaled.
  virtual void blitRect(float x1, float y1, float x2, float y2, short dx, short dy,
                        bool flipX = false, bool flipY = false);
  virtual void blitRectFx(float x1, float y1, float x2, float y2, short dx, short dy, float angle,
                          float zoom, bool flipX = false, bool flipY = false);
  // As blitRect into a destination with y upwards and a half-pixel offset.
  virtual void blitAlphaRect(float x1, float y1, float x2, float y2, short dx, short dy,
                             bool flipX = false, bool flipY = false);
  virtual void blitAlphaRectFx(float x1, float y1, float x2, float y2, short dx, short dy,
                               float angle, float zoom, float blend, bool flipX = false,
                               bool flipY = false, float cx = 0, float cy = 0);
  // Picture corners 1-4 (top-left, top-right, bottom-right, bottom-left) to
  // destination corners 1-4.
  virtual void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                 float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                 float dx3, float dy3, float dx4, float dy4);
  virtual void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1,
                                float dx2, float dy2, float blend = 1, float angle = 0,
                                bool flipX = false, bool flipY = false, float cx = 0, float cy = 0);
  virtual void blitRectF(float x1, float y1, float x2, float y2, float dx, float dy,
                         bool flipX = false, bool flipY = false);
  virtual void blitRectFxF(float x1, float y1, float x2, float y2, float dx, float dy, float angle,
                           float zoom, bool flipX = false, bool flipY = false);
  virtual void blitAlphaRectF(float x1, float y1, float x2, float y2, float dx, float dy,
                              bool flipX = false, bool flipY = false);
  virtual void blitAlphaRectFxF(float x1, float y1, float x2, float y2, float dx, float dy,
                                float angle, float zoom, float blend, bool flipX = false,
                                bool flipY = false, float cx = 0, float cy = 0);
  // This picture's rectangle into (dx1, dy1)-(dx2, dy2), then the mask's
  // rectangle over it with (DST_COLOR, ONE_MINUS_DST_ALPHA), which stays set.
  virtual void blitAlphaRectMaskedF(float x1, float y1, float x2, float y2, MRender* mask,
                                    float mx1, float my1, float mx2, float my2, float dx1,
                                    float dy1, float dx2, float dy2, bool flipX = false,
                                    bool flipY = false);
  // Writes the picture as an RGBA PNG at path + ".png"; false when it could
  // not be written. format is not used.
  virtual bool savePicture(const wchar_t* path, long format = 0);
  virtual float get3dUDivider();
  virtual float get3dVDivider();
  virtual bool isSpliced();
  virtual void blitSplicedRectFx(float x1, float y1, float x2, float y2, short dx, short dy,
                                 float angle, float zoom, bool flipX = false, bool flipY = false);
  virtual void blitSplicedAlphaRectFx(float x1, float y1, float x2, float y2, short dx, short dy,
                                      float angle, float zoom, float blend, bool flipX = false,
                                      bool flipY = false, float cx = 0, float cy = 0);
  virtual void blitSplicedRectFxF(float x1, float y1, float x2, float y2, float dx, float dy,
                                  float angle, float zoom, bool flipX = false, bool flipY = false);
  virtual void blitSplicedAlphaRectFxF(float x1, float y1, float x2, float y2, float dx, float dy,
                                       float angle, float zoom, float blend, bool flipX = false,
                                       bool flipY = false, float cx = 0, float cy = 0);

  // A narrow (UTF-8) path form of savePicture.
  bool savePicture(const char* path, long format = 0);

  // The display drawing goes to; stored by the display's window set-up.
  static void setup(MDisplay* display);
  // Called by the display after every buffer swap; nothing to do here.
  static void bbflipped();

  // Binds the texture this picture draws with (its render texture's when it
  // is a render target, else its own); false, binding nothing, without one.
  bool bindTexture();
  // Applies the picture's blend function to GL.
  void applyBlendFunc();
  GLenum getBlendSource() const { return m_blendFunc[0]; }
  GLenum getBlendDestination() const { return m_blendFunc[1]; }

  // The blit colour, red, green, blue and alpha in 0-255.
  const float* getBlitColor() const { return m_fBlitColor; }
  // Stores 0-255 components as given (for callers that save and restore it).
  void setBlitColorRaw(float r, float g, float b, float a);

  // The uploaded texture (owned), or null. setTexture takes ownership and
  // deletes the previous one.
  Halvex::MTexture* getTexture() const { return m_lpTexture; }
  void setTexture(Halvex::MTexture* texture);
  // Sets the picture size, for pictures filled through setTexture.
  void setSize(float width, float height);

  host::RenderTexture* getRenderTexture() const { return m_lpRenderTexture; }
  bool isRenderTarget() const { return m_bRenderTarget; }

  static MDisplay* g_lpKWindow;
  // Some picture is the current render target.
  static bool renderingToTarget;

 private:
  // The picture that set renderingToTarget.
  static MRender* s_lpActiveTarget;

  bool upload(bool withMask);
  void drawQuad(const MRenderVertex* strip);
  // Gives the strip the blit colour, applies the blend function, binds the
  // picture's texture and draws.
  void blitStrip(MRenderVertex* strip);

  host::RenderTexture* m_lpRenderTexture;
  Halvex::MImage m_image;
  Halvex::MImage m_maskImage;
  Halvex::MTexture* m_lpTexture;
  GLenum m_blendFunc[2];
  bool m_bRenderTarget;
  host::RenderTexture* m_lpSaveTarget;
  float m_fBlitColor[4];
  float m_fWidth;
  float m_fHeight;
};
