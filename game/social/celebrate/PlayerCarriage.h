// A carriage that can roll: the body picture of the owner's carriage level
// with two wheels, a shadow, the owner's avatar in its seat and, when asked,
// the owner's first name above it. The windows that show one add GetSprite()
// to their tree, move it and turn the wheels with the distance it rolled.
// The owner's record is held through its share (when the friend manager
// knows it), so a friends page or a logout meanwhile frees nothing drawn.
#pragma once

#include <memory>

#include "KivoRavez/graphics/KivoColor.h"

class TSprite;

namespace Kivo {

class FBFriend;

class PlayerCarriage {
 public:
  PlayerCarriage();
  ~PlayerCarriage();
  PlayerCarriage(const PlayerCarriage&) = delete;
  PlayerCarriage& operator=(const PlayerCarriage&) = delete;

  // Builds the sprites for owner (null: the player's own record).
  void Init(FBFriend* owner);
  std::shared_ptr<TSprite> GetSprite() const { return body; }
  void RotateWheelA(float angle);
  // Rolls the wheels for a horizontal move of dx screen pixels.
  void RotateWheelX(float dx);
  void ShowName(KivoColor color, int offset);
  // The owner's avatar (its gender's silhouette without one) in the seat.
  void SetAvatar();
  // Once a frame: a late avatar replaces the silhouette.
  void Update();

  FBFriend* owner = nullptr;
  std::shared_ptr<TSprite> body, wheel1, wheel2, avatar;
  int carriageNumber = 0;
  int avatarSize = 0;
  float wheelAngle = 0.0f;
  float wheelLength = 0.0f;
  bool avatarPending = false;

 private:
  std::shared_ptr<FBFriend> keep;
  std::shared_ptr<TSprite> shadow;
};

}  // namespace Kivo
