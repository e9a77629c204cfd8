// The framework's pseudo-random generator: MT19937 with the 2002 seeding
// routine, outputs narrowed to 31 bits.
#pragma once

#include <cstdint>

namespace Kivo {

class MTRand {
 public:
  static constexpr unsigned long kDefaultSeed = 4357;

  MTRand() { SRand(kDefaultSeed); }
  explicit MTRand(unsigned long seed) { SRand(seed); }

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
  static constexpr int kN = 624;
  static constexpr int kM = 397;
  void Regenerate();

  uint32_t mState[kN];
  int mIndex = kN;
};

// The global generator, seeded with the default seed at load time.
MTRand& GlobalRand();
unsigned long Rand();
unsigned long Rand(int range);  // 0 to range - 1; a range below 1 gives 0
float Rand(float range);
void SRand(unsigned long seed);

}  // namespace Kivo
