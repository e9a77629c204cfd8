// The goal panels that count several kinds at once: the drops (up to three
// kinds the board places itself, reborn by per-kind cooldowns counted in
// moves) and the resources (up to three piece types to collect). They keep
// the goal panels' contract: authoritative counts, the goals list's
// progress, one landing per queue and frame, bump and done tick.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "game/match3/ui/PanelParts.h"

class TSprite;
class TMyText;

namespace Kivo {
class Graphics;
}

struct sDropData {
  int x = 0, y = 0, kind = 0;
};

class TMatch3DropPanel {
 public:
  struct sDrop {
    int kind = 0;
    int active = 0, collected = 0, arrived = 0, target = 0;
    int maxActive = 0;
    int cooldown = 0, interval = 0;
    bool wait = false;
    int startNum = 0;
    int pending = 0;
    Kivo::SharedItemRef<Kivo::KivoImage> image;
    std::shared_ptr<TSprite> icon, tick;
    std::string number;
    std::shared_ptr<TMyText> text;
    match3ui::ArrivalQueue queue;
    match3ui::Bump bump;
  };

  TMatch3DropPanel();
  TMatch3DropPanel(const TMatch3DropPanel&) = delete;
  TMatch3DropPanel& operator=(const TMatch3DropPanel&) = delete;
  ~TMatch3DropPanel();

  void SetGoals(match3ui::GoalList* goals) { mGoals = goals; }
  void Init(int);
  void AddItem(int kind, int target, Kivo::SharedItemRef<Kivo::KivoImage> image, int startNum,
               Kivo::KivoVector2 slot, int moves, bool wait, int startMoves, int maxNum);
  void Destroy(int kind, float delay);
  float GetDelay(int kind) const;
  bool IsDropExist(int kind, Kivo::KivoVector2* target) const;
  bool CheckWin() const;
  // At most two drops are still missing over all kinds.
  bool GetAlmost() const;
  bool GetResourceData(int i, int* collected, int* target) const;
  Kivo::SharedItemRef<Kivo::KivoImage> GetResTexture(int i) const;
  // The kind due on the next refilled piece, or 0.
  int CheckReborn();
  void MovesAdd();
  void AddActive(int kind, int n);
  void ResetMoves() {}
  void AddPreloadPiece(Kivo::TPoint<int> cell, int kind) { mPreload.push_back({cell.x, cell.y, kind}); }
  const std::vector<sDropData>& GetPreload() const { return mPreload; }
  void SetAlpha(float a);
  void Update(float dt);
  void Draw(Kivo::Graphics* g);

  int GetKindCount() const { return mKindCount; }
  // The record of a kind in use, or null.
  const sDrop* GetDrop(int kind) const;
  int GetActive(int kind) const {
    const sDrop* d = GetDrop(kind);
    return d ? d->active : 0;
  }

 private:
  sDrop* Find(int kind);
  void SetNumber(sDrop& d);

  std::map<std::string, int>* mLayout = nullptr;
  match3ui::GoalList* mGoals = nullptr;
  std::shared_ptr<TSprite> mRoot;
  sDrop mDrops[3];
  int mKindCount = 0;
  std::vector<sDropData> mPreload;
};

class TMatch3ResourcesPanel {
 public:
  struct sResource {
    std::shared_ptr<TSprite> icon, tick;
    std::string number;
    std::shared_ptr<TMyText> text;
    Kivo::KivoString name;
    Kivo::SharedItemRef<Kivo::KivoImage> image;
    int target = 0, collected = 0, arrived = 0, pending = 0;
    int extra = 0;
    match3ui::ArrivalQueue queue;
    match3ui::Bump bump;
  };

  TMatch3ResourcesPanel();
  TMatch3ResourcesPanel(const TMatch3ResourcesPanel&) = delete;
  TMatch3ResourcesPanel& operator=(const TMatch3ResourcesPanel&) = delete;
  ~TMatch3ResourcesPanel();

  void SetGoals(match3ui::GoalList* goals) { mGoals = goals; }
  void Init(int layer, Kivo::KivoVector2 slot);
  void AddResource(Kivo::KivoString name, int target, Kivo::SharedItemRef<Kivo::KivoImage> image,
                   Kivo::KivoVector2 slot, int extra);
  void Add(Kivo::KivoString name, int n, float delay);
  float GetDelay(Kivo::KivoString name) const;
  bool IsPieceExist(Kivo::KivoString name, Kivo::KivoVector2* target) const;
  bool IsFly(Kivo::KivoString name) const;
  bool CheckWin() const;
  bool GetAlmost() const;
  bool GetResourceData(int i, int* collected, int* target) const;
  Kivo::SharedItemRef<Kivo::KivoImage> GetResTexture(int i) const;
  void SetAlpha(float a);
  void Update(float dt);
  void Draw(Kivo::Graphics* g);
  const std::vector<std::unique_ptr<sResource>>& GetResources() const { return mResources; }

 private:
  sResource* Find(const Kivo::KivoString& name) const;
  void SetNumber(sResource& r);

  std::map<std::string, int>* mLayout = nullptr;
  match3ui::GoalList* mGoals = nullptr;
  std::shared_ptr<TSprite> mRoot;
  std::vector<std::unique_ptr<sResource>> mResources;
  int mCount = 0;
  int mAlpha = 0;
};
