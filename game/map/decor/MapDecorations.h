// The chapter map's decorations, made once when the map is set up from its
// object groups: Spine animations that idle and answer taps, frame
// animations, ambient sound zones, plain pictures on the map, covers drawn
// above it and clouds drifting over it as the camera moves.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"

class TAnimSprite;
class TMXLoader;
class TSprite;

namespace Kivo {

class TSpineManagerAlt;
class TAnimManager;
class TAmbientManager;
class TAmbientScene;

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
  // A click plays to its end before the next tap counts.
  bool clicked = false;

  // The object's "type": "loop" and anything unknown stay still under taps.
  static int ModeOf(const std::string& type);
  bool ReactsToTaps() const { return mode != kNone; }
};

// A frame animation object of the map ("ani" "1"): no animation record, but
// it answers taps as one does, by the object's "type".
struct TMapFrameAnimation {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  int mode = TMapAnimation::kNone;
  std::string sound;
  std::shared_ptr<TAnimSprite> sprite;
  // Its "click" plays once, then the idle "DoAnim" again.
  bool clicked = false;
};

// A cloud drifting over the map, slower than the map scrolls (value / 10 of
// the camera's move). The sprite lives in map space under the map root.
struct TDriftingCloud {
  KivoVector2 base;
  float phase = 0.7853975f;
  float speed = 50.0f;
  float offset = 0;
  int w = 0, h = 0;
  float value = 0;
  bool flipped = false;
  std::shared_ptr<TSprite> sprite;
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

  // Zones of the "ambients" group: each plays its ambient while the band
  // of the map on screen reaches it. Nothing without such objects.
  void CreateAmbients(const TMXLoader& loader, float mapScale);
  // The visible band in screen pixels of the map at its scale.
  void CheckAmbients(int top, int bottom);
  // picture: an image path; value: how far it follows the camera, in tenths.
  TDriftingCloud* CreateCloud(KivoVector2 position, const std::string& picture, float value,
                              float alpha, bool flipped, const std::shared_ptr<TSprite>& mapRoot);
  // The front manager's star burst over the chest the stars fly to.
  void AddStarsAnim(KivoVector2 at);
  // The start marker's puff, once; the glow on the next level, looping
  // unless the carriage is moving there.
  void ShowLevelFx();
  void ShowCurrentLevelFx(bool carriageMoving);
  // A released tap at (x, y) on screen, the map root at camera with scale:
  // the first animation that answers taps and holds the point plays a
  // click and its sound, a Spine object before a frame animation. A frame
  // animation that the animation manager (when given) holds by its name
  // runs its "click" there, else its own sprite plays it. True when one
  // played.
  bool Click(int x, int y, KivoVector2 camera, float scale, TAnimManager* animations = nullptr);
  // Per frame: both managers and the ambients advance by dt seconds; the
  // clouds drift with the camera's y.
  void Update(float dt, float cameraY);
  // A chapter change: the drifting clouds leave their parent and go with
  // the animation records.
  void ClearCloudsAndAnimations();

  // Everything made so far goes, for the next set-up to make anew.
  void Clear();

  const std::vector<TMapAnimation>& GetAnimations() const { return mAnimations; }
  const std::vector<TMapFrameAnimation>& GetFrameAnimations() const { return mFrameAnimations; }
  const std::deque<TDriftingCloud>& GetClouds() const { return mClouds; }
  TAmbientManager* GetAmbientManager() const { return mAmbients.get(); }
  TAmbientScene* GetAmbientScene() const { return mAmbientScene.get(); }
  TSpineManagerAlt* GetFrontSpines() const { return mFront.get(); }
  TSpineManagerAlt* GetBackSpines() const { return mBack.get(); }
  const std::shared_ptr<TSprite>& GetFrontSprite() const { return mFrontSprite; }
  const std::shared_ptr<TSprite>& GetBackSprite() const { return mBackSprite; }

 private:
  std::unique_ptr<TSpineManagerAlt> mFront, mBack;
  std::shared_ptr<TSprite> mFrontSprite, mBackSprite;
  std::vector<TMapAnimation> mAnimations;
  std::vector<TMapFrameAnimation> mFrameAnimations;
  bool ClickFrameAnimation(int x, int y, KivoVector2 camera, float scale,
                           TAnimManager* animations);
  std::deque<TDriftingCloud> mClouds;  // CreateCloud hands out lasting pointers
  std::unique_ptr<TAmbientManager> mAmbients;
  std::unique_ptr<TAmbientScene> mAmbientScene;
};

}  // namespace Kivo
