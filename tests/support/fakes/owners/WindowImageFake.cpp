// Test fake of the window builder's pictures for binaries that link without
// the economy library: there are none.
#include "game/economy/contract/WindowImage.h"

namespace Kivo {

std::shared_ptr<::TSprite> CreateWindowImage(const std::string&, const std::string&) { return nullptr; }

}  // namespace Kivo
