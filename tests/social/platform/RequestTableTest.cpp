// The app requests the client hands the desktop provider, compared as JSON,
// and how their answers reach the window that sent them.
#include <gtest/gtest.h>

#include "game/foundation/data/DataManager.h"
#include "game/social/SocialJson.h"
#include "tests/social/platform/GamePackage.h"
#include "tests/social/platform/PlatformFixture.h"

namespace socialtest {
namespace {

using Kivo::social::FriendPtr;

// Sends requests through the client and compares them with what the desktop provider logged. SetUp
// loads the shipped settings, logs in and marks each friend as having a mailbox. A test then calls
// SendRequest, reads the logged JSON with LastRequest and runs frames with Answer until the
// provider has replied. No text table is loaded here, so the expected titles and messages are the
// string ids themselves.
class RequestTable : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The objects the requests name are the shipped settings'.
    package.Ship("settings.xml");
    Kivo::DataManager::getInstance()->loadSettings();
    LogIn();
    fb->ProfileCame();
    // A gift to a list in which one friend lacks this flag goes out without its data block, as the
    // second case of the table shows, so every friend gets the flag first.
    for (const auto& f : friends->GetFriends(false)) f.second->newMessageSystem = true;
  }
  // Reads the provider's log, not the client's state. With nothing sent it gives a null value,
  // because back() on an empty list would be undefined.
  Json::Value LastRequest() {
    std::vector<std::string> sent = Calls("FacebookSendRequest");
    return sent.empty() ? Json::Value() : Parse(sent.back());
  }
  // Frames until the request in flight is answered (and a request that
  // waited may have gone out).
  void Answer() {
    // Counted before the frames run: a waiting request can go out in the same frame as the answer.
    // The client is then still in flight, and only the higher count shows that the first request
    // was answered.
    const size_t sent = Calls("FacebookSendRequest").size();
    ASSERT_TRUE(FramesUntil([&] { return !fb->IsRequestInFlight() || Calls("FacebookSendRequest").size() > sent; }));
  }

  // Built before SetUp and destroyed after TearDown, so the earlier asset root comes back only
  // once the fixture is down.
  GamePackage package{dir.file("package")};
};

const char* const kOskar = "100000000000102";
const char* const kTilda = "100000000000103";

struct RequestCase {
  const char* kind;
  std::vector<std::string> to;
  bool tildaOld;  // Tilda has no mailbox record
  // Both sides are parsed before they are compared, so key order and spacing here do not matter.
  const char* json;
};

TEST_F(RequestTable, EachKindIsSentAsItsJson) {
  // The two levels differ on purpose: 9 must appear in the overtake message and data, 12 in the
  // outrun data.
  friends->GetFriendByFBId(kOskar)->overtakeLevel = 9;
  friends->GetFriendByFBId(kOskar)->levelReached = 12;
  const std::vector<RequestCase> cases = {
      {"FACEBOOK_SEND_LIVE", {kOskar, kTilda}, false,
       R"({"Message":"FACEBOOK_SEND_LIVE","Method":"send","Recipients":"100000000000102,100000000000103",
           "Title":"FB.REQUEST.LIVE","objectId":"910000000000001","data":{"method":"send","object":"life"}})"},
      {"FACEBOOK_SEND_LIVE", {kOskar, kTilda}, true,
       R"({"Message":"FACEBOOK_SEND_LIVE","Method":"send","Recipients":"100000000000102,100000000000103",
           "Title":"FB.REQUEST.LIVE","objectId":"910000000000001"})"},
      {"FACEBOOK_SEND_RESPONSES", {kTilda}, false,
       R"({"Message":"FACEBOOK_SEND_RESPONSES","Method":"send","Recipients":"100000000000103",
           "Title":"FB.REQUEST.GIFTS","objectId":"910000000000003"})"},
      {"invites", {"AVinvite0001"}, false,
       R"({"Message":"FACEBOOK.INVITE","Method":"invite","Recipients":"AVinvite0001","Title":"FB.INVITE.FRIENDS"})"},
      {"FB.ASK.LIVE.DESCRIPTION", {kOskar}, false,
       R"({"Message":"FB.ASK.LIVE.DESCRIPTION","Method":"askfor","Recipients":"100000000000102",
           "Title":"FB.ASK.LIVE.TITLE","objectId":"910000000000001","data":{"method":"askfor","object":"life"}})"},
      {"overtake", {kOskar}, false,
       R"({"Message":"FB.SHARE.OVERTAKE9FB.SHARE.OVERTAKE_2","Method":"turn","Recipients":"100000000000102",
           "Title":"OVERTAKE_DESCRIPTIONOskar Brindle","data":{"level":9,"method":"overtake"}})"},
      {"outrun", {kOskar}, false,
       R"({"Message":"IDS_OUTRUN_FACEBOOK_TEXT","Method":"turn","Recipients":"100000000000102",
           "Title":"IDS_OUTRUN_FACEBOOK_TITLE_1Oskar BrindleIDS_OUTRUN_FACEBOOK_TITLE_2",
           "data":{"level":12,"method":"outrun"}})"},
  };
  for (const RequestCase& c : cases) {
    // Set anew for each case, so the old-style Tilda of the second case does not carry over into
    // the third.
    friends->GetFriendByFBId(kTilda)->newMessageSystem = !c.tildaOld;
    fb->SendRequest(c.kind, c.to);
    EXPECT_EQ(LastRequest(), Parse(c.json)) << c.kind;
    // A request sent while another is in flight waits, so without this the next LastRequest would
    // still show the current case.
    Answer();
  }
  // A brag to somebody who is no friend is not sent.
  const size_t before = Calls("FacebookSendRequest").size();
  fb->SendRequest("overtake", {"424242"});
  EXPECT_EQ(Calls("FacebookSendRequest").size(), before);
  // The refusal is reported at once, with no frame run. The default of true makes a missing value
  // fail the check too.
  EXPECT_FALSE(profile->GetBoolValue("RequestSended", true));
}

