/*
 * Holds the chests of one map chapter: it rebuilds their objects from the chest table whenever the
 * chapter changes, works out each chest's state from the stage star totals, and passes frames and
 * taps on to them. Init has to run before ChangeChapter, because the atlases and the number offset
 * it stores are handed to each new chest. After that Update, the mouse calls and the lookups all
 * work on mBuilds, which the next ChangeChapter empties and fills again.
 */
#include <string>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/map/chests/TBuild.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/scene/Scene.h"
#include "game/profile/ProfileProgress.h"
#include "game/shell/contract/ShellServices.h"
#include "KivoRavez/util/StringUtils.h"

TBuildManager::TBuildManager() {
  Kivo::Settings::ExtractInterfaceSettings(L"TBuildManager", mLayout);
  mLayer = TSprite::Create(20);
  TResourceManager* resources = TResourceManager::GetInstance();
  if (!resources->CheckResGroup("map")) resources->LoadXml("map", true);
  resources->FreeTexture("stone2", true);
}

TBuildManager::~TBuildManager() {
  if (mLayer) mLayer->RemoveChildren();
}

void TBuildManager::Init(std::shared_ptr<TAtlasTexture> mapAtlas,
                         std::shared_ptr<TAtlasTexture> chestAtlas, Kivo::KivoVector2 starOffset,
                         Kivo::KivoVector2 numberOffset, std::map<int, int> chapterStars) {
  mMapAtlas = mapAtlas;
  mChestAtlas = chestAtlas;
  mStarOffset = starOffset;
  mNumberOffset = numberOffset;
  SetStarsAll(chapterStars);
}

// Counts the table's chests, over all chapters, whose star threshold is reached; whether a chest
// has really been built is not asked. With an entry {2, 12}, a chapter 2 chest at 10 stars counts
// and one at 15 does not. A chapter absent from the map adds nothing.
void TBuildManager::SetStarsAll(std::map<int, int> chapterStars) {
  mOpened = 0;
  for (const Kivo::Chest* c : Kivo::DataManager::getInstance()->getChests()) {
    auto it = chapterStars.find(c->chapter);
    if (it != chapterStars.end() && c->stars <= it->second) ++mOpened;
  }
}

