// The carriages the map builds for other screens: a root sprite holding the
// body picture (centred, its two wheels as children) and, when asked, a
// shadow after it. The map defines these; the level's score road, the
// friends slider and the map's windows call them.
#pragma once

#include <memory>

class TSprite;

namespace Kivo {

class SceneRoradu {
 public:
  // A carriage of that carriage level. A level without pictures shows the
  // highest lower one that has some, or with fallbackToBuilt the highest
  // one the player's built chests give; withAvatar seats the player's
  // avatar on the body.
  static std::shared_ptr<TSprite> CreateCarriage(bool fallbackToBuilt, int carriageLevel, bool withShadow,
                                                 bool withAvatar);
  // The same tree, its wheels handed out apart so they can turn; folder 0
  // is the player's carriage level's folder.
  static void CreateCarriageDiff(bool fallbackToBuilt, std::shared_ptr<TSprite>* root,
                                 std::shared_ptr<TSprite>* wheel1, std::shared_ptr<TSprite>* wheel2,
                                 int folder = 0, bool withShadow = false);
};

}  // namespace Kivo
