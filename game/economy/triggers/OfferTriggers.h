// The seven offer triggers: back on the map after a level, after three
// losses or three wins, and short of coins in the shop, for moves, for
// lives and for a power-up.
#pragma once

#include "game/economy/triggers/Trigger.h"

// Needs two events in order, a level start and then the map, however the level ended. Both must
// come outside a rest.
class TriggerPlayerExitToMap : public OfferTrigger {
 public:
  using OfferTrigger::OfferTrigger;
  void Event(TriggerEvent event) override;

 private:
  // Held in memory only, so a level start before a restart is forgotten.
  bool mLevelStarted = false;
};

// Fires on the map and not at the third loss itself. A quit counts as a loss, and a win sets the
// count back to 0.
class TriggerPlayerExitToMapAfter3Loss : public OfferTrigger {
 public:
  using OfferTrigger::OfferTrigger;
  void Event(TriggerEvent event) override;
  int Counter() const { return mCounter; }

 private:
  // May pass three before the map is reached; it returns to 0 on a win or after firing.
  int mCounter = 0;
};

// The mirror of the loss trigger: a loss or a quit breaks the run of wins.
class TriggerPlayerExitToMapAfter3Wins : public OfferTrigger {
 public:
  using OfferTrigger::OfferTrigger;
  void Event(TriggerEvent event) override;
  int Counter() const { return mCounter; }

 private:
  int mCounter = 0;
};

// Fires on every event of its one kind.
class NotEnoughMoneyTrigger : public OfferTrigger {
 public:
  NotEnoughMoneyTrigger(std::string type, TriggerEvent event, const char* analytics, int offerEvent)
      : OfferTrigger(std::move(type)), mEvent(event), mAnalytics(analytics), mOfferEvent(offerEvent) {}
  void Event(TriggerEvent event) override;

 private:
  TriggerEvent mEvent;
  // Only the pointer is kept, so the text must outlive the trigger; the subclasses below pass
  // string literals, which do.
  const char* mAnalytics;
  int mOfferEvent;
};

class TriggerNotEnoughMoneyShop : public NotEnoughMoneyTrigger {
 public:
  // The subclasses differ only in the three values handed to the base: the event waited for, the
  // analytics name and the offer-system event. Each object keeps its own rest, so a shop offer
  // does not silence the one for moves.
  explicit TriggerNotEnoughMoneyShop(std::string type)
      : NotEnoughMoneyTrigger(std::move(type), TE_NOT_ENOUGH_MONEY_SHOP,
                              "offers_trigger.not_enough_money_shop", 6) {}
};

class TriggerNotEnoughMoneyMoves : public NotEnoughMoneyTrigger {
 public:
  explicit TriggerNotEnoughMoneyMoves(std::string type)
      : NotEnoughMoneyTrigger(std::move(type), TE_NOT_ENOUGH_MONEY_MOVES,
                              "offers_trigger.not_enough_money_moves", 7) {}
};

class TriggerNotEnoughMoneyLives : public NotEnoughMoneyTrigger {
 public:
  explicit TriggerNotEnoughMoneyLives(std::string type)
      : NotEnoughMoneyTrigger(std::move(type), TE_NOT_ENOUGH_MONEY_LIVES,
                              "offers_trigger.not_enough_money_lives", 8) {}
};

class TriggerNotEnoughMoneyPowerup : public NotEnoughMoneyTrigger {
 public:
  // The type also names the entry in the profile that holds the rest's stamp, so two triggers of
  // the same type would share one stamp.
  explicit TriggerNotEnoughMoneyPowerup(std::string type)
      : NotEnoughMoneyTrigger(std::move(type), TE_NOT_ENOUGH_MONEY_POWERUP,
                              "offers_trigger.not_enough_money_powerup", 9) {}
};
