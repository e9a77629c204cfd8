// Test fake of TFacebook's avatar download for binaries that link without
// the social library: nothing is downloaded.
#include "game/social/contract/LevelFriends.h"

namespace Kivo {

// Weak: a test may record the downloads itself.
__attribute__((weak)) void TFacebook::DownloadAva(const std::string&, const std::string&) {}

}  // namespace Kivo
