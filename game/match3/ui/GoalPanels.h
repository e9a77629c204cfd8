// The goal panels of drops, diamonds and ice as the board's set-up reaches
// them: the drops and diamonds a random level places, by cell, the drops
// on the board by kind, and the counts the start fill gives. Counting
// down and drawing build on this.
#pragma once

#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"

// A goal panel's count of what is still to collect, where a flying icon
// ends, and the count-downs it shows later, each waiting for its icon; the
// flight time grows with that queue.
class TGoalCount {
 public:
  void Set(int n) { mRemaining = n; }
  int Remaining() const { return mRemaining; }
  void SetIcon(Kivo::KivoVector2 icon) { mIcon = icon; }
  bool Exists(Kivo::KivoVector2* target) const {
    if (mRemaining <= 0) return false;
    if (target) *target = mIcon;
    return true;
  }
  // 0.8 s, plus 0.1 s for each count-down still waiting; 0.8 s again once
  // more than five wait.
  float Delay() const {
    const int n = Waiting();
    return n > 5 ? 0.8f : 0.8f + 0.1f * static_cast<float>(n);
  }
  void Decrease(float delay) {
    if (mRemaining <= 0) return;
    --mRemaining;
    mWaiting.push_back(delay);
  }
  // Any count-down: the count itself is kept by the caller.
  void Queue(float delay) { mWaiting.push_back(delay); }
  int Waiting() const { return static_cast<int>(mWaiting.size()); }

 private:
  int mRemaining = 0;
  Kivo::KivoVector2 mIcon;
  std::vector<float> mWaiting;
};

class TMatch3DropPanel {
 public:
  struct Preload {
    int x = 0, y = 0, kind = 0;
  };
  void AddPreloadPiece(Kivo::TPoint<int> cell, int kind) { mPreload.push_back({cell.x, cell.y, kind}); }
  const std::vector<Preload>& GetPreload() const { return mPreload; }
  // Drops of a kind (1 to 3) now on the board; other kinds are not counted.
  void AddActive(int kind, int n) {
    if (kind >= 1 && kind <= 3) mActive[kind] += n;
  }
  int GetActive(int kind) const { return kind >= 1 && kind <= 3 ? mActive[kind] : 0; }

  // Collecting: a kind the panel shows with drops still to collect, where
  // its icon waits for the flying drop, the flight time, and the take.
  void SetTarget(int kind, int num, Kivo::KivoVector2 icon) {
    if (kind < 1 || kind > 3) return;
    mShown[kind] = true;
    mToCollect[kind] = num;
    mIcon[kind] = icon;
  }
  bool IsDropExist(int kind, Kivo::KivoVector2* target) const {
    if (kind < 1 || kind > 3 || !mShown[kind] || mToCollect[kind] <= 0) return false;
    if (target) *target = mIcon[kind];
    return true;
  }
  // 1 s, plus 0.2 s for each count-down of the kind still waiting.
  float GetDelay(int kind) const {
    if (kind < 1 || kind > 3 || !mShown[kind]) return 1.0f;
    return 1.0f + 0.2f * static_cast<float>(mWaiting[kind].Waiting());
  }
  void Destroy(int kind, float delay) {
    if (kind < 1 || kind > 3) return;
    ++mCollected[kind];
    if (mToCollect[kind] > 0) --mToCollect[kind];
    mWaiting[kind].Queue(delay);
  }
  int GetCollected(int kind) const { return kind >= 1 && kind <= 3 ? mCollected[kind] : 0; }
  int GetToCollect(int kind) const { return kind >= 1 && kind <= 3 ? mToCollect[kind] : 0; }

 private:
  std::vector<Preload> mPreload;
  int mActive[4] = {};
  bool mShown[4] = {};
  int mToCollect[4] = {};
  int mCollected[4] = {};
  Kivo::KivoVector2 mIcon[4];
  TGoalCount mWaiting[4];
};

class TMatch3DiamondPanel {
 public:
  void AddPreloadPiece(Kivo::TPoint<int> cell) { mPreload.push_back(cell); }
  const std::vector<Kivo::TPoint<int>>& GetPreload() const { return mPreload; }
  // Remaining, shown and total count.
  void SetCount(int n) {
    mRemaining = mShown = mTotal = n;
    mCount.Set(n);
  }
  int GetRemaining() const { return mRemaining; }
  int GetTotal() const { return mTotal; }

  // Collecting: diamonds still to collect, where the flying one ends, the
  // flight time, and one counted down (shown after delay seconds).
  void SetIconTarget(Kivo::KivoVector2 icon) { mCount.SetIcon(icon); }
  bool IsDiamondExist(Kivo::KivoVector2* target) const { return mCount.Exists(target); }
  float GetDelay() const { return mCount.Delay(); }
  void Decrease(float delay) {
    mCount.Decrease(delay);
    mRemaining = mCount.Remaining();
  }

 private:
  std::vector<Kivo::TPoint<int>> mPreload;
  int mRemaining = 0, mShown = 0, mTotal = 0;
  TGoalCount mCount;
};

class TIcePanel {
 public:
  // Remaining and shown count.
  void SetNum(int n) {
    mRemaining = mShown = n;
    mCount.Set(n);
  }
  int GetRemaining() const { return mRemaining; }

  // Breaking: rocks still to break, where the flying icon ends, the flight
  // time, and one counted down (shown after delay seconds).
  void SetIconTarget(Kivo::KivoVector2 icon) { mCount.SetIcon(icon); }
  bool IsIceExist(Kivo::KivoVector2* target) const { return mCount.Exists(target); }
  float GetDelay() const { return mCount.Delay(); }
  void Decrease(float delay) {
    mCount.Decrease(delay);
    mRemaining = mCount.Remaining();
  }

 private:
  int mRemaining = 0, mShown = 0;
  TGoalCount mCount;
};
