/*
 * Places the player's and the friends' carriages on the map's level points, drives them, and fans
 * out crowded rows when they are tapped. SetPathManager has to come first, as level centres and
 * the range of levels shown come from the path; it may leave a move pending, which StartMove later
 * carries out. Friends are loaded there or, failing that, by polling in Update. A tap takes two
 * steps: MouseDown selects a carriage, MouseUp spreads its group or shows its name. The selection
 * is a plain pointer to a carriage owned here, so it must be dropped before the friends are
 * destroyed.
 */
#include "game/map/carriages/TCarriageManager.h"

#include <algorithm>

#include "KivoRavez/geometry/TRect.h"
#include "game/foundation/data/TInstances.h"
#include "game/map/carriages/OwnFriendRecord.h"
#include "game/map/path/TPathManager.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/contract/Profile.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/LevelFriends.h"

namespace Kivo {

namespace {

GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }

bool LoggedIn() {
  auto* profile = dynamic_cast<GamePlay::PlayerProfile*>(Profile());
  return profile && profile->GetLoginStatus();
}

float Width(const Carriage& c) { return static_cast<float>(c.GetRect().width); }

// The i-th of n slots spread over width w from x0; a lone carriage takes
// the first slot rather than dividing by n - 1 = 0.
float Slot(float x0, float w, int i, int n) { return n > 1 ? x0 + i * w / (n - 1) : x0; }

}  // namespace

TCarriageManager::TCarriageManager(float* x, float* y, float* scale)
    : mParentX(x), mParentY(y), mParentScale(scale) {
  mSpreadFactor = TInstances::GetTInst().mIsPhone ? 1.5f : 1.0f;
  FBFriend* own = OwnFriendRecord();
  mPlayer = std::make_unique<Carriage>(own, true);
  mPlayer->SetParentCoordinatesAndScale(mParentX, mParentY, mParentScale);
  mPlayerStart = KivoVector2(x ? *x : 0, y ? *y : 0);
  GamePlay::TProfile* profile = Profile();
  mPlayerLevel = profile ? profile->GetCurrentMatch3Level() : 1;
}

TCarriageManager::~TCarriageManager() {
  mPath = nullptr;
  mSelected = nullptr;
  mFriends.clear();
  mPlayer.reset();
}

KivoVector2 TCarriageManager::Centre(int level) const {
  const TRect<int> r = mPath ? mPath->GetLevelRect(level) : TRect<int>();
  return KivoVector2(static_cast<float>(r.x + r.width / 2), static_cast<float>(r.y + r.height / 2));
}

float TCarriageManager::PlayerWidth() const { return Width(*mPlayer); }

bool TCarriageManager::IsGroupLevel(int level) const {
  return std::find(mGroupLevels.begin(), mGroupLevels.end(), level) != mGroupLevels.end();
}

void TCarriageManager::SetPathManager(TPathManager* manager) {
  mPath = manager;
  if (!mPath) return;
  const TPoint<int> range = mPath->GetMaxAndMinLevels();
  mMaxLevel = range.x;
  mMinLevel = range.y;
  GamePlay::TProfile* profile = Profile();
  const int level = mPlayerLevel;
  if (profile && profile->GetBoolValue("CarriageMove", false) && mPath->IsLevelEnabled(level)) {
    // The level before may lie in the chapter before: the road's way in
    // stands for its point then.
    if (profile->GetBoolValue("ChangeChapterEvent", false) || !mPath->GetMapPoint(level - 1)) {
      mPlayer->SetPos(mPath->GetPath(level - 1));
    } else {
      mPlayer->SetPos(Centre(level - 1));
      mPlayer->SetPath(mPath->GetPath(level - 1));
    }
    // The move is only stored here. The point and mMovePending must both be set before
    // CheckForFriendsCarriages, whose placing reads the flag and may replace the point with one at
    // the end of a row.
    mPending = Centre(level);
    profile->RemoveBoolValue("ChangeChapterEvent");
    mMovePending = true;
  } else {
    mPlayer->SetPos(Centre(level));
  }
  CheckForFriendsCarriages();
}

