#include "game/match3/ui/Match3Interface.h"

#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Types.h"
#include "game/match3/ui/GoalPanels.h"

namespace Kivo {

TMatch3Interface::TMatch3Interface() = default;
TMatch3Interface::~TMatch3Interface() = default;

void TMatch3Interface::SetGameTimerMode(bool) {}
void TMatch3Interface::AddPanel(int kind, int, bool) {
  if (kind == COND_DROPS && !mDropPanel) mDropPanel = std::make_unique<TMatch3DropPanel>();
  if (kind == COND_DIAMOND && !mDiamondPanel) mDiamondPanel = std::make_unique<TMatch3DiamondPanel>();
  if (kind == COND_ICE && !mIcePanel) mIcePanel = std::make_unique<TIcePanel>();
}
void TMatch3Interface::AddResource(const std::string&, int, Kivo::SharedItemRef<Kivo::KivoImage>,
                                   int) {}
void TMatch3Interface::AddDropItem(int, int, const std::string&, int, int, bool, int, int) {}
void TMatch3Interface::AddBot(const std::string&, int, const std::string&) {}
std::shared_ptr<TSprite> TMatch3Interface::GetSprite() { return TSprite::Create(0); }

}  // namespace Kivo
