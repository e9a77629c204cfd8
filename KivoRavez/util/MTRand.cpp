#include "KivoRavez/util/MTRand.h"

namespace Kivo {

void MTRand::SRand(unsigned long seed) {
  if (seed == 0) seed = kDefaultSeed;
  mState[0] = static_cast<uint32_t>(seed);
  for (int i = 1; i < kN; ++i)
    mState[i] = 1812433253u * (mState[i - 1] ^ (mState[i - 1] >> 30)) + static_cast<uint32_t>(i);
  mIndex = kN;
}

void MTRand::Regenerate() {
  constexpr uint32_t kMatrix = 0x9908B0DFu, kUpper = 0x80000000u, kLower = 0x7FFFFFFFu;
  for (int i = 0; i < kN; ++i) {
    uint32_t y = (mState[i] & kUpper) | (mState[(i + 1) % kN] & kLower);
    mState[i] = mState[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
  }
  mIndex = 0;
}

unsigned long MTRand::NextNoAssert() {
  if (mIndex >= kN) Regenerate();
  uint32_t y = mState[mIndex++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y & 0x7FFFFFFFu;
}

unsigned long MTRand::NextNoAssert(unsigned long range) {
  unsigned long value = NextNoAssert();
  return range == 0 ? 0 : value % range;
}

float MTRand::NextNoAssert(float range) {
  return static_cast<float>(static_cast<double>(NextNoAssert()) / 2147483647.0 * range);
}

MTRand& GlobalRand() {
  static MTRand generator;
  return generator;
}

unsigned long Rand() { return GlobalRand().Next(); }

unsigned long Rand(int range) {
  if (range < 1) return 0;
  return GlobalRand().Next(static_cast<unsigned long>(range));
}

float Rand(float range) { return GlobalRand().Next(range); }

void SRand(unsigned long seed) { GlobalRand().SRand(seed); }

}  // namespace Kivo
