/*
 * Lets a particle library draw through the engine's pictures and polygon batch. CreateTexture
 * turns a bitmap into a render picture, and CreateVertexBuffer hands out plain memory for
 * vertices. SetTexture and SetBlendFunc only store state; RenderQuads then uses both, reads the
 * vertices and adds each quad to a batch that it flushes before returning. Calls without an effect
 * here, such as SetWorldMatrix, just return 0.
 */
#include "halvex/render/CGraphics_ZUR.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "halvex/core/MPTK.h"
#include "halvex/render/MPolygonBatch.h"
#include "halvex/render/MRender.h"

namespace PyroParticles {

using PyroGraphics::CBitmap;
using PyroGraphics::IVertexBuffer;
using PyroGraphics::ITexture;

namespace {

constexpr int kAlphaAdditive = 4;
constexpr int kAlphaBlend = 1;
// The polygon batch of one RenderQuads call: 50 quads, then it draws.
constexpr int kBatchVertices = 200;

// Copied rather than cast, since a vertex address need not be aligned for a float.
float readFloat(const unsigned char* p) {
  float v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Puts the first byte lowest whatever the machine's byte order: 00 40 FF 80 gives 0x80FF4000.
uint32_t readWord(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

CGraphics_ZUR::CGraphics_ZUR(MDisplay* display)
    : m_pTexture(nullptr), m_pDisplay(display), m_nAlphaMode(0) {}

// The library releases its own textures and buffers.
CGraphics_ZUR::~CGraphics_ZUR() {}

int CGraphics_ZUR::SetRenderState(unsigned, unsigned) { return 0; }

int CGraphics_ZUR::SetBlendFunc(int source, int destination) {
  m_nAlphaMode = source == 4 && destination == 1 ? kAlphaAdditive : kAlphaBlend;
  return 0;
}

int CGraphics_ZUR::CreateVertexBuffer(IVertexBuffer** out, unsigned vertexCount,
                                      unsigned vertexSize, unsigned format, unsigned) {
  *out = new CVertexBuffer_ZUR(size_t(vertexCount) * vertexSize, format, vertexSize);
  return 0;
}

// Returns -1 and leaves the out pointer untouched; RenderQuads brings its own indices.
int CGraphics_ZUR::CreateIndexBuffer(PyroGraphics::IIndexBuffer**, unsigned, unsigned) {
  return -1;
}

int CGraphics_ZUR::CreateTexture(ITexture** out, CBitmap* bitmap, unsigned) {
  MRender* picture = MPTK::createKGraphic();
  // The bitmap's R, G, B, A bytes are the picture's little-endian words; copied
  // because the library's pixels need not be word-aligned.
  const size_t count = size_t(bitmap->GetWidth()) * bitmap->GetHeight();
  std::vector<uint32_t> words(count);
  // Four bytes a pixel, so the bitmap must hold width * height * 4 bytes. An empty one has nothing
  // to copy.
  if (count) std::memcpy(words.data(), bitmap->GetPixels(), count * 4);
  picture->makePictureFromArray(words.data(), long(bitmap->GetWidth()), long(bitmap->GetHeight()),
                                true, true, false, nullptr);
  *out = new CTexture_ZUR(this, picture);
  return 0;
}

int CGraphics_ZUR::CreateBitmap(CBitmap** out, unsigned char* pixels, unsigned width,
                                unsigned height, unsigned extra) {
  *out = new CBitmap(pixels, width, height, extra);
  return 0;
}

int CGraphics_ZUR::SetWorldMatrix(const float*) { return 0; }

// Keeps the pointer without owning it, so the texture must outlive the RenderQuads calls that use
// it. The stage is ignored.
int CGraphics_ZUR::SetTexture(unsigned, ITexture* texture) {
  m_pTexture = texture;
  return 0;
}

int CGraphics_ZUR::RenderQuads(IVertexBuffer* buffer, unsigned firstQuad, unsigned quadCount,
                               unsigned) {
  // A null texture or one of another class fails the cast; nothing is drawn then, and the call
  // still returns 0.
  auto* texture = dynamic_cast<CTexture_ZUR*>(m_pTexture);
  if (!texture || !buffer) return 0;
  const unsigned char* data = buffer->GetBuffer();
  // This stride stands for buffers of another class; CVertexBuffer_ZUR brings its own.
  size_t stride = sizeof(PyroGraphics::Vertex);
  if (auto* own = dynamic_cast<CVertexBuffer_ZUR*>(buffer)) {
    stride = own->GetVertexSize();
    // Never read past the buffer, whatever range is asked for.
    const size_t quadBytes = stride * 4;
    // The last field read is the float at offset 24, so a vertex needs at least 28 bytes. This
    // also keeps a zero stride out of the division below.
    if (stride < 28) return 0;
    const size_t quads = own->GetSize() / quadBytes;
    // Tested first, because the unsigned subtraction would wrap. With 100 quads in the buffer, a
    // request for 20 from quad 90 is cut to 10.
    if (firstQuad >= quads) quadCount = 0;
    else if (quadCount > quads - firstQuad) quadCount = unsigned(quads - firstQuad);
  }
  const unsigned char* p = data + size_t(firstQuad) * 4 * stride;
  MRender* picture = texture->GetPicture();
  picture->setAlphaMode(m_nAlphaMode);

  MPolygonBatch batch;
  batch.allocate(kBatchVertices);
  batch.prepare();
  static const int kIndices[6] = {0, 1, 2, 2, 3, 1};
  for (unsigned q = 0; q < quadCount; ++q, p += 4 * stride) {
    const unsigned char* a = p;
    const unsigned char* b = p + stride;
    const unsigned char* c = p + 2 * stride;
    const unsigned char* d = p + 3 * stride;
    // 0x80FF4000 is alpha 128, red 255, green 64 and blue 0, or about 0.5, 1, 0.25 and 0 as
    // fractions.
    const uint32_t argb = readWord(a + 16);
    picture->setBlitColor(float(argb >> 16 & 0xFF) / 255.0f, float(argb >> 8 & 0xFF) / 255.0f,
                          float(argb & 0xFF) / 255.0f, float(argb >> 24) / 255.0f);
    // A, D, B, C: the triangles A-D-B and B-C-D.
    const float positions[8] = {readFloat(a), readFloat(a + 4), readFloat(d), readFloat(d + 4),
                                readFloat(b), readFloat(b + 4), readFloat(c), readFloat(c + 4)};
    // Kept in the same A, D, B, C order as the positions, or the corners would get each other's
    // texture coordinates.
    const float uvs[8] = {readFloat(a + 20), readFloat(a + 24), readFloat(d + 20),
                          readFloat(d + 24), readFloat(b + 20), readFloat(b + 24),
                          readFloat(c + 20), readFloat(c + 24)};
    // The colour read back is divided by 255 to give the batch fractions.
    const float* blit = picture->getBlitColor();
    const float colour[4] = {blit[0] / 255.0f, blit[1] / 255.0f, blit[2] / 255.0f,
                             blit[3] / 255.0f};
    batch.add(picture, positions, uvs, 8, kIndices, 6, colour);
  }
  // Draws the quads still waiting, since the batch is local and ends with this call.
  batch.flush();
  return 0;
}

bool CGraphics_ZUR::IsRGBA() { return false; }

CTexture_ZUR::CTexture_ZUR(CGraphics_ZUR* device, MRender* picture)
    : m_pDevice(device), m_pPicture(picture) {}

CTexture_ZUR::~CTexture_ZUR() { delete m_pPicture; }

// The bytes start out unset, so they have to be filled before RenderQuads reads them.
CVertexBuffer_ZUR::CVertexBuffer_ZUR(size_t bytes, unsigned format, unsigned vertexSize)
    : m_pData(new unsigned char[bytes]),
      m_nFormat(format),
      m_nVertexSize(vertexSize),
      m_nBytes(bytes) {}

CVertexBuffer_ZUR::~CVertexBuffer_ZUR() { delete[] m_pData; }

// The buffer is ordinary memory that stays in one place, so there is nothing to map or unmap.
int CVertexBuffer_ZUR::Lock() { return 0; }
int CVertexBuffer_ZUR::Unlock() { return 0; }
unsigned char* CVertexBuffer_ZUR::GetBuffer() { return m_pData; }

}  // namespace PyroParticles
