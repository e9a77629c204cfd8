// A small cache of GL state so repeated binds and blend settings cost nothing.
#pragma once

#include <GLES2/gl2.h>

namespace host {
namespace gl {

void blendFunc(GLenum src, GLenum dst);
void blendResetToCache();  // re-applies the cached blend function
void bindTexture2D(GLuint texture);
void deleteTexture(GLuint texture);  // also forgets it when bound
void useProgram(GLuint program);
// Vertex-array objects are unused on GL ES 2.0; kept so callers can say it.
void bindVAO(GLuint vao);
// Forgets every cached value, after someone touched GL directly.
void invalidateStateCache();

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