void TCarriageManager::CheckForFriendsCarriages() {
  if (!LoggedIn() || mFriendsLoaded) return;
  for (const auto& entry : FriendManager::CheckForCarriages()) {
    FBFriend* who = entry.second;
    if (!who || who->fake || who->levelReached < mMinLevel || who->levelReached > mMaxLevel) continue;
    auto carriage = std::make_unique<Carriage>(who, false);
    carriage->SetParentCoordinatesAndScale(mParentX, mParentY, mParentScale);
    const int level = who->levelReached;
    FriendList& list = mFriends[level];
    list.push_back(std::move(carriage));
    // A level becomes a group at its second friend, or at its first where it is the player's
    // level, since carriages then share the point. IsGroupLevel keeps a further friend from adding
    // it again.
    if ((list.size() >= 2 || level == mPlayerLevel) && !IsGroupLevel(level)) mGroupLevels.push_back(level);
    // Set only once a friend has got a carriage, so an empty or out-of-range answer leaves Update
    // to ask again on its 51st call.
    mFriendsLoaded = true;
  }
  for (auto& entry : mFriends) {
    if (IsGroupLevel(entry.first))
      PlaceGroup(entry.first, entry.second);
    else
      PlaceLevel(entry.first, entry.second);
  }
}

void TCarriageManager::PlaceLevel(int level, FriendList& list) {
  const KivoVector2 c = Centre(level);
  const float p = PlayerWidth();
  for (auto& carriage : list) {
    const float w = Width(*carriage);
    // The player is about to leave a lone friend: the two start side by side and the friend slides
    // to the centre. With both 100 wide the offset is 0.1 * 200 = 20 pixels to either side.
    if (level == mPlayerLevel - 1 && mMovePending) {
      carriage->SetPos(c.x - 0.1f * (p + w), c.y);
      carriage->MoveTo(c, true, false);
      mPlayer->SetPos(c.x + 0.1f * (p + w), c.y);
    } else if (level == mPlayerLevel && mMovePending) {
      carriage->SetPos(c);
      carriage->MoveTo(KivoVector2(c.x - 0.1f * (p + w), c.y), true, false);
      mPlayer->SetPos(c.x + 0.1f * (p + w), c.y);
    } else {
      carriage->SetPos(c);
    }
  }
}

void TCarriageManager::PlaceGroup(int level, FriendList& list) {
  const KivoVector2 c = Centre(level);
  const float p = PlayerWidth();
  const int n = static_cast<int>(list.size());
  float s = 0;
  for (auto& carriage : list) s += Width(*carriage);
  // Carriages overlap in a row w wide. Three of 100 give s = 300 and w = 60, so neighbours stand
  // 30 apart; from six on, 1 / n holds w at the mean width, however many there are.
  float k = n < 6 ? 0.2f : 1.0f / n;
  float w = s * k;
  int i = 0;
  if (level == mPlayerLevel && mMovePending) {
    if (n > 4) {
      k = 1.0f / (n + 1);
      w = s * k;
    }
    // The friends make room for the arriving player. With three friends and a player, all 100
    // wide, w1 = 80 and w2 = 60: the friends start at -30, 0 and 30 from the centre and slide to
    // -40, -13.3 and 13.3, leaving 40 for the player.
    const float w1 = w + k * p;
    // This replaces the level centre that SetPathManager stored, so StartMove drives to the free
    // right-hand end.
    mPending = KivoVector2(c.x + w1 / 2, c.y);
    float w2 = w1 - k * p;
    if (n > 4) w2 = w2 / k / n;
    for (auto& carriage : list) {
      carriage->SetPos(Slot(c.x - w2 / 2, w2, i, n), c.y);
      carriage->MoveTo(KivoVector2(c.x - w1 / 2 + i * w1 / n, c.y), true, true);
      ++i;
    }
  } else if (level == mPlayerLevel) {
    const float w1 = w + 0.2f * p;
    mPlayer->SetPos(c.x + w1 / 2, c.y);
    for (auto& carriage : list) {
      carriage->SetPos(c.x - w1 / 2 + i * w1 / n, c.y);
      ++i;
    }
  } else if (level == mPlayerLevel - 1 && mMovePending) {
    if (n > 4) {
      k = 1.0f / (n + 1);
      w = s * k;
    }
    // The reverse of the arrival: the row starts with the player at its right end and the friends
    // close up at once, while the player waits for StartMove.
    const float w1 = w + k * p;
    mPlayer->SetPos(c.x + w1 / 2, c.y);
    float w2 = w1 - k * p;
    if (n > 4) w2 = w2 / k / n;
    for (auto& carriage : list) {
      carriage->SetPos(c.x - w1 / 2 + i * w1 / n, c.y);
      carriage->MoveTo(KivoVector2(Slot(c.x - w2 / 2, w2, i, n), c.y), true, true);
      ++i;
    }
  } else {
    for (auto& carriage : list) {
      carriage->SetPos(Slot(c.x - w / 2, w, i, n), c.y);
      ++i;
    }
  }
}

