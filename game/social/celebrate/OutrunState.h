// The outrun window's state: the two carriages, their groups and the race.
#pragma once

#include <memory>

#include "game/social/celebrate/CelebrationState.h"
#include "game/social/celebrate/PlayerCarriage.h"

namespace Kivo {

class Button;

namespace celebrate {

// The constructor builds the scene, FlyEnd starts the race and Tick moves it on.
struct OutrunState : CelebrationWindow::State {
  OutrunState(Outrun* window, FBFriend* outrun);
  ~OutrunState() override;
  void Tick(float dt) override;
  void Key(int key) override;
  void Paint(Graphics* g) override;
  void FlyEnd(bool arrived) override;
  void Press(int id) override;

  // Not owned; it must outlive this state.
  Outrun* window;
  std::shared_ptr<TSprite> root;
  PlayerCarriage myCarriage, friendCarriage;
  std::shared_ptr<TSprite> myGroup, friendGroup;
  // The groups' x on the screen at the start; the race adds its share of the distances below.
  float myStartX = 0, friendStartX = 0;
  float myDistance = 0, friendDistance = 0;
  FBFriend* me = nullptr;
  FBFriend* friendRecord = nullptr;
  // May be null even when friendRecord is set, if there is no friend manager.
  std::shared_ptr<FBFriend> heldFriend;
  bool requestSent = false;
  bool raceRunning = false;
  float raceTime = 0;
  // Whole seconds, kept at 1 or more because Tick divides by it.
  int raceDuration = 1;
  float bgX = 0, bgY = 0;
  Button* closeButton = nullptr;
  Button* tellButton = nullptr;
};

}  // namespace celebrate
}  // namespace Kivo
