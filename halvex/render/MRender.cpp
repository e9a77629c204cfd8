/*
 * Turns image files or pixel arrays into textures and draws them as four-vertex triangle strips,
 * tinted by the blit colour and mixed by the picture's blend function. Loading is split into
 * decoding into m_image (and m_maskImage) and upload, which makes the texture, so the two can run
 * in separate calls. The blits build a strip in pixel units, divide source coordinates by the
 * picture size and pass through blitStrip to drawQuad. A picture can also become the render
 * target; the static members record which one is active, and the display is told its size and
 * mode. savePicture reuses the blit path to draw the picture into a temporary target and write
 * that out.
 */
#include "halvex/render/MRender.h"

#include <cstddef>
#include <string>

#include "halvex/display/MDisplay.h"
#include "halvex/render/MTexture.h"
#include "halvex/resource/MResource.h"
#include "halvex/util/MUtf8.h"
#include "host/Director.h"
#include "host/GLProgram.h"
#include "host/GLState.h"
#include "host/MatrixStack.h"
#include "host/Primitives.h"
#include "host/Texture2D.h"

MDisplay* MRender::g_lpKWindow = nullptr;
bool MRender::renderingToTarget = false;
// Lets the destructor and makeRenderTarget tell whether they are about to release the texture that
// is being drawn into.
MRender* MRender::s_lpActiveTarget = nullptr;

namespace {

// A picture without a size gets 0, so its texture coordinates collapse to 0 instead of becoming
// infinite or NaN.
float inverse(float size) { return size > 0 ? 1.0f / size : 0.0f; }

// The rectangle (l, t)-(r, b) as the strip top-left, bottom-left, top-right,
// bottom-right with texture coordinates (u1, v1)-(u2, v2); colours are left
// as they are.
void setRectStrip(MRenderVertex* strip, float l, float t, float r, float b, float u1, float v1,
                  float u2, float v2) {
  // For the rectangle (0, 0)-(10, 20) the corners come out as (0, 0), (0, 20), (10, 0), (10, 20),
  // which a strip joins into two triangles along the shared middle edge.
  const float xs[4] = {l, l, r, r}, ys[4] = {t, b, t, b};
  const float us[4] = {u1, u1, u2, u2}, vs[4] = {v1, v2, v1, v2};
  for (int i = 0; i < 4; ++i) {
    strip[i].x = xs[i];
    strip[i].y = ys[i];
    strip[i].z = 0;
    strip[i].u = us[i];
    strip[i].v = vs[i];
  }
}

}  // namespace

MRender::MRender()
    : m_lpRenderTexture(nullptr),
      m_lpTexture(nullptr),
      m_blendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
      m_bRenderTarget(false),
      m_lpSaveTarget(nullptr),
      m_fBlitColor{255, 255, 255, 255},
      m_fWidth(0),
      m_fHeight(0) {}

MRender::~MRender() {
  // A picture deleted while it is the target would leave the display in
  // render-target mode and refuse every later target.
  if (s_lpActiveTarget == this) endRenderToTarget();
  // Ending the target has to come before the release below, because endRenderToTarget still calls
  // end on m_lpRenderTexture.
  delete m_lpTexture;
  if (m_lpRenderTexture) m_lpRenderTexture->release();
  if (m_lpSaveTarget) m_lpSaveTarget->release();
  m_image.freeImage();
  m_maskImage.freeImage();
}

void MRender::setColorKey(bool, unsigned char, unsigned char, unsigned char) {}
void MRender::setTextureColorPriority(bool) {}
void MRender::generateMipMaps(bool) {}
void MRender::pollArray() {}
void MRender::setTextureQuality(bool) {}
void MRender::setAlphaOp(long) {}
void MRender::allowTextureWrap(bool) {}
void MRender::drawArbitraryQuad(float, float, float, float, float, float, float, float, float,
                                float, float, float) {}
