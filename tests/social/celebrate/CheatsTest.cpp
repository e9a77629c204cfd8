// The developer panel's road to the celebration windows: the social
// library's friends make up friends, places and scores, and the map's
// window maker builds the real windows for them.
#ifdef HALVEX_DEVELOPER_TOOLS

#include <memory>

#include "game/map/castles/MapCheats.h"
#include "game/shell/dev/CheatServices.h"
#include "game/social/celebrate/CelebrationCheats.h"
#include "tests/social/celebrate/CelebrationFixture.h"

namespace celebratetest {
namespace {

// Installs the social and map cheats into the shared service table and uses them as the panel
// would. The friends service makes up friends, places and scores, and the windows service then
// builds windows from that data, so the data has to be set before each Make call. The table is
// emptied before the installs, so that what a test finds there was put in by them, and again
// before the fixture goes down.
class CheatsTest : public CelebrationTest {
 protected:
  void SetUp() override {
    CelebrationTest::SetUp();
    Kivo::SetCheatServices(Kivo::CheatServices());
    Kivo::InstallSocialCheats();
    Kivo::InstallMapCheats();
  }
  void TearDown() override {
    Kivo::SetCheatServices(Kivo::CheatServices());
    CelebrationTest::TearDown();
  }
};

TEST_F(CheatsTest, ThePanelsFriendsOpenTheRealWindows) {
  Kivo::CheatServices& s = Kivo::GetCheatServices();
  ASSERT_NE(s.friends, nullptr);
  ASSERT_NE(s.windows, nullptr);
  s.friends->GenerateFakeFriends(4, 0, 0, 0);
  EXPECT_TRUE(s.friends->HasFriend("fake_friend_1"));
  EXPECT_FALSE(s.friends->HasFriend("nobody"));
  // An id that no friend has gives null, not an empty window.
  EXPECT_EQ(s.windows->MakeOutrun("nobody"), nullptr);

  // The window is not pushed on the stage, so the test owns it and deletes it through this
  // pointer.
  std::unique_ptr<Kivo::Widget> outrun(s.windows->MakeOutrun("fake_friend_1"));
  auto* race = dynamic_cast<Kivo::Outrun*>(outrun.get());
  ASSERT_NE(race, nullptr);
  EXPECT_NE(race->mState, nullptr) << "the social library's window, not the stand-in";
  EXPECT_EQ(race->mFriend->facebookId, "fake_friend_1");

  s.friends->SetTopPlace("fake_friend_2", 2);
  std::unique_ptr<Kivo::Widget> overtake(s.windows->MakeOvertake("fake_friend_2", 2));
  auto* beat = dynamic_cast<Kivo::Overtake*>(overtake.get());
  ASSERT_NE(beat, nullptr);
  EXPECT_EQ(beat->mPlace, 2);
  EXPECT_EQ(beat->mFriend->place, 2);

  s.friends->SetOwnTopPlace(1);
  s.friends->SetOwnScore(90000);
  // The player holds place 1 and the two friends are listed in the order of places 2 and 3, each
  // with a score.
  s.friends->SetPedestal({{"fake_friend_1", 9999}, {"fake_friend_2", 999}});
  EXPECT_EQ(me()->place, 1);
  EXPECT_EQ(me()->levelScore, 90000);
  std::unique_ptr<Kivo::Widget> pedestal(s.windows->MakePedestal());
  auto* podium = dynamic_cast<Kivo::Pedestal*>(pedestal.get());
  ASSERT_NE(podium, nullptr);
  // mRanked counts from 0, so index 1 is the second place and index 2 the third.
  ASSERT_NE(podium->mRanked[1], nullptr);
  ASSERT_NE(podium->mRanked[2], nullptr);
  EXPECT_EQ(podium->mRanked[1]->levelScore, 9999);
  EXPECT_EQ(podium->mRanked[2]->facebookId, "fake_friend_2");
  EXPECT_EQ(s.friends->GetFriends(true).size(), 3u);
}

}  // namespace
}  // namespace celebratetest

#endif
