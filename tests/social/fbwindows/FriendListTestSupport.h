// The help and invite windows on the Facebook windows' rig: their art and
// layouts from the content scripts, both windows moved onto the rig's
// smaller screen, and the ways a test reaches their list.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/contract/ZX5Button.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/MapSocialWindows.h"
#include "game/social/fbwindows/FriendListWindows.h"
#include "tests/social/fbwindows/FBWindowsTestSupport.h"

namespace fbwindowstest {

inline std::string FriendJson(const std::string& id, const std::string& first, bool installed = true) {
  return R"({"id":")" + id + R"(","first_name":")" + first + R"(","last_name":"Row","gender":"male","installed":)" +
         (installed ? "true" : "false") + R"(,"picture":{"data":{"is_silhouette":true}}})";
}

class FriendListTest : public FBWindowsTest {
 protected:
  void SetUp() override {
    FBWindowsTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_friendlist_art.py", dir_.path()), 0);
    std::string panels = testsupport::readFile(dir_.file("properties/panels_settings.xml"));
    for (const char* group : {"<HelpFriendsWindow>", "<InviteWindow>"}) {
      const std::string shipped = R"(<base x="287" y="105"/>)";
      const size_t at = panels.find(shipped, panels.find(group));
      ASSERT_NE(at, std::string::npos) << group;
      panels.replace(at, shipped.size(), R"(<base x="20" y="20"/>)");
    }
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/panels_settings.xml"), panels));
    Kivo::Settings::ExtractInterfaceSettings_all();
  }
  static Kivo::friendlist::Shell* Of(Kivo::CelebrationWindow* w) {
    return static_cast<Kivo::friendlist::Shell*>(w->mState);
  }
  Kivo::HelpFriendsWindow* OpenHelp(popuptest::Owner& owner, const std::vector<std::string>& ids) {
    std::vector<Kivo::FBFriend*> stuck;
    for (const std::string& id : ids) stuck.push_back(friends_->GetFriendByFBId(id));
    auto* w = new Kivo::HelpFriendsWindow;
    w->Init(stuck);
    return Show(owner, Kivo::kHelpFriendsWindowName, w);
  }
  Kivo::InviteWindow2* OpenInvite(popuptest::Owner& owner, const std::map<std::string, Kivo::FBFriend*>& friends) {
    return Show(owner, Kivo::kInviteWindowName, new Kivo::InviteWindow2(friends));
  }
  // A tap on the list's i-th shown row.
  void TapRow(Kivo::friendlist::Shell* s, int i) {
    Click(s->list.x + 20, s->list.y + s->RowStep() * i + s->RowStep() / 2);
  }
  // Provider calls of one name made since `since` of them were seen.
  std::vector<std::string> CallsAfter(const std::string& name, size_t since) {
    std::vector<std::string> all = Calls(name);
    return std::vector<std::string>(all.begin() + static_cast<long>(std::min(since, all.size())), all.end());
  }
};

}  // namespace fbwindowstest
