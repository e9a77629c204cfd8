#include "game/match3/ui/Match3Interface.h"

namespace Kivo {

void TMatch3Interface::SetGameTimerMode(bool) {}
void TMatch3Interface::AddPanel(int, int, bool) {}
void TMatch3Interface::AddResource(const std::string&, int, Kivo::SharedItemRef<Kivo::KivoImage>,
                                   int) {}
void TMatch3Interface::AddDropItem(int, int, const std::string&, int, int, bool, int, int) {}
void TMatch3Interface::AddBot(const std::string&, int, const std::string&) {}

}  // namespace Kivo
