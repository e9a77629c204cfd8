// The app requests say what the game's content says: the texts of its
// string table and the Open Graph objects of its settings, the release
// app's or, in developer mode, the developer app's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "game/foundation/data/DataManager.h"
#include "tests/social/platform/GamePackage.h"
#include "tests/social/platform/PlatformFixture.h"

namespace socialtest {
namespace {

const char* const kOskar = "100000000000102";

struct ContentCase {
  const char* kind;
  const char* title;
  const char* message;
  const char* object;  // "" : the request names none
};

class RequestContent : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    if (HasFatalFailure()) return;
    // The application holds the text table; it brings a data folder source
    // of its own, so the test's is set again.
    app_ = std::make_unique<Kivo::KivoAppBase>();
    testsupport::useAppDataFolder(dir.path());
    LogIn();
    fb->ProfileCame();
    for (const auto& f : friends->GetFriends(false)) f.second->newMessageSystem = true;
    friends->GetFriendByFBId(kOskar)->overtakeLevel = 9;
  }
  void TearDown() override {
    PlatformTest::TearDown();
    app_.reset();
  }
  // The texts and settings read as the game reads them at start.
  void ReadContent() {
    ASSERT_TRUE(app_->LoadProperties());
    Kivo::DataManager::getInstance()->loadSettings();
  }
  // The request as the provider got it, once its answer has come.
  Json::Value Sent(const std::string& kind, const std::string& to) {
    const size_t before = Calls("FacebookSendRequest").size();
    fb->SendRequest(kind, {to});
    const std::vector<std::string> sent = Calls("FacebookSendRequest");
    EXPECT_EQ(sent.size(), before + 1) << kind;
    EXPECT_TRUE(FramesUntil([&] { return !fb->IsRequestInFlight(); })) << kind;
    return sent.size() > before ? Parse(sent.back()) : Json::Value();
  }
  // Each kind sent to Oskar says the case's texts and names its object.
  void SendEach(const std::vector<ContentCase>& cases) {
    for (const ContentCase& c : cases) {
      const Json::Value request = Sent(c.kind, kOskar);
      EXPECT_EQ(request["Title"].asString(), c.title) << c.kind;
      EXPECT_EQ(request["Message"].asString(), c.message) << c.kind;
      EXPECT_EQ(request.isMember("objectId"), *c.object != 0) << c.kind;
      EXPECT_EQ(request.get("objectId", "").asString(), c.object) << c.kind;
    }
  }

  GamePackage package{dir.file("package")};
  std::unique_ptr<Kivo::KivoAppBase> app_;
};

TEST_F(RequestContent, TheTextsAndObjectsOfTheContentAreSent) {
  package.Write("default.xml", std::string(kUtf8Mark) + R"(<Properties>
    <String id="FACEBOOK_SEND_LIVE">a heart</String><String id="FB.REQUEST.LIVE">Herz für dich</String>
    <String id="FACEBOOK_SEND_MOVES">some moves</String><String id="FB.REQUEST.MOVES2">moves for you</String>
    <String id="FACEBOOK_SEND_RESPONSES">thanks</String><String id="FB.REQUEST.GIFTS">a gift</String>
    <String id="FACEBOOK.INVITE">join</String><String id="FB.INVITE.FRIENDS">invite</String>
    <String id="FB.ASK.LIVE.DESCRIPTION">spare one?</String><String id="FB.ASK.LIVE.TITLE">ask</String>
    <String id="OVERTAKE_DESCRIPTION">passed </String><String id="FB.SHARE.OVERTAKE">level </String>
    <String id="FB.SHARE.OVERTAKE_2"> is mine</String><String id="IDS_OUTRUN_FACEBOOK_TITLE_1">ahead of </String>
    <String id="IDS_OUTRUN_FACEBOOK_TITLE_2"> now</String><String id="IDS_OUTRUN_FACEBOOK_TEXT">catch up</String>
    </Properties>)");
  package.Write("settings.xml", R"(<Settings><FacebookObjects>
    <release lives="701" moves="702" gifts="703"/><developer lives="801" moves="802" gifts="803"/>
    </FacebookObjects></Settings>)");
  ReadContent();
  const std::vector<ContentCase> cases = {
      {"FACEBOOK_SEND_LIVE", "Herz f\xc3\xbcr dich", "a heart", "701"},
      {"FACEBOOK_SEND_MOVES", "moves for you", "some moves", "702"},
      {"FACEBOOK_SEND_RESPONSES", "a gift", "thanks", "703"},
      {"invites", "invite", "join", ""},
      {"FB.ASK.LIVE.DESCRIPTION", "ask", "spare one?", "701"},
      {"overtake", "passed Oskar Brindle", "level 9 is mine", ""},
      {"outrun", "ahead of Oskar Brindle now", "catch up", ""},
  };
  SendEach(cases);
}

TEST_F(RequestContent, SettingsWithoutObjectsSendRequestsWithoutOne) {
  package.Ship("default.xml");
  package.Write("settings.xml", "<Settings/>");
  ReadContent();
  for (const char* kind : {"FACEBOOK_SEND_LIVE", "FACEBOOK_SEND_MOVES", "FACEBOOK_SEND_RESPONSES"}) {
    const Json::Value request = Sent(kind, kOskar);
    EXPECT_FALSE(request.isMember("objectId")) << kind;
    EXPECT_EQ(request["Method"].asString(), "send") << kind;
  }
}

// The shipped content: every request has a text of its own, and the
// developer app names one object for lives, moves and asks.
class DeveloperRequestContent : public RequestContent {
 protected:
  DeveloperRequestContent() { benchOptions = {"--developer-mode"}; }
};

TEST_F(DeveloperRequestContent, TheShippedContentNamesTheDeveloperObjects) {
  package.Ship("default.xml");
  package.Ship("settings.xml");
  ReadContent();
  const std::vector<ContentCase> cases = {
      {"FACEBOOK_SEND_LIVE", "A life for you", "Here is a life for you!", "920000000000001"},
      {"FACEBOOK_SEND_MOVES", "Extra moves for you", "Here are some extra moves!", "920000000000001"},
      {"FACEBOOK_SEND_RESPONSES", "A gift for you", "Thanks, here is a gift back!", "920000000000003"},
      {"FB.ASK.LIVE.DESCRIPTION", "A life, please", "Could you send me a life?", "920000000000001"},
      {"overtake", "Your score on this level beat Oskar Brindle", "I beat your score on level 9. Can you take it back?",
       ""},
      {"outrun", "I have outrun Oskar Brindle on the road!", "My carriage is ahead of yours. Catch up!", ""},
  };
  SendEach(cases);
}

}  // namespace
}  // namespace socialtest
