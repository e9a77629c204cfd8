/*
 * Narrows the engine's 32-bit outputs to 31 bits and scales them to a range; the free functions
 * share one generator, so each call advances the same sequence.
 */
#include "KivoRavez/util/MTRand.h"

namespace Kivo {

void MTRand::SRand(unsigned long seed) { mEngine.seed(EngineSeed(seed)); }

unsigned long MTRand::NextNoAssert() { return mEngine() & 0x7FFFFFFFu; }

unsigned long MTRand::NextNoAssert(unsigned long range) {
  unsigned long value = NextNoAssert();
  return range == 0 ? 0 : value % range;
}

float MTRand::NextNoAssert(float range) {
  // Divides in double, as a float cannot hold every 31-bit value exactly.
  return static_cast<float>(static_cast<double>(NextNoAssert()) / 2147483647.0 * range);
}

MTRand& GlobalRand() {
  static MTRand generator;
  return generator;
}

unsigned long Rand() { return GlobalRand().Next(); }

unsigned long Rand(int range) {
  // A negative range would turn into a huge unsigned one in the cast below.
  if (range < 1) return 0;
  return GlobalRand().Next(static_cast<unsigned long>(range));
}

float Rand(float range) { return GlobalRand().Next(range); }

void SRand(unsigned long seed) { GlobalRand().SRand(seed); }

}  // namespace Kivo
