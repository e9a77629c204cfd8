// The level's effects manager: every short-lived picture that is not a
// piece (flights, particle bursts, Spine one-shots, shards, chains, line
// blasts, colour-bomb lightning, butterflies, the power-up animations).
// Callers create an effect with one call and forget it; the manager updates
// the effects once a frame in creation order, deletes those that finished
// after the walk and draws the rest, then flushes its two atlases ("fxatlas"
// and "stars_atlas") so every batch sprite of them shows in one draw each.
// The board makes one per level; the bank window makes one without a board.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/Tint.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/match3/board/Match3Types.h"

class TAtlasTexture;
class TAnimatedTexture;
class TSprite;
class TMatch3Puzzle;
namespace Kivo {
class Graphics;
}

// The base of every effect: its kind (0 until an effect's Init sets one)
// and its own clock.
class TFx {
 public:
  TFx() = default;
  virtual ~TFx() = default;
  TFx(const TFx&) = delete;
  TFx& operator=(const TFx&) = delete;
  virtual void Draw(Kivo::Graphics*) {}
  // Non-zero while the effect goes on, 0 once it has finished.
  virtual int Update(float) { return 1; }

  eFXType kind = FX_NONE;
  float elapsed = 0;
};

class TFxManager : public Kivo::Widget {
 public:
  // With a board, each Update follows the pause of the board's HUD; the
  // bank's manager has none and is never paused.
  explicit TFxManager(TMatch3Puzzle* board = nullptr);
  ~TFxManager() override;

  void SetCellSize(Kivo::TPoint<int> size) { mCellSize = size; }
  // A later registration for the same kind replaces the earlier one.
  void AddAnim(std::shared_ptr<TAnimatedTexture> anim, eFXType kind);
  std::shared_ptr<TAnimatedTexture> GetAnim(eFXType kind) const;
  // The skeleton and the atlas found beside it ("ATLAS FILE NOT FOUND: %s"
  // and nothing stored when there is none).
  void CheckPath(eFXType kind, std::string skeleton);

  // Each adds one effect (recording fakes in tests override them).
  virtual void CreateSpriteFx(Kivo::SharedItemRef<Kivo::KivoImage> image, Kivo::KivoVector2 from,
                              Kivo::KivoVector2 to, float duration, std::wstring motion);
  virtual void CreateSpriteFx(std::string frame, Kivo::KivoVector2 from, Kivo::KivoVector2 to,
                              float duration, std::wstring motion);
  virtual void CreateParticle(std::wstring file, Kivo::KivoVector2 at, float duration);
  virtual void CreateSpineAnim(std::string skeleton, std::string animation, Kivo::KivoVector2 at,
                               float scale);
  // Both answer the flight's time: duration + 0.25.
  virtual float CreateButterflyFx(Kivo::KivoVector2 from, Kivo::KivoVector2 to, float duration);
  virtual float CreateButterflyFx2(Kivo::KivoVector2 from, std::shared_ptr<TSprite> target,
                                   float duration, bool startGrown);
  virtual void CreateRemoveChainFx(Kivo::KivoVector2 at, int size, float rate);
  virtual void CreateMulticastFx(Kivo::KivoVector2 from, std::vector<Kivo::KivoVector2> targets,
                                 Kivo::Tint tint, bool direct);
  // Kinds 1, 2 and 6 only; cell is the exploding cell's top-left corner.
  virtual void CreateLineFx(Kivo::KivoVector2 cell, eFXType kind,
                            std::vector<Kivo::KivoVector2> glowPoints,
                            std::vector<Kivo::Tint> tints);
  // Kinds 10, 11, 12, 17 and 19 at a cell's centre; any other adds nothing.
  virtual void CreateFx(Kivo::KivoVector2 at, eFXType kind);

  using Kivo::Widget::Update;
  void Update(float dt);
  void Draw(Kivo::Graphics* g) override;
  bool isFxListEmpty() const { return mEffects.empty(); }
  size_t FxCount() const { return mEffects.size(); }
  const std::list<TFx*>& Effects() const { return mEffects; }
  void UnloadTextures() {}
  void RestoreTextures();

  // Added to the target sprite's position of every CreateButterflyFx2.
  Kivo::KivoVector2 mButterflyOffset;
  // The effects atlas (the floating numbers draw from it too) and the
  // stars atlas, drawn additive.
  std::shared_ptr<TAtlasTexture> mAtlas;
  std::shared_ptr<TAtlasTexture> mStarsAtlas;
  bool mHasBoard = false;
  bool mPaused = false;

 protected:
  // Takes ownership; the effect runs from the next Update on.
  void Add(TFx* fx) { mEffects.push_back(fx); }

 private:
  TMatch3Puzzle* mBoard = nullptr;
  std::list<TFx*> mEffects;
  std::vector<std::list<TFx*>::iterator> mFinished;
  Kivo::TPoint<int> mCellSize;
  std::map<eFXType, std::shared_ptr<TAnimatedTexture>> mAnims;
  std::map<eFXType, std::pair<std::string, std::string>> mSpinePaths;
};

// The particle file of the device: the "-iPhone" twin (before ".pyro") on
// phones and on devices without a high-resolution screen.
std::wstring ParticleVariant(const std::wstring& file);
