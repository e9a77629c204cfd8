/*
 * Runs the score display during play: a counter, a needed score, and a scrolling road on which the
 * player's carriage passes stars and friends placed by their scores. AddScore queues points,
 * Update pays them into mScore, the shown score follows in steps, and UpdateScoreLine turns the
 * shown score into a carriage position and a road offset. CheckGetCheckpointOnRoad then reacts to
 * whatever the carriage has passed. Setting up has an order: SetImgCoordinates creates the
 * segments and measures, CreateMyCoach needs those measures, and SetStars needs the segments and
 * the player's avatar. Segments are reused in a ring, so each one stands for a later checkpoint
 * every time it comes round.
 */
#include "game/match3/ui/ScorePanel.h"

#include <algorithm>
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/contract/Carriages.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/ui/AvatarPath.h"
#include "game/shell/Neighbours.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/social/contract/LevelFriends.h"
#include "halvex/core/MPTK.h"

using match3ui::Picture;
using match3ui::Place;

namespace {

constexpr int kSegmentLayer = 666;
// Length of the score interval used once no real checkpoint is left, so the carriage always has a
// next goal to move towards.
constexpr int kVirtualCheckpoint = 5000;

// A layout that has not been fetched yet reads as 0 for any key.
int Key(const std::map<std::string, int>* layout, const std::string& key) {
  return layout ? StageArt::Setting(*layout, key) : 0;
}

std::string Fmt(const char* format, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

float X(const TSprite& s) { return s.spec.transform.m20; }
float Y(const TSprite& s) { return s.spec.transform.m21; }

int ScreenHeight() { return StageArt::AppHeight(); }

// The step the shown score takes towards the score, by the gap between them.
int ShownStep(int gap) {
  // The first row whose limit the gap exceeds decides: a gap of 950 moves by 45, a gap of exactly
  // 100 by 1. No step is larger than the limit of its row, so the shown score cannot overshoot,
  // and a gap of zero or less gives no movement.
  static const struct {
    int above;
    int step;
  } kSteps[] = {{5000, 100}, {1000, 50}, {900, 45}, {800, 40}, {700, 35}, {600, 30},
                {500, 25},   {400, 20},  {300, 15}, {200, 10}, {100, 5},  {0, 1}};
  for (const auto& s : kSteps) {
    if (gap > s.above) return s.step;
  }
  return 0;
}

}  // namespace

// --- set-up --------------------------------------------------------------------------

TMatch3ScorePanel::TMatch3ScorePanel() {
  // Only the address of the settings table is kept; the panel does not own it and relies on it
  // staying in place.
  mLayout = &Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"TMatch3ScorePanel"));
  CreateImg();
}

TMatch3ScorePanel::~TMatch3ScorePanel() = default;

void TMatch3ScorePanel::CreateImg() {
  mAnchor = TSprite::Create(0);
  mScoreText = TMyText::Create(10, std::string("0"), Kivo::FONT_ZEZOZ_IVU_75);
  Place(*mScoreText, static_cast<float>(Key(mLayout, "text_x")), static_cast<float>(Key(mLayout, "text_y")));
  mScoreText->SetRect(Kivo::TRect<int>(0, 0, Key(mLayout, "text_w"), Key(mLayout, "text_h")));
  mScoreText->SetCenterAuto();
  // Centred in its box, as the needed score under it is.
  mScoreText->justification = 0;
  mWinX = Key(mLayout, "win_x");
  mWinY = Key(mLayout, "win_y");
  mWinW = Key(mLayout, "win_w");
  mWinH = Key(mLayout, "win_h");
  mLeftCover = TSprite::Create(0, Picture("images/match3/interface/bar_cover_1"));
  // The covers start transparent and appear through SetAlpha.
  mLeftCover->spec.alpha = 0;
  mRightCover = TSprite::Create(0, Picture("images/match3/interface/bar_cover_2"));
  mRightCover->spec.alpha = 0;
}

// Here v.x and v.y are the panel's position and v.z its width. Everything placed on the road later
// relies on mLeft, mRight and mSegW from this method.
void TMatch3ScorePanel::SetImgCoordinates(Kivo::KivoVector3 v) {
  Place(*mAnchor, v.x + static_cast<float>(Key(mLayout, "cover_x")),
        v.y + static_cast<float>(Key(mLayout, "cover_y")));
  mLeft = static_cast<int>(X(*mAnchor));
  const float ay = Y(*mAnchor);
  Place(*mLeftCover, X(*mAnchor) - (match3ui::IsPhone() ? 1.0f : 0.0f), ay);
  const float rw = static_cast<float>(mRightCover->GetTextureWidth());
  // The height difference is added so that the lower edges of both covers line up even when their
  // pictures differ in height.
  Place(*mRightCover, v.x + v.z - rw + 2,
        ay + static_cast<float>(mLeftCover->GetTextureHeight() - mRightCover->GetTextureHeight()));
  mRight = static_cast<int>(X(*mRightCover) + rw);
  mSegW = Picture("images/match3/interface/score_road_1")
              ? Picture("images/match3/interface/score_road_1")->GetWidth()
              : 0;
  // A road picture that failed to load must not make the road endless.
  const int w = std::max(1, mSegW);
  // More segments than fit are created, because the road slides left by a whole segment before one
  // is reused. A road 700 wide with segments of 100 gets 9, so the right end stays covered at the
  // full offset.
  const int n = (mRight - mLeft + w) / w + 1;
  mSegments.clear();
  for (int k = 0; k < n; ++k) {
    ScoreRoad road;
    road.picture = k % 3 + 1;
    // The slot is the segment's place on screen and the checkpoint its index in the sorted list.
    // They start equal and drift apart as segments are reused.
    road.slot = k;
    road.checkpoint = k;
    road.segment = TSprite::Create(kSegmentLayer, Picture(Fmt("images/match3/interface/score_road_%d", road.picture)));
    Place(*road.segment, static_cast<float>(mLeft + k * mSegW), ay);
    mSegments.push_back(road);
  }
  SliderSetParam(mLeft, static_cast<int>(ay), mRight - mLeft);
}

