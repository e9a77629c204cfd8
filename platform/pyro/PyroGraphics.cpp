/*
 * Default bodies for a device's vertex buffer calls, and the adaptor they rely on. Creating and
 * drawing plain buffers refuse with -1 unless a device overrides them; the versions ending in 2
 * forward to those, so overriding the plain pair serves both.
 */
#include "platform/pyro/PyroGraphics.h"

#include <cstring>

namespace PyroParticles {
namespace PyroGraphics {

int IDevice::CreateVertexBuffer(IVertexBuffer**, unsigned, unsigned, unsigned, unsigned) {
  return -1;
}

int IDevice::CreateVertexBuffer2(IVertexBuffer2** out, unsigned vertexCount, unsigned vertexSize,
                                 unsigned format, unsigned usage) {
  IVertexBuffer* inner = nullptr;
  const int rc = CreateVertexBuffer(&inner, vertexCount, vertexSize, format, usage);
  // On failure out is left unwritten.
  if (rc != 0) return rc;
  *out = new CVertexBuffer2Adaptor(inner);
  return 0;
}

int IDevice::RenderQuads(IVertexBuffer*, unsigned, unsigned, unsigned) { return -1; }

int IDevice::RenderQuads2(IVertexBuffer2* buffer, unsigned firstQuad, unsigned quadCount,
                          unsigned flags) {
  auto* adaptor = dynamic_cast<CVertexBuffer2Adaptor*>(buffer);
  if (!adaptor) return -1;
  return RenderQuads(adaptor->GetInner(), firstQuad, quadCount, flags);
}

CVertexBuffer2Adaptor::~CVertexBuffer2Adaptor() { delete m_pInner; }

int CVertexBuffer2Adaptor::CopyBufferSubData(const void* source, unsigned offset, unsigned length,
                                             unsigned) {
  // The copy happens between Lock and Unlock, and a failed Lock leaves the buffer unchanged.
  const int rc = m_pInner->Lock();
  if (rc != 0) return rc;
  if (length) std::memcpy(m_pInner->GetBuffer() + offset, source, length);
  return m_pInner->Unlock();
}

}  // namespace PyroGraphics
}  // namespace PyroParticles
