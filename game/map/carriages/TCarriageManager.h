// The carriages of the visible chapter: the player's own and one for each
// playing Facebook friend whose level lies on it. Every carriage stands on
// the centre of its level's point; carriages sharing a point stand side by
// side, and a tap on such a group spreads it into a row, a further tap names
// one carriage. After a won level the player's carriage waits for the map's
// move event to drive on (StartMove). The scene owns the manager, hands it
// its camera offset and zoom, the chapter's path, its taps, frames and draw.
// Main thread only.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "game/map/carriages/Carriage.h"

class TPathManager;

namespace Kivo {

class Graphics;

class TCarriageManager {
 public:
  // x, y, scale: the scene's camera offset and map scale.
  TCarriageManager(float* x, float* y, float* scale);
  ~TCarriageManager();
  TCarriageManager(const TCarriageManager&) = delete;
  TCarriageManager& operator=(const TCarriageManager&) = delete;

  // Places the player's carriage for the chapter (with its move pending
  // after a won level), then the friends' carriages.
  void SetPathManager(TPathManager* manager);
  void CheckForFriendsCarriages();
  // Rebuilds the friends' carriages from fresh friend data, once nothing
  // moves.
  void Refresh();
  void Update(float dt);
  void Draw(Graphics* g);
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  // Packs a spread group back together.
  void CloseGroup(int level);
  void SetZeroToClick();
  // Drives the player's carriage to the pending point, if one is set.
  void StartMove();
  void SetCamPos(float y);
  void SetScale(float scale);
  void MoveToCheat(KivoVector2 from, KivoVector2 to);
  void ClearFriends();

  Carriage* GetPlayerCarriage() { return mPlayer.get(); }
  bool IsMovePending() const { return mMovePending; }
  void SetMovePending(bool on) { mMovePending = on; }
  KivoVector2 GetPendingDestination() const { return mPending; }
  void SetPendingDestination(KivoVector2 point) { mPending = point; }
  KivoVector2 GetPlayerStart() const { return mPlayerStart; }

  // What the scene's taps and tests read.
  using FriendList = std::list<std::unique_ptr<Carriage>>;
  const std::map<int, FriendList>& GetFriends() const { return mFriends; }
  const std::vector<int>& GetGroupLevels() const { return mGroupLevels; }
  Carriage* GetSelected() const { return mSelected; }
  bool IsGroupSelected() const { return mGroupSelected; }
  bool IsGroupSpread() const { return mGroupSpread; }
  int GetOpenGroupLevel() const { return mOpenGroupLevel; }
  bool AreFriendsLoaded() const { return mFriendsLoaded; }
  bool IsRefreshPending() const { return mRefreshPending; }
  int GetPlayerLevel() const { return mPlayerLevel; }

 private:
  // The centre of a level's point, integer halves.
  KivoVector2 Centre(int level) const;
  float PlayerWidth() const;
  bool IsGroupLevel(int level) const;
  void PlaceLevel(int level, FriendList& list);
  void PlaceGroup(int level, FriendList& list);
  bool AnyMoving() const;

  std::unique_ptr<Carriage> mPlayer;
  Carriage* mSelected = nullptr;
  std::map<int, FriendList> mFriends;
  std::vector<int> mGroupLevels;
  TPathManager* mPath = nullptr;
  int mMaxLevel = 0, mMinLevel = 0;
  int mPlayerLevel = 1;
  int mCounter = 0;
  int mOpenGroupLevel = 0;
  float* mParentX;
  float* mParentY;
  float* mParentScale;
  bool mFriendsLoaded = false, mGroupSelected = false, mGroupSpread = false, mMovePending = false;
  KivoVector2 mPending;
  float mCamPos = 0;
  float mSpreadFactor = 1;
  bool mRefreshPending = false;
  KivoVector2 mPlayerStart;
};

}  // namespace Kivo
