// Until the social library is linked no Facebook user is ever logged in;
// the social code's definitions replace these.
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