void TMatch3ScorePanel::SliderSetParam(int x, int y, int width) {
  if (!match3ui::IsPhone()) return;
  if (!mSlider) mSlider = TSprite::Create(0, Picture("images/match3/interface/slider_00"));
  Place(*mSlider, static_cast<float>(x), static_cast<float>(y));
  // The width itself is the horizontal scale, so the picture is stretched by that factor.
  mSlider->spec.transform.m00 = static_cast<float>(width);
}

void TMatch3ScorePanel::CreateMyCoach() {
  mCarriageLayout = &Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"TCarriageList"));
  mCarrSpeed = 0;
  // The carriage rests at the middle of the first segment, the spot where the start marker is
  // placed too.
  mCarrBaseX = static_cast<float>(mLeft) + static_cast<float>(mSegW) / 2;
  Kivo::SceneRoradu::CreateCarriageDiff(false, &mCarriage.body, &mCarriage.wheel1, &mCarriage.wheel2);
  // An empty body stands in when no carriage was created, so the placing below and the road
  // movement still have a sprite to work on.
  if (!mCarriage.body) mCarriage.body = TSprite::Create(0);
  mCarriage.avatar = Kivo::FriendManager::GetOwnAvatar();
  int bodyH = 0;
  TSprite::SpriteList children = mCarriage.body->GetAllChildren();
  if (!children.empty()) {
    TSprite::Ptr picture = children.back();
    bodyH = picture->GetTextureHeight();
    // Moving the picture's centre to its top edge would shift its parts, so they are lowered by
    // half its height to match.
    picture->spec.centerY = 0;
    for (const TSprite::Ptr& c : picture->GetAllChildren()) c->spec.transform.m21 += bodyH / 2;
  }
  mCarrScale = match3ui::IsPhone() ? 0.45f : 0.6f;
  match3ui::SetScale(*mCarriage.body, mCarrScale, mCarrScale);
  const int wheelH = mCarriage.wheel1 ? mCarriage.wheel1->GetTextureHeight() : 0;
  // The carriage stands on the lower edge of the screen. With a body of 100, wheels of 40 and a
  // scale of 0.6, its origin lies (100 + 20) * 0.6 = 72 above that edge.
  Place(*mCarriage.body, mCarrBaseX,
        static_cast<float>(ScreenHeight()) - (static_cast<float>(bodyH) + wheelH / 2.0f) * mCarrScale);
  mMaxStep = Key(mCarriageLayout, "max_speed_carr");
  Kivo::ProfileServices* profile = Kivo::GetNeighbours().profile;
  int level = profile ? profile->GetCarriageLevel() : 0;
  if (level == 0) level = 1;
  mAvaX = Key(mCarriageLayout, Fmt("level%d_ava_x", level));
  mAvaY = Key(mCarriageLayout, Fmt("level%d_ava_y", level + 1)) + bodyH / 2;
}

