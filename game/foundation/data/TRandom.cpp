/*
 * Produces a repeatable stream of 32-bit numbers from a 624-word state. Seeding fills the whole
 * state and marks it spent, so the next draw first runs Generate, which renews the words in place.
 * Rand32 then hands them out one by one, mixing the bits of each on the way out without changing
 * the stored word.
 */
#include "game/foundation/data/TRandom.h"

TRandom::TRandom() {
  static const uint32_t kDefaultKey[4] = {0xd4c4cf4bu, 0x3e2019a7u, 0xe6489797u, 0x5746fcb5u};
  SeedArray(kDefaultKey, 4);
}

void TRandom::Seed(uint32_t seed) {
  mState[0] = seed;
  for (int i = 1; i < kN; ++i)
    mState[i] = 1812433253u * (mState[i - 1] ^ (mState[i - 1] >> 30)) + static_cast<uint32_t>(i);
  mIndex = kN;
}

void TRandom::SeedArray(const uint32_t* key, int length) {
  Seed(19650218u);
  if (length <= 0 || !key) return;
  int i = 1, j = 0;
  for (int k = kN > length ? kN : length; k > 0; --k) {
    mState[i] = (mState[i] ^ ((mState[i - 1] ^ (mState[i - 1] >> 30)) * 1664525u)) + key[j] +
                static_cast<uint32_t>(j);
    if (++i >= kN) {
      mState[0] = mState[kN - 1];
      i = 1;
    }
    if (++j >= length) j = 0;
  }
  for (int k = kN - 1; k > 0; --k) {
    mState[i] = (mState[i] ^ ((mState[i - 1] ^ (mState[i - 1] >> 30)) * 1566083941u)) -
                static_cast<uint32_t>(i);
    if (++i >= kN) {
      mState[0] = mState[kN - 1];
      i = 1;
    }
  }
  // The top bit of word 0 is forced on, so no key can leave an all-zero state, from which only
  // zeros would follow.
  mState[0] = 0x80000000u;
  mIndex = kN;
}

void TRandom::Generate() {
  static const uint32_t kMag[2] = {0u, 0x9908b0dfu};
  int k = 0;
  for (; k < kN - kM; ++k) {
    uint32_t y = (mState[k] & 0x80000000u) | (mState[k + 1] & 0x7fffffffu);
    mState[k] = mState[k + kM] ^ (y >> 1) ^ kMag[y & 1u];
  }
  for (; k < kN - 1; ++k) {
    uint32_t y = (mState[k] & 0x80000000u) | (mState[k + 1] & 0x7fffffffu);
    // kM - kN is -227, so this half reads words already renewed in this pass: k = 227 takes word
    // 0.
    mState[k] = mState[k + (kM - kN)] ^ (y >> 1) ^ kMag[y & 1u];
  }
  uint32_t y = (mState[kN - 1] & 0x80000000u) | (mState[0] & 0x7fffffffu);
  mState[kN - 1] = mState[kM - 1] ^ (y >> 1) ^ kMag[y & 1u];
  mIndex = 0;
}

uint32_t TRandom::Rand32() {
  if (mIndex >= kN) {
    // Never seeded: the published algorithm's default seed.
    if (mIndex > kN) Seed(5489u);
    Generate();
  }
  uint32_t y = mState[mIndex++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

double TRandom::RandDouble() {
  // Keeps 27 and 26 bits; a * 2^26 + b is below 2^53, so the quotient stays below 1.
  uint32_t a = Rand32() >> 5, b = Rand32() >> 6;
  return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}
