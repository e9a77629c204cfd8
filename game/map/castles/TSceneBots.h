// The castle bots walking the map: one figure per level, jumping out of a
// prison, running to a level, dying there or running home to a castle.
// The castle manager owns the layer and starts the moves for the map's
// events. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"

class TAtlasTexture;
class TBatchSprite;
class TSprite;
namespace Kivo {
class TSpineManagerAlt;
}

class TSceneBotsFx {
 public:
  enum AnimationBot { DEATH = 0, BAD_MOVE = 1, GOOD_HOME = 2, GOOD_MOVE = 3, IDLE = 4 };

  TSceneBotsFx();
  ~TSceneBotsFx();
  TSceneBotsFx(const TSceneBotsFx&) = delete;
  TSceneBotsFx& operator=(const TSceneBotsFx&) = delete;

  void Init(std::shared_ptr<TAtlasTexture> botsAtlas, bool good, Kivo::KivoVector2 from,
            Kivo::KivoVector2 to, int flag, AnimationBot animation, bool moveNow);
  // 0 once the move or the death has ended.
  int Update(float dt);
  void MoveTo(Kivo::KivoVector2 target);
  void GoHome(Kivo::KivoVector2 home);
  void Kill();
  void PreloadGoodBot();

  std::shared_ptr<TSprite> root;
  bool remove = false;
  bool arrived = false;
};

class TSceneBots {
 public:
  struct sBot {
    int level = 0;
    Kivo::KivoVector2 from, to, start;
    bool moveNow = false;
    TSceneBotsFx* fx = nullptr;
  };

  TSceneBots();
  ~TSceneBots();
  TSceneBots(const TSceneBots&) = delete;
  TSceneBots& operator=(const TSceneBots&) = delete;

  void Init(std::shared_ptr<TSprite> parent, std::shared_ptr<TAtlasTexture> botsAtlas);
  void AddBot(int level, Kivo::KivoVector2 from, Kivo::KivoVector2 to, bool good, bool moveNow,
              bool flag, TSceneBotsFx::AnimationBot animation);
  // 0 when a figure finished this step.
  int Update(float dt);
  TSceneBotsFx* GetBot(int level);
  std::shared_ptr<TSprite> GetBotSprite(int level);
  void KillBot(int level);
  void GoHome(int level, Kivo::KivoVector2 home);
  void PreloadGoodBot(int level);
  int GetRandomBotLevel();

  // The levels of figures that finished, in order; the castle manager
  // takes them out.
  std::vector<int>& GetFinishedLevels() { return finishedLevels; }
  bool HasArrival() const { return arrival; }
  int GetArrivalLevel() const { return arrivalLevel; }

  std::shared_ptr<TSprite> root;
  std::vector<sBot*> bots;
  std::vector<int> finishedLevels;
  bool arrival = false;
  int arrivalLevel = 0;
  std::shared_ptr<TAtlasTexture> botsAtlas;
};
