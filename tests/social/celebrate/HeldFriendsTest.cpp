// The celebration windows hold the friends they show through the friend
// manager's shares: a logout, another account's login or a friends page
// that brings the friend again, while a window shows, frees nothing the
// window draws; the record goes with the last window that held it.
#include <functional>
#include <memory>
#include <string>

#include "tests/social/celebrate/CelebrationFixture.h"

namespace celebratetest {
namespace {

using Manager = Kivo::social::FriendManager;

class HeldFriendsTest : public CelebrationTest {
 protected:
  // A playing friend that only the friend manager holds.
  static std::weak_ptr<Kivo::FBFriend> Known(const std::string& id) {
    auto record = std::make_shared<Kivo::FBFriend>();
    record->facebookId = id;
    record->firstName = std::wstring(id.begin(), id.end());
    record->installed = true;
    record->levelScore = 700;
    Manager::GetInstance()->SetFbFriends({record});
    return record;
  }
};

TEST_F(HeldFriendsTest, TheWindowsKeepTheirFriendsThroughALogoutALoginAndAFriendsPage) {
  struct Change {
    const char* what;
    std::function<void(const std::string& id)> apply;
    bool forgotten;  // the friend manager no longer knows the friend
  } changes[] = {
      {"a logout", [](const std::string&) { Manager::GetInstance()->FBLogout(); }, true},
      {"another account's login",
       [](const std::string&) {
         Manager::GetInstance()->FBLogout();
         auto other = std::make_shared<Kivo::FBFriend>();
         other->facebookId = "someone else";
         other->installed = true;
         Manager::GetInstance()->SetFbFriends({other});
       },
       true},
      {"a friends page that brings the friend again",
       [](const std::string& id) {
         auto again = std::make_shared<Kivo::FBFriend>();
         again->facebookId = id;
         again->firstName = L"renamed";
         again->installed = true;
         Manager::GetInstance()->SetFbFriends({again});
       },
       false},
  };
  struct Window {
    const char* what;
    std::function<std::unique_ptr<Kivo::CelebrationWindow>(Kivo::FBFriend*, Kivo::FBFriend*)> make;
    bool pair;  // the window shows the second friend too
  } windows[] = {
      {"overtake", [](Kivo::FBFriend* a, Kivo::FBFriend*) { return std::make_unique<Kivo::Overtake>(a, 3); }, false},
      {"outrun", [](Kivo::FBFriend* a, Kivo::FBFriend*) { return std::make_unique<Kivo::Outrun>(a); }, false},
      {"pedestal",
       [this](Kivo::FBFriend* a, Kivo::FBFriend* b) {
         auto window = std::make_unique<Kivo::Pedestal>();
         Kivo::FBFriend* ranked[3] = {me(), a, b};
         window->Init(ranked);
         return window;
       },
       true},
  };
  int n = 0;
  for (const Window& w : windows) {
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(w.what) + ", " + c.what);
      const std::string id = "held" + std::to_string(++n);
      std::weak_ptr<Kivo::FBFriend> first = Known(id), second = Known(id + "b");
      std::unique_ptr<Kivo::CelebrationWindow> window = w.make(first.lock().get(), second.lock().get());
      FlyIn(window.get());
      c.apply(id);
      EXPECT_EQ(Manager::GetInstance()->GetFriendByFBId(id) == nullptr, c.forgotten);
      ASSERT_FALSE(first.expired()) << "the window still holds its friend";
      EXPECT_EQ(second.expired(), c.forgotten && !w.pair);
      if (!c.forgotten) {
        EXPECT_EQ(first.lock()->firstName, L"renamed") << "the record shown takes the page's data";
      }
      for (int i = 0; i < 30; ++i) window->UpdateF(0.05f);
      drawnWindow(*window);
      window.reset();
      EXPECT_EQ(first.expired(), c.forgotten) << "the last holder lets it go";
      EXPECT_EQ(second.expired(), c.forgotten);
      Manager::GetInstance()->FBLogout();
    }
  }
}

}  // namespace
}  // namespace celebratetest
