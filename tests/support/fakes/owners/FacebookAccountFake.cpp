// Test fake of the Facebook account for binaries that link without the
// social library: no Facebook user is ever logged in. Weak: a test may
// answer for the account itself.
#include "game/foundation/data/TInstances.h"
#include "game/social/contract/FacebookAccount.h"

namespace Kivo {
namespace FacebookAccount {

__attribute__((weak)) bool HasPlayer() { return TInstances::GetTInst().mMyFriend != nullptr; }
__attribute__((weak)) std::string PlayerId() { return std::string(); }
__attribute__((weak)) void Logout() {}
__attribute__((weak)) void ProfileCame() {}

}  // namespace FacebookAccount
}  // namespace Kivo
