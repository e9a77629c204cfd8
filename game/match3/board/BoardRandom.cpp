#include "game/match3/board/BoardRandom.h"

#include <ctime>

namespace {
bool gHasFixedSeed = false;
long gFixedSeed = 0;
}  // namespace

long TBoardRandom::BoardSeed() {
  return gHasFixedSeed ? gFixedSeed : static_cast<long>(std::time(nullptr));
}

void TBoardRandom::SetFixedSeed(long seed) {
  gHasFixedSeed = true;
  gFixedSeed = seed;
}

void TBoardRandom::ClearFixedSeed() { gHasFixedSeed = false; }
