/*
 * Forwards one call to a WindowBuilder that lives only for that call; the returned shared sprite
 * outlives it.
 */
#include "game/economy/contract/WindowImage.h"

#include "game/economy/builder/WindowBuilder.h"
#include "game/foundation/sprites/Sprite.h"

namespace Kivo {

std::shared_ptr<::TSprite> CreateWindowImage(const std::string& xmlName, const std::string& cacheName) {
  WindowBuilder builder;
  return builder.CreateWindowImage(xmlName, cacheName);
}

}  // namespace Kivo
