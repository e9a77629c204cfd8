// The castles of the chapter on screen: one TCastle and one TPrison for
// each castle of the chapter that its map places, the layer of walking
// bots, touches on them, and which prisons and bots finished this frame for
// the map's event queue. The map scene makes one per chapter it shows and
// drops it when Init fails. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "game/map/castles/TSceneBots.h"

class TAtlasTexture;
class TCastle;
class TMXLoader;
class TParams;
class TPrison;
class TSprite;
namespace Kivo {
class Graphics;
}

class TCastleManager {
 public:
  TCastleManager();
  ~TCastleManager();
  TCastleManager(const TCastleManager&) = delete;
  TCastleManager& operator=(const TCastleManager&) = delete;

  // False (logged) when an atlas or the castle table is missing.
  bool Init(int chapter, TMXLoader* map, std::shared_ptr<TSprite> mapLayer,
            std::shared_ptr<TSprite> botParent, std::shared_ptr<TSprite> prisonOverlay,
            std::shared_ptr<TSprite> castleOverlay);
  void Draw(Kivo::Graphics* g);
  void DrawBotAtlas(Kivo::Graphics* g);
  // True when nothing finished this frame.
  bool Update(float dt);
  void MouseDown(int x, int y, float scale);
  void MouseUp();
  // What a tap hit, for the castle info window; null when nothing that
  // opens one was hit. The caller owns the bag.
  TParams* OnClick(int x, int y, float scale);

  // The castle's anchor (castle true) or its prison's place; (0, 0) when
  // there is none.
  Kivo::KivoVector2 GetPosById(int castleId, bool castle);
  TCastle* GetCastle(int castleId);
  TPrison* GetPrison(int castleId);

  void AddBot(int level, Kivo::KivoVector2 from, Kivo::KivoVector2 to, bool good, bool moveNow,
              bool flag, TSceneBotsFx::AnimationBot animation);
  void BadBotGoLevel(int level, Kivo::KivoVector2 target);
  void DecreaseBot(int level);
  void ActivateBadBot(int level);
  void FreeCage(int castleId);
  std::shared_ptr<TSprite> GetBotSprite(int level);
  void KillBot(int level);
  int GetRandomBotLevel();
  void PreloadGoodBot(int level);
  void GoodBotGoHome(int level);
  void ShowPrisonField(int) {}
  void Pause(bool) {}

  // Castle ids of finished breaks and levels of finished bots, in the order
  // they finished; it only grows.
  const std::vector<int>& GetFinishedList() const { return finished; }
  const std::vector<TCastle*>& GetCastles() const { return castles; }
  const std::vector<TPrison*>& GetPrisons() const { return prisons; }
  TSceneBots* GetBotLayer() const { return bots; }
  const std::shared_ptr<TSprite>& GetCastleLayer() const { return castleLayer; }

 private:
  void Clear();

  std::vector<TCastle*> castles;
  std::vector<TPrison*> prisons;
  std::shared_ptr<TAtlasTexture> chapterAtlas, mapAtlas, botsAtlas;
  TSceneBots* bots = nullptr;
  std::shared_ptr<TSprite> castleLayer;
  std::shared_ptr<TSprite> mapLayer;
  std::vector<int> finished;
  bool arrivalArmed = false;
};
