// Test fake of the economy's sales for binaries that link without it: there
// is none, so the sales' receiver base keeps what it is told.
#include "game/economy/contract/EconomyHooks.h"

namespace economy {

Kivo::Stocks* OwnStocks() { return nullptr; }

}  // namespace economy
