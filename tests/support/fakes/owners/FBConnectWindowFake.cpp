// Test fake of the Facebook offer window for binaries that link without the
// social library: it pops on its first frame with 0.
#include "game/social/contract/MapSocialWindows.h"
#include "tests/support/fakes/owners/FixedCodeWindow.h"

namespace Kivo {

Widget* CreateFBConnectWindow() { return new FixedCodeWindow<0>; }

}  // namespace Kivo
