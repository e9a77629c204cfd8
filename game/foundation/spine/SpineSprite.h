// A sprite that shows one skeletal animation. It owns the skeleton object,
// draws it under the sprite's composed position and scale, and as an
// updater can advance itself by the application clock each frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/Updater.h"

namespace Kivo {
class KivoSpine;
}

class TSpineSprite : public TSprite, public Updater {
 public:
  using Ptr = std::shared_ptr<TSpineSprite>;

  // Loads the skeleton when both names are given; registerUpdater puts the
  // sprite on the centre updater list.
  static Ptr Create(int layer, std::string skeletonFile, std::string atlasFile, float scale,
                    bool registerUpdater);
  explicit TSpineSprite(int layer);
  ~TSpineSprite() override;

  void DrawSprite(Kivo::Graphics* g, const Kivo::TDrawSpec& composed) override;
  // Advances by the application clock since the last call (0 the first time).
  void Update() override;
  void SetGamePause(bool paused) override { gamePaused = paused; }

  void LoadAnim(std::string skeletonFile, std::string atlasFile, float scale);
  // Shows the sprite; false (and logged) for an animation the skeleton lacks.
  bool PlayAnim(int track, std::string anim, bool loop);
  void SetMix(std::string from, std::string to, float duration);
  // False in the step in which a non-looping animation ended; true when the
  // sprite is hidden or has no skeleton (nothing advances then).
  bool UpdateDT(float seconds);
  void Pause(bool paused) { gamePaused = paused; }
  void Stop();
  // Seconds: the end time of the track's current entry, 0 without one.
  float Dur(int track);
  void FlipX(int flip);
  void FlipY(int flip);
  void ApplySkeleton();

  Kivo::KivoSpine* spine = nullptr;
  uint32_t lastClock = 0;
  bool gamePaused = false;
  std::string skeletonFile;

 private:
  bool registered = false;
};
