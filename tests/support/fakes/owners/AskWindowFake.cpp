// Test fake of the friends' ask window for binaries that link without the
// social library: it pops on its first frame with -1.
#include "game/social/contract/MapSocialWindows.h"
#include "tests/support/fakes/owners/FixedCodeWindow.h"

namespace Kivo {

Widget* CreateAskWindow(bool*) { return new FixedCodeWindow<-1>; }

}  // namespace Kivo
