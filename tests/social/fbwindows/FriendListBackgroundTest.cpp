// The help and invite windows' backgrounds read back from the screen: the
// first opening composes the plate of its own description (wooden sides,
// the title ribbon stretched as that description says) and writes the
// cache file; opened again without the description, the picture comes from
// that file and the screen shows the same pixels.
#include <gtest/gtest.h>

#include <functional>

#include "tests/social/fbwindows/FriendListTestSupport.h"

namespace fbwindowstest {
namespace {

class FriendListBackgroundTest : public FriendListTest {};

TEST_F(FriendListBackgroundTest, TheCachedBackgroundIsTheFirstComposition) {
  // Both descriptions: a 720 x 500 plate at (20, 30) of a 760 x 540
  // picture; the 360 pixel ribbon, its dark red tails at both ends, at x
  // 110 stretched by 1.5 or at x 150 by 1.3.
  struct Case {
    const char* name;
    const char* cache;
    const char* description;
    const wchar_t* picture;
    std::function<Kivo::CelebrationWindow*(popuptest::Owner&)> open;
    const char* pop;
    int ribbonLeft, ribbonRight;  // right exclusive
  } cases[] = {
      {"help", "appdata/arts_window/helpFriendsWindow.png", "properties/Notification.xml", L"Notification",
       [this](popuptest::Owner& o) { return OpenHelp(o, {}); }, "stuckedFriendsWindow 0", 110, 110 + 540},
      {"invite", "appdata/arts_window/inviteWindow.png", "properties/InviteFriends.xml", L"InviteFriends",
       [this](popuptest::Owner& o) { return OpenInvite(o, {}); }, "invites 0", 150, 150 + 468},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(testsupport::fileExists(dir_.file(c.cache)));
    popuptest::Owner owner;
    int x0 = 0, y0 = 0;
    gltest::Image composed;
    Kivo::CelebrationWindow* second = ReopenedFromTheCache(
        owner, [&] { return c.open(owner); }, c.description, c.picture, [&](Kivo::CelebrationWindow* first) {
          ASSERT_TRUE(testsupport::fileExists(dir_.file(c.cache)));
          Kivo::friendlist::Shell* s = Of(first);
          ASSERT_TRUE(s->background);
          EXPECT_EQ(s->background->GetWidth(), 760);
          EXPECT_EQ(s->background->GetHeight(), 540);
          x0 = s->baseX;
          y0 = s->baseY;
          composed = Screen();
          // The wooden sides (the content's 170, 112, 60 inside a 120, 72,
          // 36 edge) run down both sides of the plate.
          EXPECT_GT(Count(composed, x0 + 20, y0 + 30, 12, 500, 170, 112, 60), 500);
          EXPECT_GT(Count(composed, x0 + 20 + 720 - 12, y0 + 30, 12, 500, 170, 112, 60), 500);
          // The ribbon's tails: its dark red reaches both stretched ends.
          int left = kW, right = -1;
          for (int y = y0 + 2; y < y0 + 2 + 72; ++y)
            for (int x = x0; x < x0 + 760; ++x) {
              const gltest::RGBA p = composed.at(x, y);
              if (p.r != 150 || p.g != 30 || p.b != 30) continue;
              left = std::min(left, x - x0);
              right = std::max(right, x - x0 + 1);
            }
          EXPECT_NEAR(left, c.ribbonLeft, 2);
          EXPECT_NEAR(right, c.ribbonRight, 2);
        });
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(Of(second)->background->GetWidth(), 760);
    EXPECT_EQ(DifferingPixels(composed, Screen(), x0, y0, 760, 540), 0);
    second->KeyUp(98);
    Steps(90, &owner);
    EXPECT_EQ(owner.pops, (std::vector<std::string>{c.pop, c.pop}));
  }
}

}  // namespace
}  // namespace fbwindowstest