void TMatch3ScorePanel::SetStars(int star1, int star2, int star3, int level) {
  int t[3] = {star1, star2, star3};
  // Thresholds may come in any order; sorted, 30, 10, 20 become 10, 20, 30, and star 1 gets the
  // lowest.
  std::sort(t, t + 3);
  std::vector<Kivo::LevelFriend> friends = Kivo::FriendManager::GetFriendsForLevel(level);
  // Friends are loaded only when none are known for the level, and the list is read again
  // afterwards. If it still has five entries or fewer, invented ones are generated so that the
  // road is not left bare.
  if (friends.empty()) {
    Kivo::FriendManager::LoadScoresForLevel(level, t[0], t[1], t[2]);
    friends = Kivo::FriendManager::GetFriendsForLevel(level);
    if (friends.size() <= 5) {
      Kivo::FriendManager::GenerateFakeFriends(level, t[0], t[1], t[2]);
    }
  }
  mCheckpoints.clear();
  mStartMarker = TSprite::Create(kSegmentLayer);
  // The last number but one is the kind: 2 is a star still ahead, 3 a friend still ahead, 1 a star
  // reached but still on the road, 0 nothing left to do. The start marker is added first so that
  // the stable sort keeps it in front of other entries with score 0.
  mCheckpoints.push_back({0, 0, mStartMarker, 0, false});
  for (int k = 0; k < 3; ++k) {
    mStars[k] = TSprite::Create(k == 0 ? kSegmentLayer : 2, Picture(Fmt("images/match3/interface/star%d", k + 1)));
    mStars[k]->SetCenterAuto();
    mCheckpoints.push_back({t[k], k + 1, mStars[k], 2, false});
  }
  const float ay = Y(*mAnchor);
  // Two sprites stay fixed while the road moves: one at the left edge takes over the last star
  // that scrolled out, one at the right edge announces the next star to come.
  mParkedStar = TSprite::Create(kSegmentLayer);
  Place(*mParkedStar, static_cast<float>(mLeft), ay);
  mParkedStar->SetVisible(false);
  mNextStar = TSprite::Create(kSegmentLayer);
  Place(*mNextStar, static_cast<float>(mRight), ay);
  mNextStar->spec.alpha = 0;
  // CreateMyCoach may not have run yet, in which case the carriage table is fetched here.
  mAvaSize = Key(mCarriageLayout ? mCarriageLayout : &Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"TCarriageList")),
                 "ava_size");
  const bool phone = match3ui::IsPhone();
  for (const Kivo::LevelFriend& f : Kivo::FriendManager::GetFriendsForLevel(level)) {
    if (!f.avatar.loaded && !f.fake) Kivo::TFacebook::DownloadAva(f.id, f.avatar.url);
    TSprite::Ptr carriage = Kivo::SceneRoradu::CreateCarriage(false, f.carriageLevel, false, false);
    if (!carriage) carriage = TSprite::Create(0);
    Kivo::SharedItemRef<Kivo::KivoImage> picture;
    if (f.avatar.loaded) {
      // Only a file of the avatar folder may name a picture.
      if (match3ui::IsAvatarFile(f.avatar.path)) picture = Picture(f.avatar.path);
    } else {
      picture = f.avatar.image;
    }
    // A friend without a usable picture gets a silhouette, so the avatar sprite has something to
    // show.
    if (!picture) {
      picture = Picture(f.gender == "female" ? "images/friends/silhouette_woman" : "images/friends/silhouette");
      MPTK::logMessage("TMatch3ScorePanel::SetStars() BAD AVATAR gender = %s", f.gender.c_str());
      MPTK::logMessage("TMatch3ScorePanel::SetStars() (*it)->avatar->loaded = %d", f.avatar.loaded ? 1 : 0);
    }
    int y = Key(mCarriageLayout, Fmt("level%d_ava_y", f.carriageLevel + 1 == 0 ? 1 : f.carriageLevel + 1));
    TSprite::SpriteList parts = carriage->GetAllChildren();
    int bodyH = 0;
    if (!parts.empty()) {
      TSprite::Ptr body = parts.back();
      bodyH = body->GetTextureHeight();
      body->spec.centerY += static_cast<float>(y);
      for (const TSprite::Ptr& c : body->GetAllChildren()) c->spec.transform.m21 -= static_cast<float>(y);
    }
    TSprite::Ptr avatar = TSprite::Create(0, picture);
    const int pw = avatar->GetTextureWidth();
    // Scales the picture to the wanted width: a size of 60 and a picture 120 wide give 0.5. A
    // width of zero keeps scale 1 and avoids a division by zero.
    const float s = pw > 0 ? static_cast<float>(mAvaSize) / static_cast<float>(pw) : 1.0f;
    match3ui::SetScale(*avatar, s, s);
    avatar->SetCenterAuto();
    carriage->AddChild(avatar);
    const float cs = phone ? 0.45f : 0.6f;
    match3ui::SetScale(*carriage, cs, cs);
    carriage->spec.transform.m21 += -0.2f * static_cast<float>(bodyH) * cs + static_cast<float>(y);
    mCheckpoints.push_back({f.levelScore, 0, carriage, 3, false});
  }
  const int ownW = mCarriage.avatar ? mCarriage.avatar->GetWidth() : 0;
  mOwnAvaScale = ownW > 0 ? static_cast<float>(mAvaSize) / static_cast<float>(ownW) : 1.0f;
  // Stable, so that equal scores keep the order they were added in.
  std::stable_sort(mCheckpoints.begin(), mCheckpoints.end(),
                   [](const ScoreScroll& a, const ScoreScroll& b) { return a.score < b.score; });
  // Holds the scores still to be reached, in rising order and without the start marker.
  // UpdateScoreLine takes one from the front for each checkpoint passed.
  mAhead.clear();
  for (const ScoreScroll& cp : mCheckpoints) {
    if (cp.kind != 0) mAhead.push_back(cp.score);
  }
  mPrevious = 0;
  mNext = mAhead.empty() ? kVirtualCheckpoint : mAhead.front();
  SetupSpritesOnRoad();
  // Can be counted only after SetupSpritesOnRoad has given the segments their markers. With one
  // star in view, the fixed sprite at the right edge shows star 2; with all three in view it is
  // hidden.
  mStarsInView = CountingFirstStars();
  if (mStarsInView < 3) {
    mNextStar->SetTexture(Picture(Fmt("images/match3/interface/star%d", mStarsInView + 1)));
    mNextStar->SetCenterAuto();
  } else {
    mNextStar->SetTexture(Kivo::SharedItemRef<Kivo::KivoImage>());
    mNextStar->SetVisible(false);
  }
}

