// The chest buildings of a chapter's stages. A TBuild collects level stars
// toward its need: a counter (collected / needed, counted from the stage's
// previous chest), light rays, a press bounce, a circle and a counter bump
// per arriving star, and its opening. TBuildManager makes the visible
// chapter's buildings from the building table and the player's progress.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "game/map/contract/TParams.h"

class TAtlasTexture;
class TBatchSprite;
class TAnimSprite;
class TSprite;
class TMXLoader;
class TBoardRandom;
namespace Kivo {
class TSpineManagerAlt;
}
namespace GamePlay {
class ProfileProgress;
}

// The map's own random generator, lrand48 semantics, apart from the C
// library's and the board's.
TBoardRandom& MapRandom();

class TBuild {
 public:
  static constexpr float kDigitScale = 0.6956522f;  // 16/23

  TBuild();
  ~TBuild();
  TBuild(const TBuild&) = delete;
  TBuild& operator=(const TBuild&) = delete;

  // Takes the bag.
  void Init(std::shared_ptr<TAtlasTexture> mapAtlas, std::shared_ptr<TAtlasTexture> chestAtlas,
            TParams* bag);
  void SetAllBuildStars(std::vector<Kivo::TPoint<int>> thresholds);
  void SetPos(Kivo::KivoVector2 pos);
  bool Contains(int x, int y, float scale) const;
  int Update(float dt);
  // One star lands: nothing while none is on its way or the chest is full.
  void SetStarAnimScale(bool bounce, int n);
  void OpenBuild();
  void SetupActiveBuild(TParams* bag);
  void UnloadTextures();
  void RestoreTextures(TParams* bag);

  // The counter's two numbers as shown.
  std::pair<int, int> GetCounter() const { return mCounter; }

  std::string name;
  int chapter = 0, stage = 0, stars = 0, allstars = 0, addstars = 0;
  std::vector<Kivo::TPoint<int>> thresholds;
  bool builded = false, activebuild = false, isgoingtoopen = false, mirror = false;
  bool startsEmpty = false, opening = false, openFinished = false, numberBounce = false;
  int tutorialUid = 0, tutorialLevel = 0;
  std::string tutorialText, pathAnim, playAnim, skin;
  int posAnimX = 0, posAnimY = 0, posHaloY = 0;
  float scale = 0;
  Kivo::KivoVector2 pos, haloOffset, fieldCentre, starSlot, counterOrigin;
  int x = 0, y = 0, w = 0, h = 0;
  int pressState = 0, bouncePhase = 0;
  float pressScale = 1.0f;

  std::shared_ptr<TSprite> root;
  std::shared_ptr<TBatchSprite> building, field, starBadge;
  std::vector<std::shared_ptr<TBatchSprite>> digits;
  std::shared_ptr<TAnimSprite> openAnim;
  struct Ray {
    std::shared_ptr<TSprite> outer, inner;
    Kivo::KivoVector2 pos;
    float base = 0, amplitude = 0, angle = 0;
  };
  std::vector<Ray> rays;
  float rayTimer = 0;
  struct Circle {
    std::shared_ptr<TSprite> sprite;
    float time = 0;
  };
  std::vector<Circle> circles;
  struct Bump {
    std::shared_ptr<TBatchSprite> sprite;
    Kivo::KivoVector2 from, to;
  };
  std::vector<Bump> bumps;
  float bounceTime = 0;
  std::unique_ptr<TParams> bag;
  // The chest's own skeletons: the glow behind a closed chest.
  std::unique_ptr<Kivo::TSpineManagerAlt> spines;

 private:
  void MakeField();
  void SetupText();
  void MakeRays();
  void CreateCircle();

  std::shared_ptr<TAtlasTexture> mMapAtlas, mChestAtlas;
  std::map<std::string, int> mLayout;
  std::pair<int, int> mCounter{0, 0};
};

class TBuildManager {
 public:
  TBuildManager();
  ~TBuildManager();
  TBuildManager(const TBuildManager&) = delete;
  TBuildManager& operator=(const TBuildManager&) = delete;

  // The progress the built names come from; without one nothing is built.
  void SetProgress(const GamePlay::ProfileProgress* progress) { mProgress = progress; }
  void Init(std::shared_ptr<TAtlasTexture> mapAtlas, std::shared_ptr<TAtlasTexture> chestAtlas,
            Kivo::KivoVector2 starOffset, Kivo::KivoVector2 numberOffset,
            std::map<int, int> chapterStars);
  void SetStarsAll(std::map<int, int> chapterStars);
  // Each entry: ((stage, stars of the stage), stars still to add).
  bool ChangeChapter(int chapter, TMXLoader* loader,
                     std::vector<std::pair<Kivo::TPoint<int>, int>> stageStars);
  bool Update(float dt);
  void MouseDown(int x, int y, float scale);
  void MouseUp();
  // A new bag for the caller to delete, or null.
  TParams* OnClick(int x, int y, float scale);
  TBuild* GetBuild(std::string name);
  void SetupActiveBuild(std::string name);
  void UnloadTextures();
  void RestoreTextures();

  const std::vector<std::unique_ptr<TBuild>>& GetBuilds() const { return mBuilds; }
  std::shared_ptr<TSprite> GetLayer() const { return mLayer; }
  int GetOpenedCount() const { return mOpened; }
  const std::vector<int>& GetTutorialIds() const { return mTutorialIds; }
  void SetPaused(bool paused) { mPaused = paused; }

 private:
  std::vector<std::unique_ptr<TBuild>> mBuilds;
  std::shared_ptr<TSprite> mLayer;
  TMXLoader* mLoader = nullptr;
  std::shared_ptr<TAtlasTexture> mMapAtlas, mChestAtlas;
  Kivo::KivoVector2 mStarOffset, mNumberOffset;
  int mOpened = 0;
  std::vector<int> mTutorialIds;
  bool mPaused = false;
  const GamePlay::ProfileProgress* mProgress = nullptr;
  std::map<std::string, int> mLayout;
};
