// Without the economy library the triggers and sales have nothing to do;
// the economy's own definitions replace these.
#include "game/economy/contract/EconomyHooks.h"

namespace economy {

__attribute__((weak)) void CreateTriggers() {}
__attribute__((weak)) void UpdateTriggers() {}
__attribute__((weak)) void ShutdownTriggers() {}
__attribute__((weak)) void StocksGotFocus() {}
__attribute__((weak)) void ShutdownStocks() {}
__attribute__((weak)) void ValidateStoreStock() {}
__attribute__((weak)) void CreateOffers() {}
__attribute__((weak)) void OfferEvent(int) {}
__attribute__((weak)) void ShutdownOffers() {}

}  // namespace economy
