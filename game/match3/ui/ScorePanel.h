// The score road of the level screen. The score counts up as a number and
// as a carriage driving along a strip of recycled road segments, one
// segment per checkpoint: the start, the three stars and the friends who
// scored on the level. Passing a star lights it and parks it at the left
// end; passing a friend knocks their carriage off the road. Points arrive
// in batches that drain one at a time, later batches faster.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "game/match3/ui/PanelParts.h"

class TSprite;
class TMyText;

namespace Kivo {
class Graphics;
}

struct ssScore {
  int points = 0;
  int taken = 0;
  float rate = 0;  // points per second
};

class TMatch3ScorePanel {
 public:
  struct ScoreScroll {
    int score = 0;
    int star = 0;  // 1-3 for stars, 0 for the start and friends
    std::shared_ptr<TSprite> marker;
    int kind = 0;  // 0 start or done, 1 star reached, 2 star waiting, 3 friend ahead
    bool announced = false;
  };
  struct ScoreRoad {
    std::shared_ptr<TSprite> segment;
    std::shared_ptr<TSprite> marker;
    int slot = 0;
    int picture = 1;
    int checkpoint = 0;  // may lie past the checkpoint list
    bool shown = false;
    bool leaving = false;
  };
  struct DestroyFriend {
    float time = 0;
    int speed = 1;
    int segment = 0;
    int kind = 0;  // 3 a passed friend, 2 a parked star
  };
  struct Carriage {
    std::shared_ptr<TSprite> body, wheel1, wheel2;
    Kivo::SharedItemRef<Kivo::KivoImage> avatar;
    void Go(float speed);
  };

  TMatch3ScorePanel();
  TMatch3ScorePanel(const TMatch3ScorePanel&) = delete;
  TMatch3ScorePanel& operator=(const TMatch3ScorePanel&) = delete;
  ~TMatch3ScorePanel();

  // The board's goals list: score goals gain every point added.
  void SetGoals(match3ui::GoalList* goals) { mGoals = goals; }
  // The board's score and pre-win phase, taken over once the queue is empty.
  void SetBoardScore(const int* score, const bool* preWin) {
    mBoardScore = score;
    mBoardPreWin = preWin;
  }

  void SetImgCoordinates(Kivo::KivoVector3 v);
  void CreateMyCoach();
  void SetStars(int star1, int star2, int star3, int level);
  void SetWinScore(int target);
  void AddScore(int points, bool);
  void Update(float dt);
  void Draw(Kivo::Graphics* g);
  void SetAlpha(float alpha);
  void GetResourceData(int* score, int* target) const;
  Kivo::KivoVector2 GetStarsFlyPos() const { return Kivo::KivoVector2(0, 0); }

  // What the road shows, for the level's other parts and the tests.
  int GetScore() const { return mScore; }
  int GetShownScore() const { return mShown; }
  int GetNeeded() const { return mNeeded; }
  int GetPassed() const { return mPassed; }
  int GetNextScore() const { return mNext; }
  int GetPreviousScore() const { return mPrevious; }
  const std::list<ssScore>& GetQueue() const { return mQueue; }
  const std::vector<ScoreScroll>& GetCheckpoints() const { return mCheckpoints; }
  const std::vector<ScoreRoad>& GetSegments() const { return mSegments; }
  int GetSegmentWidth() const { return mSegW; }
  float GetCarriageX() const;
  float GetCarriageBaseX() const { return mCarrBaseX; }
  float GetScoreTextScale() const;
  // The points of every batch still queued.
  int GetQueuedPoints() const;

  void CalcScoreForRoad();
  void UpdateScoreLine(const float* dt);
  bool CheckRoadPos();
  void ChangeSpritesOnRoad(ScoreRoad* road);
  void SetupSpritesOnRoad();
  int CountingFirstStars();
  void CheckGetCheckpointOnRoad(const float* dt);
  void SliderSetParam(int x, int y, int width);

 private:
  void CreateImg();
  void PlaceTargetMarker();
  void AddFlag(ScoreRoad& road, const ScoreScroll& cp);
  void ApplyPreWin();
  float AnnounceEdge(const ScoreRoad& road) const;
  std::wstring Particle(const char* base) const;

  std::map<std::string, int>* mLayout = nullptr;
  std::map<std::string, int>* mCarriageLayout = nullptr;
  match3ui::GoalList* mGoals = nullptr;
  const int* mBoardScore = nullptr;
  const bool* mBoardPreWin = nullptr;

  Carriage mCarriage;
  float mOwnAvaScale = 1;
  float mCarrSpeed = 0;
  float mCarrBaseX = 0;
  int mMaxStep = 0;
  float mCarrScale = 1;

  std::shared_ptr<TSprite> mAnchor, mTargetStar, mLeftCover, mRightCover, mSlider;
  bool mTargetShown = false, mBumpActive = false;
  int mScore = 0, mNext = 0, mPrevious = 0, mNeeded = 0, mTarget = 0;
  int mAvaSize = 0, mAvaAlpha = 0;
  float mTargetMarkerW = 0;
  float mAccum = 0;
  float mBumpScale = 1, mBumpTime = 0;
  std::list<ssScore> mQueue;
  std::vector<ScoreRoad> mSegments;
  std::vector<ScoreScroll> mCheckpoints;
  std::vector<DestroyFriend> mLeaving;
  std::list<int> mAhead;
  bool mCatchingUp = false;
  int mSegW = 0, mLeft = 0, mRight = 0;
  int mPassed = 0;
  int mShown = 0, mShownPrev = 0;
  float mOffset = 0;
  std::shared_ptr<TMyText> mScoreText, mNeededText;
  int mAvaX = 0, mAvaY = 0;
  int mWinX = 0, mWinY = 0, mWinW = 0, mWinH = 0;
  std::shared_ptr<TSprite> mStartMarker, mStars[3], mParkedStar, mNextStar;
  bool mNextFadeIn = false, mNextFadeOut = false;
  int mStarsInView = 0;
};
