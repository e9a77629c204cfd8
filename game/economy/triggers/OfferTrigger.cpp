/*
 * Raises an offer when a trigger's situation comes up and then keeps the trigger quiet for its
 * configured time. SetData reads that time, Fire starts the rest, Update counts it down in
 * application time, and Load works out what is left after a restart from a wall-clock stamp in the
 * profile. The Event methods test mInReload first, so nothing that happens during a rest is
 * counted.
 */
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "game/economy/contract/SaleReceivers.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/economy/triggers/OfferTriggers.h"
#include "game/economy/triggers/TriggerSystem.h"
#include "game/profile/PlayerProfile.h"

namespace {

// Whole seconds from the leading digits; text without digits is 0.
uint64_t LeadingDigits(const std::string& text) {
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Stopping at the cap keeps the 64-bit value from overflowing on long digit runs. "12s" gives
    // 12 and "-5" gives 0.
    if (value > UINT32_MAX) return UINT32_MAX;
  }
  return value;
}

}  // namespace

void OfferTrigger::SetData(std::string name, std::string value) {
  if (name != "reload_time") return;
  const uint64_t ms = LeadingDigits(value) * 1000;
  // The setting is in seconds, the member in 32-bit milliseconds: "600" becomes 600000, and
  // anything past about 49 days is held at the maximum.
  mReloadTime = ms > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(ms);
}

void OfferTrigger::StartReload() {
  if (mReloadTime == 0) return;
  mInReload = true;
  mReloadLeft = mReloadTime;
  // Written in full 64 bits, so the stamp goes on past 2038.
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%lld", economy::WallSeconds());
  GamePlay::PlayerProfile::GetProfile()->SetTriggerData(mType, "reload", stamp);
}

void OfferTrigger::Update(unsigned long ms) {
  if (!mInReload) return;
  // Subtracting only when ms is smaller keeps the unsigned rest from wrapping below 0.
  if (ms < mReloadLeft) {
    mReloadLeft -= static_cast<uint32_t>(ms);
  } else {
    mInReload = false;
    mReloadLeft = 0;
  }
}

void OfferTrigger::Load() {
  // SetData must have run before, or the time is still 0 and a stored rest is ignored.
  if (mReloadTime == 0) return;
  const std::string stored = GamePlay::PlayerProfile::GetProfile()->GetTriggerData(mType, "reload");
  // Without a stamp this is 0, so the elapsed time is the clock's whole count and no rest is
  // restored.
  const long long start = std::strtoll(stored.c_str(), nullptr, 10);
  // A clock before the stamp gives a huge difference: out of the rest.
  const uint64_t elapsed =
      static_cast<uint64_t>(economy::WallSeconds()) - static_cast<uint64_t>(start);
  // The first test keeps the multiplication from overflowing. With a rest of 600000 and a stamp
  // 200 seconds old, 400000 is left.
  if (elapsed < UINT32_MAX && elapsed * 1000 < mReloadTime) {
    mInReload = true;
    mReloadLeft = mReloadTime - static_cast<uint32_t>(elapsed * 1000);
  } else {
    mInReload = false;
    mReloadLeft = 0;
  }
}

void OfferTrigger::Fire(const char* analyticsEvent, int offerEvent) {
  economy::SwrveEvent(analyticsEvent);
  OfferSystem::Event(offerEvent);
  StartReload();
}

void TriggerPlayerExitToMap::Event(TriggerEvent event) {
  if (mInReload) return;
  if (event == TE_LEVEL_START) {
    mLevelStarted = true;
  } else if (event == TE_MAP_ENTERED && mLevelStarted) {
    mLevelStarted = false;
    Fire("offers_trigger.exit_to_map", 3);
  }
}

// Counts the one kind of result (wins or losses, a quit being a loss) and
// resets on the other; true on the map once three are counted.
static bool CountResults(int* counter, TriggerEvent event, bool countWins) {
  const bool won = event == TE_LEVEL_WON;
  // Win, win, loss, win counts 1, 2, 0, 1 when wins are wanted.
  if (won || event == TE_LEVEL_LOST || event == TE_LEVEL_QUIT) {
    *counter = won == countWins ? *counter + 1 : 0;
    return false;
  }
  return event == TE_MAP_ENTERED && *counter >= 3;
}

void TriggerPlayerExitToMapAfter3Loss::Event(TriggerEvent event) {
  if (mInReload || !CountResults(&mCounter, event, false)) return;
  Fire("offers_trigger.exit_to_map_after_3_loss", 4);
  // Without this reset a trigger with no rest time would fire again on every return to the map.
  mCounter = 0;
}

void TriggerPlayerExitToMapAfter3Wins::Event(TriggerEvent event) {
  if (mInReload || !CountResults(&mCounter, event, true)) return;
  Fire("offers_trigger.exit_to_map_after_3_wins", 5);
  mCounter = 0;
}

void NotEnoughMoneyTrigger::Event(TriggerEvent event) {
  if (mInReload || event != mEvent) return;
  Fire(mAnalytics, mOfferEvent);
}
