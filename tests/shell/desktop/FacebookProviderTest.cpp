// The desktop Facebook over our content's account ("Mira Quell", six
// friends three to a page, two invitable, two pages of requests): every
// call is answered a frame later through the Facebook native, and the
// answers reach the game's Facebook handler on the frame's thread, in the
// order they were asked.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <thread>
#include <vector>

#include "game/shell/Client.h"
#include "halvex/android/MServiceFacades.h"
#include "halvex/display/MDisplay.h"
#include "host/Clock.h"
#include "tests/shell/app/RecordingNeighbours.h"
#include "tests/support/desktop/DesktopBench.h"
#include "tests/support/jvm/TestJvm.h"

namespace {

struct Events : shelltest::Recorder {
  std::vector<Json::Value> events;
  bool offThread = false;
  std::thread::id frameThread = std::this_thread::get_id();
  void SetEventFromFacebook(const Json::Value& e) override {
    if (std::this_thread::get_id() != frameThread) offThread = true;
    events.push_back(e);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Json::Value& e : events) out.push_back(e[0].asString());
    return out;
  }
};

std::string compact(const Json::Value& v) {
  Json::StreamWriterBuilder w;
  w["indentation"] = "";
  return Json::writeString(w, v);
}

// The part of a next page's address the game asks for: "me" and the rest
// from the first occurrence of the edge.
std::string nextPath(const Json::Value& data, const std::string& edge) {
  std::string next = data["paging"]["next"].asString();
  size_t at = next.find(edge);
  return at == std::string::npos ? std::string() : "me" + next.substr(at);
}

class FacebookProvider : public ::testing::Test {
 protected:
  void SetUp() override {
    TESTJVM_REQUIRE();
    ASSERT_TRUE(bench.makeContent());
    ASSERT_TRUE(bench.start());
    Kivo::SetNeighbours(rec.neighbours());
    MDisplay::getZURFaceBookCallBack() = &Kivo::Client::FaceBook_message;
  }
  void TearDown() override {
    MDisplay::getZURFaceBookCallBack() = nullptr;
    Kivo::SetNeighbours(Kivo::StandInNeighbours());
  }
  // One frame: nothing arrives before it, the one answer asked for during it.
  const Json::Value& answer() {
    size_t before = rec.events.size();
    EXPECT_TRUE(bench.frame());
    EXPECT_EQ(rec.events.size(), before + 1) << bench.log();
    static const Json::Value none;
    return rec.events.size() > before ? rec.events.back()[1] : none;
  }

  testsupport::DesktopBench bench;
  Events rec;
};

TEST_F(FacebookProvider, LoginAccountFriendsInvitablesAndRequestsArriveInOrder) {
  MFacebookInterface::login({"user_friends", "public_profile"}, false);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_TRUE(answer()["loginAnswer"].asBool());

  const std::string fields = "first_name,last_name,id,installed,gender";
  MFacebookInterface::getAccountInfo("me?fields=first_name,last_name,id,gender");
  const Json::Value& me = answer();
  EXPECT_EQ(me["first_name"].asString() + " " + me["last_name"].asString(), "Mira Quell");
  const std::string myId = me["id"].asString();

  MFacebookInterface::getFriends("me/friends?fields=" + fields);
  Json::Value first = answer();
  ASSERT_EQ(first["data"].size(), 3u);
  EXPECT_EQ(first["summary"]["total_count"].asInt(), 6);
  const std::string second = nextPath(first, "/friends");
  EXPECT_EQ(second, "me/friends?fields=" + fields + "&after=p1");
  MFacebookInterface::getFriends(second);
  Json::Value last = answer();
  ASSERT_EQ(last["data"].size(), 3u);
  EXPECT_FALSE(last.isMember("paging"));
  int playing = 0, silhouettes = 0;
  for (const Json::Value* page : {&first, &last})
    for (const Json::Value& f : (*page)["data"]) {
      playing += f["installed"].asBool();
      silhouettes += f["picture"]["data"]["is_silhouette"].asBool();
      EXPECT_NE(f["id"].asString(), myId);
    }
  EXPECT_EQ(playing, 4);
  EXPECT_EQ(silhouettes, 1);

  MFacebookInterface::GetInvitableFriends({"first_name", "last_name", "picture"});
  EXPECT_EQ(answer()["data"].size(), 2u);

  MFacebookInterface::GetAllRequests("");
  Json::Value mine = answer();
  EXPECT_EQ(mine["owner"].asString(), "me");
  const std::string more = nextPath(mine, "/apprequests");
  ASSERT_FALSE(more.empty()) << compact(mine);
  MFacebookInterface::GetAllRequests(more);
  Json::Value rest = answer();
  EXPECT_EQ(rest["owner"].asString(), "me");
  EXPECT_FALSE(rest.isMember("paging"));

  // Every form the client must sort out occurs: gifts, an ask, a turn
  // request, no data, data that is no JSON, and one id on both pages.
  std::vector<std::string> forms, ids;
  for (const Json::Value* page : {&mine, &rest})
    for (const Json::Value& r : (*page)["data"]) {
      ids.push_back(r["id"].asString());
      Json::Value data;
      std::string text = r.get("data", "").asString();
      if (!r.isMember("data")) forms.push_back("none");
      else if (!Json::Reader().parse(text, data)) forms.push_back("bad");
      else forms.push_back(r["action_type"].asString() + ":" + data.get("object", "-").asString());
    }
  EXPECT_EQ(forms, (std::vector<std::string>{"send:life", "askfor:life", "send:moves", "turn:-",
                                             "none", "bad", "send:life", "send:-"}));
  EXPECT_EQ(ids[0], ids[6]);

  EXPECT_EQ(rec.names(), (std::vector<std::string>{"Login", "AccountInfo", "FriendsInfo",
                                                   "FriendsInfo", "InvitableFriends", "Requests",
                                                   "Requests"}));
  EXPECT_FALSE(rec.offThread);
  // Each call is in the provider's log with its graph path, in order.
  EXPECT_NE(bench.log().find("FacebookLogin [user_friends, public_profile] false\n"
                             "FacebookGetAccountInfo me?fields=first_name,last_name,id,gender\n"
                             "FacebookGetFriends me/friends?fields=" + fields + "\n"
                             "FacebookGetFriends " + second + "\n"
                             "FacebookGetInvitablesFriends /me/invitable_friends?fields="
                             "first_name,last_name,picture\n"
                             "FacebookGetAllRequests \n"
                             "FacebookGetAllRequests " + more + "\n"),
            std::string::npos)
      << bench.log();
}

