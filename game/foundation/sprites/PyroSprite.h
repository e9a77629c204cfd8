// A particle effect as a sprite of the tree and an updater of the centre
// list: the list advances it once a frame and drawing the tree renders its
// particles through the shared particle device. Every effect shares one
// particle library and one device, made by the first and released at
// shut-down (DestroyPyroGraphics).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/Updater.h"
#include "halvex/resource/MResource.h"
#include "platform/pyro/PyroParticles.h"

namespace PyroParticles {

class CGraphics_ZUR;

// The emitters of one effect, in the order they were added; the list owns them.
class CEmitterList {
 public:
  struct Entry {
    float x = -1000, y = -1000, z = 0;
    float lastActive = 0;  // the effect's time when it was last active
    float added = 0;       // the effect's time when it was added
    IPyroParticleEmitter* emitter = nullptr;
  };

  CEmitterList() { entries.reserve(4); }
  ~CEmitterList();
  CEmitterList(const CEmitterList&) = delete;
  CEmitterList& operator=(const CEmitterList&) = delete;

  void Add(IPyroParticleEmitter* emitter, float time);

  std::vector<Entry> entries;
  int budget = -1;  // particles: no limit
};

}  // namespace PyroParticles

// Reads an effect file from the game's resources for the particle library.
class TMyPyroResource : public PyroParticles::IPyroFileIO {
 public:
  TMyPyroResource() = default;
  // False when the resources have no such file.
  bool Open(const std::wstring& path);
  // The bytes actually read: fewer than size at the end of the file, -1
  // when the stream fails.
  long Read(void* buffer, long size) override;
  long Write(void*, long) override { return 0; }
  long Seek(long, int) override { return 0; }
  long Tell() override { return 0; }

 private:
  MResource mStream;
  long mSize = 0;
  long mPosition = 0;
  bool mOpen = false;
};

class TMyPyro : public TSprite, public Updater {
 public:
  // Registered with the centre updater list; with a file name, the effect
  // is loaded and its first emitter started at (x, y).
  static std::shared_ptr<TMyPyro> Create(int layer, std::wstring file, float x, float y);
  explicit TMyPyro(int layer);
  ~TMyPyro() override;

  // Loads "1024/" + file; false (and no effect) when it cannot be read.
  bool Init(std::wstring file);
  // The effect's first emitter at (x, y), relative to the parent's position.
  void PyroCreateEmitter(float x, float y);
  // Stops emitting; the living particles play out and the effect ends.
  void PyroKillEmitter();

  void SetGamePause(bool paused) override;
  // Reads the application clock; moves every emitter once, at its real place.
  void Update() override;
  void DrawSprite(Kivo::Graphics* g, const Kivo::TDrawSpec& composed) override;

  // True while an emitter has living particles or still emits.
  bool IsActive() const;

  // Releases the shared device and library; the application calls it once
  // at shut-down, after the last effect is gone.
  static void DestroyPyroGraphics();

  static PyroParticles::CGraphics_ZUR* mPyroGraphics;
  static PyroParticles::IPyroParticleLibrary* mParticleLibrary;

  PyroParticles::IPyroFile* effect = nullptr;
  std::unique_ptr<PyroParticles::CEmitterList> emitters;
  bool killed = false;
  bool gamePaused = false;
  float time = 0;
  float x = 0, y = 0;
  int lastClock = 0;

 private:
  void ReleaseEffect();
};
