// The camera's returns to a castle and to a friend's carriage: in the
// target's chapter, after a chapter change when asked (the new scene's
// set-up then finishes the return from the profile's note).
#include <list>
#include <string>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/map/carriages/Carriage.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/castles/TCastle.h"
#include "game/map/castles/TCastleManager.h"
#include "game/map/scene/Scene.h"
#include "game/profile/PlayerProfile.h"
#include "game/social/contract/FriendRecord.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }
GamePlay::PlayerProfile* Saved() { return dynamic_cast<GamePlay::PlayerProfile*>(Profile()); }

const char* kFriendNote = "ReturnToCarriageFriend";

}  // namespace

// Works in two passes. When the castle lies in another chapter, the first changes chapter and
// leaves its id in the profile; ApplyPendingReturns then calls again with changeChapter false, and
// the camera moves.
void Scene::ReturnToCastle(int castleId, bool changeChapter) {
  MPTK::logMessage("ReturnToCastle : %d", castleId);
  sCastle* entry = DataManager::getInstance()->getCastleByID(castleId);
  int chapter = 0;
  if (entry) {
    // The chapter of the castle's stage.
    const std::list<int> levels = DataManager::getInstance()->getLevelListInStage(entry->stage);
    // A stage's first level stands for the whole stage. A stage without levels leaves 0, which
    // becomes chapter 1 below.
    if (!levels.empty()) chapter = GetChapterByLevel(levels.front());
  }
  // Only the chapter shown has castles on the map.
  const TCastle* castle = nullptr;
  if (entry && mCastleManager)
    for (const TCastle* c : mCastleManager->GetCastles())
      if (c && c->name == entry->name) castle = c;
  // A castle found on the map settles the chapter as the visible one, whatever the tables gave, so
  // no chapter change follows.
  if (castle) chapter = mVisibleChapter;
  if (chapter == 0) chapter = 1;
  if (changeChapter && chapter != mVisibleChapter) {
    ChangeChapter(chapter);
    if (GamePlay::TProfile* profile = Profile()) profile->SetIntegerValue("ReturnToCastle", castleId);
  } else if (castle) {
    SetPos(KivoVector2(static_cast<float>(castle->mapRect.x), static_cast<float>(castle->mapRect.y)),
           1);
  }
}

void Scene::ReturnToCarriageFriend(const std::string& facebookId, bool changeChapter) {
  MPTK::logMessage("ReturnToCarriageFriend : %s", facebookId.c_str());
  const Carriage* carriage = nullptr;
  int level = 0;
  // An empty id is kept out, since it would match a friend whose own id is empty. The !carriage
  // test in the loop keeps the first match.
  if (mCarriages && !facebookId.empty())
    for (const auto& group : mCarriages->GetFriends())
      for (const auto& c : group.second)
        if (!carriage && c && c->GetFriend() && c->GetFriend()->facebookId == facebookId) {
          carriage = c.get();
          level = group.first;
        }
  // A friend with no carriage on this map sends the camera's search to the player's own chapter.
  int chapter = carriage ? GetChapterByLevel(level) : mPlayerChapter;
  if (chapter == 0) chapter = 1;
  if (changeChapter && chapter != mVisibleChapter) {
    ChangeChapter(chapter);
    if (GamePlay::PlayerProfile* saved = Saved())
      saved->SetStringValue(kFriendNote, StringToKivoString(facebookId));
  } else if (carriage) {
    SetPos(carriage->GetPosition(), 1);
  }
}

// The friend's note is handled before the castle's, so if both are set the castle's camera move
// comes last.
void Scene::ApplyPendingReturns() {
  if (GamePlay::PlayerProfile* saved = Saved()) {
    const std::string id = KivoStringToString(saved->GetStringValue(kFriendNote, L""));
    if (!id.empty()) {
      // The note goes before the return is tried: that call may change chapter once more and write
      // the note anew, and removing it afterwards would lose the new one.
      saved->RemoveStringValue(kFriendNote);
      ReturnToCarriageFriend(id, true);
    }
  }
  GamePlay::TProfile* profile = Profile();
  const int castle = profile ? profile->GetIntegerValue("ReturnToCastle", 0) : 0;
  if (castle > 0) {
    // Taken once: 0 is no note.
    profile->SetIntegerValue("ReturnToCastle", 0);
    RemoveAllEvents();
    // With false no chapter change can start here, so the note just cleared is not written again;
    // a castle missing from this chapter leaves the camera where it is.
    ReturnToCastle(castle, false);
  }
}

}  // namespace Kivo
