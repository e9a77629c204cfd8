/*
 * Builds and owns the factories and hangs their sprites in one tree: mRoot holds the beds, and a
 * bed holds its flower. Init has to run before AddFactory, because a factory copies the butterfly
 * count at the moment it is added. The factories are raw pointers, freed in the destructor.
 */
#include "game/match3/board/Match3ButterflyManager.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/Sprite.h"

TMatch3ButterflyManager::TMatch3ButterflyManager() : mRoot(TSprite::Create(3)) {}

TMatch3ButterflyManager::~TMatch3ButterflyManager() {
  for (sFactory* f : mFactories) {
    // mRoot is shared and can outlive the manager, so the beds are taken off it by hand.
    if (f->bed) mRoot->RemoveChild(f->bed);
    delete f;
  }
}

void TMatch3ButterflyManager::Init(int skullTarget, int butterflies) {
  mSkullTarget = skullTarget;
  mButterflies = butterflies;
}

void TMatch3ButterflyManager::AddFactory(int x, int y, Kivo::KivoVector2 centre) {
  auto* f = new sFactory;
  f->index = static_cast<int>(mFactories.size());
  f->x = x;
  f->y = y;
  f->butterflies = mButterflies;
  Kivo::ImageManager* images = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
  Kivo::SharedItemRef<Kivo::KivoImage> bed;
  if (images) {
    // Cell (2, 3) sums to 5 and gets flower_field01; cell (2, 2) sums to 4 and gets
    // flower_field03.
    bed = images->GetSharedImage((x + y) % 2 == 1 ? "images/match3/flower_field01"
                                                  : "images/match3/flower_field03",
                                 "", true, nullptr);
  }
  f->bed = TSprite::Create(0, bed);
  f->bed->SetCenterAuto();
  f->bed->spec.transform.m20 = centre.x;
  f->bed->spec.transform.m21 = centre.y;
  mRoot->AddChild(f->bed, true);
  f->flower = TAnimSprite::Create(1, "images/match3/butterfly/flowers.xml", false);
  if (f->flower) {
    f->flower->Play("first");
    f->flower->SetCenterAuto();
    f->bed->AddChild(f->flower, true);
  }
  mFactories.push_back(f);
}

std::list<Kivo::TPoint<int>> TMatch3ButterflyManager::GetPosList() const {
  std::list<Kivo::TPoint<int>> cells;
  for (const sFactory* f : mFactories) cells.emplace_back(f->x, f->y);
  return cells;
}
