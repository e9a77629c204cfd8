// The badges of the level path. A TMapPoint shows one level of the chapter:
// its badge (active up to the open level), its number, its earned stars,
// the reveal of newly won stars one by one, a floating prize label and a
// pair of wings. A TMapFakePoint is a plain inactive badge with a number,
// the scene's temporary marker. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TRect.h"

class TAtlasTexture;
class TBatchSprite;
class TSprite;

class TMapPoint {
 public:
  // The badge frame's scale: the 141-pixel frame shown 212 wide.
  static constexpr float kScale = 1.5035461f;
  static constexpr float kStarScale[3] = {38.0f / 69.0f, 50.0f / 69.0f, 38.0f / 69.0f};

  TMapPoint() = default;
  ~TMapPoint();
  TMapPoint(const TMapPoint&) = delete;
  TMapPoint& operator=(const TMapPoint&) = delete;

  // starOffsets (three, shared by the path's points) receive the star
  // places of this badge frame.
  void Init(std::shared_ptr<TAtlasTexture> atlas, std::string frame, int level,
            Kivo::KivoVector2 topLeft, int score, bool active, Kivo::KivoVector2 pathPos,
            int stars, int starsToAdd, Kivo::KivoVector2* starOffsets);
  // 0 once the reveal has shown its last new star, 1 otherwise.
  int Update(float dt);
  // A press inside the hit box reports true, active or not; only an active
  // badge shrinks. A second press while pressed cancels the first.
  bool MouseDown(int x, int y, float scale);
  bool MouseUp(int x, int y, float scale);
  void ResetScale();
  void AddStars() { mAdding = true; }
  void CreateWings(Kivo::KivoVector2* positions);
  void ShowPrize(int amount);

  int GetLevel() const { return mLevel; }
  int GetScore() const { return mScore; }
  int GetStars() const { return mStars; }
  int GetStarsToAdd() const { return mStarsToAdd; }
  bool IsActive() const { return mActive; }
  bool IsPressed() const { return mPressed; }
  bool IsPrizeVisible() const { return mPrizeVisible; }
  int GetStarTargetKind() const { return mStarTargetKind; }
  Kivo::KivoVector2 GetPathPos() const { return mPathPos; }
  Kivo::TRect<int> GetRect() const { return mRect; }
  const Kivo::KivoVector2* GetStarWorldPositions() const { return mStarWorld; }
  const Kivo::KivoVector2* GetStarTargets() const { return mStarTargets; }
  std::shared_ptr<TBatchSprite> GetSprite() const { return mSprite; }
  std::shared_ptr<TBatchSprite> GetStarSprite(int i) const { return mStarSprites[i]; }
  std::shared_ptr<TBatchSprite> GetPrizeSprite() const { return mPrize; }

 private:
  // The badge's box at that scale, reaching click_dx higher on a phone.
  bool InBox(int x, int y, float scale) const;
  void ScaleStar(int i, float k);
  // The new stars' targets on the stage's active chest (and the next one
  // for stars past its need); starts the scene's star flight.
  void AimStars();

  std::shared_ptr<TAtlasTexture> mAtlas;
  std::shared_ptr<TBatchSprite> mSprite;
  Kivo::TRect<int> mRect;
  int mLevel = 0, mScore = 0, mStars = 0, mStarsToAdd = 0;
  bool mActive = false;
  Kivo::KivoVector2 mPathPos;
  std::shared_ptr<TBatchSprite> mStarSprites[3];
  Kivo::KivoVector2 mStarWorld[3], mStarTargets[3];
  int mStarTargetKind = 0;
  bool mAdding = false, mSoundPlayed = false;
  float mPhase = 0, mPulse = 0;
  bool mPressed = false, mWings = false;
  std::shared_ptr<TSprite> mWingSprites[2];
  int mClickMargin = 0;
  bool mPrizeVisible = false;
  std::shared_ptr<TBatchSprite> mPrize;
  float mPrizeTime = 0, mRiseSpeed = 0;
};

class TMapFakePoint {
 public:
  // image is not used: the badge comes from the atlas.
  void Init(std::shared_ptr<TAtlasTexture> atlas, std::shared_ptr<TSprite> image, int level,
            Kivo::KivoVector2 topLeft);
  std::shared_ptr<TBatchSprite> GetSprite() const { return mSprite; }
  Kivo::TRect<int> GetRect() const { return mRect; }

 private:
  std::shared_ptr<TBatchSprite> mSprite;
  Kivo::TRect<int> mRect;
};
