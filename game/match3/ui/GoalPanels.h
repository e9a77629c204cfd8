// The goal panels of the level HUD. Each holds its goal's authoritative
// remaining count (the board's win test reads it), advances the board's
// goals list when an item is counted, and queues the item's flight: the
// number on screen drops only when that flight lands. Then it bumps, plays
// the arrival sound and, once the goal is met, shows the done tick.
//
// The board reads a panel's fly time (GetDelay) before it counts the item
// (Decrease), so the time grows with the flights already under way.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "game/match3/ui/PanelParts.h"

class TSprite;
class TMyText;

namespace Kivo {
class Graphics;
}

// What the four single-count panels share: a root with the goal icon, the
// number, the done tick and the counts.
class TSingleGoalPanel {
 public:
  TSingleGoalPanel() = default;
  TSingleGoalPanel(const TSingleGoalPanel&) = delete;
  TSingleGoalPanel& operator=(const TSingleGoalPanel&) = delete;
  ~TSingleGoalPanel();

  // The board's goals list the panel advances; null counts nothing there.
  void SetGoals(match3ui::GoalList* goals) { mGoals = goals; }
  int GetRemaining() const { return mRemaining; }
  int GetShown() const { return mShown; }
  int GetTotal() const { return mTotal; }
  int GetPending() const { return mPending; }
  int GetQueued() const { return mQueue.Size(); }
  const match3ui::ArrivalQueue& GetQueue() const { return mQueue; }
  bool IsDone() const { return mDone; }
  float GetBumpScale() const { return mBump.scale; }
  const std::string& GetNumber() const { return mNumber; }
  std::shared_ptr<TSprite> GetRoot() const { return mRoot; }
  std::shared_ptr<TSprite> GetTick() const { return mTick; }

 protected:
  void BuildIcon(const std::string& image, Kivo::KivoVector2 at);
  void SetNumber(int n);
  std::shared_ptr<TSprite> MakeTick(float x, float y);
  // Where a flying icon ends: the icon's place less half the icon.
  Kivo::KivoVector2 IconCorner(Kivo::KivoVector2 at) const;
  void RunTickPop(float dt);
  void Progress(int* done, int* total) const;
  // False once the goal is complete; else target is the icon's corner.
  bool Exists(Kivo::KivoVector2 at, Kivo::KivoVector2* target) const;
  // The bump of the number and the icon together.
  void RunBump(float dt, float amplitude, bool clamp);

  std::map<std::string, int>* mLayout = nullptr;
  match3ui::GoalList* mGoals = nullptr;
  std::shared_ptr<TSprite> mRoot, mIcon, mTick;
  std::shared_ptr<TMyText> mText;
  std::string mNumber;
  Kivo::KivoVector2 mSlot;
  int mRemaining = 0, mShown = 0, mTotal = 0, mPending = 0;
  match3ui::ArrivalQueue mQueue;
  match3ui::Bump mBump;
  bool mDone = false, mTickMade = false, mInitialised = false;
  float mTickPop = 0;
};

// Covered cells: every cover cleared counts one.
class TBackPanel : public TSingleGoalPanel {
 public:
  void Init(int count, Kivo::KivoVector2 slot, Kivo::KivoVector2 offset);
  void Decrease(float delay);
  // 0.8 s, 0.1 s more for each flight under way up to five; 0.8 s past that.
  float GetDelay() const;
  bool IsBackExist(Kivo::KivoVector2* target) const;
  bool CheckWin() const { return mRemaining < 1; }
  void GetResourceData(int* done, int* total) const;
  void SetAlpha(float a);
  void Update(float dt);
  void Draw(Kivo::Graphics* g);
};

// Skulls: the butterflies fly to the panel's root.
class TSkullPanel : public TSingleGoalPanel {
 public:
  void Init(int count, Kivo::KivoVector2 slot, Kivo::KivoVector2 offset);
  void Decrease(float delay);
  float GetDelay() const;
  Kivo::KivoVector2 GetDestPos() const;
  void GetResourceData(int* done, int* total) const;
  void SetAlpha(float a);
  void Update(float dt);
  void Draw(Kivo::Graphics* g);
};

class TIcePanel : public TSingleGoalPanel {
 public:
  void Init(int count, Kivo::KivoVector2 slot);
  void SetNum(int n);
  void Decrease(float delay);
  float GetDelay() const;
  bool IsIceExist(Kivo::KivoVector2* target) const;
  bool CheckWin() const { return mRemaining < 1; }
  bool CheckAlmost() const { return mRemaining == 1; }
  void SetAlpha(float a);
  void Update(float dt);
  void Draw(Kivo::Graphics* g);
};

class TMatch3DiamondPanel : public TSingleGoalPanel {
 public:
  // A flight: it lands once its elapsed time squared reaches its duration.
  struct Timer {
    float elapsed = 0;
    float duration = 0;
  };
  void Init(int count, Kivo::KivoVector2 slot);
  void SetCount(int n);
  void AddPreloadPiece(const Kivo::TPoint<int>& cell) { mPreload.push_back(cell); }
  const std::vector<Kivo::TPoint<int>>& GetPreload() const { return mPreload; }
  void Decrease(float delay);
  float GetDelay() const;
  bool IsDiamondExist(Kivo::KivoVector2* target) const;
  bool CheckWin() const { return mRemaining < 1; }
  bool CheckAlmost() const { return mRemaining == 1; }
  void GetResourceData(int* done, int* total) const;
  void SetAlpha(float a);
  void Update(float dt);
  void Draw(Kivo::Graphics* g);
  int GetTimers() const { return static_cast<int>(mTimers.size()); }

 private:
  std::vector<Kivo::TPoint<int>> mPreload;
  std::vector<Timer> mTimers;
};

// Bots of several kinds, one icon and count per bot name.
class TBotPanel {
 public:
  struct sBot {
    std::shared_ptr<TSprite> icon, tick;
    std::shared_ptr<TMyText> text;
    int remaining = 0, shown = 0;
    std::string name;
    match3ui::ArrivalQueue queue;
    match3ui::Bump bump;
  };

  TBotPanel();
  TBotPanel(const TBotPanel&) = delete;
  TBotPanel& operator=(const TBotPanel&) = delete;
  ~TBotPanel();

  void SetGoals(match3ui::GoalList* goals) { mGoals = goals; }
  // False when the name is on the panel already: its counts grow instead,
  // and the HUD keeps the goal slot free.
  bool AddBot(std::string name, int count, Kivo::SharedItemRef<Kivo::KivoImage> image,
              Kivo::KivoVector2 slot);
  void Decrease(std::string name, float delay);
  float GetDelay(std::string name) const;
  Kivo::KivoVector2 GetBotPos(std::string name) const;
  int GetCurrentNum(std::string name) const;
  bool CheckWin() const;
  void SetAlpha(float a);
  void Update(float dt);
  void Draw(Kivo::Graphics* g);
  const std::vector<std::unique_ptr<sBot>>& GetBots() const { return mBots; }

 private:
  sBot* Find(const std::string& name) const;

  std::map<std::string, int>* mLayout = nullptr;
  match3ui::GoalList* mGoals = nullptr;
  std::shared_ptr<TSprite> mRoot;
  std::vector<std::unique_ptr<sBot>> mBots;
};

#include "game/match3/ui/CountingPanels.h"