void TMatch3ScorePanel::AddFlag(ScoreRoad& road, const ScoreScroll& cp) {
  // Only stars not yet reached get a flag; friends and the start marker have none.
  if (cp.kind != 2 || cp.star == 0) return;
  TSprite::Ptr flag = TSprite::Create(0, Picture("images/match3/interface/checkpoint"));
  Place(*flag,
        static_cast<float>(mSegW) / 2 - cp.marker->spec.centerX +
            static_cast<float>(cp.marker->GetTextureWidth() - flag->GetTextureWidth()) / 2,
        0);
  road.segment->AddChild(flag);
}

void TMatch3ScorePanel::SetupSpritesOnRoad() {
  const float rcw = static_cast<float>(mRightCover->GetTextureWidth());
  for (ScoreRoad& road : mSegments) {
    const float sx = X(*road.segment);
    // Only as many checkpoints as there are segments fit at first. The rest wait in the list until
    // ChangeSpritesOnRoad brings them in.
    if (road.checkpoint < static_cast<int>(mCheckpoints.size())) {
      const ScoreScroll& cp = mCheckpoints[road.checkpoint];
      road.marker = cp.marker;
      road.marker->spec.transform.m20 = sx + static_cast<float>(mSegW) / 2;
      // The marker's own height offset is kept and the road's height added to it, so a marker must
      // be put on the road just once.
      road.marker->spec.transform.m21 += Y(*road.segment);
      AddFlag(road, cp);
      road.shown = true;
      road.leaving = false;
      // A marker that would reach under the right cover starts transparent, and
      // CheckGetCheckpointOnRoad fades it in once it is clear of it.
      if (sx + mSegW / 2.0f + road.marker->GetTextureWidth() > mRight - rcw) {
        road.shown = false;
        road.marker->spec.alpha = 0;
      }
    } else {
      road.marker = mStartMarker;
      road.shown = true;
      road.leaving = false;
    }
  }
}

float TMatch3ScorePanel::AnnounceEdge(const ScoreRoad& road) const {
  const float flagW = static_cast<float>(Picture("images/match3/interface/checkpoint")
                                             ? Picture("images/match3/interface/checkpoint")->GetWidth()
                                             : 0);
  // The position at which a star on the road takes over from the fixed one. With a right edge of
  // 700, a cover of 80, a marker of 40 and a flag of 60, this is 700 - 40 + 20 - 30 = 650.
  return static_cast<float>(mRight) - mRightCover->GetTextureWidth() / 2.0f +
         road.marker->GetTextureWidth() / 2.0f - flagW / 2;
}

int TMatch3ScorePanel::CountingFirstStars() {
  int n = 0;
  for (const ScoreRoad& road : mSegments) {
    if (road.checkpoint >= static_cast<int>(mCheckpoints.size())) continue;
    const ScoreScroll& cp = mCheckpoints[road.checkpoint];
    if (cp.kind != 2) continue;
    if (X(*road.segment) + mSegW / 2.0f <= AnnounceEdge(road)) ++n;
  }
  return n;
}

void TMatch3ScorePanel::SetWinScore(int target) {
  mNeeded = mTarget = target;
  mTargetStar = TSprite::Create(1, Picture("images/match3/sls_01"));
  mNeededText = TMyText::Create(10, Fmt("%d", target), Kivo::FONT_ZEZOZ_IVU_75);
  mTargetMarkerW = static_cast<float>(mTargetStar->GetTextureWidth());
  // The text and the marker's width have to exist first, since both enter the position.
  PlaceTargetMarker();
  mTargetStar->spec.transform.m21 = static_cast<float>(Key(mLayout, "star_y"));
  Place(*mNeededText, mWinX + mTargetMarkerW / 2, static_cast<float>(Key(mLayout, "star_texty")));
  mNeededText->SetRect(Kivo::TRect<int>(0, 0, mWinW, mWinH));
  mNeededText->SetCenterAuto();
  // Centred in its box: PlaceTargetMarker puts the star just left of it.
  mNeededText->justification = 0;
  // Set last, because Update and Draw use the needed score's text and star without a further check
  // once this is true.
  mTargetShown = true;
}