void MRender::blitRectFx(float, float, float, float, short, short, float, float, bool, bool) {}
void MRender::blitAlphaRectFx(float, float, float, float, short, short, float, float, float, bool,
                              bool, float, float) {}
void MRender::stretchAlphaRect(float, float, float, float, float, float, float, float, float, float,
                               bool, bool, float, float) {}
void MRender::blitRectF(float, float, float, float, float, float, bool, bool) {}
void MRender::blitRectFxF(float, float, float, float, float, float, float, float, bool, bool) {}
void MRender::blitAlphaRectF(float, float, float, float, float, float, bool, bool) {}
void MRender::blitAlphaRectFxF(float, float, float, float, float, float, float, float, float, bool,
                               bool, float, float) {}
void MRender::blitSplicedRectFx(float, float, float, float, short, short, float, float, bool,
                                bool) {}
void MRender::blitSplicedAlphaRectFx(float x1, float y1, float x2, float y2, short dx, short dy,
                                     float angle, float zoom, float blend, bool flipX, bool flipY,
                                     float cx, float cy) {
  // The call is virtual, so a derived class that overrides only the float form also serves callers
  // of this one.
  blitSplicedAlphaRectFxF(x1, y1, x2, y2, float(dx), float(dy), angle, zoom, blend, flipX, flipY,
                          cx, cy);
}
void MRender::blitSplicedRectFxF(float, float, float, float, float, float, float, float, bool,
                                 bool) {}
void MRender::blitSplicedAlphaRectFxF(float, float, float, float, float, float, float, float, float,
                                      bool, bool, float, float) {}

bool MRender::isRenderTargetLost() { return false; }
bool MRender::grabBackBuffer() { return false; }
bool MRender::isSpliced() { return false; }
float MRender::get3dUDivider() { return 1.0f; }
float MRender::get3dVDivider() { return 1.0f; }

float MRender::getWidth() { return m_fWidth; }
float MRender::getHeight() { return m_fHeight; }
float MRender::getSurfaceWidth() { return m_fWidth; }
float MRender::getSurfaceHeight() { return m_fHeight; }

void MRender::setup(MDisplay* display) { g_lpKWindow = display; }

void MRender::bbflipped() {}

// --- loading -------------------------------------------------------------

bool MRender::loadPicture(const wchar_t* path, bool a, bool b, bool c, long mode, void* p) {
  // Tested before anything is released, so a call with an unknown mode leaves the current picture
  // as it was.
  if (mode < 0 || mode > 2) return false;
  if (mode == 2) return loadPictureFromPtr(path, nullptr, 0, a, b, c, mode, p);
  unsigned char* bytes = nullptr;
  unsigned int size = 0;
  if (!path || !MResource::loadResource(path, bytes, size)) {
    // A failed load also drops the previous texture, so the old image is not drawn in place of the
    // new one.
    freePicture();
    return false;
  }
  const bool ok = loadPictureFromPtr(path, bytes, size, a, b, c, mode, p);
  // The buffer from loadResource belongs to this method and is deleted whether or not the decode
  // succeeded.
  delete[] bytes;
  return ok;
}

bool MRender::loadPictureFromPtr(const wchar_t* path, const unsigned char* bytes,
                                 unsigned long size, bool, bool, bool, long mode, void*) {
  if (mode < 0 || mode > 2) return false;
  if (mode != 2) {
    freePicture();
    if (!m_image.decodeImage(Halvex::MImage::detectFormat(path), bytes, unsigned(size), 0, 0, 0))
      return false;
    // The size is taken at decode time because upload frees the image. A mode 1 call on a 256 x
    // 128 file already reports that size, and the later mode 2 call leaves it untouched.
    m_fWidth = float(m_image.getImageWidth());
    m_fHeight = float(m_image.getImageHeight());
    if (mode == 1) return true;
  }
  return upload(false);
}

