// A window picture composed from a packaged layout, for windows outside the
// economy: the economy's window builder makes it (cached under
// "arts_window/<cacheName>.png"), its named sprites as children. Without the
// economy linked the shell's weak fallback answers null.
#pragma once

#include <memory>
#include <string>

class TSprite;

namespace Kivo {

std::shared_ptr<::TSprite> CreateWindowImage(const std::string& xmlName, const std::string& cacheName);

}  // namespace Kivo