void TMatch3ScorePanel::PlaceTargetMarker() {
  const int textW = Kivo::FONT_ZEZOZ_IVU_75 ? Kivo::FONT_ZEZOZ_IVU_75->StringWidth(mNeededText->text) : 0;
  // Puts the star before the centred figures. With a box at 100, 200 wide, a star of 40 and a text
  // of 60, it starts at 200 - 22 - 30 = 148. Update repeats this each frame, since the text
  // narrows as the needed score loses digits.
  mTargetStar->spec.transform.m20 = mWinX + mWinW / 2.0f - 1.1f * mTargetMarkerW / 2 - textW / 2.0f;
}

// --- play ----------------------------------------------------------------------------

void TMatch3ScorePanel::AddScore(int points, bool) {
  // Score goals are credited at once, while the visible score has to wait for the queue.
  if (mGoals) {
    for (sTaskStart& task : *mGoals) {
      if (task.kind == Kivo::COND_SCORE) task.zero += points;
    }
  }
  mBumpActive = true;
  ssScore batch;
  batch.points = points;
  // The rate is in points per second and grows with the batch and with the queue: 60 points alone
  // run at 1920, and as the second batch in line at 3840, so a long queue empties faster.
  batch.rate = static_cast<float>(points) * static_cast<float>(mQueue.size() + 1) * 32;
  mQueue.push_back(batch);
}

int TMatch3ScorePanel::GetQueuedPoints() const {
  int n = 0;
  for (const ssScore& s : mQueue) n += s.points - s.taken;
  return n;
}

void TMatch3ScorePanel::GetResourceData(int* score, int* target) const {
  // Both numbers are given out while the score has not gone above the target; reaching it exactly
  // still counts as open. Beyond it both read 0. Either pointer may be null.
  const bool open = mScore <= mTarget;
  if (score) *score = open ? mScore : 0;
  if (target) *target = open ? mTarget : 0;
}

void TMatch3ScorePanel::ApplyPreWin() {
  // Once the board signals that it is winning, its own score replaces the panel's directly,
  // without passing through the queue.
  if (mBoardPreWin && *mBoardPreWin && mBoardScore && mScore != *mBoardScore) mScore = *mBoardScore;
}

void TMatch3ScorePanel::Update(float dt) {
  if (mQueue.empty()) {
    ApplyPreWin();
  } else {
    ssScore& batch = mQueue.front();
    mAccum += dt * batch.rate;
    if (mAccum >= 0.1f) {
      const int m = static_cast<int>(mAccum);
      const int rest = batch.points - batch.taken;
      // A batch of 60 at a frame of 0.02 seconds gives 38 points first, then the remaining 22,
      // after which it leaves the queue. Paying only the rest keeps the total equal to what was
      // added. The reference to the batch is invalid after pop_front.
      if (rest < m) {
        mScore += rest;
        mNeeded = std::max(0, mNeeded - rest);
        mQueue.pop_front();
      } else {
        mScore += m;
        batch.taken += m;
        mNeeded = std::max(0, mNeeded - m);
      }
      mAccum = 0;
      ApplyPreWin();
      if (mTargetShown) mNeededText->SetString(Fmt("%d", mNeeded));
    }
  }
  // The order matters: the shown score moves first, the road and carriage follow it, checkpoints
  // are tested against the new carriage position, and the wheels turn by the speed just worked
  // out.
  CalcScoreForRoad();
  UpdateScoreLine(&dt);
  CheckGetCheckpointOnRoad(&dt);
  mCarriage.Go(-mCarrSpeed);

  if (mBumpActive) {
    mBumpTime += dt * 8;
    if (mBumpTime > 1) {
      mBumpTime = 0;
      mBumpActive = false;
    }
    // The text swells to 1.2 and back within an eighth of a second. The time is set to 0 before
    // this line when the bump ends, so the last value is exactly the resting size.
    mBumpScale = 1 + 0.2f * std::sin(mBumpTime * static_cast<float>(M_PI));
    if (match3ui::IsPhone() && mScore > 9999) mBumpScale *= 0.85f;
    mScoreText->SetScale(mBumpScale);
    if (mNeededText && mNeeded > 0) mNeededText->SetScale(mBumpScale);
  }
  if (mTargetShown) PlaceTargetMarker();
}

float TMatch3ScorePanel::GetScoreTextScale() const { return mScoreText->spec.transform.m00; }

float TMatch3ScorePanel::GetCarriageX() const { return mCarriage.body ? X(*mCarriage.body) : mCarrBaseX; }

void TMatch3ScorePanel::CalcScoreForRoad() {
  if (mShown != mScore) mShown += ShownStep(mScore - mShown);
  mScoreText->SetString(Fmt("%d", mShown));
}

