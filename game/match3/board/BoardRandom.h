// The board's one random generator: the POSIX 48-bit recurrence of
// srand48/lrand48 (x' = 0x5DEECE66D * x + 11 mod 2^48, outputs bits 47..17),
// held per board so nothing else moves its sequence and nothing of it
// touches the C library's global state. A board seeds it once.
#pragma once

#include <cstdint>
#include <utility>

class TBoardRandom {
 public:
  TBoardRandom() { Seed(0); }
  explicit TBoardRandom(long seed) { Seed(seed); }

  // srand48: the high 32 bits from the seed's low 32, low 16 bits 0x330E.
  void Seed(long seed) {
    mState = ((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330Eu) & kMask;
  }
  // lrand48: 0 to 2^31 - 1.
  long Next() {
    mState = (kA * mState + kC) & kMask;
    return static_cast<long>(mState >> 17);
  }
  // lo to hi inclusive; an empty range (hi < lo) gives lo without a draw.
  int RandomInRange(int lo, int hi) {
    if (hi < lo) return lo;
    const long span = static_cast<long>(hi) - lo + 1;
    return static_cast<int>(lo + Next() % span);
  }
  // Fisher-Yates, from the back, one draw per step.
  template <typename It>
  void Shuffle(It first, It last) {
    for (auto n = last - first; n > 1; --n) {
      auto j = Next() % n;
      std::swap(first[n - 1], first[j]);
    }
  }

  // The seed a new board takes: the one set with SetFixedSeed, else the
  // host's --seed (HALVEX_SEED), else the clock's seconds.
  static long BoardSeed();
  static void SetFixedSeed(long seed);
  static void ClearFixedSeed();

 private:
  static constexpr uint64_t kA = 0x5DEECE66Dull;
  static constexpr uint64_t kC = 11;
  static constexpr uint64_t kMask = (1ull << 48) - 1;
  uint64_t mState = 0;
};
