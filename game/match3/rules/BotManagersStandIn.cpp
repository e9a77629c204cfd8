// STAND-INS: the bot managers' share that the board's intake calls. They
// answer as managers without bot definitions; the bots' own rules replace
// these bodies.
#include "game/match3/rules/BotManagers.h"
#include "halvex/core/MPTK.h"

void TBotManager::Init(Kivo::TPoint<int>, std::shared_ptr<TSprite>) {}
void TBotManager::AddBot(const std::string& name, Kivo::TPoint<int>, const std::string&, int, int,
                         int, bool, bool, int) {
  MPTK::logMessage("MATCH3 side bot %s: not placed, not built yet", name.c_str());
}
void TBotManager2::Init(Kivo::TPoint<int>, std::shared_ptr<TSprite>, bool, bool) {}
std::string TBotManager2::GetIconPath(const std::string&) { return std::string(); }
