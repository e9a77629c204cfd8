/*
 * Creates GL textures and offscreen render targets, reads pixels back and writes them as PNG
 * files. A render target owns a texture and a framebuffer, and while it is active it redirects
 * drawing and saves the previous framebuffer, viewport and matrices. Reading turns GL's bottom-up
 * rows into top-down ones, which the PNG encoder expects. Encoding happens in memory and the
 * finished bytes are written in one go. All GL work needs a current context.
 */
#include "host/Texture2D.h"

#include <android/log.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>

#include "host/FileUtils.h"
#include "host/GLState.h"
#include "host/MatrixStack.h"

namespace host {
namespace {

const char* kTag = "host";

bool sizeFits(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  // If GL does not report a limit, maxSize stays 0 and any positive size is accepted.
  return maxSize <= 0 || (width <= maxSize && height <= maxSize);
}

// Clears the bound framebuffer entirely, leaving the clear colour and the
// scissor test as they were.
void clearWhole(float r, float g, float b, float a) {
  GLfloat oldColor[4] = {0, 0, 0, 0};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, oldColor);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  // glClear respects the scissor box, so with the test on only part of the buffer would be
  // cleared.
  if (scissor) glDisable(GL_SCISSOR_TEST);
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(oldColor[0], oldColor[1], oldColor[2], oldColor[3]);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

void pngError(png_structp png, png_const_charp message) {
  __android_log_print(ANDROID_LOG_ERROR, kTag, "png write error: %s", message);
  // libpng does not allow an error handler to return. The jump lands at the setjmp in encodePNG,
  // which cleans up and reports false.
  png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp message) {
  __android_log_print(ANDROID_LOG_WARN, kTag, "png write warning: %s", message);
}

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// There is nothing to flush in a vector, but passing null would select libpng's default, which
// treats the io pointer as a FILE.
void noFlush(png_structp) {}

bool encodePNG(std::vector<unsigned char>& out, const unsigned char* rgba, int width, int height,
               bool withAlpha) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Made before setjmp so a long jump skips no destructor.
  std::vector<unsigned char> rgbRow(withAlpha ? 0 : static_cast<size_t>(width) * 3);
  // Gives 0 when first called and non-zero when pngError jumps back, so this block serves every
  // libpng failure below it. out may then hold a partial image.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, appendToVector, noFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    const unsigned char* src = rgba + stride * static_cast<size_t>(y);
    if (withAlpha) {
      png_write_row(png, src);
    } else {
      // Copies the first three of each pixel's four bytes: pixel 2 moves from offset 8 to offset
      // 6, and alpha is dropped.
      for (int x = 0; x < width; ++x)
        std::memcpy(&rgbRow[static_cast<size_t>(x) * 3], src + x * 4, 3);
      png_write_row(png, rgbRow.data());
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

// Deletes the object when the count reaches zero, so a caller must not touch it after giving up
// its reference.
void Ref::release() {
  if (refs_ <= 0) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "release of an object already released");
    return;
  }
  if (--refs_ == 0) delete this;
}

Texture2D::Texture2D() = default;

Texture2D::Texture2D(GLuint name, int width, int height)
    : name_(name), width_(width), height_(height) {}

Texture2D::~Texture2D() { gl::deleteTexture(name_); }

// Null pixels reserve storage with undefined contents, which RenderTexture::create uses and then
// clears. A size that does not fit leaves the old texture in place; any later failure leaves the
// object without one.
bool Texture2D::initWithRGBA(const unsigned char* pixels, int width, int height) {
  if (!sizeFits(width, height)) return false;
  // Old errors are removed so that the check after the upload speaks for this texture alone.
  gl::drainErrors();
  gl::deleteTexture(name_);
  name_ = 0;
  width_ = height_ = 0;
  GLuint name = 0;
  glGenTextures(1, &name);
  if (!name) return false;
  gl::bindTexture2D(name);
  // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
  // be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // GL ES 2.0 requires clamping for textures whose sides are not powers of two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Rows of RGBA8888 are always 4-byte aligned; another upload may have left
  // a larger alignment behind.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  if (glGetError() != GL_NO_ERROR) {
    gl::deleteTexture(name);
    return false;
  }
  name_ = name;
  width_ = width;
  height_ = height;
  return true;
}