bool MRender::loadPictureWithMask(const wchar_t* path, const wchar_t* maskPath, bool a, bool b,
                                  long mode, void* p) {
  if (mode < 0 || mode > 2) return false;
  if (mode == 2)
    return loadPictureWithMaskFromPtr(path, nullptr, 0, maskPath, nullptr, 0, a, b, mode, p);
  unsigned char* bytes = nullptr;
  unsigned char* maskBytes = nullptr;
  unsigned int size = 0, maskSize = 0;
  // The && chain stops at the first failure. A buffer that was not loaded is still null then, and
  // delete[] below accepts null, so one clean-up covers each outcome.
  bool ok = path && maskPath && MResource::loadResource(path, bytes, size) &&
            MResource::loadResource(maskPath, maskBytes, maskSize);
  if (ok)
    ok =
        loadPictureWithMaskFromPtr(path, bytes, size, maskPath, maskBytes, maskSize, a, b, mode, p);
  else
    freePicture();
  delete[] bytes;
  delete[] maskBytes;
  return ok;
}

bool MRender::loadPictureWithMaskFromPtr(const wchar_t* path, const unsigned char* bytes,
                                         unsigned long size, const wchar_t* maskPath,
                                         const unsigned char* maskBytes, unsigned long maskSize,
                                         bool, bool, long mode, void*) {
  if (mode < 0 || mode > 2) return false;
  if (mode != 2) {
    freePicture();
    if (!m_image.decodeImage(Halvex::MImage::detectFormat(path), bytes, unsigned(size), 0, 0, 0) ||
        !m_maskImage.decodeImage(Halvex::MImage::detectFormat(maskPath), maskBytes,
                                 unsigned(maskSize), 0, 0, 0))
      return false;
    // The picture takes its size from the colour image; the mask's own size is not recorded.
    m_fWidth = float(m_image.getImageWidth());
    m_fHeight = float(m_image.getImageHeight());
    if (mode == 1) return true;
  }
  return upload(true);
}

bool MRender::makePictureFromArray(const uint32_t* pixels, long width, long height, bool, bool,
                                   bool, void*) {
  // The sign test comes before the casts, since a width of -1 would turn into 4294967295. If the
  // image cannot be created, the old texture and size remain; the new size is stored only after
  // the upload has worked.
  if (width < 0 || height < 0 ||
      !m_image.createImageFromArray(pixels, unsigned(width), unsigned(height)))
    return false;
  if (!upload(false)) return false;
  m_fWidth = float(width);
  m_fHeight = float(height);
  return true;
}

// Replaces the texture with one made from the decoded image. On success the decoded pixels are
// freed, so a second mode 2 call needs a new decode first. When creating the texture fails,
// m_lpTexture ends up null and the decoded image is kept.
bool MRender::upload(bool withMask) {
  delete m_lpTexture;
  m_lpTexture = new Halvex::MTexture();
  bool ok;
  if (withMask) {
    if (m_image.attachAlphaImage(m_maskImage.getImageHandler())) {
      ok = m_lpTexture->createFromImage(m_image.getAlphaImageHandler());
    } else if (!m_image.getImageHandler() || !m_image.getImageHandler()->getImageData()) {
      m_image.freeImage();
      m_maskImage.freeImage();
      return true;
    } else {
      // The mask could not be attached although the colour image has pixels, so the picture is
      // uploaded without it instead of failing.
      ok = m_lpTexture->createFromImage(m_image.getImageHandler());
    }
  } else {
    ok = m_lpTexture->createFromImage(m_image.getImageHandler());
  }
  if (!ok) {
    delete m_lpTexture;
    m_lpTexture = nullptr;
    return false;
  }
  m_image.freeImage();
  if (withMask) m_maskImage.freeImage();
  return true;
}

// Drops only the uploaded texture. The size, the render texture and decoded images stay, and the
// null pointer makes a repeated call harmless.
void MRender::freePicture() {
  delete m_lpTexture;
  m_lpTexture = nullptr;
}