TEST_F(RequestTable, MovesToThirtyFriendsGoInPartsUnder256Characters) {
  std::vector<FriendPtr> many;
  std::vector<std::string> ids;
  // Each friend adds an entry such as "200000000000100":10 and a comma to the moves, about 21
  // characters. Thirty need some 630, so one request cannot hold them.
  for (int i = 0; i < 30; ++i) {
    auto f = std::make_shared<Kivo::FBFriend>();
    f->facebookId = std::to_string(200000000000100 + i);
    f->installed = true;
    f->newMessageSystem = true;
    f->levelReached = 10 + i;
    many.push_back(f);
    ids.push_back(f->facebookId);
  }
  friends->SetFbFriends(many);
  fb->SendRequest("FACEBOOK_SEND_MOVES", ids);
  std::vector<std::string> got;
  int parts = 0;
  // The cap ends the loop if the client never runs out of parts.
  while (parts < 10) {
    Json::Value r = LastRequest();
    ++parts;
    const std::string data = Kivo::social::CompactJson(r["data"]);
    EXPECT_LT(data.size() + 1, 256u) << data;
    EXPECT_EQ(r["data"]["method"].asString(), "send");
    std::string list = r["Recipients"].asString();
    // Splits at the commas. For "a,b" it takes "a" at 0 and "b" at 2; the missing comma then
    // counts as position 3, so the next start, 4, is past the end.
    for (size_t at = 0; at <= list.size();) {
      size_t comma = list.find(',', at);
      if (comma == std::string::npos) comma = list.size();
      const std::string id = list.substr(at, comma - at);
      got.push_back(id);
      EXPECT_EQ(r["data"]["moves"][id].asInt(), friends->GetFriendByFBId(id)->levelReached);
      at = comma + 1;
    }
    // Read before Answer, which may send the next part and shorten the remainder. Read afterwards,
    // it could be empty while the last part is still unchecked.
    const bool more = !fb->RemainingMovesRecipients().empty();
    Answer();
    if (!more) break;
    EXPECT_FALSE(profile->HaveBoolValue("RequestSended"));  // the rest is on its way
  }
  EXPECT_GT(parts, 1);
  // Equal lists mean that no friend was dropped, repeated or moved between the parts.
  EXPECT_EQ(got, ids);
}

TEST_F(RequestTable, OnlyTheNewestRequestsAnswerReachesItsWindow) {
  // The provider answers sent, canceled, error in turn.
  fb->SendRequest("FACEBOOK_SEND_LIVE", {kOskar});
  fb->SendRequest("FB.ASK.LIVE.DESCRIPTION", {kTilda});  // a second window, while the first waits
  // Still one call: the second request is held back until the first has its answer.
  EXPECT_EQ(Calls("FacebookSendRequest").size(), 1u);
  EXPECT_FALSE(profile->HaveBoolValue("RequestSended"));
  Answer();  // the first one's "sent" is not the second window's answer
  EXPECT_FALSE(profile->HaveBoolValue("RequestSended"));
  ASSERT_EQ(Calls("FacebookSendRequest").size(), 2u);
  EXPECT_EQ(LastRequest()["Method"].asString(), "askfor");
  Answer();  // canceled
  ASSERT_TRUE(profile->HaveBoolValue("RequestSended"));
  EXPECT_FALSE(profile->GetBoolValue("RequestSended", true));
}

TEST_F(RequestTable, AnAskAndAGiftAcceptedTogether) {
  const std::string gift = fb->GetMessageId(kOskar, Parse(R"({"method":"send","object":"life"})"));
  const std::string ask = fb->GetMessageId(kTilda, Parse(R"({"method":"askfor","object":"life"})"));
  ASSERT_FALSE(gift.empty());
  ASSERT_FALSE(ask.empty());
  // A baseline, so that deletions made before this point do not count.
  const size_t deletes = Calls("FacebookDeleteRequest").size();
  fb->AcceptResponses({gift, ask});
  // The gift goes at once; the ask waits for the life sent back.
  EXPECT_EQ(Calls("FacebookDeleteRequest").size(), deletes + 1);
  EXPECT_EQ(Calls("FacebookDeleteRequest").back(), gift);
  EXPECT_EQ(LastRequest()["Recipients"].asString(), kTilda);
  // The accepted ask is still listed here. It is deleted, and the count falls to one, only after
  // the life sent back to Tilda is answered as sent.
  EXPECT_EQ(fb->GetRequests().size(), 2u);
  Answer();  // sent
  EXPECT_TRUE(profile->GetBoolValue("RequestSended", false));
  EXPECT_EQ(Calls("FacebookDeleteRequest").back(), ask);
  EXPECT_EQ(fb->GetRequests().size(), 1u);
  EXPECT_TRUE(fb->GetMessageId(kTilda, Parse(R"({"method":"askfor","object":"life"})")).empty());
}

}  // namespace
}  // namespace socialtest
