// Until the social library is linked the shell's stand-in answers for it;
// the social library's definitions replace these.
#include "game/shell/StandInParts.h"

namespace Kivo {

__attribute__((weak)) SocialServices* OwnSocialServices() { return nullptr; }
__attribute__((weak)) FacebookSession* OwnFacebookSession() { return nullptr; }

}  // namespace Kivo
