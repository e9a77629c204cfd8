// STAND-IN until the economy's rate window: it shows nothing and closes at
// once (see RateItWindow.h).
#include "game/economy/contract/RateItWindow.h"

namespace Kivo {

int RateItWindow::sCloseCode = 0;

}  // namespace Kivo
