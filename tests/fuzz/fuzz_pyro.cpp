// Feeds one input to the particle library as an effect file and, when it
// loads, makes its textures and runs and draws every emitter for a while.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/pyro/PyroParticles.h"
#include "tests/platform/pyro/PyroTestSupport.h"

namespace {

namespace PG = PyroParticles::PyroGraphics;

class Texture : public PG::ITexture {};

// Touches every byte it is given, so the sanitizer sees bad sizes.
class Device : public PG::IDevice {
 public:
  int SetRenderState(unsigned, unsigned) override { return 0; }
  int SetBlendFunc(int, int) override { return 0; }
  // The count is widened before multiplying, so a large n times size does not wrap at 32 bits.
  int CreateVertexBuffer(PG::IVertexBuffer** out, unsigned n, unsigned size, unsigned,
                         unsigned) override {
    *out = new pyrotest::PlainBuffer(size_t(n) * size);
    return 0;
  }
  // Always fails and leaves the out pointer untouched; drawing goes through RenderQuads, which
  // takes a vertex buffer alone.
  int CreateIndexBuffer(PG::IIndexBuffer**, unsigned, unsigned) override { return -1; }
  // Reads four bytes a pixel: a 2 by 3 bitmap has 24 bytes read.
  int CreateTexture(PG::ITexture** out, PG::CBitmap* b, unsigned) override {
    unsigned sum = 0;
    const unsigned char* p = b->GetPixels();
    for (size_t i = 0; i < size_t(b->GetWidth()) * b->GetHeight() * 4; ++i) sum += p[i];
    checksum += sum;
    *out = new Texture;
    return 0;
  }
  int CreateBitmap(PG::CBitmap** out, unsigned char* p, unsigned w, unsigned h,
                   unsigned e) override {
    *out = new PG::CBitmap(p, w, h, e);
    return 0;
  }
  int SetWorldMatrix(const float*) override { return 0; }
  int SetTexture(unsigned, PG::ITexture*) override { return 0; }
  // Both first and count are in quads of four vertices: first 2 with count 3 reads vertices 8 to
  // 19.
  int RenderQuads(PG::IVertexBuffer* b, unsigned first, unsigned count, unsigned) override {
    const unsigned char* p = b->GetBuffer() + size_t(first) * 4 * sizeof(PG::Vertex);
    unsigned sum = 0;
    for (size_t i = 0; i < size_t(count) * 4 * sizeof(PG::Vertex); ++i) sum += p[i];
    checksum += sum;
    return 0;
  }
  bool IsRGBA() override { return false; }
  // Gives the byte sums somewhere to go, so the reads have a use; unsigned, so it may wrap.
  unsigned checksum = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Declared before the library is created, so it outlives Shutdown and DestroyParticleLibrary.
  Device device;
  auto* lib = PyroParticles::CreateParticleLibrary(PyroParticles::kPyroVersion, 0);
  lib->Init(&device);
  PyroParticles::CMemoryFileIO io(data, size);
  if (PyroParticles::IPyroFile* fx = lib->LoadPyroFile(&io)) {
    fx->CreateTextures();
    for (int i = 0; i < fx->GetNumEmitters(); ++i) {
      PyroParticles::IPyroParticleEmitter* e = fx->CreateEmitter(fx->GetEmitter(i)->GetName());
      float age = 0;
      // Twenty steps of 0.05 take the age from 0 to about 0.95.
      for (int step = 0; step < 20; ++step, age += 0.05f) {
        e->Prepare(age, 0.05f);
        // The last argument is true for steps 0 to 9 and false from step 10, at age 0.5, so each
        // emitter runs with both values.
        e->Move(age, 0.05f, float(step), 0, 0, step < 10);
        e->Render();
      }
      // Teardown runs inside out: emitter, textures, file, then library.
      e->Release();
    }
    fx->DestroyTextures();
    fx->Release();
  }
  lib->Shutdown();
  PyroParticles::DestroyParticleLibrary(lib);
  return 0;
}
