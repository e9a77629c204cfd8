// Without the profile's library in the build the shell's stand-ins answer
// for the backend; the profile's own definition replaces this one.
#include "game/profile/contract/BackendClient.h"

namespace GamePlay {

__attribute__((weak)) BackendClient* OwnBackendClient() { return nullptr; }

}  // namespace GamePlay
