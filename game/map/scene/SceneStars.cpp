// The map scene's part in a won level's stars: their flight from the badge
// to the chests, where the camera looks meanwhile, which chest collects
// next, the chapters' star totals and the chests' achievements.
#include <algorithm>
#include <cmath>
#include <utility>

#include "game/economy/contract/ProfileStats.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/chests/StageStars.h"
#include "game/map/chests/TBuild.h"
#include "game/map/chests/TStarBuild.h"
#include "game/map/scene/Scene.h"
#include "game/profile/ProfileProgress.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/Neighbours.h"
#include "game/social/contract/OwnFriend.h"

namespace Kivo {

namespace {

KivoVector2 Midpoint(KivoVector2 a, KivoVector2 b) {
  return KivoVector2((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// Exact comparison: two stars count as bound for one chest only when their end points hold
// identical values.
bool Same(KivoVector2 a, KivoVector2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

const std::shared_ptr<TSprite>& Scene::GetStarLayer() {
  if (!mStarLayer) mStarLayer = TSprite::Create(1);
  return mStarLayer;
}

// Sets up a flight that UpdateStarZoom then plays. The start, end and position lists describe only
// the new set, while mStarEffects may also hold stars of an earlier one.
void Scene::SetPosAndSpriteStars(KivoVector2* starts, KivoVector2* ends, float starScale, int n,
                                 bool zoomOut) {
  // Stars still on their way keep flying: each must still reach its chest.
  mStarStarts.clear();
  mStarEnds.clear();
  for (KivoVector2& p : mStarPos) p = KivoVector2();
  mZoomOutAfterStars = zoomOut;
  // Three badge stars at most; a count past them would read past the lists.
  n = std::max(0, std::min(n, 3));
  // Without both lists the set is empty, yet the rest still runs and leaves a consistent flight of
  // no stars.
  if (!starts || !ends) n = 0;
  std::shared_ptr<TAtlasTexture> atlas =
      mStarsAtlas ? mStarsAtlas : TResourceManager::GetInstance()->GetAtlas("stars");
  std::vector<std::shared_ptr<TBatchSprite>> sprites;
  for (int i = 0; i < n; ++i) {
    auto star = TBatchSprite::Create(1, atlas, "star");
    const float half = star->GetWidth() / 2.0f;
    KivoVector2 from = starts[i];
    // Spreads the stars by half a width. With width 40 and all starts at x 100, three stars leave
    // from 80, 100 and 120, and two from 100 and 120.
    if ((n == 2 && i == 1) || (n == 3 && i == 2)) from.x += half;
    if (n == 3 && i == 0) from.x -= half;
    mStarStarts.push_back(from);
    mStarEnds.push_back(ends[i]);
    sprites.push_back(star);
  }
  // The size of the set, not a live count: it does not fall as stars land and is zeroed when the
  // whole flight ends.
  mStarsInFlight = n;
  if (zoomOut) mZoomPhase = 0;
  const std::shared_ptr<TSprite>& layer = GetStarLayer();
  for (int k = 1; k <= n; ++k) {
    auto fx = std::make_shared<TStarBuild>();
    // Marks the final star of each run to one chest. For ends A, A, B the flags are false, true,
    // true.
    const bool last = k == n || !Same(mStarEnds[k - 1], mStarEnds[k]);
    fx->Init(sprites[k - 1], mStarStarts[k - 1], mStarEnds[k - 1], 1.0f + 0.25f * (k - 1),
             starScale * 1.5f, last, k);
    mStarEffects.push_back(fx);
    layer->AddChild(sprites[k - 1]);
    mStarPos[k - 1] = fx->GetPosition();
  }
  // Has to follow the loop, which fills the positions it reads. With no stars the earlier
  // mZoomFocus stays.
  GetStarFocus(&mZoomFocus);
  mStarsAnimPending = n > 0;
}

// Picks the point to look at from the stars' current positions and from which of them share a
// chest. On false the focus is left untouched, so callers keep what they had.
bool Scene::GetStarFocus(KivoVector2* focus) const {
  const std::vector<KivoVector2>& e = mStarEnds;
  switch (std::min<int>(mStarsInFlight, static_cast<int>(e.size()))) {
    case 1:
      *focus = mStarPos[0];
      return true;
    // Two stars to one chest are watched from between them; if they part, the camera follows the
    // first.
    case 2:
      *focus = Same(e[0], e[1]) ? Midpoint(mStarPos[0], mStarPos[1]) : mStarPos[0];
      return true;
    case 3:
      // The order of the tests matters. Ends A, A, A or A, B, A follow the middle star, A, A, B or
      // A, B, C the midpoint of the first two, and A, B, B the first.
      if (Same(e[0], e[2])) {
        *focus = mStarPos[1];
      } else if (!Same(e[1], e[2])) {
        *focus = Midpoint(mStarPos[0], mStarPos[1]);
      } else if (!Same(e[0], e[1])) {
        *focus = mStarPos[0];
      } else {
        return false;
      }
      return true;
    default:
      return false;
  }
}

// Returns the number of stars flying before this step's removals. The frame in which the last one
// lands therefore still returns more than 0, and the caller sees the end one call later.
int Scene::UpdateStarFlight(float dt) {
  if (mStarsAnimPending) {
    mStarsAnimPending = false;
    if (TSpineManagerAlt* front = mDecorations.GetFrontSpines())
      front->PlayAnim("add_stars_anim", "animation", false);
    TSoundSystem::GetInstance()->PlaySound("star_fly_chest", false);
  }
  const int flying = static_cast<int>(mStarEffects.size());
  if (flying == 0) return 0;
  std::vector<std::shared_ptr<TStarBuild>> done;
  for (const auto& fx : mStarEffects) {
    // Finished stars are gathered first and erased after the loop, since erasing from the vector
    // inside it would invalidate its iterators.
    if (fx->Update(dt) == 0) done.push_back(fx);
    const int index = fx->GetIndex();
    if (index >= 1 && index <= 3) mStarPos[index - 1] = fx->GetPosition();
  }
  for (const auto& fx : done) {
    if (mStarLayer && fx->GetStar()) mStarLayer->RemoveChild(fx->GetStar());
    mStarEffects.erase(std::find(mStarEffects.begin(), mStarEffects.end(), fx));
  }
  return flying;
}

// Phase 0 zooms in, 3 lets the stars fly, 1 zooms out over the first chest and takes the camera
// back, 2 zooms out after a carriage's jump, and 4 does nothing. The scale runs between mBaseScale
// and 0.3 above it.
void Scene::UpdateStarZoom(float dt) {
  constexpr float kHalfPi = 1.5707963f;
  const float s0 = mBaseScale;
  auto starsDone = [this] {
    // Zeroed before CheckActiveBuilds, which adds this count to the next chest's stars and would
    // otherwise count the landed ones as well.
    mStarsInFlight = 0;
    if (ProfileServices* profile = GetNeighbours().profile) {
      profile->RemoveIntegerValue("addstar");
      profile->RemoveIntegerValue("addstar_lvl");
    }
    CheckActiveBuilds();
  };
  // A jump after a level rise changes the carriage's skin; its end (or a
  // skin that needs no change, which would leave the zoom waiting for good)
  // zooms back out.
  if (Carriage* carriage = mCarriages ? mCarriages->GetPlayerCarriage() : nullptr) {
    if (!carriage->isJumping()) {
      // Rearms the request for the next jump; while one jump lasts, the skin change is asked for
      // only once.
      mSkinChangeAsked = false;
    } else if (!carriage->HasChangeAnimationStarted() && !mSkinChangeAsked) {
      mSkinChangeAsked = true;
      if (!ChangeCarriageSkin()) {
        mZoomPhase = 2;
        mZoomTimer2 = 0;
      }
    }
    if (carriage->SkinWasChanged()) {
      // The flag must be cleared here. Left set, it would put the phase 2 timer back to 0 on every
      // frame and the zoom out would never finish.
      carriage->SetSkinChanged(false);
      mZoomPhase = 2;
      mZoomTimer2 = 0;
    }
  }
  switch (mZoomPhase) {
    case 0:
      if (mHold) break;
      mZoomTimer += dt;
      if (mZoomTimer > 1) {
        mZoomPhase = 3;
        // With a jump due the stars' phase is passed over: phase 4 idles until the skin change
        // above moves on to phase 2.
        if (mJumpAfterZoom) {
          mZoomPhase = 4;
          if (mCarriages) mCarriages->GetPlayerCarriage()->Jump();
        }
        mZoomTimer = 0;
        mMapScale = s0 + 0.3f;
      } else {
        // A quarter sine, fast at first and then easing: at 0.5 the scale is about 0.21 above the
        // base.
        mMapScale = s0 + 0.3f * std::sin(mZoomTimer * kHalfPi);
      }
      SetPos2(mZoomFocus, mMapScale);
      break;
    case 1: {
      mZoomTimer += dt / 2;
      const KivoVector2 first = mStarEnds.empty() ? mZoomFocus : mStarEnds.front();
      // The scale test usually ends this phase, well before the timer does. The sine term reaches
      // 0.3 at a timer of about 0.41, where max returns s0 itself, so the exact comparison holds
      // on the next frame.
      if (mZoomTimer > 1 || mMapScale == s0) {
        mZoomPhase = 4;
        mMapScale = s0;
        SetPos2(first, s0);
        mZoomTimer = 0;
        const KivoVector2 from = mStarStarts.empty() ? first : mStarStarts.front();
        mStarsInFlight = 0;
        // The chest tutorial of the next level takes the camera to its chest
        // itself; only while it is queued: without it the camera would stay
        // on the chest, far from the carriage.
        const bool tutorial =
            mNextLevelAtSetUp == mBuildTutorialLevel && mEvents.Find(EVENT_CHEST_TUTORIAL);
        // Set by CheckBuildings when a new chest opens, so the camera stays for its window; used
        // up by one zoom out.
        if (mSkipReturn) {
          mSkipReturn = false;
        } else if (!tutorial) {
          KivoVector2 back = from;
          // The carriage is a target only while the player's chapter is the one shown; otherwise
          // the camera goes back to where the first star started.
          if (mCarriages && mPlayerChapter == mVisibleChapter)
            back = mCarriages->GetPlayerCarriage()->GetPosition();
          SetPos(back, 1);
        }
        StopEvent(EVENT_ADD_STARS, "");
        starsDone();
      } else {
        mMapScale = std::max(s0, s0 + 0.3f - 0.5f * std::sin(mZoomTimer * kHalfPi));
        SetPos2(first, mMapScale);
      }
      break;
    }
    case 2:
      mZoomTimer2 += dt;
      if (mZoomTimer2 > 1) {
        StopEvent(EVENT_CARRIAGE_ZOOM, "");
        mBusy = false;
        mZoomPhase = 4;
        starsDone();
        mZoomTimer2 = 0;
        mMapScale = s0;
        SetPos2(mZoomFocus, s0);
        GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
        mGoHome = profile && profile->GetBoolValue("GoHome", false);
        mJumpAfterZoom = false;
      } else {
        mMapScale = s0 + 0.3f - 0.3f * std::sin(mZoomTimer2 * kHalfPi);
        SetPos2(mZoomFocus, mMapScale);
      }
      break;
    case 3: {
      // Gives 0 at once for an empty flight, so a set of no stars passes straight through this
      // phase.
      if (UpdateStarFlight(dt) == 0) {
        mZoomTimer = 0;
        if (mZoomOutAfterStars) {
          mZoomPhase = 1;
        } else {
          mZoomPhase = 4;
          starsDone();
        }
        break;
      }
      KivoVector2 focus;
      if (mStarFollow && !mStarEffects.empty() && GetStarFocus(&focus)) SetPos2(focus, mMapScale);
      break;
    }
    default:
      break;
  }
}

// Each field keeps the last chest that supplies it, so id, level and text may come from different
// chests. All are cleared first, so nothing remains from an earlier read.
void Scene::ReadBuildTutorial() {
  mBuildTutorialLevel = mBuildTutorialId = 0;
  mBuildTutorialName.clear();
  mBuildTutorialText.clear();
  if (!mBuildManager) return;
  for (const auto& b : mBuildManager->GetBuilds()) {
    if (b->tutorialUid > 0) {
      mBuildTutorialId = b->tutorialUid;
      mBuildTutorialName = b->name;
    }
    if (b->tutorialLevel > 0) mBuildTutorialLevel = b->tutorialLevel;
    if (!b->tutorialText.empty()) mBuildTutorialText = b->tutorialText;
  }
}

void Scene::ClearStarFlight() {
  // The sprites leave the layer before the effects are dropped, as the effects are the way to
  // reach them.
  for (const auto& fx : mStarEffects)
    if (mStarLayer && fx->GetStar()) mStarLayer->RemoveChild(fx->GetStar());
  mStarEffects.clear();
  mStarStarts.clear();
  mStarEnds.clear();
  for (KivoVector2& p : mStarPos) p = KivoVector2();
  mStarsInFlight = 0;
}

void Scene::CheckActiveBuilds() {
  const std::string name = GetNewBuildName();
  if (!name.empty() && mBuildManager) {
    const auto& builds = mBuildManager->GetBuilds();
    // Written as i + 1 < size so that the last chest, which has no next one, is passed over and an
    // empty list does not wrap below zero.
    for (size_t i = 0; i + 1 < builds.size(); ++i) {
      if (builds[i]->name != name) continue;
      const TBuild& opened = *builds[i];
      const TBuild& next = *builds[i + 1];
      // The next chest collects only in the same stage and with stars left over. If the opened
      // chest took 10 and the next one's total is 12, 2 remain and it becomes active; at 10 it
      // does not.
      if (next.stage == opened.stage && next.allstars + mStarsInFlight - opened.stars > 0)
        mBuildManager->SetupActiveBuild(next.name);
      break;
    }
  }
  mBuildsIdle = true;
  if (mBuildManager)
    for (const auto& b : mBuildManager->GetBuilds())
      if (b->activebuild) mBuildsIdle = false;
}

std::map<int, int> Scene::GetAllStars() const {
  std::map<int, int> stars;
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  for (const Chapter* chapter : DataManager::getInstance()->getChapters()) {
    // Creates the entry even if no level has a result, so every chapter appears in the map, with 0
    // at least.
    int& total = stars[chapter->id];
    for (const TPoint<int>& entry : chapter->levels)
      if (const auto* result = profile->GetMatch3Level(entry.x)) total += result->stars;
  }
  return stars;
}

// Achievements are checked only when no new chest waits. Otherwise the chest's window is queued as
// an event, and the reports follow.
void Scene::CheckBuildings() {
  const std::string name = GetNewBuildName();
  if (name.empty()) {
    CheckAchievements();
    return;
  }
  mSkipReturn = true;
  mNewBuildPending = true;
  sEvent* open = new sEvent;
  open->type = EVENT_NEW_BUILD;
  open->priority = 5;
  AddEvent(open);
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  const int next = profile ? profile->GetCurrentMatch3Level() : 1;
  const auto* saved = dynamic_cast<const GamePlay::ProfileProgress*>(profile);
  const std::string built = std::to_string(saved ? saved->GetBuildings().size() : 0);
  TInstances& inst = TInstances::GetTInst();
  // Comes after the event is added, so turning analytics off drops the reports but not the chest's
  // window.
  if (inst.AnalyticsOff()) return;
  const std::string chapter = inst.GenerateSWRVEChapter(next);
  Economy::SwrveSendEventPayload(chapter + ".Open chests", {"Levels", "Name"},
                                 {inst.GenerateSWRVELevelValue(next), built});
  Economy::UpsightSendEventPayload("Levels", chapter, "Open_chests", "", "",
                                   inst.GenerateUpsightLevelValue(next), {}, {});
  Economy::UpsightSendEventPayload("Name", chapter, "Open_chests", "", "", built, {}, {});
}

void Scene::CheckAchievements() {
  GameServices* games = GetNeighbours().games;
  if (!games || !games->IsPlayerAuthenticated()) return;
  DataManager* data = DataManager::getInstance();
  std::map<int, Achievement*> achievements = data->getAchievements();
  const std::vector<Chest*> chests = data->getChests();
  for (const Chapter* chapter : data->getChapters()) {
    const auto stages = ChapterStageStars(*chapter);
    for (const Chest* chest : chests) {
      if (chest->chapter != chapter->id) continue;
      int b = 0;
      for (const auto& s : stages)
        if (s.first.x == chest->stage) b = s.first.y;
      // A stage that is absent from the chapter's list or has no stars yet reports nothing, rather
      // than 0 percent.
      if (b <= 0) continue;
      auto it = achievements.find(chest->carriageLevel);
      if (it == achievements.end() || !it->second) continue;
      // 15 stars of 20 give 75 percent, and any surplus is capped at 100. A chest that needs 0
      // stars takes the 100 branch, so there is no division by zero.
      const float percent = b < chest->stars ? b * 100.0f / chest->stars : 100.0f;
      games->ReportAchievement(it->second->achievementId, percent);
    }
  }
}

}  // namespace Kivo
