#include "host/GLState.h"

namespace host {
namespace gl {
namespace {

// A value no GL call returns, so the first request after start-up or an
// invalidation always reaches GL.
constexpr GLuint kUnknown = 0xFFFFFFFFu;
constexpr GLenum kUnknownEnum = 0xFFFFFFFFu;

struct Cache {
  GLenum blendSrc = kUnknownEnum;
  GLenum blendDst = kUnknownEnum;
  GLuint texture = kUnknown;
  GLuint program = kUnknown;
  bool activeUnitSet = false;
};

Cache& cache() {
  static Cache c;
  return c;
}

void applyBlend(GLenum src, GLenum dst) {
  if (src == GL_ONE && dst == GL_ZERO) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(src, dst);
  }
  ++counters().blendChanges;
}

}  // namespace

void blendFunc(GLenum src, GLenum dst) {
  Cache& c = cache();
  if (c.blendSrc == src && c.blendDst == dst) return;
  c.blendSrc = src;
  c.blendDst = dst;
  applyBlend(src, dst);
}

void blendResetToCache() {
  const Cache& c = cache();
  if (c.blendSrc == kUnknownEnum) return;
  applyBlend(c.blendSrc, c.blendDst);
}

void bindTexture2D(GLuint texture) {
  Cache& c = cache();
  if (!c.activeUnitSet) {
    glActiveTexture(GL_TEXTURE0);
    c.activeUnitSet = true;
  }
  if (c.texture == texture) return;
  c.texture = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
  ++counters().textureBinds;
}

void deleteTexture(GLuint texture) {
  if (texture == 0) return;
  Cache& c = cache();
  // GL unbinds a deleted texture; a new texture may later get the same name.
  if (c.texture == texture) c.texture = 0;
  glDeleteTextures(1, &texture);
}

void useProgram(GLuint program) {
  Cache& c = cache();
  if (c.program == program) return;
  c.program = program;
  glUseProgram(program);
}

void deleteProgram(GLuint program) {
  if (program == 0) return;
  Cache& c = cache();
  if (c.program == program) c.program = kUnknown;
  glDeleteProgram(program);
}

void bindVAO(GLuint) {}

void enableVertexAttribs(unsigned flags) {
  // Not cached: the batches enable their arrays with direct GL calls.
  for (GLuint i = 0; i < 3; ++i) {
    if (flags & (1u << i))
      glEnableVertexAttribArray(i);
    else
      glDisableVertexAttribArray(i);
  }
}

void invalidateStateCache() { cache() = Cache(); }

Counters& counters() {
  static Counters c;
  return c;
}

void countDraw() { ++counters().drawCalls; }

void drainErrors() {
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

}  // namespace gl
}  // namespace host