bool TCarriageManager::AnyMoving() const {
  if (mPlayer->IsMoving()) return true;
  for (const auto& entry : mFriends)
    for (const auto& carriage : entry.second)
      if (carriage->IsMoving()) return true;
  return false;
}

// Rebuilding destroys the friends' carriages and places new ones, so it is put off while any
// carriage drives; Update calls again once all stand still.
void TCarriageManager::Refresh() {
  if (AnyMoving()) {
    mRefreshPending = true;
    return;
  }
  mRefreshPending = false;
  if (mSelected != mPlayer.get()) mSelected = nullptr;
  ClearFriends();
  // The groups are the friends' levels: they go with them.
  mGroupLevels.clear();
  mGroupSelected = mGroupSpread = false;
  mOpenGroupLevel = 0;
  mFriendsLoaded = false;
  CheckForFriendsCarriages();
}

void TCarriageManager::Update(float dt) {
  mPlayer->Update(dt);
  for (auto& entry : mFriends)
    for (auto& carriage : entry.second) carriage->Update(dt);
  if (mRefreshPending && !AnyMoving()) Refresh();
  if (!mFriendsLoaded && ++mCounter > 50) {
    mCounter = 0;
    CheckForFriendsCarriages();
  }
}

void TCarriageManager::Draw(Graphics* g) {
  // A carriage showing its name is drawn last, so that neighbours in an overlapping row cannot
  // cover it.
  const bool named = mSelected && mSelected->IsNameVisible();
  for (auto& entry : mFriends)
    for (auto& carriage : entry.second)
      if (!(named && carriage.get() == mSelected)) carriage->Draw(g);
  mPlayer->Draw(g);
  if (named && mSelected != mPlayer.get()) mSelected->Draw(g);
}

void TCarriageManager::MouseDown(int x, int y) {
  if (mSelected && !mSelected->HitTest(x, y)) mSelected->HideName();
  // Groups are tested before lone carriages. Among a row's friends the last one hit wins, which
  // fits Draw, where later ones are painted over earlier ones.
  for (int level : mGroupLevels) {
    Carriage* hit = nullptr;
    if (level == mPlayerLevel && mPlayer->HitTest(x, y)) hit = mPlayer.get();
    auto it = mFriends.find(level);
    if (it != mFriends.end())
      for (auto& carriage : it->second)
        if (carriage->HitTest(x, y)) hit = carriage.get();
    if (!hit) continue;
    mSelected = hit;
    if (!mGroupSelected) {
      mGroupSelected = true;
      mOpenGroupLevel = level;
    } else if (level != mOpenGroupLevel) {
      CloseGroup(mOpenGroupLevel);
      mOpenGroupLevel = level;
    }
    return;
  }
  if (mGroupSelected) {
    mGroupSelected = false;
    if (mOpenGroupLevel != 0) CloseGroup(mOpenGroupLevel);
    mOpenGroupLevel = 0;
  }
  if (mPlayer->HitTest(x, y)) {
    mSelected = mPlayer.get();
    return;
  }
  for (auto& entry : mFriends) {
    Carriage* hit = nullptr;
    for (auto& carriage : entry.second)
      if (carriage->HitTest(x, y)) hit = carriage.get();
    if (hit) {
      mSelected = hit;
      return;
    }
  }
  CloseGroup(mOpenGroupLevel);
  SetZeroToClick();
}

