/*
 * Gathers groups of textured triangles into one vertex array and one index array, so that groups
 * sharing a picture reach GL in a single draw call. Both add overloads go through addGroup, which
 * calls flush when the picture changes or the group does not fit, and then lets reserve grow the
 * arrays if the group is still too large. Call prepare before queuing, since flush loads no
 * matrices itself, and call flush at the end to draw what is left. The batch owns its arrays but
 * not the picture, which must stay alive while groups that use it are queued.
 */
#include "halvex/render/MPolygonBatch.h"

#include <cstddef>
#include <cstdlib>

#include "halvex/core/MPTK.h"
#include "halvex/render/MRender.h"
#include "host/GLProgram.h"
#include "host/GLState.h"

namespace {

unsigned char toByte(float v) { return MRenderColorByte(v * 255.0f); }

}  // namespace

MPolygonBatch::MPolygonBatch()
    : m_nCapacity(0),
      m_lpVertices(nullptr),
      m_lpIndices(nullptr),
      m_nVertexCount(0),
      m_nIndexCount(0),
      m_lpPicture(nullptr),
      m_nIndexCapacity(0) {}

MPolygonBatch::~MPolygonBatch() {
  // Groups still queued are dropped here without being drawn.
  std::free(m_lpVertices);
  std::free(m_lpIndices);
}

void MPolygonBatch::allocate(int n) {
  std::free(m_lpVertices);
  std::free(m_lpIndices);
  m_lpVertices = nullptr;
  m_lpIndices = nullptr;
  m_nCapacity = m_nIndexCapacity = 0;
  m_nVertexCount = m_nIndexCount = 0;
  // With n at zero or below the batch stays usable but holds no arrays; the first add then grows
  // them from nothing.
  if (n <= 0) return;
  // A batch full at the capacity never queues more than one draw indexes.
  if (n > kMaxVertices) n = kMaxVertices;
  reserve(n, 3 * n);
}

// Each pointer is replaced only once its realloc has succeeded, so a failure keeps the old array
// and its contents. If only the index array fails, the vertex array is larger than m_nCapacity
// says, which is harmless.
bool MPolygonBatch::reserve(int vertices, int indices) {
  if (vertices > m_nCapacity) {
    void* grown = std::realloc(m_lpVertices, size_t(vertices) * sizeof(MPolygonVertex));
    if (!grown) return false;
    m_lpVertices = static_cast<MPolygonVertex*>(grown);
  }
  if (indices > m_nIndexCapacity) {
    void* grown = std::realloc(m_lpIndices, size_t(indices) * sizeof(unsigned short));
    if (!grown) return false;
    m_lpIndices = static_cast<unsigned short*>(grown);
    m_nIndexCapacity = indices;
  }
  // The capacity grows only with its indices, so the index array always
  // holds 3 x capacity and the fullness test in addGroup covers both arrays.
  if (vertices > m_nCapacity) m_nCapacity = vertices;
  return true;
}

void MPolygonBatch::prepare() {
  // flush passes pointers into client memory, which GL accepts only with the default vertex array
  // object bound.
  host::gl::bindVAO(0);
  host::GLProgram* program = host::ShaderCache::getInstance()->positionTextureColor();
  program->use();
  program->setUniformsForBuiltins();
  host::gl::enableVertexAttribs(host::gl::kVertexAttribFlag_Position |
                                host::gl::kVertexAttribFlag_TexCoords);
}

void MPolygonBatch::add(MRender* picture, const float* positions, const float* uvs, int floatCount,
                        const int* indices, int indexCount, const float* colour) {
  addGroup(picture, positions, uvs, floatCount, indices, indexCount, colour);
}

void MPolygonBatch::add(MRender* picture, const float* positions, const float* uvs, int floatCount,
                        const unsigned short* indices, int indexCount, const float* colour) {
  addGroup(picture, positions, uvs, floatCount, indices, indexCount, colour);
}