void TMatch3ScorePanel::UpdateScoreLine(const float*) {
  if (!mCarriage.body) return;
  // Taken before mShownPrev is updated, otherwise the shown score would look unchanged on every
  // frame.
  const bool idle = mShown == mShownPrev && !mCatchingUp;
  mShownPrev = mShown;
  // Two checkpoints on one score (equal thresholds, a friend on a
  // threshold) leave no interval between them: the next one counts as
  // reached instead of dividing by zero.
  const int span = mNext - mPrevious;
  if (span <= 0 || static_cast<float>(mScore - mPrevious) / static_cast<float>(span) >= 1) mCatchingUp = true;
  auto ratio = [this]() {
    // The extra 1 means a checkpoint is passed only when the shown score is above it: from 0 to
    // 1000, a score of 1000 gives 1000/1001. It also keeps the divisor at 1 for two equal
    // checkpoints.
    const int d = mNext + 1 - mPrevious;
    return d <= 0 ? 2.0f : static_cast<float>(mShown - mPrevious) / static_cast<float>(d);
  };
  float f = ratio();
  if (f >= 1) {
    // Several checkpoints can be passed in one call. With 1000, 1000 and 3000 ahead and 1010
    // shown, the first two are taken off and the loop stops at 10/2001, with mPassed raised by 2.
    do {
      ++mPassed;
      mPrevious = mNext;
      if (!mAhead.empty()) mAhead.pop_front();
      mNext = mAhead.empty() ? mNext + kVirtualCheckpoint : mAhead.front();
      f = ratio();
    } while (f > 1);
  }
  float& carrX = mCarriage.body->spec.transform.m20;
  if ((idle && carrX > mCarrBaseX) || mCatchingUp) {
    // The road slides left by a hundredth of the carriage's distance from its resting place, so
    // the movement slows as the carriage comes back to it.
    mOffset += (carrX - mCarrBaseX) * 0.01f;
    if (CheckRoadPos()) {
      mOffset = 0;
      // Reusing a segment shifts the road by one segment, so the count drops by one as the offset
      // returns to 0. With segments of 100, two passed and an offset of 100 mean the same place as
      // one passed and no offset.
      --mPassed;
      if (carrX == mCarrBaseX) mCatchingUp = false;
    }
    for (ScoreRoad& road : mSegments)
      road.segment->spec.transform.m20 = static_cast<float>(mLeft + mSegW * road.slot) - mOffset;
  }
  const float t = f * mSegW + mCarrBaseX + static_cast<float>(mSegW * mPassed) - mOffset;
  const float d = (t - carrX) * 0.1f;
  float step;
  if (t > carrX) {
    // Moving ahead covers a tenth of the distance per call, limited by the table's maximum. Moving
    // back takes the target position at once, because there the sliding road sets the pace.
    step = std::min(d, static_cast<float>(mMaxStep));
    mCarrSpeed = step;
    carrX += step;
  } else {
    carrX = t;
    // The distance is negative or zero here, so the sign change keeps the wheels rolling forwards
    // while the road slides underneath.
    mCarrSpeed = -2 * d;
    step = d;
  }
  // The carriage stops half a segment before the right edge; further progress shows through the
  // road's movement.
  const float limit = static_cast<float>(mRight) - mSegW / 2.0f;
  if (carrX > limit) {
    carrX = limit;
    mCarrSpeed = step;
  }
  for (ScoreRoad& road : mSegments) {
    // Markers follow their segment, except those that are leaving, whose path is set in
    // CheckGetCheckpointOnRoad.
    if (road.marker && road.marker->IsVisible() && !road.leaving)
      road.marker->spec.transform.m20 = X(*road.segment) + mSegW / 2.0f;
  }
}

bool TMatch3ScorePanel::CheckRoadPos() {
  bool found = false;
  for (const ScoreRoad& road : mSegments) {
    // A segment counts as gone only when it lies more than its full width to the left of the road,
    // so nothing visible is taken away.
    if (X(*road.segment) < static_cast<float>(mLeft - mSegW)) found = true;
  }
  if (!found) return false;
  const int n = static_cast<int>(mSegments.size());
  for (ScoreRoad& road : mSegments) {
    // All segments move down one slot and the first goes to the end. Its checkpoint rises by the
    // number of segments: with 9 of them, the one that showed checkpoint 0 now shows 9.
    if (--road.slot < 0) {
      road.slot = n - 1;
      road.checkpoint += n;
      road.segment->spec.transform.m20 = static_cast<float>(mLeft + mSegW * road.slot) - mOffset;
      ChangeSpritesOnRoad(&road);
    }
  }
  return true;
}

void TMatch3ScorePanel::ChangeSpritesOnRoad(ScoreRoad* road) {
  // Removes the flag and particles of the former checkpoint before the segment gets its new
  // content.
  road->segment->RemoveChildren();
  if (road->checkpoint < static_cast<int>(mCheckpoints.size())) {
    const ScoreScroll& cp = mCheckpoints[road->checkpoint];
    road->marker = cp.marker;
    road->marker->spec.transform.m20 = X(*road->segment) + mSegW / 2.0f;
    road->marker->spec.transform.m21 += Y(*road->segment);
    // Starts transparent with shown set to false, which lets CheckGetCheckpointOnRoad fade the
    // marker in at the right edge.
    road->marker->spec.alpha = 0;
    road->picture = road->picture % 3 + 1;
    road->segment->SetTexture(Picture(Fmt("images/match3/interface/score_road_%d", road->picture)));
    AddFlag(*road, cp);
    road->shown = false;
    road->leaving = false;
  } else {
    road->shown = true;
    road->leaving = false;
    // Past the last checkpoint the segment still holds its former marker, which has to be hidden
    // or it would travel in again from the right.
    if (road->marker) road->marker->SetVisible(false);
  }
}

