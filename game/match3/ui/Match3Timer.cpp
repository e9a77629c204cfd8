#include "game/match3/ui/Match3Timer.h"

void TMatch3Timer::SetTimer(int seconds) {
  mRemaining = static_cast<float>(seconds);
  mWhole = mInitial = seconds;
}
