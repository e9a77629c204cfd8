/*
 * Loads effect files and simulates and draws their particles. Library parses a file into a
 * FileState, which the File and each Emitter made from it share, so an emitter can outlive its
 * file. The library keeps only weak references, through which Shutdown takes the device away from
 * effects still alive. Init must come before LoadPyroFile, because the device is copied into the
 * state at load. After that Move advances an emitter and Render draws what Move left.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/pyro/PyroFormat.h"
#include "platform/pyro/PyroParticles.h"

namespace PyroParticles {

using PyroGraphics::IDevice;
using PyroGraphics::ITexture;
using PyroGraphics::IVertexBuffer;
using PyroGraphics::Vertex;

namespace {

// What a file and the emitters made from it share.
struct FileState {
  // The emitters vector must not change after loading: definitions and live emitters refer to its
  // elements.
  format::Effect effect;
  IDevice* device = nullptr;
  std::vector<ITexture*> textures;  // parallel to effect.textures; null until made

  ~FileState() { DestroyTextures(); }
  void DestroyTextures() {
    for (ITexture*& t : textures) {
      delete t;
      t = nullptr;
    }
  }
};

// xorshift32: small, fast and the same on every platform.
class Random {
 public:
  // A zero state would stay zero for good, so seed 0 is replaced.
  explicit Random(uint32_t seed) : state_(seed ? seed : 0x6d2b79f5u) {}
  float Unit() {  // [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and never rounds up
    // to 1.
    return float(state_ >> 8) * (1.0f / 16777216.0f);
  }
  float Between(float lo, float hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint32_t state_;
};

struct Particle {
  float x, y, vx, vy, age, life;
};

// Rounds to nearest and clamps, so 63.75 becomes 64. The negated test also sends NaN to 0.
unsigned char toByte(float v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<unsigned char>(v + 0.5f);
}

class Emitter final : public IPyroParticleEmitter {
 public:
  Emitter(std::shared_ptr<FileState> state, const format::Emitter& def, uint32_t seed)
      : state_(std::move(state)), def_(def), random_(seed) {
    particles_.reserve(size_t(std::min(def_.maxParticles, 256)));
  }

  void Prepare(float age, float) override { age_ = age; }

  void Move(float age, float dt, float x, float y, float, bool emit) override {
    age_ = age;
    // The first call sets the starting point, so no trail is drawn from (0, 0).
    if (!placed_) {
      lastX_ = x, lastY_ = y, placed_ = true;
    }
    // Returns before the last position is updated, so a move made during a zero step joins the
    // path of the next real one.
    if (!(dt > 0)) return;
    // Before Emit, so that new particles are not aged twice.
    Advance(dt);
    const bool within = def_.duration <= 0 || age < def_.duration;
    if (emit && within) {
      Emit(dt, x, y);
      // Looks one step ahead. With duration 1 and dt 0.25, the step at age 0.75 clears the flag,
      // and IsActive then depends on the living particles alone.
      emitting_ = def_.duration <= 0 || age + dt < def_.duration;
    } else {
      // The fraction owed is dropped, so resuming starts afresh.
      carry_ = 0;
      emitting_ = false;
    }
    lastX_ = x, lastY_ = y;
  }

  int IsActive() const override { return !particles_.empty() || emitting_; }

  void SetOffset(float x, float y, float) override { offsetX_ = x, offsetY_ = y; }

  void Render() override {
    IDevice* device = state_->device;
    if (particles_.empty() || !device) return;
    const unsigned count = unsigned(particles_.size());
    // The buffer is made at the first draw, already sized for maxParticles. Spawn never exceeds
    // that number, so it need not grow.
    if (bufferQuads_ < count) {
      delete buffer_;
      buffer_ = nullptr;
      bufferQuads_ = 0;
      const unsigned quads = unsigned(def_.maxParticles);
      if (device->CreateVertexBuffer(&buffer_, quads * 4, sizeof(Vertex), 0, 0) != 0 || !buffer_) {
        buffer_ = nullptr;
        return;
      }
      bufferQuads_ = quads;
    }
    if (buffer_->Lock() != 0) return;
    Fill(reinterpret_cast<Vertex*>(buffer_->GetBuffer()));
    buffer_->Unlock();
    // Without textures, as before CreateTextures or after DestroyTextures, the quads are drawn
    // with a null one.
    device->SetTexture(0, state_->textures.empty() ? nullptr : state_->textures[size_t(def_.texture)]);
    if (def_.additive)
      device->SetBlendFunc(PyroGraphics::BLEND_SRC_ALPHA, PyroGraphics::BLEND_ONE);
    else
      device->SetBlendFunc(PyroGraphics::BLEND_SRC_ALPHA, PyroGraphics::BLEND_INV_SRC_ALPHA);
    device->RenderQuads(buffer_, 0, count, 0);
  }

  int GetNumParticles() const override { return int(particles_.size()); }

  void Release() override { delete this; }

 private:
  ~Emitter() override { delete buffer_; }

  // Velocity changes before position: from rest, gravity 100 and dt 0.1 give speed 10 and a move
  // of 1.
  void Advance(float dt) {
    for (Particle& p : particles_) {
      p.age += dt;
      p.vx += def_.gravityX * dt;
      p.vy += def_.gravityY * dt;
      p.x += p.vx * dt;
      p.y += p.vy * dt;
    }
    // Stable, so the drawing order stays the emission order.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
  }

  void Emit(float dt, float x, float y) {
    if (!burstDone_) {
      burstDone_ = true;
      for (int i = 0; i < def_.burst; ++i) Spawn(x, y, 0);
    }
    // The fraction carries over: rate 50 and dt 0.03 make 1.5 due, so one particle now and 0.5
    // kept; the next step has 2 due.
    const float due = carry_ + def_.rate * dt;
    const int n = int(std::min(due, float(def_.maxParticles)));
    carry_ = due - float(n);
    if (carry_ > 1) carry_ = 0;  // capped: the excess is not owed later
    // Spread along the path since the last step, each already aged by the
    // part of the step it has lived, so a moving emitter leaves a smooth trail.
    for (int i = 0; i < n; ++i) {
      // For n = 4, f runs 0.25, 0.5, 0.75, 1. With dt 0.1 the first is 0.075 old and the last sits
      // at the current position with age 0.
      const float f = float(i + 1) / float(n);
      Spawn(lastX_ + (x - lastX_) * f, lastY_ + (y - lastY_) * f, (1 - f) * dt);
    }
  }

  // At the limit the particle is dropped silently and no random numbers are drawn. Otherwise the
  // order of the draws matters: changing it changes the look of every seeded effect.
  void Spawn(float x, float y, float age) {
    if (particles_.size() >= size_t(def_.maxParticles)) return;
    constexpr float kRadians = 3.14159265358979f / 180.0f;
    Particle p;
    if (def_.radius > 0) {
      // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
      // radius, which encloses a quarter of the area.
      const float a = random_.Unit() * 360 * kRadians, r = def_.radius * std::sqrt(random_.Unit());
      x += std::cos(a) * r;
      y += std::sin(a) * r;
    }
    // Centres the cone on angle: 90 with spread 40 gives 70 to 110 degrees.
    const float dir = (def_.angle + (random_.Unit() - 0.5f) * def_.spread) * kRadians;
    const float speed = random_.Between(def_.speedMin, def_.speedMax);
    p.vx = std::cos(dir) * speed;
    p.vy = std::sin(dir) * speed;
    p.life = random_.Between(def_.lifeMin, def_.lifeMax);
    // Kept below life, so that a particle is not born already expired.
    p.age = std::min(age, p.life * 0.999f);
    p.x = x + p.vx * p.age;
    p.y = y + p.vy * p.age;
    particles_.push_back(p);
  }

  // Writes four vertices per particle, so out needs room for particles_.size() * 4.
  void Fill(Vertex* out) const {
    for (const Particle& p : particles_) {
      const float t = p.age / p.life;
      float size, rgb[3], alpha;
      def_.size.Sample(t, &size, 1);
      def_.colour.Sample(t, rgb, 3);
      def_.alpha.Sample(t, &alpha, 1);
      // Opaque 255, 128, 0 packs to 0xffff8000.
      const unsigned colour = unsigned(toByte(alpha * 255)) << 24 | unsigned(toByte(rgb[0])) << 16 |
                              unsigned(toByte(rgb[1])) << 8 | unsigned(toByte(rgb[2]));
      // The offset is added only when drawing, so changing it shifts living particles too.
      const float h = size * 0.5f, cx = p.x + offsetX_, cy = p.y + offsetY_;
      // Top-left, top-right, bottom-right, bottom-left.
      out[0] = Vertex{cx - h, cy - h, 0, 1, colour, 0, 0};
      out[1] = Vertex{cx + h, cy - h, 0, 1, colour, 1, 0};
      out[2] = Vertex{cx + h, cy + h, 0, 1, colour, 1, 1};
      out[3] = Vertex{cx - h, cy + h, 0, 1, colour, 0, 1};
      out += 4;
    }
  }

  std::shared_ptr<FileState> state_;
  const format::Emitter& def_;  // lives in state_
  Random random_;
  std::vector<Particle> particles_;
  float age_ = 0;
  // Part of a particle still due from earlier steps.
  float carry_ = 0;
  bool burstDone_ = false;
  bool emitting_ = true;
  bool placed_ = false;
  float lastX_ = 0, lastY_ = 0;
  float offsetX_ = 0, offsetY_ = 0;
  IVertexBuffer* buffer_ = nullptr;
  unsigned bufferQuads_ = 0;
};

class Definition final : public IPyroEmitterDefinition {
 public:
  explicit Definition(const format::Emitter* def) : def_(def) {}
  const char* GetName() const override { return def_->name.c_str(); }

 private:
  const format::Emitter* def_;
};

class File final : public IPyroFile {
 public:
  // definitions_ is filled only here, so the pointers GetEmitter returns stay valid as long as the
  // file does.
  explicit File(std::shared_ptr<FileState> state) : state_(std::move(state)) {
    for (const format::Emitter& e : state_->effect.emitters) definitions_.emplace_back(&e);
  }

  // All or nothing: if one texture fails, those already made are deleted and the state stays
  // empty, so the call can be repeated. Once textures exist it does nothing and returns 0.
  int CreateTextures() override {
    IDevice* device = state_->device;
    if (!device) return -1;
    if (!state_->textures.empty()) return 0;
    std::vector<ITexture*> made;
    for (format::Texture& t : state_->effect.textures) {
      PyroGraphics::CBitmap* bitmap = nullptr;
      int rc = device->CreateBitmap(&bitmap, t.rgba.data(), t.width, t.height, 0);
      ITexture* texture = nullptr;
      if (rc == 0) rc = device->CreateTexture(&texture, bitmap, 0);
      delete bitmap;
      if (rc != 0) {
        for (ITexture* m : made) delete m;
        return rc;
      }
      made.push_back(texture);
    }
    state_->textures = std::move(made);
    return 0;
  }

  void DestroyTextures() override {
    state_->DestroyTextures();
    // The list must be emptied too, or CreateTextures would take the null entries for finished
    // textures.
    state_->textures.clear();
  }

  int GetNumEmitters() const override { return int(definitions_.size()); }

  const IPyroEmitterDefinition* GetEmitter(int index) const override {
    if (index < 0 || index >= int(definitions_.size())) return nullptr;
    return &definitions_[size_t(index)];
  }

  IPyroParticleEmitter* CreateEmitter(const char* name) override {
    if (!name) return nullptr;
    for (const format::Emitter& e : state_->effect.emitters)
      if (e.name == name) {
        // Each instance its own stream, the same from run to run.
        const uint32_t seed = e.seed ^ (++created_ * 0x9E3779B9u);
        return new Emitter(state_, e, seed);
      }
    return nullptr;
  }

  // Destroys the textures even while emitters are alive; those go on drawing without one.
  void Release() override {
    DestroyTextures();
    delete this;
  }

 private:
  ~File() override = default;

  std::shared_ptr<FileState> state_;
  std::vector<Definition> definitions_;
  uint32_t created_ = 0;
};

class Library final : public IPyroParticleLibrary {
 public:
  int Init(IDevice* device) override {
    device_ = device;
    return device ? 0 : -1;
  }

  IPyroFile* LoadPyroFile(IPyroFileIO* io) override {
    if (!io) return Fail("no file to read");
    constexpr long kChunk = 4096;
    std::vector<char> bytes;
    for (;;) {
      // Tested before each growth, so the buffer exceeds the limit by one chunk at most.
      if (bytes.size() > format::kMaxFileBytes) return Fail("the file is too large");
      const size_t at = bytes.size();
      bytes.resize(at + size_t(kChunk));
      const long n = io->Read(bytes.data() + at, kChunk);
      if (n < 0 || n > kChunk) return Fail("the file could not be read");
      bytes.resize(at + size_t(n));
      // A short read means the end: 5000 bytes arrive as 4096 and 904. A length that is an exact
      // multiple of 4096 takes one more read, returning 0.
      if (n < kChunk) break;
    }
    auto state = std::make_shared<FileState>();
    if (!format::Parse(bytes.data(), bytes.size(), state->effect, error_)) return nullptr;
    state->device = device_;
    // Forget the states that have gone, so the list stays as long as the living.
    files_.erase(std::remove_if(files_.begin(), files_.end(),
                                [](const std::weak_ptr<FileState>& f) { return f.expired(); }),
                 files_.end());
    files_.push_back(state);
    return new File(std::move(state));
  }

  const char* GetLastError() const override { return error_.c_str(); }

  // Effects still alive stop drawing instead of reaching a device that is gone.
  void Shutdown() override {
    for (const std::weak_ptr<FileState>& f : files_)
      if (auto state = f.lock()) state->device = nullptr;
    files_.clear();
    device_ = nullptr;
  }

  ~Library() override = default;

 private:
  IPyroFile* Fail(const char* why) {
    error_ = why;
    return nullptr;
  }

  IDevice* device_ = nullptr;
  std::string error_;
  std::vector<std::weak_ptr<FileState>> files_;
};

}  // namespace

// Hands out at most what remains, so reads at the end return 0.
long CMemoryFileIO::Read(void* buffer, long size) {
  if (size < 0) return -1;
  const unsigned long n = std::min((unsigned long)size, m_nSize - m_nAt);
  if (n) std::memcpy(buffer, m_pData + m_nAt, n);
  m_nAt += n;
  return long(n);
}

IPyroParticleLibrary* CreateParticleLibrary(unsigned version, unsigned) {
  // The low eight bits may differ: 0x0102 and 0x01ff count as the same version.
  if (version >> 8 != kPyroVersion >> 8) return nullptr;
  return new Library();
}

void DestroyParticleLibrary(IPyroParticleLibrary* library) {
  // The cast is valid only for objects made by CreateParticleLibrary, which are always of type
  // Library.
  delete static_cast<Library*>(library);
}

}  // namespace PyroParticles
