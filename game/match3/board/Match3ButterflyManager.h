// The level's flower factories: where they stand and the sprites that show
// them. Main thread only.
#pragma once

#include <list>
#include <memory>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"

class TSprite;
class TAnimSprite;

class TMatch3ButterflyManager {
 public:
  struct sFactory {
    int index = 0;
    int x = 0, y = 0;
    std::shared_ptr<TAnimSprite> flower;
    std::shared_ptr<TSprite> bed;
    int butterflies = 0;
    float time = 0;
    // 0 idle, 1 releasing, 2 hit once.
    int state = 0;
    int hits = 0;
  };

  TMatch3ButterflyManager();
  ~TMatch3ButterflyManager();
  TMatch3ButterflyManager(const TMatch3ButterflyManager&) = delete;
  TMatch3ButterflyManager& operator=(const TMatch3ButterflyManager&) = delete;

  void Init(int skullTarget, int butterflies);
  // A factory at the cell, its bed and flower centred on centre (board
  // pixels); the bed takes the cells' chequer.
  void AddFactory(int x, int y, Kivo::KivoVector2 centre);
  // The factories' cells, in the order they were added.
  std::list<Kivo::TPoint<int>> GetPosList() const;
  // One hit on an idle factory (a hit while it pulses is lost); true when
  // it is the second since the last release, which releases.
  bool Destroy(sFactory* factory);
  // Hits every factory at the cell; the cells of those that release.
  std::list<Kivo::TPoint<int>> CheckDestroy(int x, int y);
  // Runs the pulses; false when a release's pulse ended in this call (the
  // factories after it wait for the next one).
  bool Update(float dt);

  std::shared_ptr<TSprite> mRoot;
  int mBusy = 0;
  int mSkullTarget = 0;
  int mButterflies = 0;
  std::vector<sFactory*> mFactories;
};
