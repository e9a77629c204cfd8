// A mailbox read over 500 friends' objects (each with entries for the
// player and news) handed to the mailbox's answer handler, beside parsing
// the same answer with jsoncpp alone and walking its objects. Prints the
// time ratio ours / plain parse.
#include <benchmark/benchmark.h>

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/PlayerProfile.h"
#include "game/social/SocialProfile.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/friends/FriendManager.h"
#include "game/social/mailbox/Notifications.h"

namespace {

constexpr int kFriends = 500;
const std::string kOwn = "100000000000001";

// The sum is done in 64 bits: FriendId(7) gives 200000000000007. As kOwn starts with 1, no
// friend's id can equal the player's.
std::string FriendId(int i) { return std::to_string(200000000000000LL + i); }

// A profile that sends nothing and keeps its file in /tmp.
class BenchProfile : public GamePlay::PlayerProfile {
 protected:
  std::string AppDataFolder() override { return "/tmp/halvex-bench-mailbox/"; }
  std::string AdId() override { return "ad"; }
  std::string VendorId() override { return "vendor"; }
  void SendDeviceRequest(const Json::Value&, bool) override {}
  void SendProgressRequest(const Json::Value&, bool) override {}
  bool LastConnectionFailed() override { return false; }
  void ReloadTutorialStep() override {}
  void CleanupCloudServerData() override {}
  bool DeveloperMode() override { return false; }
};

// The backend's answer: the player's object, then every friend's.
const std::string& Answer() {
  // Built on the first call and kept, so both benchmarks read the same bytes. Each asks for it
  // before its loop, which keeps the building out of the timed part.
  static const std::string text = [] {
    Json::Value root;
    Json::Value& objects = root["result"]["result"];
    root["result"]["time"] = 1800000000;
    root["error"] = false;
    Json::Value own;
    own["objectId"] = "own";
    own["fb_id"] = kOwn;
    // Steps of 5 give 100 keys, and the parity of i flips at each step, so al (i = 0) and sl (i =
    // 5) alternate, 50 of each.
    for (int i = 0; i < kFriends; i += 5) own["list"][FriendId(i)].append(i % 2 ? "sl" : "al");
    objects.append(own);
    for (int i = 0; i < kFriends; ++i) {
      Json::Value o;
      o["objectId"] = "o" + std::to_string(i);
      o["fb_id"] = FriendId(i);
      o["createdAt"] = "2027-01-01T00:00:00.000Z";
      o["updatedAt"] = "2027-01-01T00:00:00.000Z";
      o["list"][kOwn].append("sl");
      // A second key beside the player's, for the next friend in a ring: friend 499 gets (499 + 1)
      // % 500 = 0.
      o["list"][FriendId((i + 1) % kFriends)].append("al");
      o["news"]["p1"]["time"] = 1790000000 + i;
      o["news"]["p1"]["val"] = i % 7;
      o["news"]["p2"]["time"] = 1790000100 + i;
      o["news"]["p2"]["val"] = i % 3;
      objects.append(o);
    }
    return Json::FastWriter().write(root);
  }();
  return text;
}

struct World {
  // The benchmark keeps its World in a static local, as the library may call that function several
  // times: the set-up runs once, and the profile whose address goes to UseProfile outlives each
  // run.
  World() {
    profile.SetLoginStatus(true);
    Kivo::social::UseProfile(&profile);
    Kivo::TInstances::GetTInst().mMyFriend = Kivo::MakeFriendRecord();
    Kivo::TInstances::GetTInst().mMyFriend->facebookId = kOwn;
    std::vector<Kivo::social::FriendPtr> list;
    for (int i = 0; i < kFriends; ++i) {
      auto f = std::make_shared<Kivo::FBFriend>();
      // Matches the fb_id values in Answer, so each object after the first has its friend in this
      // list.
      f->facebookId = FriendId(i);
      f->installed = true;
      list.push_back(f);
    }
    Kivo::social::FriendManager* friends = Kivo::social::FriendManager::GetInstance();
    friends->SetFbFriends(list);
    friends->mFriendsListComplete = true;
  }
  BenchProfile profile;
};

void BM_MailboxRefresh500_Halvex(benchmark::State& state) {
  static World world;
  Kivo::social::Notifications* mailbox = Kivo::social::Notifications::GetInstance();
  const std::string& answer = Answer();
  for (auto _ : state) {
    // Each pass hands over the same answer, so the version goes back to 0 first and no pass starts
    // from what the one before left.
    world.profile.SetNewsVersion(0);
    mailbox->RefreshCallback(1, answer);
    benchmark::DoNotOptimize(mailbox->mail.size());
  }
}

void BM_MailboxRefresh500_JsonCpp(benchmark::State& state) {
  const std::string& answer = Answer();
  for (auto _ : state) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    reader->parse(answer.data(), answer.data() + answer.size(), &root, &errors);
    size_t entries = 0;
    // Sums 100 entries from the player's list and 2 from each of the 500 friends, 1100 in all,
    // which gives the walk a result to keep.
    for (const Json::Value& o : root["result"]["result"])
      for (const std::string& s : o["list"].getMemberNames()) entries += o["list"][s].size();
    benchmark::DoNotOptimize(entries);
  }
}

BENCHMARK(BM_MailboxRefresh500_Halvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MailboxRefresh500_JsonCpp)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
