// The chapter map's decorations, made once when the map is set up from its
// object groups: Spine animations that idle and answer taps, frame
// animations, plain pictures on the map and covers drawn above it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"

class TMXLoader;
class TSprite;

namespace Kivo {

class TSpineManagerAlt;

// One Spine animation object of the map.
struct TMapAnimation {
  enum Mode { kNone = 0, kLoopActive = 1, kActive = 2 };

  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  float centerX = 0, centerY = 0;
  int mode = kNone;
  bool frameAnim = false;
  std::string sound;
  std::vector<std::string> animNames;
  int clickCount = 0;

  // The object's "type": "loop" and anything unknown stay still under taps.
  static int ModeOf(const std::string& type);
  bool ReactsToTaps() const { return mode != kNone; }
};

class MapDecorations {
 public:
  MapDecorations();
  ~MapDecorations();
  MapDecorations(const MapDecorations&) = delete;
  MapDecorations& operator=(const MapDecorations&) = delete;

  // The two spine managers (the first drawn in front of the map root, the
  // second behind it) and a record per Spine object; frame animations go
  // straight under the map root.
  void CreateAnimations(const TMXLoader& loader, const std::shared_ptr<TSprite>& mapRoot);
  void CreateImages(const TMXLoader& loader, const std::shared_ptr<TSprite>& mapRoot);
  void CreateCovers(const TMXLoader& loader, const std::shared_ptr<TSprite>& coverLayer);

  const std::vector<TMapAnimation>& GetAnimations() const { return mAnimations; }
  TSpineManagerAlt* GetFrontSpines() const { return mFront.get(); }
  TSpineManagerAlt* GetBackSpines() const { return mBack.get(); }
  const std::shared_ptr<TSprite>& GetFrontSprite() const { return mFrontSprite; }
  const std::shared_ptr<TSprite>& GetBackSprite() const { return mBackSprite; }

 private:
  std::unique_ptr<TSpineManagerAlt> mFront, mBack;
  std::shared_ptr<TSprite> mFrontSprite, mBackSprite;
  std::vector<TMapAnimation> mAnimations;
};

}  // namespace Kivo
