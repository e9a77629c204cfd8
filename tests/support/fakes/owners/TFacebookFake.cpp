// Test fake of TFacebook's sharing for binaries that link without the
// social library: a share is only logged.
#include "game/social/contract/LevelFriends.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

// Weak: a map test may record the shares itself.
__attribute__((weak)) void TFacebook::Share(int kind, const std::string& nameKey, const std::string&,
                                            const std::string&, const std::string& shareName) {
  MPTK::logMessage("TFacebook::Share(%d, %s, %s): no Facebook client in this build", kind, nameKey.c_str(),
                   shareName.c_str());
}

}  // namespace Kivo
