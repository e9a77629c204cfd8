// The own analytics: the recent results and their summaries, "local.prf"
// in its current and older layout and at its size limit, and the events
// that reach the stats reporter's queue with their device and user fields.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/social/SocialJson.h"
#include "game/social/stats/StatsInterface.h"
#include "halvex/network/MStats.h"
#include "halvex/util/MConvert.h"
#include "tests/social/facebook/SocialFixture.h"

namespace socialtest {
namespace {

using Kivo::social::StatsInterface;

// Passed to Initialization in the reporter test, which expects it back as the event's apikey and
// expects the captured log not to contain it.
const char* const kKey = "stats-test-key-7f3a";

// The interface and the reporter are reached through process-wide instances, so each test gets its
// own only because TearDown shuts both down.
class StatsTest : public SocialTest {
 protected:
  void SetUp() override {
    // The base step comes first because the next line uses the inherited profile. The device id is
    // set before GetInstance, so the interface never starts without one here.
    SocialTest::SetUp();
    profile->SetDeviceId("device-1");
    stats = StatsInterface::GetInstance();
  }
  void TearDown() override {
    StatsInterface::Shutdown();
    Halvex::MStats::cleanup();
    SocialTest::TearDown();
  }
  std::string File() { return folder + "local.prf"; }
  // The file's length field and text.
  std::pair<int, std::string> Read() {
    // A missing file yields no bytes and ends in the same {-1, ""} as a file too short for its
    // length field.
    std::ifstream in(File(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 2) return {-1, ""};
    // The low byte comes first. The unsigned casts stop a byte above 0x7f from spreading its sign
    // over the other one. The int16_t cast makes any length above 32767 negative: 40000 would read
    // as -25536, so it cannot match the text's size by accident.
    const int length = static_cast<int16_t>(static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8));
    return {length, bytes.substr(2)};
  }
  void Write(const Json::Value& doc) {
    const std::string text = doc.toStyledString();
    std::ofstream out(File(), std::ios::binary);
    // The same low-byte-first field that Read takes apart: 300 bytes of text give 0x2c, 0x01.
    // Texts must stay below 32768 bytes for Read to return their true length.
    const char head[2] = {static_cast<char>(text.size() & 0xff), static_cast<char>(text.size() >> 8)};
    out.write(head, 2);
    out << text;
  }
  // The reporter's queue as saved ({"requests": [base64 of each event]}).
  std::vector<Json::Value> Queue() {
    // The events are read from the saved file, so the queue has to be written out first. Saving
    // does not empty it: a later call returns the earlier events again.
    Halvex::MStats::getInstance()->save();
    std::vector<Json::Value> out;
    Json::Value saved;
    Kivo::social::ParseJson(testsupport::readFile(folder + "statsCache.prf"), &saved);
    for (const Json::Value& e : saved["requests"]) {
      Json::Value v;
      EXPECT_TRUE(Kivo::social::ParseJson(Halvex::MConvert::base64_decode(e.asString()), &v));
      out.push_back(v);
    }
    return out;
  }
  StatsInterface* stats = nullptr;
  testsupport::LogCapture log;
};

// One row: the results in the order they are played, oldest first, and the summaries expected over
// the last three and the last five.
struct SummaryCase {
  std::vector<const char*> games;
  const char* last3;
  const char* last5;
};

TEST_F(StatsTest, SummariesOfTheLastResults) {
  // Fewer than three results give an empty summary; all alike give the plain word, a majority the
  // "most_" form. The window counts from the newest result: in the row of eight, the last three
  // are all "lose", while the last five are lose, win, lose, lose, lose and so "most_lose".
  const SummaryCase cases[] = {
      {{}, "", ""},
      {{"win", "lose", "win"}, "most_win", "most_win"},
      {{"win", "lose"}, "", ""},
      {{"exit", "exit"}, "", ""},
      {{"win", "win", "win"}, "win", "win"},
      {{"lose", "lose", "lose", "lose", "win", "lose", "lose", "lose"}, "lose", "most_lose"},
      {{"lose", "win", "win", "exit", "win"}, "most_win", "most_win"},
  };
  for (const SummaryCase& c : cases) {
    // Results live both in the instance and in local.prf, so both are dropped before each row;
    // either could carry the previous row's results over.
    StatsInterface::Shutdown();
    std::remove(File().c_str());
    stats = StatsInterface::GetInstance();
    std::string what;
    for (const char* g : c.games) {
      stats->SetPlayersGamesInfo(g);
      what += std::string(g) + " ";
    }
    EXPECT_EQ(stats->LastGameStatus(3), c.last3) << what;
    EXPECT_EQ(stats->LastGameStatus(5), c.last5) << what;
  }
}

TEST_F(StatsTest, TheEleventhResultDropsTheFirstAndTheFileHoldsTheList) {
  // Only the first result is a loss. With ten kept, a "win" at the front shows that the oldest
  // went and not the newest.
  for (int i = 0; i < 11; ++i) stats->PlayersGamesInfo(i == 0 ? StatsInterface::lose : StatsInterface::win);
  stats->PlayersGamesInfo(7);  // no result kind: ignored
  ASSERT_EQ(stats->Games().size(), 10u);
  EXPECT_EQ(stats->Games().front(), "win");
  const auto file = Read();
  EXPECT_EQ(file.first, static_cast<int>(file.second.size()));
  const Json::Value doc = Parse(file.second);
  EXPECT_EQ(doc["device-1"]["games"].size(), 10u);
  // Loaded again, the list comes back in order.
  StatsInterface::Shutdown();
  stats = StatsInterface::GetInstance();
  // The returned text tells which layout was found: "1.5.0" for a document keyed by device id,
  // "1.4.0" for the player_N arrays of the next test.
  EXPECT_EQ(stats->LoadData("device-1"), "1.5.0");
  EXPECT_EQ(stats->Games().size(), 10u);
}

TEST_F(StatsTest, AnOlderFileIsConvertedAndOtherUsersStay) {
  // In the older layout each player is an array of one-member objects, and the user id is a value
  // inside it. In the current one the id itself is the key and "games" holds the list.
  Write(Parse(R"({"player_0":[{"UserId":"someone"},{"LastGame":["lose"]}],
                  "player_1":[{"UserId":"device-1"},{"LastGame":["win","lose","exit"]}]})"));
  EXPECT_EQ(stats->LoadData("device-1"), "1.4.0");
  EXPECT_EQ(std::vector<std::string>(stats->Games().begin(), stats->Games().end()),
            (std::vector<std::string>{"win", "lose", "exit"}));
  // The conversion is checked in the file after a new result is saved: player_1 has become the
  // "device-1" entry with the result appended, while player_0, another user's, keeps its old form.
  stats->SetPlayersGamesInfo("win");
  const Json::Value doc = Parse(Read().second);
  EXPECT_FALSE(doc.isMember("player_1"));
  EXPECT_TRUE(doc.isMember("player_0"));
  EXPECT_EQ(doc["device-1"]["games"], Parse(R"(["win","lose","exit","win"])"));
}

TEST_F(StatsTest, AnUnreadableFileIsLoggedAndAFreshOneFollows) {
  // The size 6 is given because the second byte is zero: built from the bare literal, the string
  // would end after one byte. Two length bytes are followed by the four characters of broken JSON.
  testsupport::writeFile(File(), std::string("\x05\x00{not", 6));
  stats->LoadData("device-1");
  EXPECT_TRUE(log.contains("ERROR! Cann't parse local.prf"));
  EXPECT_TRUE(stats->Games().empty());
  stats->SetPlayersGamesInfo("lose");
  EXPECT_EQ(Parse(Read().second)["device-1"]["games"], Parse(R"(["lose"])"));
}

TEST_F(StatsTest, AnOversizedDocumentDropsOtherUsersFirstAndIsNeverWrittenWrapped) {
  Json::Value doc(Json::objectValue);
  // Even without whitespace an entry takes at least 33 characters with its comma, so 2000 of them
  // pass 66,000, more than a two-byte length can count.
  for (int i = 0; i < 2000; ++i) doc["other-user-" + std::to_string(i)]["games"].append("win");
  // An empty document is loaded first and the entries are then put straight into the one in
  // memory, since Write could not give a text of that size a true length.
  Write(Json::Value(Json::objectValue));
  stats->LoadData("device-1");
  // Others' entries beyond the limit: they go, the player's own is written.
  for (const std::string& name : doc.getMemberNames()) const_cast<Json::Value&>(stats->Document())[name] = doc[name];
  stats->SetPlayersGamesInfo("win");
  auto file = Read();
  EXPECT_EQ(file.first, static_cast<int>(file.second.size()));
  // Once the limit is passed all other users go, not just as many as would make the text fit.
  EXPECT_EQ(Parse(file.second).getMemberNames(), (std::vector<std::string>{"device-1"}));
  // The player's own list alone too long: nothing is written, the old file stays.
  profile.reset(new QuietProfile(folder));
  Kivo::social::UseProfile(profile.get());
  // The device id is the key of the player's entry, so this id alone takes the text past 32767
  // bytes with nobody else left to drop.
  profile->SetDeviceId(std::string(40000, 'd'));
  stats->SetPlayersGamesInfo("lose");
  EXPECT_TRUE(log.contains("local.prf not written"));
  EXPECT_EQ(Read(), file);
}

TEST_F(StatsTest, EventsReachTheReporterWithTheirFieldsAndNeverWithoutAUser) {
  stats->Initialization("https://127.0.0.1:9/stats", kKey);
  Kivo::TInstances::GetTInst().mMyFriend = Kivo::MakeFriendRecord();
  // A borrowed pointer: the record stays owned by TInstances. Profile() takes the facebook_id, sex
  // and name fields from it.
  Kivo::FBFriend* own = Kivo::TInstances::GetTInst().mMyFriend.get();
  own->facebookId = "100000000000101";
  own->firstName = L"Mira";
  own->name = L"Quell";
  own->gender = "female";
  stats->Profile();
  stats->Friends(4);
  stats->LevelEnd(3, "win", "most_win", "");
  stats->Login();
  stats->Login();  // once a run
  std::vector<Json::Value> events = Queue();
  // Five calls leave four events, in call order, because the second Login adds none.
  ASSERT_EQ(events.size(), 4u);
  const Json::Value& p = events[0];
  EXPECT_EQ(p["type"].asString(), "profile");
  EXPECT_EQ(p["user_id"].asString(), "device-1");
  EXPECT_EQ(p["apikey"].asString(), kKey);
  EXPECT_EQ(p["facebook_id"].asString(), "100000000000101");
  // The gender goes out as a code, "1" for "female", and the two wide name parts are joined with a
  // space.
  EXPECT_EQ(p["sex"].asString(), "1");
  EXPECT_EQ(p["name"].asString(), "Mira Quell");
  EXPECT_EQ(p["os"].asString(), "Android");
  // This test gives no value for ref or device_id_ad; such fields are sent as "unknown" and not
  // left out.
  EXPECT_EQ(p["ref"].asString(), "unknown");
  EXPECT_EQ(p["device_id_ad"].asString(), "unknown");
  EXPECT_EQ(events[1]["type"].asString(), "friends");
  EXPECT_EQ(events[1]["count"].asString(), "4");
  EXPECT_EQ(events[1]["user_id"].asString(), "device-1");
  EXPECT_EQ(events[2]["last3"].asString(), "most_win");
  // An empty summary, by contrast, leaves its field out of the event altogether.
  EXPECT_FALSE(events[2].isMember("last5"));
  EXPECT_EQ(events[3]["type"].asString(), "login");
  EXPECT_TRUE(stats->LoginSent());
  // Without a device object id nothing goes out.
  profile.reset(new QuietProfile(folder));
  Kivo::social::UseProfile(profile.get());
  stats->Friends(2);
  stats->Coins(10);
  EXPECT_EQ(Queue().size(), 4u);
  EXPECT_FALSE(log.contains(kKey));
}

}  // namespace
}  // namespace socialtest
