// What the offer countdown keeps between frames: its colour and line
// height, whether it shows the days, the ten digit pictures and the sprites
// it draws.
#pragma once

#include <memory>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "game/economy/contract/EconomyWindows.h"

class TSprite;
class TTextSprite;

namespace Kivo {

struct ShowOfferTime::State {
  KivoColor colour;
  int lineHeight = 1;
  bool daysMode = false;
  unsigned long lastDays = 0;
  SharedItemRef<KivoImage> digits[10];
  // The colons and the six digits (hours, minutes, seconds; tens first).
  std::shared_ptr<::TSprite> holder;
  std::shared_ptr<::TSprite> digitSprites[6];
  std::shared_ptr<::TTextSprite> daysText;
};

}  // namespace Kivo
