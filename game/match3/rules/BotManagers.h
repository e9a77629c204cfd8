// The two bot managers as the board's intake reaches them: the bots beside
// the board and the bots riding pieces. Their walks, attacks and looks come
// with the bots' own rules.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/geometry/TPoint.h"
#include "game/match3/rules/Match3Bot.h"

class TSprite;

// The bots that stand on cells of their own.
class TBotManager {
 public:
  virtual ~TBotManager() = default;
  virtual void Init(Kivo::TPoint<int> cellSize, std::shared_ptr<TSprite> parent);
  virtual void AddBot(const std::string& name, Kivo::TPoint<int> cell, const std::string& type,
                      int lives, int speed, int timer, bool fastStart, bool noAttack, int colour);
};

// The bots that ride pieces.
class TBotManager2 {
 public:
  virtual ~TBotManager2() = default;
  virtual void Init(Kivo::TPoint<int> cellSize, std::shared_ptr<TSprite> parent, bool factory,
                    bool onstart);
  // The goal-panel icon of the bot type; empty for a type not defined.
  virtual std::string GetIconPath(const std::string& type);
};
