// The triggers the level and the windows reach: the economy's trigger
// system once it is installed, else a base that keeps the events in memory,
// in order (what the lower layers' tests read).
#include "game/economy/contract/EconomyWindows.h"

namespace {
TriggerSystem* gTriggers = nullptr;
}  // namespace

TriggerSystem* TriggerSystem::GetInstance() {
  static TriggerSystem keeper;
  return gTriggers ? gTriggers : &keeper;
}
void TriggerSystem::SetInstance(TriggerSystem* triggers) { gTriggers = triggers; }
