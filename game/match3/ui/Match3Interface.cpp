#include "game/match3/ui/Match3Interface.h"

#include "game/foundation/sprites/Sprite.h"

namespace Kivo {

void TMatch3Interface::SetGameTimerMode(bool) {}
void TMatch3Interface::AddPanel(int, int, bool) {}
void TMatch3Interface::AddResource(const std::string&, int, Kivo::SharedItemRef<Kivo::KivoImage>,
                                   int) {}
void TMatch3Interface::AddDropItem(int, int, const std::string&, int, int, bool, int, int) {}
void TMatch3Interface::AddBot(const std::string&, int, const std::string&) {}
std::shared_ptr<TSprite> TMatch3Interface::GetSprite() { return TSprite::Create(0); }

}  // namespace Kivo
