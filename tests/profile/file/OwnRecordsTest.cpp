// What the profile writes beyond its own file: the player's own friend
// record, at load and with the carriage.
#include <gtest/gtest.h>

#include <json/json.h>

#include "game/foundation/data/TInstances.h"
#include "game/profile/PlayerProfile.h"
#include "game/social/contract/OwnFriend.h"
#include "tests/profile/file/ProfileFileFixture.h"
#include "tests/support/TestSupport.h"

namespace {

// The friend record the social code would hold: the last values written.
struct FriendValues {
  Kivo::FBFriend* record = nullptr;
  int level = -1;
  int carriage = -1;
};
FriendValues gFriend;

}  // namespace

namespace Kivo {
void SetFriendLevel(FBFriend* own, int level) {
  gFriend.record = own;
  gFriend.level = level;
}
void SetFriendCarriageLevel(FBFriend* own, int carriageLevel) {
  gFriend.record = own;
  gFriend.carriage = carriageLevel;
}
}  // namespace Kivo

namespace profiletest {
namespace {

// The real profile; only the developer-mode switch is the test's.
class OwnRecordsProfile : public GamePlay::PlayerProfile {
 protected:
  bool DeveloperMode() override { return false; }
};

class OwnRecordsTest : public ProfileFileTest {
 protected:
  void TearDown() override {
    Kivo::TInstances::GetTInst().mMyFriend.reset();
    gFriend = FriendValues();
    ProfileFileTest::TearDown();
  }
};

TEST_F(OwnRecordsTest, TheOwnFriendRecordFollowsTheLoadedLevelAndTheCarriage) {
  Json::Value doc = document(10);
  doc["Progress"][1]["CarriageLevel"] = 4;
  {
    // Without a record nothing is written anywhere.
    OwnRecordsProfile p;
    p.LoadProfile(doc);
    EXPECT_EQ(gFriend.record, nullptr);
  }
  static int token;
  Kivo::FBFriend* own = reinterpret_cast<Kivo::FBFriend*>(&token);
  Kivo::TInstances::GetTInst().mMyFriend = Kivo::FBFriendHandle(own, [](Kivo::FBFriend*) {});
  OwnRecordsProfile p;
  p.LoadProfile(doc);
  EXPECT_EQ(gFriend.record, own);
  // Level 1 is won: level 2 is the one to play.
  EXPECT_EQ(gFriend.level, 2);
  EXPECT_EQ(gFriend.carriage, 4);
  p.SetCarriageLevel(6, false);
  EXPECT_EQ(gFriend.carriage, 6);
}

}  // namespace
}  // namespace profiletest