std::wstring TMatch3ScorePanel::Particle(const char* base) const {
  const bool small = match3ui::IsPhone() || !match3ui::IsRetina();
  return Kivo::StringToKivoString(std::string("images/commons/particles/") + base +
                                  (small ? "-iPhone.pyro" : ".pyro"));
}

void TMatch3ScorePanel::CheckGetCheckpointOnRoad(const float* dt) {
  const float carrX = GetCarriageX();
  const float rcw = static_cast<float>(mRightCover->GetTextureWidth());
  const int speed = !match3ui::IsPhone() && match3ui::IsRetina() ? 2 : 1;
  for (size_t i = 0; i < mSegments.size(); ++i) {
    ScoreRoad& road = mSegments[i];
    if (road.checkpoint >= static_cast<int>(mCheckpoints.size()) || !road.marker) continue;
    ScoreScroll& cp = mCheckpoints[road.checkpoint];
    const float sx = X(*road.segment);
    // The carriage has passed the marker's middle. Changing the kind inside is what makes the
    // sound and the particles happen once per checkpoint.
    if (carrX > sx + mSegW / 2.0f) {
      if (cp.kind == 2) {
        match3::PlaySound("match3.star");
        road.marker->AddChild(TMyPyro::Create(kSegmentLayer, Particle("stars"), 0, 0));
        cp.kind = 1;
      } else if (cp.kind == 3) {
        match3::PlaySound("match3.star");
        const bool big = !match3ui::IsPhone() && match3ui::IsRetina();
        road.marker->AddChild(TMyPyro::Create(kSegmentLayer, Particle(big ? "stars" : "stars-carriege"), 0, 0));
        cp.kind = 0;
        // A friend's departure starts at time 0 and runs to 1. The entry stores the segment's
        // index, so the list of segments must not be rebuilt while something is leaving.
        mLeaving.push_back({0.0f, speed, static_cast<int>(i), 3});
        road.leaving = true;
      }
    }
    // A star already reached has scrolled to the left edge: the fixed sprite takes its picture and
    // stays there. The entry starts at time 1, so the road's own star is hidden as soon as time
    // advances.
    if (road.shown && cp.kind == 1 && sx + road.segment->GetTextureWidth() / 2.0f <= mLeft) {
      mParkedStar->SetTexture(road.marker->texture);
      mParkedStar->SetCenterAuto();
      mParkedStar->spec.alpha = 1;
      mParkedStar->SetVisible(true);
      cp.kind = 0;
      mLeaving.push_back({1.0f, speed, static_cast<int>(i), 2});
      road.leaving = true;
    }
    // When a star on the road reaches the right edge, the fixed sprite changes to the one after
    // it: star 1 brings in picture 2. The third has no successor, so the sprite fades out instead.
    if (mStarsInView < 3 && cp.kind == 2 && !cp.announced && !road.shown &&
        sx + mSegW / 2.0f <= AnnounceEdge(road)) {
      cp.announced = true;
      if (cp.star == 1 || cp.star == 2) {
        mNextStar->spec.alpha = 0;
        mNextStar->SetTexture(Picture(Fmt("images/match3/interface/star%d", cp.star + 1)));
        mNextFadeIn = true;
      } else if (cp.star == 3) {
        mNextFadeOut = true;
      }
      mNextStar->SetCenterAuto();
      // A value above 1 skips the gradual fade, so the road's star is there the moment the fixed
      // one changes.
      road.marker->spec.alpha = 1.1f;
    }
    if (!road.shown && sx + mSegW / 2.0f + road.marker->GetTextureWidth() < mRight - rcw) {
      road.marker->spec.alpha += 0.04f;
      if (road.marker->spec.alpha > 1) road.shown = true;
    }
  }
  // The number in view is set once in SetStars, so this fading is left out when all three stars
  // were visible from the start.
  if (mStarsInView < 3 && mNextStar) {
    float& a = mNextStar->spec.alpha;
    if (mNextStar->IsVisible() && a < 1 && mNextFadeIn) {
      a += 0.02f;
      if (a > 1) mNextFadeIn = false;
    }
    if (mNextStar->IsVisible() && a > 0 && mNextFadeOut) {
      a -= 0.04f;
      if (a <= 0) {
        mNextFadeOut = false;
        mNextStar->SetVisible(false);
      }
    }
  }
  for (DestroyFriend& leave : mLeaving) {
    // The time runs at 1.5 per second, which gives a friend's carriage about two thirds of a
    // second to leave.
    leave.time += *dt * 1.5f;
    ScoreRoad& road = mSegments[leave.segment];
    if (!road.marker) continue;
    if (leave.time > 1) {
      road.marker->SetVisible(false);
    } else if (leave.kind == 3) {
      const float t = leave.time, h = t * static_cast<float>(M_PI) / 2;
      road.marker->spec.transform.RotateRad((1 - t) * -0.05f);
      road.marker->spec.transform.m20 -= 3.0f * leave.speed;
      // The carriage hops up and then drops: at time 0 it rises by 6 times the speed per call, at
      // 0.5 it already falls by about 1.9, and at 1 by 8, while drifting steadily to the left.
      road.marker->spec.transform.m21 -=
          leave.speed * ((6 - 6 * t) * std::cos(h) - 8 * std::sin(h) * std::sin(h));
    } else {
      road.marker->spec.transform.m20 = X(*road.segment) + mSegW / 2.0f;
      road.marker->spec.alpha = 0;
      for (const TSprite::Ptr& c : road.segment->GetAllChildren()) c->spec.alpha = 0;
    }
  }
  for (auto it = mLeaving.begin(); it != mLeaving.end(); ++it) {
    if (it->time > 1) {
      // Erasing invalidates the iterator, so one finished entry is removed per call. Others that
      // are done stay hidden and go on the following calls.
      mLeaving.erase(it);
      break;
    }
  }
}

