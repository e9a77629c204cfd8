// The particle library's renderer on the engine layer: a texture is a render
// picture, a vertex buffer is plain memory, and each batch of particle quads
// goes through one polygon batch.
#pragma once

#include <cstddef>

#include "platform/pyro/PyroGraphics.h"

class MDisplay;
class MRender;

namespace PyroParticles {

class CGraphics_ZUR : public PyroGraphics::IDevice {
 public:
  explicit CGraphics_ZUR(MDisplay* display);
  ~CGraphics_ZUR() override;
  CGraphics_ZUR(const CGraphics_ZUR&) = delete;
  CGraphics_ZUR& operator=(const CGraphics_ZUR&) = delete;

  int SetRenderState(unsigned state, unsigned value) override;
  // (4, 1) draws additively (alpha mode 4); every other pair alpha-blends (1).
  int SetBlendFunc(int source, int destination) override;
  int CreateVertexBuffer(PyroGraphics::IVertexBuffer** out, unsigned vertexCount,
                         unsigned vertexSize, unsigned format, unsigned usage) override;
  int CreateIndexBuffer(PyroGraphics::IIndexBuffer** out, unsigned indexCount,
                        unsigned usage) override;
  int CreateTexture(PyroGraphics::ITexture** out, PyroGraphics::CBitmap* bitmap,
                    unsigned flags) override;
  int CreateBitmap(PyroGraphics::CBitmap** out, unsigned char* pixels, unsigned width,
                   unsigned height, unsigned extra) override;
  int SetWorldMatrix(const float* matrix) override;
  int SetTexture(unsigned stage, PyroGraphics::ITexture* texture) override;
  // Each quad in its first vertex's colour, on the current texture's picture.
  int RenderQuads(PyroGraphics::IVertexBuffer* buffer, unsigned firstQuad, unsigned quadCount,
                  unsigned flags) override;
  bool IsRGBA() override;

  int GetAlphaMode() const { return m_nAlphaMode; }
  PyroGraphics::ITexture* GetTexture() const { return m_pTexture; }
  MDisplay* GetDisplay() const { return m_pDisplay; }

 private:
  PyroGraphics::ITexture* m_pTexture;
  MDisplay* m_pDisplay;
  int m_nAlphaMode;
};

class CTexture_ZUR : public PyroGraphics::ITexture {
 public:
  // Takes the picture.
  CTexture_ZUR(CGraphics_ZUR* device, MRender* picture);
  ~CTexture_ZUR() override;
  CTexture_ZUR(const CTexture_ZUR&) = delete;
  CTexture_ZUR& operator=(const CTexture_ZUR&) = delete;

  MRender* GetPicture() const { return m_pPicture; }
  CGraphics_ZUR* GetDevice() const { return m_pDevice; }

 private:
  CGraphics_ZUR* m_pDevice;
  MRender* m_pPicture;
};

class CVertexBuffer_ZUR : public PyroGraphics::IVertexBuffer {
 public:
  CVertexBuffer_ZUR(size_t bytes, unsigned format, unsigned vertexSize);
  ~CVertexBuffer_ZUR() override;
  CVertexBuffer_ZUR(const CVertexBuffer_ZUR&) = delete;
  CVertexBuffer_ZUR& operator=(const CVertexBuffer_ZUR&) = delete;

  int Lock() override;
  int Unlock() override;
  unsigned char* GetBuffer() override;

  unsigned GetVertexSize() const { return m_nVertexSize; }
  unsigned GetFormat() const { return m_nFormat; }
  size_t GetSize() const { return m_nBytes; }

 private:
  unsigned char* m_pData;
  unsigned m_nFormat;
  unsigned m_nVertexSize;
  size_t m_nBytes;
};

}  // namespace PyroParticles
