// STAND-IN: the trigger system as the level reaches it, until the economy
// installs its own: the events are kept in memory, in order.
#include "game/economy/contract/EconomyWindows.h"

namespace {
TriggerSystem* gTriggers = nullptr;
}  // namespace

TriggerSystem* TriggerSystem::GetInstance() {
  static TriggerSystem standIn;
  return gTriggers ? gTriggers : &standIn;
}
void TriggerSystem::SetInstance(TriggerSystem* triggers) { gTriggers = triggers; }