template <typename Index>
void MPolygonBatch::addGroup(MRender* picture, const float* positions, const float* uvs,
                             int floatCount, const Index* indices, int indexCount,
                             const float* colour) {
  const int n = floatCount / 2;
  if (n <= 0 || indexCount < 0 || !positions || !uvs || (indexCount > 0 && !indices)) return;
  if (n > kMaxVertices) {
    MPTK::logMessage("MPolygonBatch: a group of %d vertices is more than one draw can index", n);
    return;
  }
  // Anything too big for the arrays also fails this test, so the growth below runs only after a
  // flush, with both counts at zero.
  if (picture != m_lpPicture || m_nCapacity < m_nVertexCount + n ||
      3 * m_nCapacity < m_nIndexCount + indexCount) {
    flush();
    m_lpPicture = picture;
  }
  // A group larger than the arrays grows them (the batch is empty here).
  if (n > m_nCapacity || indexCount > m_nIndexCapacity) {
    // Doubling keeps regrowth rare: from a capacity of 100, a group of 250 goes through 200 to 400
    // vertices and 1200 indices. From 40000, a group of 50000 would reach 80000 and is cut to
    // 65536.
    int vertices = m_nCapacity > 0 ? m_nCapacity : 1;
    while (vertices < n) vertices *= 2;
    if (vertices > kMaxVertices) vertices = kMaxVertices;
    int wanted = indexCount > 3 * vertices ? indexCount : 3 * vertices;
    if (!reserve(vertices, wanted)) {
      MPTK::logMessage("MPolygonBatch: no memory for %d vertices", vertices);
      return;
    }
  }
  // The first vertex of this group. Since base + n is at most 65536, the shifted indices fit in 16
  // bits: with 4 vertices queued, index 2 becomes 6.
  const int base = m_nVertexCount;
  unsigned short* out = m_lpIndices + m_nIndexCount;
  for (int i = 0; i < indexCount; ++i) {
    const long long index = static_cast<long long>(indices[i]);
    // An index outside the group would make GL read past the vertex array.
    if (index < 0 || index >= n) {
      MPTK::logMessage("MPolygonBatch: index %lld outside a group of %d vertices", index, n);
      // The counts have not moved yet, so the indices already written lie beyond the queued ones
      // and the whole group is dropped.
      return;
    }
    out[i] = static_cast<unsigned short>(base + index);
  }
  MPolygonVertex* v = m_lpVertices + m_nVertexCount;
  const unsigned char r = colour ? toByte(colour[0]) : 255;
  const unsigned char g = colour ? toByte(colour[1]) : 255;
  const unsigned char b = colour ? toByte(colour[2]) : 255;
  const unsigned char a = colour ? toByte(colour[3]) : 255;
  for (int i = 0; i < n; ++i, ++v) {
    v->x = positions[2 * i];
    v->y = positions[2 * i + 1];
    v->r = r;
    v->g = g;
    v->b = b;
    v->a = a;
    v->u = uvs[2 * i];
    v->v = uvs[2 * i + 1];
  }
  m_nVertexCount += n;
  m_nIndexCount += indexCount;
}

void MPolygonBatch::flush() {
  if (m_nVertexCount == 0) return;
  if (m_lpPicture) {
    m_lpPicture->bindTexture();
    m_lpPicture->applyBlendFunc();
  }
  // A primitive drawn since prepare may have switched programs; the batch's
  // program keeps the uniforms prepare loaded.
  host::gl::useProgram(host::ShaderCache::getInstance()->positionTextureColor()->program());
  // With a buffer bound, GL would take the pointers below as offsets into it instead of as
  // addresses.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  host::gl::enableVertexAttribs(host::gl::kVertexAttribFlag_PosColorTex);
  const GLsizei stride = sizeof(MPolygonVertex);
  const char* base = reinterpret_cast<const char*>(m_lpVertices);
  glVertexAttribPointer(host::kVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(MPolygonVertex, x));
  glVertexAttribPointer(host::kVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        base + offsetof(MPolygonVertex, r));
  glVertexAttribPointer(host::kVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(MPolygonVertex, u));
  // Groups may carry vertices and no indices, which leaves nothing to draw.
  if (m_nIndexCount > 0) {
    glDrawElements(GL_TRIANGLES, m_nIndexCount, GL_UNSIGNED_SHORT, m_lpIndices);
    host::gl::countDraw();
  }
  m_nVertexCount = 0;
  m_nIndexCount = 0;
}
