// STAND-IN: the own analytics, the triggers, the offers, the store and the
// sales as the shell's start-up, frame, focus and shut-down reach them,
// until the economy library registers its own: nothing is sent or kept.
#include "game/shell/StandInParts.h"

namespace Kivo {

namespace {

class EconomyStandIn : public EconomyServices {
 public:
  void StatsInitialization(bool) override {}
  void StatsOnFocusLost() override {}
  void StatsShutdown() override {}
  void CreateTriggersOffersStore() override {}
  void TriggerUpdate() override {}
  void TriggerShutdown() override {}
  void OfferEvent(int) override {}
  void OfferShutdown() override {}
  void StoreUpdate(float) override {}
  void StoreShutdown() override {}
  void StocksCheckGotFocus() override {}
  void StocksShutdown() override {}
};

}  // namespace

EconomyServices* EconomyStandInServices() {
  static EconomyStandIn economy;
  return &economy;
}

}  // namespace Kivo
