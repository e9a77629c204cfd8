// Test fake of the economy's triggers, offers and sales hooks for binaries
// that link without the economy library: they do nothing.
#include "game/economy/contract/EconomyHooks.h"

namespace economy {

void CreateTriggers() {}
void UpdateTriggers() {}
void ShutdownTriggers() {}
void StocksGotFocus() {}
void ShutdownStocks() {}
void ValidateStoreStock() {}
void CreateOffers() {}
void OfferEvent(int) {}
void ShutdownOffers() {}

}  // namespace economy
