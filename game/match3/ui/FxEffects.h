// The simple timed effects: flights of an image or an atlas frame, a
// particle burst, Spine one-shots, the hammer, a cell shattering into four
// shards and a chain link falling off. Each owns a small sprite tree, moves
// or fades it in Update, and answers 0 once it has finished. TSpriteFx is
// also driven directly by windows outside the level for their coin flights.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "game/match3/ui/FxManager.h"

class TSprite;
class TBatchSprite;
class TAnimSprite;
class TAtlasTexture;
class TAnimatedTexture;
class TMyPyro;
class TSpineSprite;
namespace Kivo {
class TSpineManagerAlt;
class TSpineAnim;
}  // namespace Kivo

// A flight from one point to another taking sqrt(duration) seconds, by the
// motion string: "" and "starline" (with a star trail) straight, "circle"
// an arc that shrinks to a third, "circle2" an arc of random amplitude that
// spins, "circle3" the arc only, "bank" (images only) straight and fading.
// Any other string flies straight.
class TFlightFx : public TFx {
 public:
  int Update(float dt) override;
  void Draw(Kivo::Graphics* g) override;

  std::shared_ptr<TSprite> root;
  Kivo::KivoVector2 current, end, start;
  float duration = 0;
  float amplitude = 0;
  float angle = 0;
  float spin = 0;
  int mode = 0;
  bool fade = false;
  // The trail of a "starline" flight, a child of the root.
  std::shared_ptr<TMyPyro> trail;

 protected:
  // Everything after the root is made: motion, amplitude, angle, trail.
  void Start(Kivo::KivoVector2 from, Kivo::KivoVector2 to, float duration,
             const std::wstring& motion, int rootWidth, bool allowBank);
};

class TSpriteFx : public TFlightFx {
 public:
  void Init(Kivo::SharedItemRef<Kivo::KivoImage> image, Kivo::KivoVector2 from,
            Kivo::KivoVector2 to, float duration, std::wstring motion);
};

class TBatchSpriteFx : public TFlightFx {
 public:
  void Init(std::string frame, Kivo::KivoVector2 from, Kivo::KivoVector2 to, float duration,
            std::wstring motion, std::shared_ptr<TAtlasTexture> atlas);
};

class TParticleFx : public TFx {
 public:
  void Init(std::wstring file, Kivo::KivoVector2 at, float duration);
  int Update(float dt) override;
  void Draw(Kivo::Graphics* g) override;

  std::shared_ptr<TSprite> root;
  std::shared_ptr<TMyPyro> emitter;
  float duration = 0;
};

// A Spine object "anim" played once; ends with its animation, or at its
// first update when the skeleton was not found.
class TAnimFx : public TFx {
 public:
  TAnimFx();
  ~TAnimFx() override;
  void Init(std::string skeleton, std::string animation, Kivo::KivoVector2 at, float scale);
  int Update(float dt) override;
  void Draw(Kivo::Graphics* g) override;

  std::shared_ptr<TSprite> root;
  std::unique_ptr<Kivo::TSpineManagerAlt> spine;
  Kivo::TSpineAnim* anim = nullptr;
};

// The line power-up's Spine animation; one second.
class TLinePUFx : public TFx {
 public:
  void Init(std::string skeleton, std::string atlas, Kivo::KivoVector2 at);
  int Update(float dt) override;
  void Draw(Kivo::Graphics* g) override;

  std::shared_ptr<TSpineSprite> root;
};

// The shuffle fan: fades in, holds and fades out over 1.3 s.
class TShuffleFx : public TFx {
 public:
  void Init(std::string skeleton, std::string atlas, Kivo::KivoVector2 at);
  int Update(float dt) override;
  void Draw(Kivo::Graphics* g) override;

  std::shared_ptr<TSpineSprite> root;
  float progress = 0;
};

// The hammer swing: its sound once at 0.3 s, fading from 0.6 s, over at 1 s.
class THammerFx : public TFx {
 public:
  void Init(std::shared_ptr<TAnimatedTexture> texture, Kivo::KivoVector2 at);
  int Update(float dt) override;
  void Draw(Kivo::Graphics* g) override;

  std::shared_ptr<TSprite> root;
  std::shared_ptr<TAnimSprite> sprite;
  bool soundPending = false;
};

// Four shards ("ice1".."ice4" or "field_1".."field_4") falling apart from
// the cell's centre in 0.5 s.
class TFieldDestroyFx : public TFx {
 public:
  void Init(Kivo::KivoVector2 at, std::shared_ptr<TAtlasTexture> atlas, bool ice);
  int Update(float dt) override;
  void Draw(Kivo::Graphics* g) override;

  std::shared_ptr<TBatchSprite> shards[4];
  Kivo::KivoVector2 current[4], from[4], to[4];
  float progress = 0;
  float tilt = 0;
  float alpha = 1;
};

// A chain link ("chain_<size>") falling off; size 0 pulses in place, 1 to 3
// tumble aside, larger sizes only fade.
class TRemoveChainFx : public TFx {
 public:
  void Init(Kivo::KivoVector2 at, int size, std::shared_ptr<TAtlasTexture> atlas, float rate);
  int Update(float dt) override;
  void Draw(Kivo::Graphics* g) override;

  std::shared_ptr<TBatchSprite> root;
  float progress = 0;
  float factor = 1;
  int size = 0;
  float rate = 1;
  Kivo::KivoVector2 start;
};
