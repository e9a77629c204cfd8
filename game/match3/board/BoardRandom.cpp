/*
 * Picks the seed for a new board from three sources in turn: a fixed seed kept for the whole
 * process, then the environment, then the clock.
 */
#include "game/match3/board/BoardRandom.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {
bool gHasFixedSeed = false;
long gFixedSeed = 0;
}  // namespace

long TBoardRandom::BoardSeed() {
  if (gHasFixedSeed) return gFixedSeed;
  // The desktop host's --seed.
  if (const char* text = std::getenv("HALVEX_SEED")) {
    char* end = nullptr;
    errno = 0;
    const long long seed = std::strtoll(text, &end, 10);
    // Text such as "12x", empty text or a number out of range falls through to the clock.
    if (errno == 0 && end != text && *end == '\0') return static_cast<long>(seed);
  }
  return static_cast<long>(std::time(nullptr));
}

void TBoardRandom::SetFixedSeed(long seed) {
  gHasFixedSeed = true;
  gFixedSeed = seed;
}

void TBoardRandom::ClearFixedSeed() { gHasFixedSeed = false; }
