// Without the profile's library in the build there is no content client;
// the profile's own definition replaces this one.
#include "game/profile/contract/ContentClient.h"

namespace GamePlay {

__attribute__((weak)) ContentClient* OwnContentClient() { return nullptr; }

}  // namespace GamePlay