void TMatch3ScorePanel::Carriage::Go(float a) {
  // Ten degrees for each unit moved, so a step of 3 turns the wheels by 30 degrees. The remainder
  // keeps the angle within one full turn.
  const float turn = std::fmod(a * -10 * static_cast<float>(M_PI) / 180, 2 * static_cast<float>(M_PI));
  for (TSprite* w : {wheel1.get(), wheel2.get()}) {
    if (!w) continue;
    Kivo::KivoTransform2D r;
    r.RotateRad(turn);
    w->spec.transform = r * w->spec.transform;
  }
}

// --- drawing --------------------------------------------------------------------------

void TMatch3ScorePanel::Draw(Kivo::Graphics* g) {
  match3ui::DrawTree(*mAnchor, g);
  if (mSlider) match3ui::DrawTree(*mSlider, g);
  const bool shift = !match3ui::IsPhone() && match3ui::IsRetina();
  if (g) {
    g->PushState();
    // The segments are wider in total than the road, so they are clipped to it. Markers are drawn
    // after the clip is lifted, which lets them stand out above the road and the covers.
    g->ClipRect(static_cast<int>(X(*mAnchor)) + (shift ? 1 : 0), 0, mRight - mLeft - (shift ? 1 : 0),
                ScreenHeight());
  }
  for (ScoreRoad& road : mSegments) match3ui::DrawTree(*road.segment, g);
  if (g) g->PopState();
  match3ui::DrawTree(*mLeftCover, g);
  match3ui::DrawTree(*mRightCover, g);
  for (ScoreRoad& road : mSegments) {
    if (road.marker && road.marker->IsVisible()) match3ui::DrawTree(*road.marker, g);
  }
  if (mParkedStar) match3ui::DrawTree(*mParkedStar, g);
  if (mNextStar) match3ui::DrawTree(*mNextStar, g);
  // The player's avatar is an image and not part of the sprite tree, so its scale, place and
  // opacity are applied by hand. It is drawn before the body, which then covers whatever overlaps.
  if (g && mCarriage.avatar && mCarriage.body) {
    g->SetColor(Kivo::KivoColor(255, 255, 255, mAvaAlpha));
    g->SetColorizeImages(true);
    Kivo::KivoTransform2D m;
    m.Scale(mOwnAvaScale * mCarrScale, mOwnAvaScale * mCarrScale);
    g->DrawImageMatrix(mCarriage.avatar.Get(), m, mAvaX * mCarrScale + X(*mCarriage.body),
                       mAvaY * mCarrScale + Y(*mCarriage.body));
    g->SetColorizeImages(false);
  }
  if (mCarriage.body) match3ui::DrawTree(*mCarriage.body, g);
  match3ui::DrawTree(*mScoreText, g);
  if (mTargetShown) {
    match3ui::DrawTree(*mNeededText, g);
    match3ui::DrawTree(*mTargetStar, g);
  }
}

void TMatch3ScorePanel::SetAlpha(float a) {
  mAnchor->spec.alpha = a;
  if (mSlider) mSlider->spec.alpha = a;
  for (ScoreRoad& road : mSegments) {
    road.segment->spec.alpha = a;
    // Markers still waiting at the right edge are passed over, or fading in the panel would reveal
    // them too early.
    if (road.shown && road.marker) road.marker->spec.alpha = a;
  }
  if (mCarriage.body) mCarriage.body->spec.alpha = a;
  if (mParkedStar) mParkedStar->spec.alpha = a;
  if (mNextStar) mNextStar->spec.alpha = a;
  // The needed score's star comes in with its figures.
  if (mTargetStar) mTargetStar->spec.alpha = a;
  // Squared, the covers lag behind the rest: at 0.5 they are at 0.25, and they meet it again at 1.
  mLeftCover->spec.alpha = a * a;
  mRightCover->spec.alpha = a * a;
  mAvaAlpha = static_cast<int>(a * 255);
}