void MRender::setTexture(Halvex::MTexture* texture) {
  // Without this test, passing the current texture again would delete it and then store the
  // dangling pointer.
  if (texture == m_lpTexture) return;
  delete m_lpTexture;
  m_lpTexture = texture;
}

void MRender::setSize(float width, float height) {
  // Blits divide source coordinates by this size, so it must be in the same pixel units as the
  // rectangles that callers pass.
  m_fWidth = width;
  m_fHeight = height;
}

// --- drawing state -------------------------------------------------------

void MRender::setAlphaMode(long mode) {
  // Stores the pair of factors only; GL sees it at the next applyBlendFunc. The result is source x
  // first factor + destination x second factor. In mode 3 a source alpha of 0.25 leaves 75% of the
  // destination, and in mode 5 a source of 0.5 over 0.8 gives 0.4.
  switch (mode) {
    case 0:
    case 4:
      m_blendFunc[0] = GL_SRC_ALPHA;
      m_blendFunc[1] = GL_ONE;
      break;
    case 1:
      m_blendFunc[0] = GL_SRC_ALPHA;
      m_blendFunc[1] = GL_ONE_MINUS_SRC_ALPHA;
      break;
    case 2:
      m_blendFunc[0] = GL_ONE;
      m_blendFunc[1] = GL_ONE_MINUS_SRC_ALPHA;
      break;
    case 3:
      m_blendFunc[0] = GL_ZERO;
      m_blendFunc[1] = GL_ONE_MINUS_SRC_ALPHA;
      break;
    case 5:
      m_blendFunc[0] = GL_ZERO;
      m_blendFunc[1] = GL_SRC_COLOR;
      break;
    default: break;
  }
}

void MRender::setBlitColor(float r, float g, float b, float a) {
  const float in[4] = {r, g, b, a};
  for (int i = 0; i < 4; ++i) {
    const float v = in[i] * 255.0f;
    // Only the upper end is limited here: 1.2 becomes 306 and is stored as 255. A negative
    // component is stored as it is and turns into 0 when MRenderColorByte makes the vertex byte.
    m_fBlitColor[i] = v > 255.0f ? 255.0f : v;
  }
}

void MRender::setBlitColorRaw(float r, float g, float b, float a) {
  // Values read from getBlitColor must come back this way. Through setBlitColor a stored 127.5
  // would be scaled again and end up as 255.
  m_fBlitColor[0] = r;
  m_fBlitColor[1] = g;
  m_fBlitColor[2] = b;
  m_fBlitColor[3] = a;
}

void MRender::applyBlendFunc() { host::gl::blendFunc(m_blendFunc[0], m_blendFunc[1]); }

bool MRender::bindTexture() {
  // A render target draws with what was rendered into it, even if it also has a loaded texture.
  // While it has no render texture, the loaded one is used.
  if (m_bRenderTarget && m_lpRenderTexture && m_lpRenderTexture->getTexture()) {
    host::gl::bindTexture2D(m_lpRenderTexture->getTexture()->getName());
    return true;
  }
  if (m_lpTexture) {
    m_lpTexture->bind();
    return true;
  }
  return false;
}

// --- primitives ----------------------------------------------------------

void MRender::plotPixel(float x, float y, float r, float g, float b, float a) {
  // The picture's blend function applies to untextured drawing too, while the blit colour plays no
  // part: the colour comes from the arguments, and 0.5 becomes byte 127.
  applyBlendFunc();
  host::draw::setLineWidth(1);
  host::draw::setColor4B(MRenderColorByte(r * 255), MRenderColorByte(g * 255),
                         MRenderColorByte(b * 255), MRenderColorByte(a * 255));
  host::draw::drawPoint({x, y});
}

void MRender::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
  applyBlendFunc();
  host::draw::setLineWidth(1);
  host::draw::setColor4B(MRenderColorByte(r * 255), MRenderColorByte(g * 255),
                         MRenderColorByte(b * 255), MRenderColorByte(a * 255));
  host::draw::drawLine({x1, y1}, {x2, y2});
}

