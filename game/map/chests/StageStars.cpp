/*
 * Adds up a chapter's level stars by stage, then marks the stage whose stars are still on their
 * way.
 */
#include "game/map/chests/StageStars.h"

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/profile/contract/Profile.h"

std::vector<std::pair<Kivo::TPoint<int>, int>> ChapterStageStars(const Kivo::Chapter& chapter) {
  std::vector<std::pair<Kivo::TPoint<int>, int>> stages;
  Kivo::DataManager* data = Kivo::DataManager::getInstance();
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  for (const Kivo::TPoint<int>& entry : chapter.levels) {
    const GamePlay::TProfile::sLevelResult* result = profile->GetMatch3Level(entry.x);
    // A level without a result adds no entry; a result with 0 stars still does.
    if (!result) continue;
    const int stage = data->getStageByLevel(entry.x);
    auto it = stages.begin();
    while (it != stages.end() && it->first.x != stage) ++it;
    // insert may move the vector's storage, so the iterator is taken afresh.
    if (it == stages.end()) it = stages.insert(stages.end(), {Kivo::TPoint<int>(stage, 0), 0});
    it->first.y += result->stars;
  }
  const int flying = profile->GetIntegerValue("addstar", 0);
  const int flyingStage = data->getStageByLevel(profile->GetIntegerValue("addstar_lvl", 0));
  // Flying stars are set beside the total, not added to it.
  for (auto& s : stages) s.second = s.first.x == flyingStage ? flying : 0;
  return stages;
}
