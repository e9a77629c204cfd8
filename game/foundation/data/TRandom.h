// A self-contained MT19937 generator. Each user makes its own on the stack,
// so its draws leave the framework's shared generator alone; a default-made
// one always gives the same sequence.
#pragma once

#include <cstdint>

class TRandom {
 public:
  TRandom();
  void Seed(uint32_t seed);
  void SeedArray(const uint32_t* key, int length);
  uint32_t Rand32();
  // [0, 1) with 53 bits of two outputs.
  double RandDouble();

 private:
  static constexpr int kN = 624;
  static constexpr int kM = 397;
  void Generate();

  uint32_t mState[kN];
  int32_t mIndex = kN + 1;  // kN: regenerate before the next draw; kN + 1: never seeded
};
