/*
 * Turns glyph rectangles of one picture into quads and queues them in a polygon batch. An allocate
 * call comes first, then beginBatch, any number of blitFont calls and endBatch, which draws. The
 * small position, texture, colour and index arrays are scratch space that each blitFont call
 * refills.
 */
#include "halvex/render/MBatch.h"

#include "halvex/render/MPolygonBatch.h"
#include "halvex/render/MRender.h"

MBatch::MBatch()
    : m_lpPicture(nullptr),
      m_bInBatch(false),
      m_nVertexCount(0),
      m_nCapacity(0),
      m_lpPositions(nullptr),
      m_lpTexCoords(nullptr),
      m_lpColor(nullptr),
      m_lpIndices(nullptr),
      m_lpPolygonBatch(nullptr),
      m_nBlendMode(1) {}

MBatch::~MBatch() { freeBuffer(); }

// Ten quads ask for 60 vertices; blitFont counts only 4 a quad, so 15 fit before it flushes.
void MBatch::allocateBuffer(long quads) { allocateVertexBuffer(quads * 6); }

bool MBatch::allocateVertexBuffer(long vertices, long) {
  // What an earlier allocation made goes first.
  freeBuffer();
  if (vertices < 0) vertices = 0;
  if (vertices > MPolygonBatch::kMaxVertices) vertices = MPolygonBatch::kMaxVertices;
  m_nCapacity = int(vertices);
  m_lpPolygonBatch = new MPolygonBatch();
  m_lpPolygonBatch->allocate(m_nCapacity);
  m_lpPositions = new float[8];
  m_lpTexCoords = new float[8];
  m_lpColor = new float[4];
  m_lpIndices = new int[6];
  return true;
}

void MBatch::freeBuffer() {
  delete m_lpPolygonBatch;
  m_lpPolygonBatch = nullptr;
  delete[] m_lpPositions;
  delete[] m_lpTexCoords;
  delete[] m_lpColor;
  delete[] m_lpIndices;
  // Reset so that a second call, such as the destructor's, deletes only null pointers.
  m_lpPositions = m_lpTexCoords = m_lpColor = nullptr;
  m_lpIndices = nullptr;
  m_bInBatch = false;
  m_nVertexCount = 0;
}

void MBatch::beginBatch(MRender* picture) {
  m_lpPicture = picture;
  m_bInBatch = true;
  // A null picture still opens the batch, but blitFont then queues nothing.
  if (picture) {
    picture->setAlphaMode(m_nBlendMode);
    picture->applyBlendFunc();
  }
  if (m_lpPolygonBatch) m_lpPolygonBatch->prepare();
}

void MBatch::endBatch() {
  m_bInBatch = false;
  m_nVertexCount = 0;
  // Flushed before the picture goes back to mode 1, so the batch's own mode is still set while its
  // quads are drawn.
  if (m_lpPolygonBatch) m_lpPolygonBatch->flush();
  if (m_lpPicture) m_lpPicture->setAlphaMode(1);
}

void MBatch::blitFont(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float scale,
                      float alpha, float cx, float cy, float slant) {
  // Written as negated tests so that a NaN alpha or scale is turned away too.
  if (!(alpha > 0) || !(scale > 0) || !m_bInBatch || !m_lpPolygonBatch || !m_lpPicture) return;
  // The new quad's last vertex has index count + 3. With a capacity of 200, a count of 196 still
  // fits and 200 flushes first.
  if (m_nVertexCount + 3 >= m_nCapacity) {
    MRender* picture = m_lpPicture;
    endBatch();
    beginBatch(picture);
  }
  const float w = sx2 - sx1, h = sy2 - sy1;
  // Shifts the corner so that the centre stays put: width 20, scale 0.5, dx 100 and cx 0 give left
  // 105 and right 115, still centred on 110.
  const float left = dx + (w * 0.5f + cx) * (1 - scale);
  const float top = dy + (h * 0.5f + cy) * (1 - scale);
  const float right = left + w * scale;
  const float bottom = top + h * scale;

  float* p = m_lpPositions;
  p[0] = left + slant, p[1] = top;
  p[2] = left, p[3] = bottom;
  p[4] = right + slant, p[5] = top;
  p[6] = right, p[7] = bottom;

  const float pw = m_lpPicture->getWidth(), ph = m_lpPicture->getHeight();
  // A picture without a size gives texture coordinates of 0 instead of a division by zero.
  const float iw = pw > 0 ? 1.0f / pw : 0.0f, ih = ph > 0 ? 1.0f / ph : 0.0f;
  float* t = m_lpTexCoords;
  t[0] = sx1 * iw, t[1] = sy1 * ih;
  t[2] = sx1 * iw, t[3] = sy2 * ih;
  t[4] = sx2 * iw, t[5] = sy1 * ih;
  t[6] = sx2 * iw, t[7] = sy2 * ih;

  int* i = m_lpIndices;
  i[0] = 0, i[1] = 1, i[2] = 2, i[3] = 2, i[4] = 3, i[5] = 1;

  const float* blit = m_lpPicture->getBlitColor();
  m_lpColor[0] = blit[0] / 255.0f;
  m_lpColor[1] = blit[1] / 255.0f;
  m_lpColor[2] = blit[2] / 255.0f;
  m_lpColor[3] = blit[3] * alpha / 255.0f;

  m_lpPolygonBatch->add(m_lpPicture, m_lpPositions, m_lpTexCoords, 8, m_lpIndices, 6, m_lpColor);
  m_nVertexCount += 4;
}
