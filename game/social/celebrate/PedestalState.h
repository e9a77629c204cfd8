// The pedestal window's state: three columns that rise in turn (the player
// in the middle, the friends of places 2 and 3 beside), their celebrations,
// the crown, the OK button and the share box.
#pragma once

#include <memory>
#include <string>

#include "game/social/celebrate/CelebrationState.h"

class TMyPyro;

namespace Kivo {

class Button;

namespace celebrate {

struct PedestalState : SharingState {
  explicit PedestalState(Pedestal* window);
  ~PedestalState() override;
  void Init(FBFriend* second, FBFriend* third);
  void Tick(float dt) override;
  void Key(int key) override;
  void Paint(Graphics* g) override;
  void FlyEnd(bool arrived) override;
  void DoShare() override;
  void LoggedInToShare() override;
  // The column's rise and celebration, i = 0 (middle), 1, 2.
  void StepColumn(int i, float dt);
  void Sound(int flag, const char* name);
  void Fireworks(float x, float y);
  void PaintColumn(Graphics* g, int i, float x);

  Pedestal* window;
  FBFriend* ranked[3] = {nullptr, nullptr, nullptr};
  std::shared_ptr<FBFriend> held[3];
  const Settings::Numbers* layout = nullptr;
  SharedItemRef<KivoImage> plate, column, sideColumn, crown, downCover, upperCover, sideUpper, sideDown;
  SharedItemRef<KivoImage> numerals[3], kings[3], avatars[3];
  int tops[3] = {0, 0, 0};
  // The layout's per-column numbers, read once: the column's top at rest,
  // its lower cover's and its numeral's heights.
  int columnTops[3] = {0, 0, 0}, coverYs[3] = {0, 0, 0}, numeralYs[3] = {0, 0, 0};
  int states[3] = {0, 0, 0};
  int halfWidths[3] = {0, 0, 0};
  int avatarY[3] = {0, 0, 0};
  int shownScores[3] = {0, 0, 0};
  float bodyY[3] = {0, 0, 0};
  float growth[3] = {0, 0, 0};
  float targets[3] = {1, 1, 1};
  float avatarScales[3] = {1, 1, 1};
  float numeralScales[3] = {2, 2, 2};
  float crownScale = 2.0f;
  bool soundOnce[7] = {true, true, true, true, true, true, true};
  bool active[3] = {false, false, false};
  std::shared_ptr<TSprite> fireworks;
  std::wstring title;
  TPoint<int> centre;
  TRect<int> titleBox;
  float titleScale = 1.0f, plateScale = 1.0f;
  float time = 0.0f;
  int plateWidth = 0;
  int lastLevel = 0;
  float plateTop = 0.0f;
  Button* ok = nullptr;
};

}  // namespace celebrate
}  // namespace Kivo
