/*
 * Creates a point for each level of a chapter from the loader's positions and the profile's
 * results, then finds points by a linear search over their levels. The manager owns the points
 * through mPoints; mPrizePoints and mAddingPoint only borrow from it. Time reaches just the points
 * with a running prize label and the one revealing stars, while presses and releases are passed
 * along mPoints in list order.
 */
#include "game/map/path/TPathManager.h"

#include <algorithm>
#include <string>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/path/TMapPoint.h"
#include "game/map/scene/Scene.h"
#include "game/profile/contract/Profile.h"

TPathManager::~TPathManager() {
  for (TMapPoint* p : mPoints) delete p;
}

void TPathManager::Init(std::shared_ptr<TAtlasTexture> atlas, int openLevel, int chapter,
                        TMXLoader* loader, Kivo::KivoVector2* starOffsets) {
  mAtlas = atlas;
  mOpenLevel = openLevel;
  mChapter = chapter;
  mLoader = loader;
  for (int i = 0; i < 3; ++i)
    if (starOffsets) mStarOffsets[i] = starOffsets[i];
  mPathSprite = TSprite::Create(11);

  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  // The profile names one level and its count of new stars; the default of 0 means no reveal.
  const int addStar = profile->GetIntegerValue("addstar", 0);
  const int addStarLevel = profile->GetIntegerValue("addstar_lvl", 0);
  int min = 99999;
  const Kivo::Chapter* list = Kivo::DataManager::getInstance()->getChapterById(chapter);
  if (list) {
    for (const auto& entry : list->levels) {
      const int level = entry.x;
      // The lowest level is searched for, so the chapter's list need not be sorted.
      min = std::min(min, level);
      const Kivo::KivoVector2 topLeft = loader ? loader->GetPiecePos(level) : Kivo::KivoVector2();
      const Kivo::KivoVector2 path = loader ? loader->GetPathPos(level) : Kivo::KivoVector2();
      const bool active = level <= openLevel;
      // A level without a stored result gets no stars, no score and no reveal, even if addstar_lvl
      // names it.
      const GamePlay::TProfile::sLevelResult* result = profile->GetMatch3Level(level);
      int stars = 0, score = 0, toAdd = 0;
      if (result) {
        stars = result->stars;
        score = result->score;
        if (addStar > 0 && addStarLevel == level) toAdd = addStar;
      }
      auto* point = new TMapPoint;
      mPoints.push_back(point);
      if (toAdd > 0) mAddingPoint = point;
      // Init writes the badge's star places into mStarOffsets, replacing the values copied above.
      point->Init(atlas, active ? "point_active" : "point_disactive", level, topLeft, score, active,
                  path, stars, toAdd, mStarOffsets);
      // Taken after Init, because the draw list needs the badge's final height and vertical
      // position.
      auto sprite = point->GetSprite();
      mPathSprite->AddChild(sprite);
      if (Kivo::Scene* scene = Kivo::Scene::GetCurrent())
        scene->AddToDrawList(sprite, static_cast<float>(sprite->GetHeight()),
                             sprite->spec.transform.m21);
    }
  }
  // Where the road comes in from the chapter before.
  if (min >= 2 && loader) mLeadIn[min - 1] = loader->GetPathPos(min - 1);
  mPathSprite->ResortSprites();
  if (atlas) atlas->ResortSprites();
}

int TPathManager::Update(float dt) {
  if (mPrizeRunning) {
    bool any = false;
    for (TMapPoint* p : mPrizePoints) {
      // The revealing point gets its update in the return below; updating it here too would run
      // its label at double speed.
      if (!p->IsPrizeVisible() || p == mAddingPoint) continue;
      p->Update(dt);
      any = true;
    }
    if (!any) {
      // Forgets the pointers only. The points live on in mPoints, and the revealing point's label
      // may still be running.
      mPrizePoints.clear();
      mPrizeRunning = false;
    }
  }
  // Without a revealing point the answer stays 1, so callers see no finished reveal.
  return mAddingPoint ? mAddingPoint->Update(dt) : 1;
}

int TPathManager::MouseDown(int x, int y, float scale) {
  for (TMapPoint* p : mPoints)
    if (p->MouseDown(x, y, scale)) return p->IsActive() ? p->GetLevel() : 0;
  return 0;
}

int TPathManager::MouseUp(int x, int y, float scale) {
  // No early exit: a badge pressed earlier must get the release to regain its size, even when the
  // release lands on another point.
  int level = 0;
  for (TMapPoint* p : mPoints)
    if (p->MouseUp(x, y, scale) && p->IsActive()) level = p->GetLevel();
  return level;
}

TMapPoint* TPathManager::GetMapPoint(int level) const {
  for (TMapPoint* p : mPoints)
    if (p->GetLevel() == level) return p;
  return nullptr;
}

bool TPathManager::IsLevelEnabled(int level) const {
  const TMapPoint* p = GetMapPoint(level);
  return p && p->IsActive();
}

Kivo::TRect<int> TPathManager::GetLevelRect(int level) const {
  const TMapPoint* p = GetMapPoint(level);
  return p ? p->GetRect() : Kivo::TRect<int>();
}

Kivo::KivoVector2 TPathManager::GetPath(int level) const {
  // A real point wins; the lead-in is consulted only for levels without one.
  if (const TMapPoint* p = GetMapPoint(level)) return p->GetPathPos();
  auto it = mLeadIn.find(level);
  return it == mLeadIn.end() ? Kivo::KivoVector2() : it->second;
}

Kivo::TPoint<int> TPathManager::GetMaxAndMinLevels() const {
  if (mPoints.empty()) return Kivo::TPoint<int>(0, 0);
  // Starting from the first point keeps both bounds real levels, which is why the empty case
  // returns earlier.
  int max = mPoints.front()->GetLevel(), min = max;
  for (const TMapPoint* p : mPoints) {
    max = std::max(max, p->GetLevel());
    min = std::min(min, p->GetLevel());
  }
  return Kivo::TPoint<int>(max, min);
}

void TPathManager::StartPrizeAnim(int stage, int amount) {
  Kivo::DataManager* data = Kivo::DataManager::getInstance();
  for (TMapPoint* p : mPoints) {
    // Every point of the stage gets the label. Update then advances them for about two seconds,
    // until none is visible.
    if (data->getStageByLevel(p->GetLevel()) != stage) continue;
    p->ShowPrize(amount);
    mPrizePoints.push_back(p);
    mPrizeRunning = true;
  }
}
