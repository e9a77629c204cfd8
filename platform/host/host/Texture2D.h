// GL textures and offscreen render textures. Both are reference counted:
// a new object holds one reference; release() drops one and deletes at zero.
#pragma once

#include <GLES2/gl2.h>

#include <string>
#include <vector>

namespace host {

class Ref {
 public:
  void retain() { ++refs_; }
  void release();  // deletes the object at zero
  int referenceCount() const { return refs_; }

 protected:
  Ref() = default;
  virtual ~Ref() = default;

 private:
  int refs_ = 1;
};

class Texture2D : public Ref {
 public:
  Texture2D();
  // Takes ownership of an existing GL texture name.
  Texture2D(GLuint name, int width, int height);

  // Uploads RGBA8888 pixels (rows top-down: row 0 is at v = 0), LINEAR and
  // CLAMP_TO_EDGE; null pixels leave the texels undefined. Replaces an
  // earlier texture. False for an empty or too large size or a GL error.
  bool initWithRGBA(const unsigned char* pixels, int width, int height);

  GLuint getName() const { return name_; }
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }

 private:
  ~Texture2D() override;
  GLuint name_ = 0;
  int width_ = 0;
  int height_ = 0;
};

class RenderTexture : public Ref {
 public:
  // A render texture of width x height pixels (RGBA8888), cleared to
  // transparent black, or null.
  static RenderTexture* create(int width, int height);

  // Makes the texture the drawing target: binds its framebuffer, sets the
  // viewport to its size and saves both matrix stacks (their values are
  // kept, so the caller sets the projection it wants). Ignored while begun.
  void begin();
  // begin, then clears the whole texture (whatever the scissor) to the
  // colour; GL's clear colour is left as it was.
  void beginWithClear(float r, float g, float b, float a);
  // Restores the previous framebuffer, viewport and matrix stacks. Ignored
  // when not begun; releasing a begun texture ends it first.
  void end();
  // begin with clear, then end (while begun: only the clear).
  void clear(float r, float g, float b, float a);

  Texture2D* getTexture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The pixels as RGBA rows, top row first (the framebuffer's highest y).
  std::vector<unsigned char> readPixels();
  // Saves a PNG (RGBA with alpha, or RGB), top row first, at exactly path.
  bool saveToFile(const std::string& path, bool withAlpha = true);

 private:
  RenderTexture() = default;
  ~RenderTexture() override;
  Texture2D* texture_ = nullptr;
  GLuint fbo_ = 0;
  GLint oldFbo_ = 0;
  GLint oldViewport_[4] = {0, 0, 0, 0};
  int width_ = 0;
  int height_ = 0;
  bool active_ = false;
};

// Writes RGBA rows (top row first) as a PNG; with withAlpha false only RGB.
// The file is written under a temporary name and renamed over path; false
// (and logged) when anything fails, leaving an existing file untouched.
bool writePNG(const std::string& path, const unsigned char* rgba, int width, int height,
              bool withAlpha);

// The pixels (0, 0)-(width, height) of framebuffer fbo (0: the default one)
// as RGBA rows, top row (highest y) first; the bound framebuffer stays bound.
std::vector<unsigned char> readFramebufferPixels(GLuint fbo, int width, int height);

}  // namespace host
