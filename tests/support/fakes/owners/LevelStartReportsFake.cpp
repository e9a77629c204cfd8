// Test fake of the economy's level-start reports for binaries that link
// without the economy library: nothing is reported.
#include "game/economy/contract/LevelStartStats.h"

namespace Economy {

// Weak: a test may record the reports itself.
__attribute__((weak)) void StatsLevelStart(int) {}
__attribute__((weak)) void TriggerEvent(int) {}

}  // namespace Economy
