// Without the profile's library in the build the shell's stand-ins are the
// profile; the profile's own definitions replace these.
#include "game/profile/contract/ProfileOwner.h"

namespace GamePlay {

__attribute__((weak)) TProfile* OwnProfile() { return nullptr; }
__attribute__((weak)) Kivo::ProfileServices* OwnProfileServices(Kivo::ProfileServices*,
                                                                 LoginProfile*) {
  return nullptr;
}
__attribute__((weak)) LoginProfile* OwnLoginProfile() { return nullptr; }

}  // namespace GamePlay
