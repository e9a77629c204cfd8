/*
 * Keeps the player's friends as shared records in several maps and answers the map's, the ladder's
 * and the windows' questions from them. SetFbFriends merges a page of friends; once the list is
 * complete, a progress query goes out for the real ones who play, and its answer fills in levels
 * and scores and raises mLoaded. While mLoaded is down, the carriage, stuck-friend and level-score
 * lookups give nothing. LoadLevelScores starts the list for one level and MakeFakeFriends adds to
 * it; the overtaking and best-score checks read that list, so they come after both. Update has to
 * run regularly, or a failed query is not sent again.
 */
#include "game/social/friends/FriendManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/MTRand.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/scene/Scene.h"
#include "game/profile/PlayerProfile.h"
#include "game/social/SocialJson.h"
#include "game/social/SocialProfile.h"
#include "game/shell/contract/ShellServices.h"
#include "game/social/facebook/AvatarFiles.h"
#include "game/social/facebook/TFacebook.h"
#include "halvex/core/MPTK.h"

namespace Kivo {
namespace social {

namespace {

constexpr long long kFirstRetryMs = 1000;
constexpr long long kLastRetryMs = 60000;

// Steady time, so a change of the device's clock neither fires a planned retry early nor holds it
// back.
long long MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The copy carries plain pointers and no shares. A caller that holds on to a record beyond the
// current call should take a share through Keep, or a later logout or new list can free it.
std::map<std::string, FBFriend*> Raw(const FriendMap& map) {
  std::map<std::string, FBFriend*> out;
  for (const auto& e : map) out[e.first] = e.second.get();
  return out;
}

}  // namespace

std::string SilhouetteFor(const std::string& gender) {
  return gender == "male" ? "images/friends/silhouette" : "images/friends/silhouette_woman";
}

bool HasAvatarPicture(const FBFriend* who) {
  const KivoImage* image = who ? who->avatar.picture.Get() : nullptr;
  // An image object without an extent counts as no picture, so AvatarPicture falls back to the
  // silhouette instead of handing out something that draws nothing.
  return image && image->GetWidth() > 0 && image->GetHeight() > 0;
}

SharedItemRef<KivoImage> AvatarPicture(const FBFriend* who) {
  if (HasAvatarPicture(who)) return who->avatar.picture;
  return StageArt::SharedImage(SilhouetteFor(who ? who->gender : std::string()));
}

FriendManager::FriendManager() : mClock(MonotonicMs) {
  mAvatarEdge = Settings::Number(Settings::ExtractInterfaceSettings(std::wstring(L"FriendManager")), "ava_edge");
  LoadFakeFriendsScores();
}

FriendManager::~FriendManager() { Release(); }

// Turns the puzzle data round: there a level holds its scores by fake number, here the fake number
// comes first. Level 12 with score 5000 for number 2 becomes mFakeScores[2][12] = 5000. Since the
// constructor is the one caller, puzzle data that arrives after the manager is built is not picked
// up.
void FriendManager::LoadFakeFriendsScores() {
  PuzzleData* data = DataManager::getInstance()->getPuzzleData();
  if (!data) return;
  for (const auto& level : data->levels) {
    if (!level.second) continue;
    for (const auto& s : level.second->scores) mFakeScores[s.first][level.second->number] = s.second;
  }
}

// Returns 0 for an unknown number or level, which MakeFakeFriends takes as the sign to work out a
// score itself.
int FriendManager::FakeScore(int fake, int level) const {
  auto f = mFakeScores.find(fake);
  if (f == mFakeScores.end()) return 0;
  auto l = f->second.find(level);
  return l == f->second.end() ? 0 : l->second;
}

// --- lookups ---

std::map<std::string, FBFriend*> FriendManager::GetFriends(bool playing) {
  return Raw(playing ? mPlaying : mAll);
}

std::map<std::string, FBFriend*> FriendManager::GetInvitableFriends() { return Raw(mInvitable); }

FBFriend* FriendManager::GetFriendByFBId(const std::string& id) {
  auto it = mAll.find(id);
  return it == mAll.end() ? nullptr : it->second.get();
}

bool FriendManager::CheckId(const std::string& id) { return mAll.count(id) != 0; }

std::map<std::string, FBFriend*> FriendManager::CheckCarriages() {
  return mLoaded ? Raw(mPlaying) : std::map<std::string, FBFriend*>();
}

std::vector<FBFriend*> FriendManager::GetLevelFriends() const {
  std::vector<FBFriend*> out;
  for (const FriendPtr& f : mForLevel) out.push_back(f.get());
  return out;
}

std::vector<FBFriend*> FriendManager::GetStuckedFriends() {
  std::vector<FBFriend*> out;
  // Two separate conditions: mLoaded tells that progress is in, while mStuckCheckReady is a public
  // switch that this class raises only when no real friend plays.
  if (!mStuckCheckReady || !mLoaded) return out;
  for (const auto& e : mPlaying)
    if (e.second->stuckLevel != 0 && e.second->stuckNoticeAllowed) out.push_back(e.second.get());
  return out;
}

// Handed out once, a record stays alive in mHanded until the next one is
// handed out, so the caller can show it although no map holds it any more.
FBFriend* FriendManager::GetBeatenFriend(bool clear) {
  // Read before the move below, which empties mBeaten. Without clear the friend stays in place and
  // the next call returns it again.
  FBFriend* who = mBeaten.get();
  if (clear && mBeaten) mHanded = std::move(mBeaten);
  return who;
}

FBFriend* FriendManager::GetOutrunedFriend(bool clear) {
  FBFriend* who = mOutrun.get();
  // The same single slot as in GetBeatenFriend, so handing out an outrun friend ends the hold on a
  // beaten one handed out before.
  if (clear && mOutrun) mHanded = std::move(mOutrun);
  return who;
}

void FriendManager::CorrectOvertakedFriendPlace() {
  // SetTopPlace may have changed the friend's place since IOvertookfriend noted it, so the number
  // is read afresh from the record.
  if (mBeaten) mPlaceForOvertake = mBeaten->place;
}

// An unknown id counts as a friend without the new system, and an empty list gives true.
bool FriendManager::AreTheyHaveNewMessageSystem(const std::vector<std::string>& ids) {
  for (const std::string& id : ids) {
    auto it = mAll.find(id);
    if (it == mAll.end() || !it->second->newMessageSystem) return false;
  }
  return true;
}

FriendPtr FriendManager::FindShared(const std::string& id) const {
  // With the same id in both maps, the record of the full list wins.
  for (const FriendMap* m : {&mAll, &mInvitable}) {
    auto it = m->find(id);
    if (it != m->end()) return it->second;
  }
  return nullptr;
}

// The pointer decides the match and the id merely finds the candidate, so a different record with
// the same id is not returned. The record must still be alive at the call, because its id is read
// for the map search.
FriendPtr FriendManager::Keep(const FBFriend* who) {
  if (!who) return nullptr;
  for (const FriendPtr* held : {&mBeaten, &mOutrun, &mSecond, &mThird, &mHanded})
    if (held->get() == who) return *held;
  // The maps first: a long level list walked for each of its rows would
  // make a ladder's build quadratic. An invitable friend can share its id
  // with a friend of the full list.
  for (const FriendMap* m : {&mAll, &mInvitable}) {
    auto it = m->find(who->facebookId);
    if (it != m->end() && it->second.get() == who) return it->second;
  }
  for (const FriendPtr& f : mForLevel)
    if (f.get() == who) return f;
  return nullptr;
}

// --- writers ---

std::vector<std::string> FriendManager::RealPlayingIds() const {
  std::vector<std::string> ids;
  for (const auto& e : mPlaying)
    if (!e.second->fake) ids.push_back(e.first);
  return ids;
}

void FriendManager::SetFbFriends(const std::vector<FriendPtr>& friends) {
  // Lowered while records are being overwritten; it comes back with the progress answer, or below
  // when nobody plays.
  mLoaded = false;
  for (const FriendPtr& f : friends) {
    if (!f) continue;
    // Indexing creates an empty slot for a new id, and the test below tells that case from a known
    // friend.
    FriendPtr& slot = mAll[f->facebookId];
    if (slot) {
      // The same person again: the record others hold takes the new data.
      *slot = *f;
    } else {
      slot = f;
    }
    // A known friend who no longer has the game leaves the playing map but stays in the full one.
    if (slot->installed)
      mPlaying[slot->facebookId] = slot;
    else
      mPlaying.erase(slot->facebookId);
  }
  // Earlier pages stop here, so that one query covers the whole list. The flag has to be up before
  // the last page is handed in.
  if (!mFriendsListComplete) return;
  const std::vector<std::string> real = RealPlayingIds();
  if (mPlaying.empty()) mLoaded = true;
  if (real.empty()) {
    mStuckCheckReady = true;
    return;
  }
  StatsInterface::GetInstance()->Friends(static_cast<int>(real.size()));
  RefreshDataFromServer();
}

void FriendManager::SetInvitableFriends(const std::vector<FriendPtr>& friends) {
  // Replaced as a whole, not merged like the friends list; records that a window holds by share
  // survive the clear.
  mInvitable.clear();
  for (const FriendPtr& f : friends)
    if (f) mInvitable[f->facebookId] = f;
}

void FriendManager::SetLiveNotifAvailable(const std::string& id, bool on) {
  auto it = mPlaying.find(id);
  if (it != mPlaying.end()) it->second->lifeNotice = on;
}

void FriendManager::SetAvailableNotifForStuck(const std::string& id, bool on) {
  auto it = mPlaying.find(id);
  if (it != mPlaying.end()) it->second->stuckNoticeAllowed = on;
}

void FriendManager::LoadLevelScores(int level) {
  // Cleared ahead of the mLoaded test, so that a call made too early leaves an empty list and not
  // the former level's friends.
  mForLevel.clear();
  mForLevelOf = level;
  if (!mLoaded) return;
  for (const auto& e : mPlaying) {
    FBFriend& f = *e.second;
    auto score = f.scores.find(level);
    // A friend needs a score for this very level. One with scores for levels 1 to 7 has reached 8,
    // so he is listed on level 7 but not on 8.
    if (f.levelReached < level || score == f.scores.end()) continue;
    f.levelScore = score->second;
    if (!f.fake && !f.avatar.picture.Get()) {
      // Saved before the call and put back after it, so that the silhouette stands in as picture
      // while the record keeps its own url and download state.
      const std::string url = f.avatar.url;
      const bool composed = f.avatar.downloaded;
      TFacebook::GetInstance()->AvaCame(f.facebookId, SilhouetteFor(f.gender), false);
      f.avatar.url = url;
      f.avatar.downloaded = composed;
    }
    mForLevel.push_back(e.second);
  }
}

void FriendManager::MakeFakeFriends(int level, int baseScore) {
  mCurrentLevel = level;
  mForLevelOf = level;
  for (int n = 1; n <= 3; ++n) {
    char id[32];
    std::snprintf(id, sizeof id, "fake_friend_%d", n);
    int score = FakeScore(n, level);
    // Without a stored score the three are spread above the base: a baseScore of 10000 gives
    // 12000, 13000 and 14000.
    if (score == 0) score = baseScore + 1000 * (n + 1);
    FriendPtr f;
    auto it = mPlaying.find(id);
    if (it == mPlaying.end()) {
      f = std::make_shared<FBFriend>();
      f->fake = true;
      f->installed = true;
      f->facebookId = id;
      f->levelScore = score;
      char key[32];
      std::snprintf(key, sizeof key, "FAKE_FRIEND_%d", n);
      // Without an application object the name stays empty.
      const std::wstring name = gKivoAppBase ? gKivoAppBase->GetPropertiesString(StringToKivoString(key))
                                             : std::wstring();
      f->firstName = name;
      f->name = name;
      f->avatar.silhouette = false;
      f->avatar.downloaded = true;
      f->carriageLevel = std::min(n + 3, 6);
      char file[16];
      std::snprintf(file, sizeof file, "ava%d", n);
      char picture[48];
      std::snprintf(picture, sizeof picture, "images/friends/ava%d", n);
      const std::string path = AppDataPath(file);
      SharedItemRef<KivoImage> image = LoadAvatarFile(path);
      // The picture is composed only when the file from an earlier run cannot be loaded, and is
      // then read back from that file.
      if (!image.Get() && ComposeAvatarFile(picture, "!" + std::string(id), path, mAvatarEdge))
        image = LoadAvatarFile(path);
      f->avatar.url = path;
      f->avatar.picture = image;
      // Put into both maps like a real friend; the fake flag is what keeps the record out of
      // progress queries and lets it outlive a logout.
      mPlaying[id] = f;
      mAll[id] = f;
    } else {
      f = it->second;
      f->levelScore = score;
    }
    f->levelReached = mCurrentLevel;
    // The list may still hold the three from an earlier call, as only LoadLevelScores starts it
    // afresh; without this test they would be listed twice.
    const bool listed = std::any_of(mForLevel.begin(), mForLevel.end(),
                                    [&](const FriendPtr& g) { return g->facebookId == id; });
    if (!listed) mForLevel.push_back(f);
  }
  mLevelScoresReady = true;
}

// Finds the highest score that is not below the given one; on a tie the later entry wins. With
// 900, 1500 and 1500 listed and a score of 1000, the second 1500 is returned. A friend who has
// since left the playing map gives null.
FBFriend* FriendManager::GetMaxFriendScore(int score) {
  if (!mLevelScoresReady) return nullptr;
  const FBFriend* best = nullptr;
  for (const FriendPtr& f : mForLevel)
    if (f->levelScore >= score && (!best || f->levelScore >= best->levelScore)) best = f.get();
  if (!best) return nullptr;
  auto it = mPlaying.find(best->facebookId);
  return it == mPlaying.end() ? nullptr : it->second.get();
}

// Looks for the best real friend passed by this result, one with previousBest <= score < newScore.
// With a previous best of 1000 and a new score of 3000, friends at 900, 1000, 2500 and 3000 yield
// the one at 2500. A place of 0 means not placed yet and is skipped, so SetTopPlace has to run
// first.
bool FriendManager::IOvertookfriend(int newScore, int level, int previousBest) {
  mPlaceForOvertake = 0;
  const FBFriend* found = nullptr;
  for (const FriendPtr& f : mForLevel) {
    const int s = f->levelScore;
    if (f->fake || f->place == 0 || s < previousBest || s >= newScore) continue;
    if (!found || s >= found->levelScore) found = f.get();
  }
  if (!found || found->levelScore == 0) return false;
  auto it = mPlaying.find(found->facebookId);
  if (it == mPlaying.end()) return false;
  mBeaten = it->second;
  mBeaten->overtakeLevel = level;
  mPlaceForOvertake = mBeaten->place;
  return true;
}

bool FriendManager::IOutrunFriend(int level) {
  std::vector<FriendPtr> found;
  for (const auto& e : mPlaying)
    if (!e.second->fake && e.second->levelReached == level) found.push_back(e.second);
  // Also keeps Rand from being asked for a number out of an empty range.
  if (found.empty()) return false;
  mOutrun = found[Rand(static_cast<int>(found.size()))];
  return true;
}

void FriendManager::SetTopPlace(const std::string& id, int place, bool pedestal) {
  auto it = mPlaying.find(id);
  if (it != mPlaying.end()) {
    it->second->place = place;
    return;
  }
  // The player's own record is not looked for in the friend maps, so his place is set here.
  FBFriend* own = TInstances::GetTInst().mMyFriend.get();
  if (!own || own->facebookId.empty() || own->facebookId != id) return;
  own->place = place;
  GamePlay::PlayerProfile* profile = Profile();
  if (place == 1 && pedestal && profile->GetBoolValue("pedestal_available", false)) {
    profile->SetBoolValue("RunPedestal", true);
    // Using up the flag makes one grant start one pedestal run.
    profile->RemoveBoolValue("pedestal_available");
  }
}

void FriendManager::SetSecondAndThird(FBFriend* second, FBFriend* third) {
  mSecond = Keep(second);
  mThird = Keep(third);
  // Plain pointers for readers of the top three; the shares taken above keep them valid.
  mTopThree[1] = mSecond.get();
  mTopThree[2] = mThird.get();
}

// Takes friends off the level's list alone; the maps keep their records.
void FriendManager::RemoveFromFriendsForLevelByID(const std::vector<std::string>& ids) {
  for (const std::string& id : ids) {
    auto it = std::find_if(mForLevel.begin(), mForLevel.end(),
                           [&](const FriendPtr& f) { return f->facebookId == id; });
    if (it != mForLevel.end()) mForLevel.erase(it);
  }
}

// --- progress ---

void FriendManager::RefreshDataFromServer() {
  // Cleared before sending, or Update would send the query again on each call while the answer is
  // under way. The delay is left as it is, so that repeated failures go on doubling it.
  mRetryAt = 0;
  const std::vector<std::string> ids = RealPlayingIds();
  if (ids.empty()) return;
  Json::Value query;
  query["Method"] = "getObjects";
  query["settings"]["ClassName"] = "Progress";
  Json::Value in(Json::arrayValue);
  for (const std::string& id : ids) in.append(id);
  Json::Value constraint(Json::arrayValue);
  constraint.append("Facebook_ID");
  constraint.append("containedIn");
  constraint.append(in);
  // The constraint is itself a list, [field, operator, ids], inside a list of constraints.
  query["settings"]["constraint"].append(constraint);
  for (const char* field : {"objectId", "Facebook_ID", "CarriageLevel", "Progress", "LastWinYear"})
    query["settings"]["select"].append(field);
  QueryManager::GetInstance()->Push_query(query, this, AsQueryCallback(&FriendManager::RefreshCallback));
}

// A failed answer is asked again after a wait that doubles from 1 s to 60 s.
void FriendManager::PlanRetry() {
  // Successive failures wait 1, 2, 4, 8, 16, 32 and then 60 seconds. A good answer or a logout
  // starts the row again.
  mRetryDelayMs = mRetryDelayMs == 0 ? kFirstRetryMs : std::min(mRetryDelayMs * 2, kLastRetryMs);
  mRetryAt = mClock() + mRetryDelayMs;
}

void FriendManager::Update() {
  if (mRetryAt != 0 && mClock() >= mRetryAt) RefreshDataFromServer();
}

void FriendManager::RefreshCallback(int, std::string answer) {
  Json::Value doc;
  if (!ParseJson(answer, &doc)) {
    MPTK::logMessage("Fail parsing incomig data ");
    PlanRetry();
    return;
  }
  if (LogAnswerError(doc, "FriendManager::RefreshCallback()", "FriendManager::RefreshCallback timeout for request")) {
    PlanRetry();
    return;
  }
  mRetryDelayMs = 0;
  mRetryAt = 0;
  Profile()->RemoveBoolValue("just_one_object");
  // An answer without the expected nesting gives a null value; the loop then runs zero times and
  // the data still counts as loaded.
  const Json::Value records = doc.isObject() && doc["result"].isObject() ? doc["result"]["result"] : Json::Value();
  const int maxLevel = DataManager::getInstance()->getMaxMapLevel();
  const long long now = ServerNow();
  for (const Json::Value& r : records) {
    if (!r.isObject()) continue;
    const std::string objectId = r.get("objectId", "").asString();
    if (std::find(mProgressObjectIds.begin(), mProgressObjectIds.end(), objectId) == mProgressObjectIds.end())
      mProgressObjectIds.push_back(objectId);
    auto it = mPlaying.find(r.get("Facebook_ID", "").asString());
    if (it == mPlaying.end()) continue;
    FBFriend& f = *it->second;
    f.carriageLevel = r.get("CarriageLevel", 0).asInt();
    f.scores.clear();
    int came = 0;
    if (r.isMember("Progress")) {
      const Json::Value levels = GamePlay::ProfileProgress::ConvertProgressFromServer(r["Progress"]);
      for (const Json::Value& l : levels) {
        // An entry is read as an array with the level at index 0 and the score at index 2; shorter
        // ones are passed over.
        if (!l.isArray() || l.size() < 3) continue;
        f.scores[l[0].asInt()] = l[2].asInt();
        ++came;
      }
    }
    // Seven different levels with scores put the friend on level 8; no usable entry gives 0, not
    // 1.
    f.levelReached = came > 0 ? static_cast<int>(f.scores.size()) + 1 : 0;
    MPTK::logMessage("FriendManager friend %s has game level %d", f.facebookId.c_str(), f.levelReached);
    // A maximum of -1 sets no cap.
    if (maxLevel != -1 && maxLevel < f.levelReached) f.levelReached = maxLevel;
    if (!r.isMember("LastWinYear")) {
      f.stuckLevel = f.levelReached;
    } else {
      const long long won = static_cast<long long>(r["LastWinYear"].asLargestUInt());
      // Counts whole days between the day of the last win and today, both left out. A win on day
      // 100 gives 1 on day 102, not stuck yet, and 2 on day 103, stuck at the level reached.
      const long long d = now / 86400 - (won / 86400 + 1);
      f.stuckLevel = d < 2 ? 0 : f.levelReached;
      f.stuckNoticeAllowed = d > 1;
    }
  }
  if (Scene* scene = Scene::GetCurrent()) scene->SetFriendsCarriages();
  AppplyNewData();
}

void FriendManager::AppplyNewData() {
  // Raised before the scene refreshes, since CheckCarriages returns an empty map while it is down.
  mLoaded = true;
  MPTK::logMessage("FriendManager::ApplyNewData");
  if (Scene* scene = Scene::GetCurrent()) {
    MPTK::logMessage("Refresh Carriages FRIENDMANAGER");
    scene->RefreshCarriages();
  }
}

void FriendManager::SetAvaToFriend(const std::string& id, const std::string& avatarPath,
                                   const std::string& sourcePath) {
  SharedItemRef<KivoImage> image = LoadAvatarFile(avatarPath);
  // A file that does not load leaves the friend's present avatar alone.
  if (image.Get()) GiveAvatar(id, image, avatarPath, sourcePath);
}

void FriendManager::GiveAvatar(const std::string& id, SharedItemRef<KivoImage> image, const std::string& avatarPath,
                               const std::string& sourcePath) {
  FriendPtr f = FindShared(id);
  // A picture can arrive after a logout has dropped its friend; it is then ignored.
  if (!f) return;
  f->avatar.picture = image;
  f->avatar.downloaded = true;
  f->avatar.url = avatarPath;
  if (f->avatar.sourcePath != sourcePath) {
    // The picture downloaded before is not needed any more.
    if (!f->avatar.sourcePath.empty()) RemoveAppDataFile(f->avatar.sourcePath + ".jpg");
    f->avatar.sourcePath = sourcePath;
  }
}

void FriendManager::FBLogout() {
  // The scene gives up its carriages first, while the friend records behind them still exist.
  if (Scene* scene = Scene::GetCurrent()) scene->ClearCarriages();
  mLoaded = false;
  mFriendsListComplete = false;
  mStuckCheckReady = false;
  mRetryAt = 0;
  mRetryDelayMs = 0;
  // Every real friend goes, also when none of them played, so that the
  // old account's friends never show under the next login.
  for (auto it = mPlaying.begin(); it != mPlaying.end();)
    it = it->second->fake ? std::next(it) : mPlaying.erase(it);
  for (auto it = mAll.begin(); it != mAll.end();)
    it = it->second->fake ? std::next(it) : mAll.erase(it);
  mInvitable.clear();
  mCurrentLevel = 0;
  mForLevel.clear();
  // mHanded is not reset here, so a friend already handed to a window outlives the logout.
  mBeaten.reset();
  mOutrun.reset();
  mSecond.reset();
  mThird.reset();
  // These do not own their records and would dangle once the shares above are gone.
  for (FBFriend*& top : mTopThree) top = nullptr;
}

// Run by the destructor, but also callable alone. The fake scores go too and are not read again,
// so fake friends made afterwards get scores worked out from the base.
void FriendManager::Release() {
  mAll.clear();
  mPlaying.clear();
  mInvitable.clear();
  mForLevel.clear();
  mFakeScores.clear();
  mBeaten.reset();
  mOutrun.reset();
  mSecond.reset();
  mThird.reset();
  for (FBFriend*& top : mTopThree) top = nullptr;
}

// Kept as a plain pointer and not owned; ReleaseSlider has to be called before the widget goes.
void FriendManager::SetSlider(Widget* slider) { mSlider = slider; }

}  // namespace social
}  // namespace Kivo
