// STAND-IN: the own analytics, the triggers, the offers and the sales as the
// shell's start-up, frame, focus and shut-down reach them, until the economy
// library registers its own: nothing is sent or kept. The store is already
// the economy's purchase flow (StoreKit::GetInstance).
#include "game/economy/contract/StoreKit.h"
#include "game/shell/StandInParts.h"

namespace Kivo {

namespace {

class EconomyStandIn : public EconomyServices {
 public:
  void StatsInitialization(bool) override {}
  void StatsOnFocusLost() override {}
  void StatsShutdown() override {}
  void CreateTriggersOffersStore() override { StoreKit::GetInstance(); }
  void TriggerUpdate() override {}
  void TriggerShutdown() override {}
  void OfferEvent(int) override {}
  void OfferShutdown() override {}
  // The store is the economy's own flow when the library is in.
  void StoreUpdate(float seconds) override { StoreKit::GetInstance()->Update(seconds); }
  void StoreShutdown() override { StoreKit::ShutDown(); }
  void StocksCheckGotFocus() override {}
  void StocksShutdown() override {}
};

}  // namespace

EconomyServices* EconomyStandInServices() {
  static EconomyStandIn economy;
  return &economy;
}

}  // namespace Kivo
