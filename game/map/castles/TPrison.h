// The cage beside a castle whose bad bots still hold it: the cage's row
// shows how many bad bots are left inside, the last one beaten breaks it
// open with an effect and a sound. The castle manager makes, updates and
// touches it. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TRect.h"
#include "game/map/castles/CastleParts.h"

class TAtlasTexture;
class TSprite;
namespace Kivo {
class TSpineManagerAlt;
}

class TPrison {
 public:
  enum { kBreakNone = 0, kBreaking = 1, kBreakEnded = 2 };

  TPrison();
  ~TPrison();
  TPrison(const TPrison&) = delete;
  TPrison& operator=(const TPrison&) = delete;

  void Init(std::shared_ptr<TAtlasTexture> mapAtlas, std::shared_ptr<TSprite> castleLayer,
            std::shared_ptr<TSprite> overlayLayer, Kivo::TRect<int> mapRect, int badCount,
            int castleId, int stage, bool opened);
  // 0 in the step in which a break ends, else 1.
  int Update(float dt);
  bool Contains(int x, int y, float scale) const;
  // One bad bot fewer inside the cage.
  void Decrease();
  void PrisonBreak(bool animate);
  void StartScaleNumber();
  // The centre of the prison's map rectangle.
  Kivo::KivoVector2 getPos() const;
  // The cage row for that many bots left; "" for a negative count.
  static std::string GetBotAnim(int left);
  void ShowText() {}
  void Pause(bool) {}

  int GetCastleId() const { return castleId; }
  int GetStage() const { return stage; }
  bool IsOpened() const { return opened; }
  int GetAll() const { return all; }
  int GetBeaten() const { return beaten; }
  int GetLeft() const { return left; }
  int GetBreakPhase() const { return breakPhase; }
  Kivo::TSpineManagerAlt* GetEffects() const { return effects.get(); }
  const std::shared_ptr<TSprite>& GetEffectLayer() const { return effectLayer; }

  PressBounce press;
  std::shared_ptr<TSprite> holder;
  bool opened = false;
  Kivo::TRect<int> mapRect{0, 0, 0, 0};
  int all = 0;
  int beaten = 0;
  int castleId = 0, stage = 0;
  std::shared_ptr<TAtlasTexture> mapAtlas;
  float mapFactor = 1.0f;
  float posX = 0, posY = 0;
  int breakPhase = kBreakNone;
  float breakTimer = 0;
  std::shared_ptr<TSprite> effectLayer;
  std::unique_ptr<Kivo::TSpineManagerAlt> effects;
  int left = 0;
};
