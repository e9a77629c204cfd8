// What the profile writes beyond its own file: the player's own friend record
// at load and with the carriage, and the backup requests of a level's end.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

using GamePlay::PlayerProfile;
using Channel = PlayerProfile::BackupChannel;

// The real profile with this device's ids and the backend the test's.
class OwnRecordsProfile : public PlayerProfile {
 public:
  std::pair<std::string, std::string> ids;
  std::vector<BackupRequest> sent;

 protected:
  bool DeveloperMode() override { return false; }
  std::pair<std::string, std::string> DeviceIds() override { return ids; }
  void SendBackupRequest(const BackupRequest& request) override { sent.push_back(request); }
};

Json::Value parse(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
  return v;
}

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

TEST_F(OwnRecordsTest, LeavingALevelSavesThenSendsTheBackupItsRecordsCallFor) {
  const Json::Value progressBackup = parse(R"({"Method": "backup", "settings": {
      "ClassName": "Progress", "constraint": [["objectId", "equalTo", "prog-1"]]}})");
  struct Case {
    const char* name;
    const char* deviceId;
    const char* progressId;
    std::pair<std::string, std::string> ids;
    std::vector<Channel> channels;
  };
  const std::pair<std::string, std::string> device{"ad-7", "vendor-7"};
  const std::vector<Case> cases = {
      {"no object ids", "", "", device, {}},
      {"no progress id", "dev-1", "", device, {}},
      {"two records", "dev-1", "prog-1", device, {Channel::Progress, Channel::Device}},
      {"one record", "dev-1", "dev-1", device, {Channel::Device}},
      {"one record, zero ad id", "dev-1", "dev-1", {"0000-0000", "vendor-7"}, {}},
      {"one record, no vendor id", "dev-1", "dev-1", {"ad-7", ""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json::Value doc = document(10);
    doc["Device"][0] = c.deviceId;
    doc["Progress"][0] = c.progressId;
    OwnRecordsProfile p;
    p.ids = c.ids;
    p.LoadProfile(doc);
    p.AddCoins(25, false);
    testsupport::LogCapture log;
    p.DoBackup();
    // Whatever reaches the backend, the level's end is on disk.
    EXPECT_EQ(coins(loadedDocument()), 35);
    std::vector<Channel> channels;
    for (const auto& r : p.sent) channels.push_back(r.channel);
    EXPECT_EQ(channels, c.channels);
    if (std::string(c.progressId).empty())
      EXPECT_TRUE(log.contains("ERROR: not found id for backup"));
    if (c.channels.size() == 2) {
      EXPECT_EQ(p.sent[0].query, progressBackup);
      const Json::Value& record = p.sent[1].query["data"][0];
      EXPECT_EQ(p.sent[1].query["Method"], "save");
      EXPECT_EQ(p.sent[1].query["settings"]["ClassName"], "Devices");
      EXPECT_EQ(record["objectId"], "dev-1");
      EXPECT_EQ(record["AdId"], "ad-7");
      EXPECT_EQ(record["VendorId"], "vendor-7");
      EXPECT_EQ(record["Facebook_ID"], "");
      EXPECT_EQ(record["Coins"], 35);
      EXPECT_FALSE(record.isMember("Progress"));
    } else if (c.channels.size() == 1) {
      // One record holds both: the progress goes in its server form.
      const Json::Value& record = p.sent[0].query["data"][0];
      EXPECT_EQ(record["objectId"], "dev-1");
      EXPECT_EQ(record["AdId"], "ad-7");
      EXPECT_EQ(record["Coins"], 35);
      EXPECT_EQ(record["Progress"], parse(R"({"p": [[1, 5000, 3]]})"));
      EXPECT_EQ(record["Version"], "1.5.1");
    }
  }
}

}  // namespace
}  // namespace profiletest
