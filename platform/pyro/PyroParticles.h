// Our particle library: effect files (".pyro", a text format described in the
// README beside this file) hold textures and emitter definitions; emitter
// instances simulate their particles as the host moves them and draw them
// through the host's IDevice.
#pragma once

#include "platform/pyro/PyroGraphics.h"

namespace PyroParticles {

// The interface version the host asks for.
constexpr unsigned kPyroVersion = 0x1010E;

// Where an effect file's bytes come from. The library only reads, in order,
// until Read answers fewer bytes than it asked for.
class IPyroFileIO {
 public:
  virtual long Read(void* buffer, long size) = 0;
  virtual long Write(void* buffer, long size) = 0;
  virtual long Seek(long offset, int whence) = 0;
  virtual long Tell() = 0;
  virtual ~IPyroFileIO() {}
};

// Bytes in memory (not copied, not owned) as an effect file.
class CMemoryFileIO : public IPyroFileIO {
 public:
  CMemoryFileIO(const void* data, unsigned long size)
      : m_pData(static_cast<const unsigned char*>(data)), m_nSize(size) {}
  long Read(void* buffer, long size) override;
  long Write(void*, long) override { return 0; }
  long Seek(long, int) override { return 0; }
  long Tell() override { return 0; }

 private:
  const unsigned char* m_pData;
  unsigned long m_nSize;
  unsigned long m_nAt = 0;
};

// One emitter definition of a file.
class IPyroEmitterDefinition {
 public:
  virtual const char* GetName() const = 0;

 protected:
  ~IPyroEmitterDefinition() = default;
};

// A live emitter made from a definition. Ages and time steps are seconds.
class IPyroParticleEmitter {
 public:
  // Starts a step at the emitter's age: a definition's duration counts from
  // the age given here (or to Move).
  virtual void Prepare(float age, float dt) = 0;
  // Advances the particles by dt and, when emit is set and the emitter is
  // within its duration, emits new ones along the way from the previous
  // position to (x, y). A step of 0 changes nothing.
  virtual void Move(float age, float dt, float x, float y, float z, bool emit) = 0;
  // Non-zero while particles live or the emitter would still emit.
  virtual int IsActive() const = 0;
  // Added to every particle's position when drawing.
  virtual void SetOffset(float x, float y, float z) = 0;
  // Draws the live particles through the library's device.
  virtual void Render() = 0;
  virtual int GetNumParticles() const = 0;
  virtual void Release() = 0;

 protected:
  virtual ~IPyroParticleEmitter() {}
};

// A loaded effect file.
class IPyroFile {
 public:
  // Makes the file's textures through the device (bitmap, then texture).
  virtual int CreateTextures() = 0;
  // Releases them; emitters then draw nothing until they are made again.
  virtual void DestroyTextures() = 0;
  virtual int GetNumEmitters() const = 0;
  // Null outside 0 .. GetNumEmitters() - 1.
  virtual const IPyroEmitterDefinition* GetEmitter(int index) const = 0;
  // A new emitter of the named definition, or null without one.
  virtual IPyroParticleEmitter* CreateEmitter(const char* name) = 0;
  // Emitters made from the file stay valid after it is released.
  virtual void Release() = 0;

 protected:
  virtual ~IPyroFile() {}
};

class IPyroParticleLibrary {
 public:
  virtual int Init(PyroGraphics::IDevice* device) = 0;
  // Null when the bytes are not a valid effect file; GetLastError says why.
  virtual IPyroFile* LoadPyroFile(IPyroFileIO* io) = 0;
  virtual const char* GetLastError() const = 0;
  virtual void Shutdown() = 0;

 protected:
  virtual ~IPyroParticleLibrary() {}
};

// Null when the version is not one this library speaks (0x101xx).
IPyroParticleLibrary* CreateParticleLibrary(unsigned version, unsigned flags);
void DestroyParticleLibrary(IPyroParticleLibrary* library);

}  // namespace PyroParticles
