// The level interface as the board's intake reaches it: the timer mode and
// the goal panels with their items. The level interface's own screen builds
// on this; until then its panels show nothing.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

class TSprite;

namespace Kivo {

class TMatch3Interface {
 public:
  virtual ~TMatch3Interface() = default;
  virtual void SetGameTimerMode(bool on);
  // A goal panel of a kind (the goal's condition value) holding up to max items.
  virtual void AddPanel(int kind, int max, bool flag);
  virtual void AddResource(const std::string& type, int num,
                           Kivo::SharedItemRef<Kivo::KivoImage> icon, int amount);
  virtual void AddDropItem(int type, int num, const std::string& icon, int startNum, int moves,
                           bool wait, int startMoves, int maxNum);
  virtual void AddBot(const std::string& name, int target, const std::string& icon);
  // A new container whose children show the coin icon where the level's
  // layout puts it; the board renders them under itself. Empty until the
  // interface shows a coin icon.
  virtual std::shared_ptr<TSprite> GetSprite();
};

}  // namespace Kivo
