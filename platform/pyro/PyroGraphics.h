// What the particle library needs of a renderer: textures made from bitmaps,
// plain vertex buffers and batches of textured, coloured quads. The host
// implements IDevice; the library only calls it.
#pragma once

namespace PyroParticles {
namespace PyroGraphics {

class IDeviceObject {
 public:
  virtual int Restore() { return 0; }
  virtual int Invalidate() { return 0; }

 protected:
  ~IDeviceObject() = default;
};

class ITexture : public IDeviceObject {
 public:
  virtual ~ITexture() {}
};

class IVertexBuffer : public IDeviceObject {
 public:
  virtual int Lock() = 0;
  virtual int Unlock() = 0;
  virtual unsigned char* GetBuffer() = 0;
  virtual ~IVertexBuffer() {}
};

class IVertexBuffer2 : public IDeviceObject {
 public:
  virtual int CopyBufferSubData(const void* source, unsigned offset, unsigned length,
                                unsigned flags) = 0;
  virtual ~IVertexBuffer2() {}
};

class IIndexBuffer;

// Pixels the library owns, R, G, B, A bytes a pixel, rows top first.
class CBitmap {
 public:
  CBitmap(unsigned char* pixels, unsigned width, unsigned height, unsigned extra)
      : m_pPixels(pixels), m_nWidth(width), m_nHeight(height), m_nExtra(extra) {}
  virtual ~CBitmap() {}

  unsigned char* GetPixels() const { return m_pPixels; }
  unsigned GetWidth() const { return m_nWidth; }
  unsigned GetHeight() const { return m_nHeight; }
  unsigned GetExtra() const { return m_nExtra; }

 private:
  unsigned char* m_pPixels;
  unsigned m_nWidth;
  unsigned m_nHeight;
  unsigned m_nExtra;
};

// One vertex as the library writes it into a vertex buffer.
struct Vertex {
  float x, y, z, w;
  unsigned color;  // alpha << 24 | red << 16 | green << 8 | blue
  float u, v;
};
static_assert(sizeof(Vertex) == 28, "the device reads 28-byte vertices");

// Blend factors the library passes to SetBlendFunc.
enum BlendFactor {
  BLEND_ZERO = 0,
  BLEND_ONE = 1,
  BLEND_SRC_ALPHA = 4,
  BLEND_INV_SRC_ALPHA = 5,
};

class IDevice {
 public:
  virtual int SetRenderState(unsigned state, unsigned value) = 0;
  virtual int SetBlendFunc(int source, int destination) = 0;
  virtual int CreateVertexBuffer(IVertexBuffer** out, unsigned vertexCount, unsigned vertexSize,
                                 unsigned format, unsigned usage);
  // Through CreateVertexBuffer: the new buffer wrapped in a CVertexBuffer2Adaptor.
  virtual int CreateVertexBuffer2(IVertexBuffer2** out, unsigned vertexCount, unsigned vertexSize,
                                  unsigned format, unsigned usage);
  virtual int CreateIndexBuffer(IIndexBuffer** out, unsigned indexCount, unsigned usage) = 0;
  virtual int CreateTexture(ITexture** out, CBitmap* bitmap, unsigned flags) = 0;
  virtual int CreateBitmap(CBitmap** out, unsigned char* pixels, unsigned width, unsigned height,
                           unsigned extra) = 0;
  virtual int SetWorldMatrix(const float* matrix) = 0;
  virtual int SetTexture(unsigned stage, ITexture* texture) = 0;
  virtual int RenderQuads(IVertexBuffer* buffer, unsigned firstQuad, unsigned quadCount,
                          unsigned flags);
  // RenderQuads on the adaptor's inner buffer; -1 for any other kind of buffer.
  virtual int RenderQuads2(IVertexBuffer2* buffer, unsigned firstQuad, unsigned quadCount,
                           unsigned flags);
  virtual bool IsRGBA() = 0;
  virtual ~IDevice() {}
};

// An IVertexBuffer2 over a plain IVertexBuffer, which it owns.
class CVertexBuffer2Adaptor : public IVertexBuffer2 {
 public:
  explicit CVertexBuffer2Adaptor(IVertexBuffer* inner) : m_pInner(inner) {}
  ~CVertexBuffer2Adaptor() override;
  CVertexBuffer2Adaptor(const CVertexBuffer2Adaptor&) = delete;
  CVertexBuffer2Adaptor& operator=(const CVertexBuffer2Adaptor&) = delete;

  int CopyBufferSubData(const void* source, unsigned offset, unsigned length,
                        unsigned flags) override;
  IVertexBuffer* GetInner() const { return m_pInner; }

 private:
  IVertexBuffer* m_pInner;
};

}  // namespace PyroGraphics
}  // namespace PyroParticles