void TCarriageManager::MouseUp(int x, int y) {
  if (!mSelected) return;
  const bool hit = mSelected->HitTest(x, y);
  // The first tap on a group spreads it; once mGroupSpread is set, a tap shows the tapped
  // carriage's name instead.
  if (hit && mGroupSelected && !mGroupSpread && !mSelected->IsMoving()) {
    const KivoVector2 c = Centre(mOpenGroupLevel);
    int s = 0, n = 0;
    auto it = mFriends.find(mOpenGroupLevel);
    if (it != mFriends.end()) {
      for (auto& carriage : it->second) {
        s = static_cast<int>(s + mSpreadFactor * Width(*carriage) * 0.5f);
        carriage->HideName();
        carriage->SetFast(true);
        ++n;
      }
    }
    const bool withPlayer = mOpenGroupLevel == mPlayerLevel;
    if (withPlayer) {
      ++n;
      s += static_cast<int>(PlayerWidth()) / 2;
      mPlayer->HideName();
      mPlayer->SetFast(true);
    }
    // The summed half widths are the whole span. Three friends and a player 100 wide, with a
    // spread factor of 1, give s = 200 and step = 200 / 3 = 66: the player goes to +100 and the
    // friends, last to first, to +34, -32 and -98.
    const int step = n > 1 ? s / (n - 1) : 0;
    float x0 = c.x + s * 0.5f;
    if (withPlayer) {
      mPlayer->MoveTo(KivoVector2(x0, c.y), true, true);
      x0 -= step;
    }
    if (it != mFriends.end()) {
      for (auto r = it->second.rbegin(); r != it->second.rend(); ++r) {
        (*r)->MoveTo(KivoVector2(x0, c.y), true, true);
        x0 -= step;
      }
    }
    mGroupSpread = true;
    return;
  }
  if (hit)
    mSelected->ShowName();
  else
    mSelected->HideName();
}

void TCarriageManager::CloseGroup(int level) {
  mGroupSpread = false;
  auto it = mFriends.find(level);
  if (it == mFriends.end() || it->second.empty()) return;
  FriendList& list = it->second;
  const KivoVector2 c = Centre(level);
  float s = 0;
  for (auto& carriage : list) {
    s += Width(*carriage);
    carriage->HideName();
    carriage->SetFast(true);
  }
  const int n = static_cast<int>(list.size());
  float k = n < 6 ? 0.2f : 1.0f / n;
  float w = s * k;
  int step;
  // With the player in the row, dividing by n rather than n - 1 leaves the right-hand end for
  // them: three friends and a player 100 wide give w = 80 and step 26, so the friends go to -40,
  // -14 and 12 and the player to 40.
  if (level == mPlayerLevel) {
    if (n > 4) {
      k = 1.0f / (n + 1);
      w = s * k;
    }
    w += k * PlayerWidth();
    step = static_cast<int>(w / n);
    mPlayer->StopMove();
    mPlayer->HideName();
    mPlayer->SetFast(true);
    mPlayer->MoveTo(KivoVector2(c.x + w / 2, c.y), true, true);
  } else {
    step = n > 1 ? static_cast<int>(w / (n - 1)) : 0;
  }
  float x = c.x - w / 2;
  for (auto& carriage : list) {
    // The spread may still be under way; the old move is ended first so that the new one can
    // start.
    carriage->StopMove();
    carriage->MoveTo(KivoVector2(x, c.y), true, true);
    x += step;
  }
}

void TCarriageManager::SetZeroToClick() {
  if (mSelected) mSelected->HideName();
  mSelected = nullptr;
}

void TCarriageManager::StartMove() {
  // (0, 0) means that nothing is pending. Clearing the point after the start makes a second call
  // do nothing until another point is set.
  if (mPending.x == 0 && mPending.y == 0) return;
  mPlayerStart = mPlayer->GetPosition();
  mPlayer->MoveTo(mPending, true, true);
  mPending = KivoVector2();
}

void TCarriageManager::SetCamPos(float y) {
  mCamPos = y;
  mPlayer->SetCamPos(y);
  for (auto& entry : mFriends)
    for (auto& carriage : entry.second) carriage->SetCamPos(y);
}

void TCarriageManager::SetScale(float scale) {
  mPlayer->SetScale(scale);
  for (auto& entry : mFriends)
    for (auto& carriage : entry.second) carriage->SetScale(scale);
}

void TCarriageManager::MoveToCheat(KivoVector2 from, KivoVector2 to) {
  if (mPath) mPlayer->SetPath(mPath->GetPath(mPlayerLevel));
  mPending = to;
  mPlayer->MoveToCheat(from, to);
}

void TCarriageManager::ClearFriends() {
  // A selected player stays selected, since that carriage is not in mFriends.
  if (mSelected && mSelected != mPlayer.get()) mSelected = nullptr;
  mFriends.clear();
}

}  // namespace Kivo
