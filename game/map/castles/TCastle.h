// One castle of the chapter on screen: its picture in the chapter atlas
// (unbuilt, then built), a glow while it waits for its good bots, a press
// bounce, and the point its bots run home to. The castle manager makes,
// updates and touches it. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TRect.h"
#include "game/map/castles/CastleParts.h"
#include "game/map/contract/CastlePrize.h"

class TAtlasTexture;
class TBatchSprite;
class TParams;
class TSprite;
namespace Kivo {
class TSpineManagerAlt;
}

class TCastle {
 public:
  TCastle();
  ~TCastle();
  TCastle(const TCastle&) = delete;
  TCastle& operator=(const TCastle&) = delete;

  // The castle's picture goes to castleLayer, its effects to overlayLayer;
  // mapRect is its object in the chapter map. The bag stays the caller's.
  void Init(TParams* params, std::vector<Kivo::CastlePrize> prizes,
            std::shared_ptr<TAtlasTexture> chapterAtlas, std::shared_ptr<TAtlasTexture> mapAtlas,
            std::shared_ptr<TSprite> castleLayer, std::shared_ptr<TSprite> overlayLayer,
            Kivo::TRect<int> mapRect, int collected, bool built);
  int Update(float dt);
  // A screen point against the touch rectangle at the map scale.
  bool Contains(int x, int y, float scale) const;
  const std::string& getTexName() const { return built ? texture2 : texture1; }
  // A good bot got home: the count takes the bot the set-up held back (see
  // HoldBack) and the build timer starts; the castle is built once it runs
  // out with every good bot collected.
  void StartScaleNumber();
  // The set-up counted a bot that still has to run home one short.
  void HoldBack() { heldBack = true; }
  void PlayAnim();
  void LoadAnimation();
  void BuildCastle();

  int GetId() const { return id; }
  int GetState() const { return state; }
  bool IsBuilt() const { return built; }
  int GetCollected() const { return collected; }
  int GetGoodBotCount() const { return goodBotCount; }
  const std::vector<Kivo::CastlePrize>& GetPrizes() const { return prizes; }
  Kivo::KivoVector2 GetAnchor() const { return Kivo::KivoVector2(anchorX, anchorY); }
  Kivo::TRect<int> GetTouchRect() const { return touch; }
  const std::shared_ptr<TBatchSprite>& GetPicture() const { return castle; }
  Kivo::TSpineManagerAlt* GetEffects() const { return effects.get(); }

  PressBounce press;
  bool doubleScale = false;
  std::shared_ptr<TBatchSprite> castle;
  std::shared_ptr<TBatchSprite> holder;
  bool built = false;
  std::string texture1, texture2;
  Kivo::TRect<int> mapRect{0, 0, 0, 0};
  Kivo::TRect<int> touch{0, 0, 0, 0};
  std::string name;
  int goodBotCount = 0;
  int id = 0;
  int state = 0;
  int collected = 0;
  std::shared_ptr<TAtlasTexture> chapterAtlas, mapAtlas;
  float mapFactor = 1.0f;
  float anchorX = 0, anchorY = 0;
  int chapter = 0;
  std::vector<Kivo::CastlePrize> prizes;
  std::shared_ptr<TSprite> overlayAnchor;
  std::unique_ptr<Kivo::TSpineManagerAlt> effects;
  bool buildTimerRunning = false;
  float buildTimer = 0;
  float glowBaseX = 0, glowBaseY = 0;
  float castleScale = 1.0f;
  bool heldBack = false;
};