void MRender::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
  applyBlendFunc();
  host::draw::setLineWidth(1);
  // The corners run around the outline, not in the zigzag order of a strip. The colour goes on as
  // 0-1 floats, without conversion to bytes.
  const host::draw::Point corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  host::draw::drawSolidPoly(corners, 4, r, g, b, a);
}

// --- blits ---------------------------------------------------------------

void MRender::blitStrip(MRenderVertex* strip) {
  // The bytes are made anew for each blit, so a change of blit colour shows from the next blit on.
  // All four corners get the same colour, which gives an even tint.
  for (int i = 0; i < 4; ++i) {
    strip[i].r = MRenderColorByte(m_fBlitColor[0]);
    strip[i].g = MRenderColorByte(m_fBlitColor[1]);
    strip[i].b = MRenderColorByte(m_fBlitColor[2]);
    strip[i].a = MRenderColorByte(m_fBlitColor[3]);
  }
  applyBlendFunc();
  bindTexture();
  drawQuad(strip);
}

// Sets up the shader, the attributes and the draw, but neither the blend function nor the texture;
// the caller must have set both. The masked blit uses this to draw a second pass with another
// texture. The strip is read from client memory during the draw, so it may live on the caller's
// stack.
void MRender::drawQuad(const MRenderVertex* strip) {
  host::GLProgram* program = host::ShaderCache::getInstance()->positionTextureColor();
  program->use();
  program->setUniformsForBuiltins();
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  host::gl::enableVertexAttribs(host::gl::kVertexAttribFlag_PosColorTex);
  const GLsizei stride = sizeof(MRenderVertex);
  const char* base = reinterpret_cast<const char*>(strip);
  glVertexAttribPointer(host::kVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(MRenderVertex, x));
  // GL_TRUE scales the bytes so that 255 reaches the shader as 1.0. In the 24-byte vertex the
  // colour starts at byte 12 and the texture coordinates at byte 16.
  glVertexAttribPointer(host::kVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        base + offsetof(MRenderVertex, r));
  glVertexAttribPointer(host::kVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(MRenderVertex, u));
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  host::gl::countDraw();
}

void MRender::blitRect(float x1, float y1, float x2, float y2, short dx, short dy, bool, bool) {
  // For a 256 x 128 picture, the rectangle (64, 32)-(128, 64) drawn at (10, 20) covers (10,
  // 20)-(74, 52) and samples u and v from 0.25 to 0.5.
  const float iw = inverse(m_fWidth), ih = inverse(m_fHeight);
  const float left = dx, top = dy;
  MRenderVertex strip[4] = {};
  setRectStrip(strip, left, top, left + (x2 - x1), top + (y2 - y1), x1 * iw, y1 * ih, x2 * iw,
               y2 * ih);
  blitStrip(strip);
}

void MRender::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                float dx3, float dy3, float dx4, float dy4) {
  const float iw = inverse(m_fWidth), ih = inverse(m_fHeight);
  // The corners arrive in order around the quad and are stored as 1, 4, 2, 3, because a strip
  // needs the left pair before the right pair. Stored as 1, 2, 3, 4, the two triangles would
  // overlap and leave part of the quad empty. The zero colours are filled in by blitStrip.
  MRenderVertex strip[4] = {
      {dx1, dy1, 0, 0, 0, 0, 0, sx1 * iw, sy1 * ih},
      {dx4, dy4, 0, 0, 0, 0, 0, sx4 * iw, sy4 * ih},
      {dx2, dy2, 0, 0, 0, 0, 0, sx2 * iw, sy2 * ih},
      {dx3, dy3, 0, 0, 0, 0, 0, sx3 * iw, sy3 * ih},
  };
  blitStrip(strip);
}

