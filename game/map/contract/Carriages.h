// The carriages the map builds, as the level's score road uses them: a
// body sprite whose last child is the body picture, and two wheels.
#pragma once

#include <memory>

class TSprite;

namespace Kivo {

class SceneRoradu {
 public:
  // A friend's carriage of that carriage level; the wheels are children.
  static std::shared_ptr<TSprite> CreateCarriage(bool shadow, int level, bool own, bool extra);
  // The player's own carriage, its body and wheels apart so the wheels can
  // turn.
  static void CreateCarriageDiff(bool shadow, std::shared_ptr<TSprite>* body,
                                 std::shared_ptr<TSprite>* wheel1, std::shared_ptr<TSprite>* wheel2);
};

}  // namespace Kivo
