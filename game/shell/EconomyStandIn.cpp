// STAND-IN: the own analytics, the triggers, the offers, the store and the
// sales as the shell's start-up, frame, focus and shut-down reach them,
// until the economy library registers its own: nothing is sent or kept.
#include "game/economy/contract/EconomyWindows.h"
#include "game/shell/StandInParts.h"

namespace Kivo {

namespace {

class EconomyStandIn : public EconomyServices {
 public:
  // The own analytics answer through their contract's instance.
  void StatsInitialization(bool developer) override { StatsInterface::GetInstance()->Initialization(developer); }
  void StatsOnFocusLost() override { StatsInterface::GetInstance()->OnFocusLost(); }
  void StatsShutdown() override { StatsInterface::GetInstance()->End(); }
  void StatsSync() override { StatsInterface::GetInstance()->Sync(); }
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