void MRender::blitAlphaRect(float x1, float y1, float x2, float y2, short dx, short dy, bool,
                            bool) {
  // A destination with y upwards and a half-pixel offset.
  const float ex = float(dx) - 0.5f, ey = 0.5f - float(dy);
  // The height is subtracted from ey because y grows upwards. A 64 x 32 rectangle at (10, 20) gets
  // its top-left corner at (9.5, -19.5) and its bottom-right corner at (73.5, -51.5).
  const float w = x2 - x1, h = y2 - y1;
  blitArbitraryQuad(x1, y1, x2, y1, x2, y2, x1, y2, ex, ey, ex + w, ey, ex + w, ey - h, ex, ey - h);
}

void MRender::blitAlphaRectMaskedF(float x1, float y1, float x2, float y2, MRender* mask, float mx1,
                                   float my1, float mx2, float my2, float dx1, float dy1, float dx2,
                                   float dy2, bool, bool) {
  float iw = inverse(m_fWidth), ih = inverse(m_fHeight);
  MRenderVertex strip[4] = {};
  setRectStrip(strip, dx1, dy1, dx2, dy2, x1 * iw, y1 * ih, x2 * iw, y2 * ih);
  blitStrip(strip);

  // In the second pass the mask is multiplied by what the target already holds, and the old colour
  // is kept by 1 - its alpha. Where the destination is 0.8 with alpha 1, a mask value of 0.5
  // leaves 0.4.
  m_blendFunc[0] = GL_DST_COLOR;
  m_blendFunc[1] = GL_ONE_MINUS_DST_ALPHA;
  applyBlendFunc();
  if (mask) {
    mask->bindTexture();
    // Mask coordinates are in the mask's own pixels, so it may differ in size from this picture:
    // on a mask 128 wide, mx2 = 64 means u = 0.5.
    iw = inverse(mask->m_fWidth);
    ih = inverse(mask->m_fHeight);
  } else {
    iw = ih = 0;
  }
  // The same corners and colours, the mask's texels.
  setRectStrip(strip, dx1, dy1, dx2, dy2, mx1 * iw, my1 * ih, mx2 * iw, my2 * ih);
  drawQuad(strip);
}

// --- render targets ------------------------------------------------------

bool MRender::makeRenderTarget(long width, long height, bool, bool, bool) {
  m_fWidth = float(width);
  m_fHeight = float(height);
  if (m_lpRenderTexture) {
    // This must happen while the old render texture still exists. Once the pointer is null,
    // endRenderToTarget returns early and renderingToTarget would stay set.
    if (s_lpActiveTarget == this) endRenderToTarget();
    m_lpRenderTexture->release();
    m_lpRenderTexture = nullptr;
  }
  if (width > 0 && height > 0)
    m_lpRenderTexture = host::RenderTexture::create(int(width), int(height));
  // Set even when no render texture was created. In that case beginRenderToTarget does nothing and
  // bindTexture falls back to the loaded texture.
  m_bRenderTarget = true;
  if (g_lpKWindow) {
    g_lpKWindow->targetWidth = int(width);
    g_lpKWindow->targetHeight = int(height);
  }
  return m_lpRenderTexture != nullptr;
}

