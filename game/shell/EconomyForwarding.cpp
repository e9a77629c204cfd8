// The economy as the shell's start-up, frame, focus and shut-down reach it:
// the own analytics through their contract's instance, the triggers, offers
// and sales through the economy's hooks, and the store through its purchase
// flow (StoreKit::GetInstance).
#include "game/economy/contract/EconomyHooks.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/StoreKit.h"
#include "game/shell/StandInParts.h"

namespace Kivo {

namespace {

class EconomyForwarding : public EconomyServices {
 public:
  void StatsInitialization(bool developer) override { StatsInterface::GetInstance()->Initialization(developer); }
  void StatsOnFocusLost() override { StatsInterface::GetInstance()->OnFocusLost(); }
  void StatsShutdown() override { StatsInterface::GetInstance()->End(); }
  void StatsSync() override { StatsInterface::GetInstance()->Sync(); }
  void CreateTriggersOffersStore() override {
    economy::CreateTriggers();
    economy::CreateOffers();
    StoreKit::GetInstance();
  }
  void TriggerUpdate() override { economy::UpdateTriggers(); }
  void TriggerShutdown() override { economy::ShutdownTriggers(); }
  void OfferEvent(int event) override { economy::OfferEvent(event); }
  void OfferShutdown() override { economy::ShutdownOffers(); }
  void StoreUpdate(float seconds) override { StoreKit::GetInstance()->Update(seconds); }
  void StoreShutdown() override { StoreKit::ShutDown(); }
  void StocksCheckGotFocus() override { economy::StocksGotFocus(); }
  void StocksShutdown() override { economy::ShutdownStocks(); }
  void StocksValidateStoreActiveStock() override { economy::ValidateStoreStock(); }
};

}  // namespace

EconomyServices* ForwardingEconomyServices() {
  static EconomyForwarding economy;
  return &economy;
}

}  // namespace Kivo
