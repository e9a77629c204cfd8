// The ask window opened through the map's queue on the rig, over played
// Facebook answers: friends as the graph lists them, invitable friends, and
// a login with n friends who play, named in their number's order.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/MapSocialWindows.h"
#include "game/social/fbwindows/AskWindow2.h"
#include "tests/social/fbwindows/FBWindowsTestSupport.h"

namespace fbwindowstest {

inline std::string Friend(const std::string& id, const std::string& first, const std::string& last, bool installed) {
  return R"({"id":")" + id + R"(","first_name":")" + first + R"(","last_name":")" + last +
         R"(","gender":"male","installed":)" + (installed ? "true" : "false") +
         R"(,"picture":{"data":{"is_silhouette":true}}})";
}

inline Kivo::social::FriendPtr Invitable(const std::string& id, const wchar_t* first) {
  auto f = std::make_shared<Kivo::FBFriend>();
  f->facebookId = id;
  f->firstName = first;
  f->name = L"Invited";
  return f;
}

class AskWindowTest : public FBWindowsTest {
 protected:
  using AskWindow2 = Kivo::AskWindow2;
  void SetUp() override {
    FBWindowsTest::SetUp();
    AskWindowOnTheRig();
  }
  AskWindow2* Open(popuptest::Owner& owner) {
    auto* w = dynamic_cast<AskWindow2*>(Kivo::CreateAskWindow(nullptr));
    EXPECT_NE(w, nullptr);
    return Show(owner, Kivo::kAskWindowMapName, w);
  }
  template <typename Rows>
  static std::vector<std::string> Ids(const Rows& rows) {
    std::vector<std::string> out;
    for (const auto* r : rows) out.push_back(r->id);
    return out;
  }
  // n friends who play, named so that their order is their number's.
  void LogInWithPlaying(int n) {
    std::vector<std::string> page;
    for (int i = 0; i < n; ++i) {
      char id[32];
      std::snprintf(id, sizeof id, "1000000000002%02d", i);
      page.push_back(Friend(id, std::string(1, static_cast<char>('A' + i)) + "na", "Row", true));
    }
    LogIn(page);
  }
  void ClickIn(const Kivo::TRect<int>& r) { Click(r.x + r.width / 2, r.y + r.height / 2); }
};

}  // namespace fbwindowstest