void MRender::beginRenderToTarget() {
  // Targets do not nest: while one is active, a further begin is ignored and drawing continues
  // into the first.
  if (!m_lpRenderTexture || renderingToTarget) return;
  if (g_lpKWindow) {
    // Size and mode are stored before setWorldView is called, so they are in place when it runs.
    // endRenderToTarget keeps the same order.
    g_lpKWindow->targetWidth = int(m_fWidth);
    g_lpKWindow->targetHeight = int(m_fHeight);
    g_lpKWindow->renderTargetMode = true;
    g_lpKWindow->setWorldView(0, 0, 0, 1, false);
  }
  renderingToTarget = true;
  s_lpActiveTarget = this;
  m_lpRenderTexture->beginWithClear(0, 0, 0, 0);
  if (host::Texture2D* texture = m_lpRenderTexture->getTexture())
    host::gl::bindTexture2D(texture->getName());
  // These calls act on the texture bound just above. A render texture can have sides that are not
  // powers of two, and OpenGL ES 2.0 samples such textures only with edge clamping and a filter
  // that uses no mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void MRender::endRenderToTarget() {
  if (!m_lpRenderTexture || !renderingToTarget) return;
  renderingToTarget = false;
  s_lpActiveTarget = nullptr;
  m_lpRenderTexture->end();
  if (g_lpKWindow) {
    g_lpKWindow->renderTargetMode = false;
    // Drawing returns to the screen, so the display gets the view's design size back, or 0 x 0
    // when there is no view.
    int dw = 0, dh = 0;
    if (host::GLView* view = host::Director::getInstance()->getOpenGLView()) {
      dw = int(view->getDesignResolutionSize().width);
      dh = int(view->getDesignResolutionSize().height);
    }
    g_lpKWindow->targetWidth = dw;
    g_lpKWindow->targetHeight = dh;
    g_lpKWindow->setWorldView(0, 0, 0, 1, false);
  }
}

void MRender::clearRenderTarget() {
  if (m_lpRenderTexture) m_lpRenderTexture->clear(0, 0, 0, 0);
}

bool MRender::savePicture(const wchar_t* path, long format) {
  if (!path) return false;
  // The temporary UTF-8 string lives until the call returns, so the pointer stays valid throughout
  // the save.
  return savePicture(MUtf8::fromWide(path).c_str(), format);
}

bool MRender::savePicture(const char* path, long) {
  if (!path) return false;
  const int w = int(m_fWidth), h = int(m_fHeight);
  if (m_lpSaveTarget) m_lpSaveTarget->release();
  // A picture without a positive size gets no target, and the call returns false before anything
  // is drawn or written.
  m_lpSaveTarget = w > 0 && h > 0 ? host::RenderTexture::create(w, h) : nullptr;
  if (!m_lpSaveTarget) return false;

  m_lpSaveTarget->beginWithClear(0, 0, 0, 0);
  // Pixel coordinates with y up: what is drawn at y = h is the saved top row.
  host::projectionStack().loadIdentity();
  host::projectionStack().ortho(0, float(w), 0, float(h), -1024, 1024);
  host::modelViewStack().loadIdentity();
  // The picture's own texels, unblended and untinted.
  const GLenum blend[2] = {m_blendFunc[0], m_blendFunc[1]};
  // The picture is drawn with its own blit path, so its blend function and blit colour are put
  // aside here and restored after the draw.
  float colour[4];
  for (int i = 0; i < 4; ++i) colour[i] = m_fBlitColor[i];
  // Replacing the cleared target outright keeps colour and alpha exact. With ordinary alpha
  // blending, a texel of red 1 and alpha 0.5 would be stored as red 0.5 and alpha 0.25.
  m_blendFunc[0] = GL_ONE;
  m_blendFunc[1] = GL_ZERO;
  setBlitColorRaw(255, 255, 255, 255);
  const float fw = float(w), fh = float(h);
  // The source's top edge goes to y = h. For a 4 x 2 picture, source corner (0, 0) lands at (0, 2)
  // and (0, 2) lands at (0, 0).
  blitArbitraryQuad(0, 0, fw, 0, fw, fh, 0, fh, 0, fh, fw, fh, fw, 0, 0, 0);
  m_blendFunc[0] = blend[0];
  m_blendFunc[1] = blend[1];
  setBlitColorRaw(colour[0], colour[1], colour[2], colour[3]);
  m_lpSaveTarget->end();

  // The extension is added whatever the path ends in: "shot" becomes "shot.png", and "shot.png"
  // becomes "shot.png.png".
  const bool ok = m_lpSaveTarget->saveToFile(std::string(path) + ".png", true);
  // The target serves this one save and is released whether or not the file was written.
  m_lpSaveTarget->release();
  m_lpSaveTarget = nullptr;
  return ok;
}
