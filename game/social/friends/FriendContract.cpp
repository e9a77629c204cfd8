// What the lower layers reach of the friends through the social contract:
// friend records, the player's own record, the level's friends and the
// map's carriages.
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/LevelFriends.h"
#include "game/social/contract/OwnFriend.h"
#include "game/social/facebook/TFacebook.h"
#include "game/social/friends/FriendManager.h"

namespace Kivo {

namespace social {

namespace {
FriendManager* gManager = nullptr;
}  // namespace

// Here, beside the contract's definitions, so that whoever uses the
// manager also links them over the lower layers' weak fallbacks.
FriendManager* FriendManager::GetInstance() {
  if (!gManager) {
    gManager = new FriendManager;
    Kivo::FriendManager::SetInstance(gManager);
  }
  return gManager;
}

FriendManager* FriendManager::Existing() { return gManager; }

void FriendManager::Destroy() {
  if (!gManager) return;
  Kivo::FriendManager::SetInstance(nullptr);
  delete gManager;
  gManager = nullptr;
}

}  // namespace social

FBFriendHandle MakeFriendRecord() {
  return FBFriendHandle(new FBFriend, [](FBFriend* f) { delete f; });
}

void SetFriendLevel(FBFriend* own, int level) {
  if (own) own->levelReached = level;
}

void SetFriendCarriageLevel(FBFriend* own, int carriageLevel) {
  if (own) own->carriageLevel = carriageLevel;
}

std::vector<LevelFriend> FriendManager::GetFriendsForLevel(int) {
  std::vector<LevelFriend> out;
  for (FBFriend* f : social::FriendManager::GetInstance()->GetLevelFriends()) {
    LevelFriend lf;
    lf.id = f->facebookId;
    lf.firstName = f->firstName;
    lf.fake = f->fake;
    lf.gender = f->gender;
    lf.carriageLevel = f->carriageLevel;
    lf.levelScore = f->levelScore;
    lf.avatar.loaded = f->avatar.downloaded && f->avatar.picture.Get();
    lf.avatar.url = f->avatar.url;
    lf.avatar.image = f->avatar.picture;
    out.push_back(lf);
  }
  return out;
}

void FriendManager::LoadScoresForLevel(int level, int, int, int) {
  social::FriendManager::GetInstance()->LoadLevelScores(level);
}

void FriendManager::GenerateFakeFriends(int level, int, int, int star3) {
  social::FriendManager::GetInstance()->MakeFakeFriends(level, star3);
}

SharedItemRef<KivoImage> FriendManager::GetOwnAvatar() {
  FBFriend* own = TInstances::GetTInst().mMyFriend.get();
  return own ? own->avatar.picture : SharedItemRef<KivoImage>();
}

std::map<std::string, FBFriend*> FriendManager::CheckForCarriages() {
  return social::FriendManager::GetInstance()->CheckCarriages();
}

}  // namespace Kivo
