// Test fake of the economy's store flow for binaries that link without the
// economy library: there is none, so StoreKit's recording base answers.
#include "game/economy/contract/StoreKit.h"

namespace Kivo {

StoreKit* OwnStoreKit() { return nullptr; }
void ReleaseOwnStoreKit() {}

}  // namespace Kivo