RenderTexture* RenderTexture::create(int width, int height) {
  if (!sizeFits(width, height)) return nullptr;
  RenderTexture* rt = new RenderTexture();
  rt->width_ = width;
  rt->height_ = height;
  rt->texture_ = new Texture2D();
  if (!rt->texture_->initWithRGBA(nullptr, width, height)) {
    // The destructor copes with a half-built object, as it frees only what has been set.
    rt->release();
    return nullptr;
  }
  GLint oldFbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
  glGenFramebuffers(1, &rt->fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, rt->fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         rt->texture_->getName(), 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // The texture was allocated without data, so this gives it a defined, transparent start.
  if (status == GL_FRAMEBUFFER_COMPLETE) clearWhole(0, 0, 0, 0);
  // Restored before the status is acted on, so success and failure both leave the caller's
  // framebuffer bound.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFbo));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "render texture %dx%d incomplete: 0x%x", width,
                        height, status);
    rt->release();
    return nullptr;
  }
  return rt;
}

RenderTexture::~RenderTexture() {
  // Ends a pass still open, so the old framebuffer is bound again before this one is deleted.
  if (active_) end();
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) texture_->release();
}

// Must be paired with end(). A second begin is ignored, since it would overwrite the saved
// framebuffer and viewport with this target's own.
void RenderTexture::begin() {
  if (active_) return;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo_);
  glGetIntegerv(GL_VIEWPORT, oldViewport_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
  // Both stacks are pushed so that whatever the pass does to the top matrices is undone by end().
  projectionStack().push();
  modelViewStack().push();
  active_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  if (active_) clearWhole(r, g, b, a);
}

void RenderTexture::end() {
  if (!active_) return;
  // Cleared first, so a repeated end() returns early and pops no matrices that belong to others.
  active_ = false;
  projectionStack().pop();
  modelViewStack().pop();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFbo_));
  glViewport(oldViewport_[0], oldViewport_[1], oldViewport_[2], oldViewport_[3]);
}

void RenderTexture::clear(float r, float g, float b, float a) {
  // Within a pass the target is already bound; otherwise a short pass is opened around the clear.
  if (active_) {
    clearWhole(r, g, b, a);
    return;
  }
  beginWithClear(r, g, b, a);
  end();
}

std::vector<unsigned char> RenderTexture::readPixels() {
  return readFramebufferPixels(fbo_, width_, height_);
}

bool RenderTexture::saveToFile(const std::string& path, bool withAlpha) {
  const std::vector<unsigned char> pixels = readPixels();
  if (pixels.empty()) return false;
  return writePNG(path, pixels.data(), width_, height_, withAlpha);
}

// Returns top-down RGBA rows, or an empty vector for an empty size or a GL error, which callers
// take as failure. The framebuffer binding and pack alignment are put back either way.
std::vector<unsigned char> readFramebufferPixels(GLuint fbo, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  if (static_cast<GLuint>(bound) != fbo) glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<unsigned char> raw(stride * static_cast<size_t>(height));
  GLint oldAlignment = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &oldAlignment);
  // Rows are width * 4 bytes, a multiple of 4, so this adds no padding and the buffer size is
  // exact; an alignment of 8 could pad odd widths.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  gl::drainErrors();
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  const bool ok = glGetError() == GL_NO_ERROR;
  glPixelStorei(GL_PACK_ALIGNMENT, oldAlignment);
  if (static_cast<GLuint>(bound) != fbo)
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  if (!ok) return {};
  // GL's first row is the bottom one.
  std::vector<unsigned char> pixels(raw.size());
  // Reverses the row order: for height 3, row 0 is copied from raw row 2 and row 2 from raw row 0.
  for (int y = 0; y < height; ++y)
    std::memcpy(&pixels[stride * static_cast<size_t>(y)],
                &raw[stride * static_cast<size_t>(height - 1 - y)], stride);
  return pixels;
}

// Expects tightly packed RGBA, top row first, even when withAlpha is false.
bool writePNG(const std::string& path, const unsigned char* rgba, int width, int height,
              bool withAlpha) {
  if (path.empty() || !rgba || width <= 0 || height <= 0) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "png write of \"%s\": nothing to write",
                        path.c_str());
    return false;
  }
  std::vector<unsigned char> png;
  // Encoded completely before the file is opened, so an encoding error leaves an existing file as
  // it was.
  if (!encodePNG(png, rgba, width, height, withAlpha)) return false;
  if (!writeFileAtomically(path, png.data(), png.size())) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "png write of \"%s\" failed: %s", path.c_str(),
                        std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace host
