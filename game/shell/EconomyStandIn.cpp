// STAND-IN: the own analytics, the offers and the store as the shell's
// start-up, frame, focus and shut-down reach them, until the economy
// library registers its own: nothing is sent or kept. The triggers and the
// sales go to the economy's hooks (which do nothing without it).
#include "game/economy/contract/EconomyHooks.h"
#include "game/shell/StandInParts.h"

namespace Kivo {

namespace {

class EconomyStandIn : public EconomyServices {
 public:
  void StatsInitialization(bool) override {}
  void StatsOnFocusLost() override {}
  void StatsShutdown() override {}
  void CreateTriggersOffersStore() override { economy::CreateTriggers(); }
  void TriggerUpdate() override { economy::UpdateTriggers(); }
  void TriggerShutdown() override { economy::ShutdownTriggers(); }
  void OfferEvent(int) override {}
  void OfferShutdown() override {}
  void StoreUpdate(float) override {}
  void StoreShutdown() override {}
  void StocksCheckGotFocus() override { economy::StocksGotFocus(); }
  void StocksShutdown() override { economy::ShutdownStocks(); }
  void StocksValidateStoreActiveStock() override { economy::ValidateStoreStock(); }
};

}  // namespace

EconomyServices* EconomyStandInServices() {
  static EconomyStandIn economy;
  return &economy;
}

}  // namespace Kivo
