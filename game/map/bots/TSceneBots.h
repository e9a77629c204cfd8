// The castle bots walking the map: one figure per level. A bad bot jumps out
// of its prison, runs to its level and lands there angry; a beaten one dies
// and fades; a good bot hops from the prison to its level and, once
// collected, runs home into its castle. The castle manager owns the layer
// and starts the moves for the map's events, which wait for a figure's
// Update to report 0. Main thread only.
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

  // The figure stands at from when moveNow (and sets off for to), else at
  // to. The flag is kept for its callers and changes nothing.
  void Init(std::shared_ptr<TAtlasTexture> botsAtlas, bool good, Kivo::KivoVector2 from,
            Kivo::KivoVector2 to, int flag, AnimationBot animation, bool moveNow);
  // The current mode's step, then the figure's; 0 in the step that ends a
  // move, the walk home or the death.
  int Update(float dt);
  // Ignored while moving; a target at the figure's own place starts nothing.
  void MoveTo(Kivo::KivoVector2 target);
  void GoHome(Kivo::KivoVector2 home);
  void Kill();
  // The running figure of a good bot, ahead of its walk home.
  void PreloadGoodBot();
  // Seconds of the straight run: 1 to 3, 3 for 2048 / map factor or more.
  void CalculateDur();
  // A point of the arc from from to to at t in [0, 1]; it bulges to one
  // side by at most half the distance. A leg of no length gives its end.
  static Kivo::KivoVector2 GetCurvePos(Kivo::KivoVector2 from, Kivo::KivoVector2 to, float t);

  std::shared_ptr<TSprite> root;
  float timer = 0;
  Kivo::KivoVector2 target, start, position, runUp;
  float duration = 3.0f;
  float mapFactor = 1.0f;
  bool moving = false, good = false, remove = false, arrived = false;
  AnimationBot mode = IDLE;
  std::unique_ptr<Kivo::TSpineManagerAlt> figure;
  std::shared_ptr<TSprite> parent;
  int legPhase = 0;
  std::shared_ptr<TAtlasTexture> botsAtlas;
  std::shared_ptr<TBatchSprite> stand;
  bool runningSound = false;
  int flag = 0;

 private:
  int MoveUpdate(float dt);
  int GoodBotGoHomeUpdate(float dt);
  int GoodBotMoveUpdate(float dt);
  int BotDeath(float dt);
  void AddGoodFigure();
  void PlaceRoot();
};

class TSceneBots {
 public:
  struct sBot {
    int level = 0;
    Kivo::KivoVector2 from, to, start;
    bool moveNow = false;
    TSceneBotsFx* fx = nullptr;  // owned
  };

  TSceneBots() = default;
  ~TSceneBots();
  TSceneBots(const TSceneBots&) = delete;
  TSceneBots& operator=(const TSceneBots&) = delete;

  void Init(std::shared_ptr<TSprite> parent, std::shared_ptr<TAtlasTexture> botsAtlas);
  void AddBot(int level, Kivo::KivoVector2 from, Kivo::KivoVector2 to, bool good, bool moveNow,
              bool flag, TSceneBotsFx::AnimationBot animation);
  // 0 when a figure finished in this step. A figure that is done for good
  // (dead, or home) leaves at once and ends the step: the figures after it
  // step in the next frame.
  int Update(float dt);
  // The first figure on the level, or null / an empty pointer.
  TSceneBotsFx* GetBot(int level);
  std::shared_ptr<TSprite> GetBotSprite(int level);
  void KillBot(int level);
  void GoHome(int level, Kivo::KivoVector2 home);
  void PreloadGoodBot(int level);
  // The first figure's level, 0 on an empty layer.
  int GetRandomBotLevel();

  // The levels of figures that finished, in that order; the castle manager
  // takes them out.
  std::vector<int>& GetFinishedLevels() { return finishedLevels; }
  bool HasArrival() const { return arrival; }
  int GetArrivalLevel() const { return arrivalLevel; }

  std::shared_ptr<TSprite> root;
  std::vector<sBot*> bots;  // owned, in the order added
  std::vector<int> finishedLevels;
  bool arrival = false;
  int arrivalLevel = 0;
  std::shared_ptr<TAtlasTexture> botsAtlas;
};
