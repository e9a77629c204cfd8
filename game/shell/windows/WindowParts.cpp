/*
 * Fills in one background description and leaves loading or composing to CreateWindowBackground,
 * so its callers share one cache file and layout.
 */
#include "game/shell/windows/WindowParts.h"

#include "game/shell/windows/FlyingWindow.h"

namespace Kivo {
namespace windowparts {

SharedItemRef<KivoImage> AskFriendsBackground() {
  WindowBackground spec;
  spec.cacheFile = "arts_window/askWindow.png";
  spec.layout = "AskFriends";
  spec.pictureName = "AskFriends";
  spec.reuse = true;
  spec.logLine = "AskFriends.xml load error: %s";
  return CreateWindowBackground(spec);
}

}  // namespace windowparts
}  // namespace Kivo
