// The two big clouds that slide in from the sides to cover the screen while
// the map changes chapter, then slide back out. Positions, scales, the slide
// length and which side each cloud comes from are the layout group "Clouds".
#pragma once

#include <memory>

#include "KivoRavez/geometry/KivoVector.h"

class TSprite;

namespace Kivo {
class Graphics;
}

class TClouds {
 public:
  // A frame step longer than this advances the slide by this much only, so
  // a stall does not skip the cover.
  static constexpr float kMaxStep = 0.02f;

  TClouds();
  ~TClouds();
  TClouds(const TClouds&) = delete;
  TClouds& operator=(const TClouds&) = delete;

  // Start covering; ignored while a slide runs.
  void Activate();
  // Start uncovering; ignored while a slide runs.
  void Deactivate();
  // 1 while a slide runs, 0 once it has just finished or when none runs.
  int Update(float dt);
  void Draw(Kivo::Graphics* g);

  bool IsVisible() const { return mVisible; }
  bool IsClosing() const { return mClosing; }
  bool IsOpening() const { return mOpening; }
  float GetProgress() const { return mT; }
  float GetDuration() const { return mDuration; }
  const std::shared_ptr<TSprite>& GetRoot() const { return mRoot; }
  const std::shared_ptr<TSprite>& GetCloud(int i) const { return mClouds[i]; }
  Kivo::KivoVector2 GetCoverPos(int i) const { return mCover[i]; }
  Kivo::KivoVector2 GetOutsidePos(int i) const { return mOutside[i]; }

 private:
  void Place(float t, float alpha);

  std::shared_ptr<TSprite> mRoot;
  std::shared_ptr<TSprite> mClouds[2];
  Kivo::KivoVector2 mCover[2];
  Kivo::KivoVector2 mOutside[2];
  Kivo::KivoVector2 mPos[2];
  float mT = 0;
  float mDuration = 0;
  bool mClosing = false;
  bool mOpening = false;
  bool mVisible = false;
};
