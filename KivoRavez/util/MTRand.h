// The framework's pseudo-random generator: MT19937 with the 2002 seeding
// routine, outputs narrowed to 31 bits.
#pragma once

#include <cstdint>
#include <random>

namespace Kivo {

class MTRand {
 public:
  static constexpr unsigned long kDefaultSeed = 4357;

  MTRand() : MTRand(kDefaultSeed) {}
  explicit MTRand(unsigned long seed) : mEngine(EngineSeed(seed)) {}

  // A seed of 0 is taken as the default seed.
  void SRand(unsigned long seed);

  // 0 to 2,147,483,647.
  unsigned long Next() { return NextNoAssert(); }
  // 0 to range - 1; a range of 0 gives 0.
  unsigned long Next(unsigned long range) { return NextNoAssert(range); }
  // 0 to range, both ends possible.
  float Next(float range) { return NextNoAssert(range); }

  unsigned long NextNoAssert();
  unsigned long NextNoAssert(unsigned long range);
  float NextNoAssert(float range);

 private:
  static uint32_t EngineSeed(unsigned long seed) {
    return static_cast<uint32_t>(seed == 0 ? kDefaultSeed : seed);
  }

  // The standard engine is this generator: the same seeding, recurrence and
  // tempering.
  std::mt19937 mEngine;
};

// The global generator, seeded with the default seed at load time.
MTRand& GlobalRand();
unsigned long Rand();
unsigned long Rand(int range);  // 0 to range - 1; a range below 1 gives 0
float Rand(float range);
void SRand(unsigned long seed);

}  // namespace Kivo
