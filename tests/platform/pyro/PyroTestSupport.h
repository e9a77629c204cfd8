// Effect files from memory and a device that records what the particle
// library asks of it.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/pyro/PyroParticles.h"

namespace pyrotest {

namespace PG = PyroParticles::PyroGraphics;

// A vertex buffer of plain memory.
class PlainBuffer : public PG::IVertexBuffer {
 public:
  explicit PlainBuffer(size_t bytes) : data(bytes) {}
  int Lock() override { return 0; }
  int Unlock() override { return 0; }
  unsigned char* GetBuffer() override { return data.data(); }
  std::vector<unsigned char> data;
};

// A 1x1 texture of the given base64 pixel ("/////w==" is opaque white).
inline std::string texture(const std::string& name, const std::string& pixel = "/////w==") {
  return "texture " + name + " 1 1\n" + pixel + "\nend\n";
}

struct EffectDeleter {
  void operator()(PyroParticles::IPyroFile* f) const { f->Release(); }
};
struct EmitterDeleter {
  void operator()(PyroParticles::IPyroParticleEmitter* e) const { e->Release(); }
};
using EffectPtr = std::unique_ptr<PyroParticles::IPyroFile, EffectDeleter>;
using EmitterPtr = std::unique_ptr<PyroParticles::IPyroParticleEmitter, EmitterDeleter>;

struct LibraryDeleter {
  void operator()(PyroParticles::IPyroParticleLibrary* l) const {
    l->Shutdown();
    PyroParticles::DestroyParticleLibrary(l);
  }
};
using LibraryPtr = std::unique_ptr<PyroParticles::IPyroParticleLibrary, LibraryDeleter>;

inline LibraryPtr makeLibrary(PG::IDevice* device) {
  LibraryPtr lib(PyroParticles::CreateParticleLibrary(PyroParticles::kPyroVersion, 0));
  if (lib) lib->Init(device);
  return lib;
}

inline EffectPtr load(PyroParticles::IPyroParticleLibrary& lib, const std::string& text) {
  PyroParticles::CMemoryFileIO io(text.data(), text.size());
  return EffectPtr(lib.LoadPyroFile(&io));
}

// The first emitter of the effect, made by its name as a host would.
inline EmitterPtr firstEmitter(PyroParticles::IPyroFile& fx) {
  return EmitterPtr(fx.CreateEmitter(fx.GetEmitter(0)->GetName()));
}

// Steps an emitter at a fixed place, n steps of dt from age `age`.
inline float run(PyroParticles::IPyroParticleEmitter& e, float age, int n, float dt, float x,
                 float y, bool emit = true) {
  for (int i = 0; i < n; ++i, age += dt) {
    e.Prepare(age, dt);
    e.Move(age, dt, x, y, 0, emit);
  }
  return age;
}

}  // namespace pyrotest
