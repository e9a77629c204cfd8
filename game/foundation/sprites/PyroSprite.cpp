/*
 * Runs particle effects as sprites, with one graphics object and one particle library shared by
 * all of them. Init loads an effect through TMyPyroResource, and PyroCreateEmitter then starts its
 * first emitter at a position. Each frame Update moves the emitters by the clock, and DrawSprite
 * renders them. The emitters are released before the effect that made them.
 */
#include "game/foundation/sprites/PyroSprite.h"

#include <algorithm>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "halvex/core/MPTK.h"
#include "halvex/render/CGraphics_ZUR.h"
#include "halvex/util/MUtf8.h"

namespace PyroParticles {

CEmitterList::~CEmitterList() {
  for (Entry& e : entries)
    if (e.emitter) e.emitter->Release();
}

// Takes over the caller's reference, which the destructor releases.
void CEmitterList::Add(IPyroParticleEmitter* emitter, float time) {
  Entry e;
  e.lastActive = e.added = time;
  e.emitter = emitter;
  entries.push_back(e);
}

}  // namespace PyroParticles

bool TMyPyroResource::Open(const std::wstring& path) {
  mOpen = false;
  mSize = mPosition = 0;
  mStream.open(path.c_str());
  // A file found outside the archives opens with code 4; its seek says so.
  int size = 0;
  // The size is found by seeking to the end, and the stream is then set back to the start. If any
  // step fails mOpen stays false and Read returns -1.
  if (mStream.seek(MRESOURCE_SEEK_END, 0) != MRESOURCE_OK || mStream.tell(size) != MRESOURCE_OK ||
      mStream.seek(MRESOURCE_SEEK_SET, 0) != MRESOURCE_OK)
    return false;
  mSize = size;
  mOpen = true;
  return true;
}

long TMyPyroResource::Read(void* buffer, long size) {
  if (!mOpen || size < 0) return -1;
  // Cut to what is left: with 250 bytes and the position at 200, a request for 100 returns 50 and
  // the next one 0.
  const long n = std::min(size, mSize - mPosition);
  if (n <= 0) return 0;
  if (mStream.read(buffer, int(n)) != MRESOURCE_OK) return -1;
  mPosition += n;
  return n;
}

PyroParticles::CGraphics_ZUR* TMyPyro::mPyroGraphics = nullptr;
PyroParticles::IPyroParticleLibrary* TMyPyro::mParticleLibrary = nullptr;

// When Init fails the sprite is still returned; it holds no emitter and draws nothing.
std::shared_ptr<TMyPyro> TMyPyro::Create(int layer, std::wstring file, float x, float y) {
  auto sprite = std::make_shared<TMyPyro>(layer);
  UpdaterList::Centre().AdoptUpdater(sprite.get());
  if (!file.empty()) {
    sprite->Init(file);
    sprite->PyroCreateEmitter(x, y);
  }
  return sprite;
}

TMyPyro::TMyPyro(int layer) : TSprite(layer) {}

TMyPyro::~TMyPyro() {
  UpdaterList::Centre().OrfanUpdater(this);
  ReleaseEffect();
}

void TMyPyro::ReleaseEffect() {
  // Emitters go first, as they were created from the effect.
  emitters.reset();
  if (effect) {
    effect->DestroyTextures();
    effect->Release();
    effect = nullptr;
  }
}

bool TMyPyro::Init(std::wstring file) {
  ReleaseEffect();
  if (!mPyroGraphics)
    mPyroGraphics = new PyroParticles::CGraphics_ZUR(
        Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetMDisplay() : nullptr);
  // A library that could not be created stays null, so the next Init tries again.
  if (!mParticleLibrary) {
    mParticleLibrary = PyroParticles::CreateParticleLibrary(PyroParticles::kPyroVersion, 0);
    if (mParticleLibrary) mParticleLibrary->Init(mPyroGraphics);
  }
  time = 0;
  // Zero tells Update to start from its first clock reading.
  lastClock = 0;
  killed = false;
  gamePaused = false;
  const std::wstring path = L"1024/" + file;
  TMyPyroResource io;
  if (!mParticleLibrary || !io.Open(path)) {
    MPTK::logMessage("particle effect %s not found", MUtf8::fromWide(path).c_str());
    return false;
  }
  effect = mParticleLibrary->LoadPyroFile(&io);
  if (!effect) {
    MPTK::logMessage("particle effect %s: %s", MUtf8::fromWide(path).c_str(),
                     mParticleLibrary->GetLastError());
    return false;
  }
  effect->CreateTextures();
  return true;
}

void TMyPyro::PyroCreateEmitter(float px, float py) {
  // Kept even when there is no effect.
  x = px;
  y = py;
  if (!effect) return;
  const PyroParticles::IPyroEmitterDefinition* def = effect->GetEmitter(0);
  PyroParticles::IPyroParticleEmitter* emitter = def ? effect->CreateEmitter(def->GetName()) : nullptr;
  if (!emitter) return;
  emitters = std::make_unique<PyroParticles::CEmitterList>();
  // Added at the current effect time, so the emitter's age starts at 0.
  emitters->Add(emitter, time);
}

// Only Init clears this flag. Update keeps moving the emitters with emission off.
void TMyPyro::PyroKillEmitter() { killed = true; }

void TMyPyro::SetGamePause(bool paused) { gamePaused = paused; }

void TMyPyro::Update() {
  const int now = Kivo::gKivoAppBase ? int(Kivo::gKivoAppBase->GetClock()) : 0;
  // The first step after Init therefore has a length of 0. Later, readings of 5000 and 5016 give
  // 0.016 seconds.
  if (lastClock == 0) lastClock = now;
  const float dt = float(now - lastClock) * 0.001f;
  lastClock = now;
  // The paused time is dropped, not caught up.
  if (gamePaused || !emitters) return;
  float px = x, py = y;
  if (TSprite* p = GetParent()) {
    const Kivo::TDrawSpec total = p->GetTotalDrawSpec();
    // Only the parent's position is added; its scale and rotation do not affect x and y.
    px += total.transform.m20;
    py += total.transform.m21;
  }
  for (auto& e : emitters->entries) e.emitter->Prepare(time - e.added, dt);
  // Each emitter once, where the effect is, so particles run at their
  // authored speed and a killed effect stops emitting everywhere.
  for (auto& e : emitters->entries) {
    e.x = px, e.y = py, e.z = 0;
    e.emitter->Move(time - e.added, dt, e.x, e.y, e.z, !killed);
    if (e.emitter->IsActive()) e.lastActive = time;
  }
  // Advanced last, so Prepare and Move get the age at the start of the step along with its length.
  time += dt;
}

void TMyPyro::DrawSprite(Kivo::Graphics* g, const Kivo::TDrawSpec&) {
  if (gamePaused || !emitters) return;
  // Emitters render themselves and ignore the composed state, so they are given the graphics
  // translation here.
  for (auto& e : emitters->entries) e.emitter->SetOffset(g->transX, g->transY, 0);
  for (auto& e : emitters->entries) e.emitter->Render();
}

bool TMyPyro::IsActive() const {
  if (!emitters) return false;
  for (const auto& e : emitters->entries)
    if (e.emitter->IsActive()) return true;
  return false;
}

// Both pointers end up null, so a second call does nothing and the next Init builds both again.
void TMyPyro::DestroyPyroGraphics() {
  delete mPyroGraphics;
  mPyroGraphics = nullptr;
  if (mParticleLibrary) {
    mParticleLibrary->Shutdown();
    PyroParticles::DestroyParticleLibrary(mParticleLibrary);
    mParticleLibrary = nullptr;
  }
}