bool TBuildManager::ChangeChapter(int chapter, TMXLoader* loader,
                                  std::vector<std::pair<Kivo::TPoint<int>, int>> stageStars) {
  if (TSprite* parent = mLayer->GetParent()) parent->RemoveChild(mLayer);
  mLayer->RemoveChildren();
  mLoader = loader;
  // Destroys the previous chapter's chests, so pointers obtained from GetBuild end here.
  mBuilds.clear();
  mTutorialIds.clear();

  std::vector<Kivo::Chest*> chests = Kivo::DataManager::getInstance()->getChests();
  // Gathered in a pass of its own, since each chest gets the whole chapter's list and not just the
  // chests before it.
  std::vector<Kivo::TPoint<int>> thresholds;
  for (const Kivo::Chest* c : chests)
    if (c->chapter == chapter) thresholds.emplace_back(c->stars, c->stage);
  if (Kivo::Scene* scene = Kivo::Scene::GetCurrent()) scene->SetAllBuildStars(thresholds);

  int lastActiveStage = 0;
  for (const Kivo::Chest* c : chests) {
    if (c->chapter != chapter) continue;
    auto build = std::make_unique<TBuild>();
    auto* bag = new TParams;
    bag->AddParam("name", c->name);
    bool builded = false, going = false, active = false;
    int allstars = 0, add = 0;
    for (const auto& e : stageStars) {
      if (e.first.x != c->stage) continue;
      const int total = e.first.y;
      add = e.second;
      // The added stars are left out of the built test but count for going. A chest at 10 stars
      // with total 12 and add 3 has allstars 9, so it is not built yet, and it is going to open
      // because 10 <= 12 <= 13. Without mProgress no chest counts as built.
      builded = c->stars <= total - add && mProgress && mProgress->IsBuilded(c->name);
      going = add >= 1 && c->stars <= total && total <= c->stars + 3;
      allstars = total - add;
      active = false;
      // Only the first unbuilt chest in a run of same-stage chests becomes active, so the table
      // has to keep a stage's chests together. A total of 0 activates none.
      if (!builded && c->stage != lastActiveStage && total != 0) {
        active = true;
        lastActiveStage = c->stage;
      }
    }
    bag->AddParam("isgoingtoopen", going);
    bag->AddParam("allstars", allstars);
    bag->AddParam("addstars", add);
    bag->AddParam("activebuild", active);
    bag->AddParam("stars", c->stars);
    bag->AddParam("chapter", c->chapter);
    bag->AddParam("stage", c->stage);
    bag->AddParam("builded", builded);
    bag->AddParam("numpos", mNumberOffset);
    bag->AddParam("path_anim", c->pathAnim);
    bag->AddParam("play_anim", c->playAnim);
    bag->AddParam("pos_anim_x", c->posAnimX);
    bag->AddParam("pos_anim_y", c->posAnimY);
    for (int k = 0; k < 3; ++k) {
      bag->AddParam("pos_glow_" + std::to_string(k + 1) + "_x", c->glowX[k]);
      bag->AddParam("pos_glow_" + std::to_string(k + 1) + "_y", c->glowY[k]);
    }
    bag->AddParam("pos_halo_y", c->haloY);
    bag->AddParam("scale", c->scale);
    bag->AddParam("mirror", c->mirror);
    bag->AddParam("tutorial_uid", c->tutorialUid);
    bag->AddParam("tutorial_level", c->tutorialLevel);
    bag->AddParam("tutorial_text", c->tutorialText);
    bag->AddParam("skin", c->skin);
    build->SetAllBuildStars(thresholds);
    build->Init(mMapAtlas, mChestAtlas, bag);
    if (loader) {
      Kivo::KivoVector2 shine, field;
      build->SetPos(loader->GetBuildPos(Kivo::StringToKivoString(c->name), &shine, &field));
    }
    mLayer->AddChild(build->root, true);
    // The chest's place on the map (not its picture's offset in the chest),
    // so the scene culls it only when it is off the screen.
    if (Kivo::Scene* scene = Kivo::Scene::GetCurrent())
      scene->AddToDrawList(build->root, static_cast<float>(build->h), static_cast<float>(build->y));
    if (c->tutorialUid > 0) mTutorialIds.push_back(c->tutorialUid);
    mBuilds.push_back(std::move(build));
  }
  mLayer->ResortSprites();
  TResourceManager::GetInstance()->FreeTexture("stone2", true);
  return true;
}

bool TBuildManager::Update(float dt) {
  if (!mPaused)
    for (auto& b : mBuilds) b->Update(dt);
  return true;
}

void TBuildManager::MouseDown(int x, int y, float scale) {
  for (auto& b : mBuilds)
    if (b->Contains(x, y, scale) && !b->builded) b->pressState = 1;
}

// Takes no position: a pressed chest starts its bounce wherever the release happens.
void TBuildManager::MouseUp() {
  for (auto& b : mBuilds)
    if (b->pressState == 1) {
      b->pressState = 2;
      b->bouncePhase = 1;
    }
}

// The answer is a new bag that the caller has to delete, or null when no chest lies under the
// point. Its "enabled" value carries the builded flag. Where chests overlap, the first in table
// order answers.
TParams* TBuildManager::OnClick(int x, int y, float scale) {
  for (auto& b : mBuilds) {
    if (!b->Contains(x, y, scale)) continue;
    auto* p = new TParams;
    p->AddParam("name", b->name);
    p->AddParam("enabled", b->builded);
    p->AddParam("stars", b->stars);
    p->AddParam("allstars", b->allstars);
    p->AddParam("stage", b->stage);
    p->AddParam("activebuild", b->activebuild);
    return p;
  }
  return nullptr;
}

TBuild* TBuildManager::GetBuild(std::string name) {
  for (auto& b : mBuilds)
    if (b->name == name) return b.get();
  return nullptr;
}

void TBuildManager::SetupActiveBuild(std::string name) {
  for (auto& b : mBuilds)
    if (b->name == name) b->SetupActiveBuild(b->bag.get());
}

void TBuildManager::UnloadTextures() {
  for (auto& b : mBuilds) b->UnloadTextures();
}

void TBuildManager::RestoreTextures() {
  for (auto& b : mBuilds) b->RestoreTextures(b->bag.get());
}