TEST_F(FacebookProvider, DialogsAnswerSentCanceledThenErrorAndDeletesStay) {
  MFacebookInterface::login({"user_friends"}, false);
  bench.frame();
  const std::string request = R"({"Message":"m","Title":"t","Recipients":"a,b","Method":"send"})";
  for (int i = 0; i < 3; ++i) MFacebookInterface::SendRequest(request);
  MFacebookInterface::PublishWithGraph(R"({"name":"n","caption":"c","description":"d"})");
  MFacebookInterface::Logout();  // never answered
  // The dialogs take their time; they then answer in the order asked.
  size_t before = rec.events.size();
  ASSERT_TRUE(bench.frameUntil([&] { return rec.events.size() >= before + 4; }, 100));
  std::vector<std::string> got;
  for (size_t i = before; i < rec.events.size(); ++i)
    got.push_back(rec.events[i][0].asString() + " " + compact(rec.events[i][1]));
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].rfind("SendRequest {\"request\":", 0), 0u) << got[0];
  EXPECT_EQ(got[1], R"(SendRequest {"canceled":true})");
  EXPECT_EQ(got[2], R"(SendRequest {"error":true})");
  EXPECT_EQ(got[3].rfind("Share {\"post_id\":", 0), 0u) << got[3];
  EXPECT_NE(got[3].find("\"success\":true"), std::string::npos) << got[3];
  for (int i = 0; i < 40; ++i) bench.frame();
  EXPECT_EQ(rec.events.size(), before + 4);  // the logout's silence

  // Logged out, the graph answers with errors; a deleted request is gone
  // from the next fetch.
  MFacebookInterface::getAccountInfo("me");
  EXPECT_TRUE(answer()["error"].asBool());
  MFacebookInterface::login({"user_friends"}, true);
  bench.frame();
  MFacebookInterface::GetAllRequests("");
  std::string gone = answer()["data"][0]["id"].asString();
  MFacebookInterface::DeleteRequest(gone);
  EXPECT_EQ(answer()["id"].asString(), gone);
  MFacebookInterface::GetAllRequests("");
  EXPECT_NE(answer()["data"][0]["id"].asString(), gone);
}

struct LoginCase {
  const char* answer;
  int frames;     // when it comes; -1 never
  bool loggedIn;  // what it says
};

class LoginOutcomes : public FacebookProvider, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginOutcomes, AsTheContentSays) {
  const LoginCase& c = GetParam();
  Json::Value file;
  ASSERT_TRUE(Json::Reader().parse(testsupport::readFile(bench.assets.file("desktop_facebook.json")),
                                   file));
  file["login"] = c.answer;
  file["late_frames"] = 50;
  ASSERT_TRUE(testsupport::writeFile(bench.assets.file("desktop_facebook.json"), compact(file)));
  ASSERT_TRUE(bench.start());
  MFacebookInterface::login({"public_profile"}, false);
  for (int i = 1; i <= 60; ++i) {
    bench.frame();
    if (!rec.events.empty()) {
      EXPECT_EQ(i, c.frames);
      break;
    }
  }
  if (c.frames < 0) {
    EXPECT_TRUE(rec.events.empty());
    return;
  }
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(rec.events[0][1]["loginAnswer"].asBool(), c.loggedIn);
}

// The bench's clocks follow its frames: a late login's answer comes on the
// frame, the millisecond and the date a seeded run would see.
TEST_F(FacebookProvider, ClocksRunOnTheFrames) {
  bench.clocksOnFrames(1767225600);
  const uint32_t start = host::Clock::milliseconds();
  for (int i = 0; i < 121; ++i) bench.frame();
  // 120 steps of 1000/60 ms, give or take the count's rounding.
  EXPECT_NEAR(double(host::Clock::milliseconds() - start), 2000.0, 1.0);
  // The date moves with them from the epoch.
  EXPECT_EQ(host::Clock::wallTime(), 1767225600 + time_t(host::Clock::milliseconds() / 1000));
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginOutcomes,
                         ::testing::Values(LoginCase{"yes", 1, true}, LoginCase{"no", 1, false},
                                           LoginCase{"never", -1, false},
                                           LoginCase{"late", 50, true}),
                         [](const ::testing::TestParamInfo<LoginCase>& info) {
                           return std::string(info.param.answer);
                         });

}  // namespace
