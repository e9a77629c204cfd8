// The overtake window's state: the player's and the overtaken friend's
// avatars, places and names, the OK button and the share box.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/geometry/TPoint.h"
#include "game/social/celebrate/CelebrationState.h"

namespace Kivo {

class Button;

namespace celebrate {

struct OvertakeState : SharingState {
  OvertakeState(Overtake* window, FBFriend* beaten, int place);
  ~OvertakeState() override;
  void Tick(float dt) override;
  void Key(int key) override;
  void Paint(Graphics* g) override;
  void FlyEnd(bool arrived) override;
  void DoShare() override;

  Overtake* window;
  // Points at the record that TInstances owns. When it is null, Tick hides the window.
  FBFriend* player = nullptr;
  FBFriend* friendRecord = nullptr;
  // Kept beside the raw friendRecord for as long as the state lives; drawing and sharing go
  // through the raw pointer.
  std::shared_ptr<FBFriend> heldFriend;
  // Blocks a second request while it is true; it is set just before sending.
  bool requestSent = false;
  float plateScale = 1.0f, titleScale = 1.0f;
  float playerAvatarScale = 1.0f, friendAvatarScale = 1.0f;
  SharedItemRef<KivoImage> plate, textPlate, frame, arrowUp, arrowDown, place1, place2;
  SharedItemRef<KivoImage> playerAvatar, friendAvatar;
  std::wstring playerPlaceText, friendPlaceText, description, title;
  TRect<int> playerPlaceBox, friendPlaceBox, descriptionBox, titleBox;
  // The two names here are the points where the first names are drawn, not the texts, which are
  // read from the records at each paint.
  TPoint<int> playerName, friendName, origin, centre;
  TPoint<int> upAt, downAt, place1At, place2At, frame1At, frame2At, textPlateAt;
  float playerAvaX = 0, playerAvaY = 0, friendAvaX = 0, friendAvaY = 0;
  Button* ok = nullptr;
};

}  // namespace celebrate
}  // namespace Kivo
