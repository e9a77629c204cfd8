// The effect file's contents and its text reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace PyroParticles {
namespace format {

// A value of up to three channels over a particle's life (0 to 1), linear
// between stops and held before the first and after the last.
struct Curve {
  struct Stop {
    float t;
    float v[3];
  };
  std::vector<Stop> stops;
  void Sample(float t, float* out, int channels) const;
};

struct Texture {
  std::string name;
  unsigned width = 0, height = 0;
  std::vector<unsigned char> rgba;  // rows top first
};

struct Emitter {
  std::string name;
  int texture = -1;  // index into Effect::textures
  bool additive = true;
  float rate = 0;      // particles a second
  int burst = 0;       // particles at the first emitting step
  float duration = 0;  // seconds of emission, 0: no end
  float lifeMin = 1, lifeMax = 1;
  float speedMin = 0, speedMax = 0;
  float angle = 0;   // degrees, 0 along +x, 90 along +y (down the screen)
  float spread = 0;  // degrees, the width of the cone around angle
  float gravityX = 0, gravityY = 0;
  float radius = 0;  // particles start within this distance of the emitter
  Curve size, colour, alpha;
  int maxParticles = 500;
  uint32_t seed = 1;
};

struct Effect {
  std::vector<Texture> textures;
  std::vector<Emitter> emitters;
};

// Limits that keep a hostile file from asking for unbounded memory or work.
constexpr unsigned kMaxTextureSide = 1024;
constexpr int kMaxParticles = 10000;
constexpr float kMaxRate = 100000;
constexpr size_t kMaxFileBytes = 16u << 20;

// False with "line N: ..." in error when text is not a valid effect file.
bool Parse(const char* text, size_t size, Effect& out, std::string& error);

}  // namespace format
}  // namespace PyroParticles
