// The economy's sale announcement behind Kivo::ShowAction.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "game/economy/contract/MapEconomyWindows.h"

class TSprite;

namespace Kivo {

class Button;
class UpperInterface;

struct ShowAction::State {
  std::map<std::string, int> layout;
  TRect<int> titleRect{0, 0, 0, 0}, bodyRect{0, 0, 0, 0};
  float left = 0, top = 0;
  KivoString title, body, countdown, saleEnd, daySuffix;
  bool bodyFlag = false;
  SharedItemRef<KivoImage> backgroundImage;
  std::shared_ptr<TSprite> background, rays, badge;
  Button* show = nullptr;
  Button* close = nullptr;
  float titleScale = 1, bodyScale = 0;
  long endTime = 0;
  ShowActionType kind = saNone;
  int countdownX = 0, countdownY = 0, saleEndX = 0, saleEndY = 0;
  // The two lines' widths in the title font at countdownScale, measured when
  // set.
  int countdownW = 0, saleEndW = 0;
  float countdownScale = 0.5f;
  float raysAngle = 0;
  // What the show button opened ("bank", "store"), for tests.
  std::vector<std::string> opened;
  // The preview's stamp: the countdown of a preview ends 120000 s after it.
  static std::function<long long()> sPreviewStamp;
  // The map HUD the show button opens the bank or the shop through: the
  // shown map scene's, or none.
  static std::function<UpperInterface*()> sHud;
};

// The window's background: the cached "arts_window/showActionWindow<kind>.png"
// or, without one, composed from its description and cached.
SharedItemRef<KivoImage> ShowActionBackground(ShowActionType kind);

}  // namespace Kivo
