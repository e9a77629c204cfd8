// A small cache of GL state so repeated binds and blend settings cost nothing.
#pragma once

#include <GLES2/gl2.h>

namespace host {
namespace gl {

// (GL_ONE, GL_ZERO) switches blending off; any other pair switches it on.
void blendFunc(GLenum src, GLenum dst);
void blendResetToCache();  // re-applies the cached blend function
// Binds on texture unit 0.
void bindTexture2D(GLuint texture);
void deleteTexture(GLuint texture);  // also forgets it when bound
void useProgram(GLuint program);
void deleteProgram(GLuint program);  // also forgets it when in use
// Vertex-array objects are unused on GL ES 2.0; kept so callers can say it.
void bindVAO(GLuint vao);

// Bits of the vertex attributes the built-in programs read.
enum VertexAttribFlag : unsigned {
  kVertexAttribFlag_None = 0,
  kVertexAttribFlag_Position = 1 << 0,
  kVertexAttribFlag_Color = 1 << 1,
  kVertexAttribFlag_TexCoords = 1 << 2,
  kVertexAttribFlag_PosColorTex = 7,
};
// Enables exactly the attribute arrays in flags (0 position, 1 colour,
// 2 texture coordinates) and disables the others; always reaches GL.
void enableVertexAttribs(unsigned flags);

// Forgets every cached value, after someone touched GL directly.
void invalidateStateCache();
// Clears pending GL errors, so the next glGetError speaks of what follows.
// Bounded: a lost context can report errors forever.
void drainErrors();

// Counts of real GL calls made through the cache and the draw helpers, for
// tests that check how many draws a frame costs.
struct Counters {
  unsigned drawCalls = 0;
  unsigned textureBinds = 0;
  unsigned blendChanges = 0;
};
Counters& counters();
void countDraw();

}  // namespace gl
}  // namespace host
