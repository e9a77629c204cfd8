// A trigger watches the game's events for one situation. The offer
// triggers raise an offer-system event when theirs comes up and then rest
// for a configured time; the conversion triggers follow a coin purchase to
// what the player does next. Frame thread only.
#pragma once

#include <cstdint>
#include <string>

#include "game/economy/contract/EconomyWindows.h"

class Trigger {
 public:
  explicit Trigger(std::string type) : mType(std::move(type)) {}
  virtual ~Trigger() = default;
  // Restores what the profile keeps of the trigger.
  virtual void Load() {}
  // Milliseconds of application clock since the last frame.
  virtual void Update(unsigned long /*ms*/) {}
  virtual void Event(TriggerEvent event) = 0;
  // One attribute of the trigger's element in the triggers file.
  virtual void SetData(std::string /*name*/, std::string /*value*/) {}

  const std::string& Type() const { return mType; }

 protected:
  std::string mType;
};

class OfferTrigger : public Trigger {
 public:
  using Trigger::Trigger;
  void Load() override;
  void Update(unsigned long ms) override;
  void SetData(std::string name, std::string value) override;

  bool InReload() const { return mInReload; }
  uint32_t ReloadLeft() const { return mReloadLeft; }
  uint32_t ReloadTime() const { return mReloadTime; }

 protected:
  // The analytics event, the offer-system event, then the rest.
  void Fire(const char* analyticsEvent, int offerEvent);
  void StartReload();

  bool mInReload = false;
  uint32_t mReloadLeft = 0;
  // 0: no rest.
  uint32_t mReloadTime = 0;
};
