/*
 * Lets the cheat panel's friend interface act on the friend manager and the player's own record
 * when HALVEX_DEVELOPER_TOOLS is defined; otherwise installing does nothing. The setters write
 * straight into the live records, and an unknown id or an absent own record is skipped.
 */
#include "game/social/celebrate/CelebrationCheats.h"

#ifdef HALVEX_DEVELOPER_TOOLS

#include "game/foundation/data/TInstances.h"
#include "game/shell/dev/CheatServices.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/friends/FriendManager.h"

namespace Kivo {

namespace {

social::FriendManager* Friends() { return social::FriendManager::GetInstance(); }

class SocialCheatFriends : public CheatFriends {
 public:
  void GenerateFakeFriends(int level, int, int, int) override { Friends()->MakeFakeFriends(level, 0); }
  bool HasFriend(const std::string& id) override { return Friends()->GetFriendByFBId(id) != nullptr; }
  void SetTopPlace(const std::string& id, int place) override {
    if (FBFriend* who = Friends()->GetFriendByFBId(id)) who->place = place;
  }
  void SetOwnTopPlace(int place) override {
    if (FBFriend* own = TInstances::GetTInst().mMyFriend.get()) own->place = place;
  }
  void SetOwnScore(int score) override {
    if (FBFriend* own = TInstances::GetTInst().mMyFriend.get()) own->levelScore = score;
  }
  void SetPedestal(const std::vector<std::pair<std::string, int>>& first) override {
    // Both slots start as null, so a short list or an unknown id passes null for that place.
    // Entries after the second are ignored.
    FBFriend* placed[2] = {nullptr, nullptr};
    for (size_t i = 0; i < first.size() && i < 2; ++i) {
      placed[i] = Friends()->GetFriendByFBId(first[i].first);
      if (placed[i]) placed[i]->levelScore = first[i].second;
    }
    Friends()->SetSecondAndThird(placed[0], placed[1]);
  }
  std::vector<Friend> GetFriends(bool playing) override {
    std::vector<Friend> out;
    for (const auto& entry : Friends()->GetFriends(playing)) out.push_back({entry.first, entry.second->fake});
    return out;
  }
};

}  // namespace

void InstallSocialCheats() {
  // Static, because the services keep a bare pointer to it after this function returns.
  static SocialCheatFriends friends;
  // Works on a copy and writes it back whole, so the other services stay as they were.
  CheatServices services = GetCheatServices();
  if (services.friends) return;
  services.friends = &friends;
  SetCheatServices(services);
}

}  // namespace Kivo

#else

namespace Kivo {

void InstallSocialCheats() {}

}  // namespace Kivo

#endif
