// The shell's start-up, frame and shut-down reach the trigger system here,
// and the board's level start through its report and the own analytics.
#include "game/economy/contract/EconomyHooks.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/LevelStartStats.h"
#include "game/economy/triggers/TriggerSystem.h"

namespace economy {

void CreateTriggers() { TriggerSystem::Create(); }

void UpdateTriggers() {
  if (TriggerSystem* t = TriggerSystem::Get()) t->Update();
}

void ShutdownTriggers() { TriggerSystem::Shutdown(); }

}  // namespace economy

namespace Economy {

void TriggerEvent(int event) { ::TriggerSystem::GetInstance()->Event(event); }

void StatsLevelStart(int level) { ::StatsInterface::GetInstance()->LevelStart(level); }

}  // namespace Economy
