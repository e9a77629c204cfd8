// The level path of the shown chapter: one TMapPoint per level of the
// chapter's level list, hung under one path sprite. It answers level
// lookups and routes presses to the points. Main thread only.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/TRect.h"

class TAtlasTexture;
class TMapPoint;
class TMXLoader;
class TSprite;

class TPathManager {
 public:
  TPathManager() = default;
  ~TPathManager();
  TPathManager(const TPathManager&) = delete;
  TPathManager& operator=(const TPathManager&) = delete;

  // Levels up to openLevel are active. starOffsets (three) are copied.
  void Init(std::shared_ptr<TAtlasTexture> atlas, int openLevel, int chapter, TMXLoader* loader,
            Kivo::KivoVector2* starOffsets);
  // 0 when the point revealing new stars has just shown its last one.
  int Update(float dt);
  // The first point hit decides: its level when active, else 0.
  int MouseDown(int x, int y, float scale);
  // Every point gets the release; the last active point hit gives the level.
  int MouseUp(int x, int y, float scale);

  TMapPoint* GetMapPoint(int level) const;
  bool IsLevelEnabled(int level) const;
  // All zero without a point.
  Kivo::TRect<int> GetLevelRect(int level) const;
  // The point's path position; for the level just before the chapter, where
  // the road comes in; else (0, 0).
  Kivo::KivoVector2 GetPath(int level) const;
  // (max, min) over the points; (0, 0) without points.
  Kivo::TPoint<int> GetMaxAndMinLevels() const;
  void StartPrizeAnim(int stage, int amount);

  std::shared_ptr<TSprite> GetPathSprite() const { return mPathSprite; }
  TMapPoint* GetAddingPoint() const { return mAddingPoint; }
  const std::vector<TMapPoint*>& GetPoints() const { return mPoints; }

 private:
  std::vector<TMapPoint*> mPoints;
  std::list<TMapPoint*> mPrizePoints;
  bool mPrizeRunning = false;
  std::shared_ptr<TSprite> mPathSprite;
  int mOpenLevel = 0, mChapter = 0;
  TMXLoader* mLoader = nullptr;
  Kivo::KivoVector2 mStarOffsets[3];
  TMapPoint* mAddingPoint = nullptr;
  std::map<int, Kivo::KivoVector2> mLeadIn;
  std::shared_ptr<TAtlasTexture> mAtlas;
};
