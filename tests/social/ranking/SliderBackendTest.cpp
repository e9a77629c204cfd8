// The friends slider over the desktop Facebook provider in a real JVM and
// the loopback backend with our sample content's records: after a login
// and the friends' progress, a won level ranks the player among the
// friends' backend scores; a heart sends "FACEBOOK_SEND_LIVE" to the
// provider and writes "sl" into the friend's backend mailbox when the
// request went, and drops it when it was cancelled.
#include <algorithm>
#include <chrono>
#include <thread>

#include "game/foundation/data/DataManager.h"
#include "game/shell/Client.h"
#include "game/shell/windows/Button.h"
#include "game/social/SocialJson.h"
#include "halvex/display/MDisplay.h"
#include "host/Clock.h"
#include "tests/profile/backend/QueueFixture.h"
#include "tests/social/platform/GamePackage.h"
#include "tests/social/platform/ProviderCalls.h"
#include "tests/social/ranking/RankingFixture.h"
#include "tests/support/desktop/DesktopBench.h"
#include "tests/support/jvm/TestJvm.h"

namespace rankingtest {
namespace {

using Group = Kivo::social::TopScoresGroup;
using Row = Kivo::FriendsSlider::sFriend;

testsupport::BackendRig& Rig() { return testsupport::BackendRig::shared(); }

constexpr long long kDay = 1767225600;
constexpr int kLevel = 5;
const char* const kOskar = "100000000000102";
const char* const kMira = "100000000000101";

struct Forwarder : shelltest::Recorder {
  void SetEventFromFacebook(const Json::Value& e) override {
    Kivo::social::TFacebook::GetInstance()->SetEventFromFacebook(e);
  }
};

class SliderBackend : public RankingTest {
 protected:
  void SetUp() override {
    TESTJVM_REQUIRE();
    RankingTest::SetUp();
    ASSERT_TRUE(Rig().running()) << Rig().why();
    ASSERT_TRUE(Rig().reset()) << Rig().why();
    host::Clock::setWallTime(kDay + 3600);
    QueryManager::GetInstance()->SetInternetCheck([] { return true; });
    queuetest::connectToRig(Rig());
    const std::string file = dir_.file("records.json");
    ASSERT_EQ(testsupport::run(testsupport::python() + " " + testsupport::sourceDir() +
                               "/content/scripts/make_social_content.py --records " + file),
              0);
    const Json::Value records = socialtest::Parse(testsupport::readFile(file));
    for (const char* name : {"Progress", "Notifications"})
      ASSERT_FALSE(Rig().seed(name, records[name]).isNull()) << Rig().why();
    ASSERT_TRUE(bench_.makeContent());
    ASSERT_TRUE(bench_.start());
    Kivo::SetNeighbours(forward_.neighbours());
    MDisplay::getZURFaceBookCallBack() = &Kivo::Client::FaceBook_message;
    Kivo::TInstances::GetTInst().mInternet = true;
    fb_ = Kivo::social::TFacebook::GetInstance();
    fb_->SetFocusCheck([] { return true; });
    // The objects the requests name are the shipped settings'.
    socialtest::ShipGameFile(dir_.path(), "settings.xml");
    Kivo::DataManager::getInstance()->loadSettings();
    Reached(kLevel);
  }
  void TearDown() override {
    MDisplay::getZURFaceBookCallBack() = nullptr;
    queuetest::disconnectFromRig(Rig());
    RankingTest::TearDown();
  }
  // One frame of platform traffic, the query queue and the game's widgets.
  void Frame() {
    bench_.frame();
    fb_->update();
    QueryManager::GetInstance()->CheckQueue();
    Step(1.0f / 60, &owner_);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  template <typename Done>
  bool FramesUntil(Done done, int limit = 3000) {
    for (int i = 0; i < limit && !done(); ++i) Frame();
    return done();
  }
  std::vector<std::string> Calls(const std::string& name) const {
    return socialtest::ProviderCalls(bench_.log(), name);
  }
  // Logged in through the provider with the friends' progress from the
  // backend; the profile's own answer is the test's.
  void LogIn() {
    fb_->Login();
    ASSERT_TRUE(FramesUntil([&] { return fb_->FriendsArrived() && fb_->AccountArrived(); }));
    fb_->ProfileCame();
    profile_->SetLoginStatus(true);
    ASSERT_TRUE(FramesUntil([&] { return friends_->mLoaded; }));
    friends_->LoadLevelScores(kLevel);
  }
  // The friend's mailbox object on the backend, read through the game's queue.
  Json::Value Mailbox(const std::string& id) {
    Json::Value query;
    query["Method"] = "getObjects";
    query["settings"]["ClassName"] = "Notifications";
    Json::Value constraint(Json::arrayValue);
    constraint.append("fb_id");
    constraint.append("containedIn");
    constraint.append(Json::Value(Json::arrayValue));
    constraint[2].append(id);
    query["settings"]["constraint"].append(constraint);
    queuetest::Recorder answers;
    QueryManager::GetInstance()->Push_query(query, &answers, answers.callback());
    EXPECT_TRUE(FramesUntil([&] { return !answers.answers.empty(); }));
    if (answers.answers.empty()) return Json::Value();
    const Json::Value doc = socialtest::Parse(answers.answers.back().second);
    return doc["result"]["result"].size() > 0 ? doc["result"]["result"][0] : Json::Value();
  }
  static int Count(const Json::Value& list, const std::string& code) {
    int n = 0;
    for (const Json::Value& c : list) n += c.asString() == code;
    return n;
  }
  const Row* RowOf(Group& g, const std::string& id) {
    for (const Row* r : g.slider->Rows())
      if (r->friend_ && r->friend_->facebookId == id) return r;
    return nullptr;
  }

  testsupport::DesktopBench bench_;
  Forwarder forward_;
  Kivo::social::TFacebook* fb_ = nullptr;
};

TEST_F(SliderBackend, AWinRanksThePlayerAmongTheFriendsBackendScores) {
  LogIn();
  auto* g = new Group;
  g->SetWin(kLevel, 5500, 1000, 2000, 3000, 2);
  Queue(g);
  // Three friends reached level 5 with 5000 each; the fourth stopped at 4.
  std::vector<std::string> ids;
  std::vector<int> scores;
  for (const Row* r : g->slider->Rows()) {
    ids.push_back(r->friend_->facebookId);
    scores.push_back(r->rowScore);
  }
  // Equal scores: the friend ranked later stands above.
  EXPECT_EQ(ids, (std::vector<std::string>{kMira, "100000000000104", "100000000000103", "100000000000102"}));
  EXPECT_EQ(scores, (std::vector<int>{5500, 5000, 5000, 5000}));
  EXPECT_EQ(g->slider->Places(), (std::vector<int>{1, 2, 3, 4}));
  ASSERT_NE(RowOf(*g, kOskar), nullptr);
  EXPECT_EQ(RowOf(*g, kOskar)->name, L"Oskar");
  // No made-up friend and no connect row once logged in.
  EXPECT_EQ(g->slider->connectButton, nullptr);
  EXPECT_TRUE(g->slider->droppedFakes.empty());
  // The place with friends goes to the analytics, once each.
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const std::string chapter = inst.GenerateSWRVEChapter(kLevel);
  const std::string label = inst.GenerateSWRVELevelValue(kLevel);
  EXPECT_EQ(Calls("SwrveSendEventPayload"),
            (std::vector<std::string>{chapter + ".Levels detailed.Level " + label + " {Place with Friends=1}"}));
  std::vector<std::string> places;  // the login's own reports aside
  for (const std::string& c : Calls("UpsightSendEventPayload"))
    if (c.rfind("With_", 0) == 0) places.push_back(c);
  EXPECT_EQ(places, (std::vector<std::string>{"With_friends|" + chapter + "|Level_" + label + "|Place|1| {}"}));
}

TEST_F(SliderBackend, AHeartWritesTheLifeWhenTheRequestWentAndDropsItWhenCancelled) {
  LogIn();
  // The mailbox read found no life of the player's pending with Oskar.
  friends_->SetLiveNotifAvailable(kOskar, false);
  const int before = Count(Mailbox(kOskar)["list"][kMira], "sl");
  auto* g = new Group;
  g->SetInfo(kLevel, 1, 1000, 2000, 3000, 0, 0);
  Queue(g);
  Kivo::FriendsSlider* slider = g->slider;
  const Row* oskar = RowOf(*g, kOskar);
  ASSERT_NE(oskar, nullptr);
  ASSERT_TRUE(oskar->canSendLife);
  ASSERT_NE(oskar->heart, nullptr);
  for (const Row* r : slider->Rows()) {
    if (r != oskar) {
      EXPECT_FALSE(r->canSendLife) << r->place;
    }
  }
  const int heart = oskar->heart->GetID();

  // The provider answers its dialogs sent, canceled, error in turn.
  slider->ButtonClick(const_cast<Row*>(oskar), nullptr, heart);
  // A second press waits for the answer of the first.
  slider->ButtonClick(const_cast<Row*>(oskar), nullptr, heart);
  ASSERT_TRUE(FramesUntil([&] { return !slider->sendTarget; }));
  const std::vector<std::string> sent = Calls("FacebookSendRequest");
  ASSERT_EQ(sent.size(), 1u);
  const Json::Value request = socialtest::Parse(sent.back());
  EXPECT_EQ(request["Recipients"].asString(), kOskar) << sent.back();
  // The lives' object of the game's Facebook app.
  EXPECT_EQ(request["objectId"].asString(), "910000000000001");
  EXPECT_EQ(request["Method"].asString(), "send");
  // The heart is gone and the friend's notice set; the life is in the mailbox.
  EXPECT_FALSE(oskar->heart->IsVisible());
  EXPECT_TRUE(friends_->GetFriendByFBId(kOskar)->lifeNotice);
  ASSERT_TRUE(FramesUntil([&] { return Count(Mailbox(kOskar)["list"][kMira], "sl") == before + 1; }, 200));
  // The life sent is reported once, by the slider's mode.
  const std::string help = Kivo::TInstances::GetTInst().GenerateSWRVEChapter(profile_->GetCurrentMatch3Level()) +
                           ".Help {Send health=info window}";
  const auto helps = [&] {
    const std::vector<std::string> swrve = Calls("SwrveSendEventPayload");
    return std::count(swrve.begin(), swrve.end(), help);
  };
  EXPECT_EQ(helps(), 1) << bench_.log();

  // A second send on another row is cancelled: nothing more is written.
  g->FadeOut(0);
  ASSERT_TRUE(FramesUntil([&] { return !owner_.pops.empty(); }, 300));
  friends_->SetLiveNotifAvailable("100000000000103", false);
  auto* h = new Group;
  h->SetInfo(kLevel, 1, 1000, 2000, 3000, 0, 0);
  Queue(h);
  const Row* tilda = RowOf(*h, "100000000000103");
  ASSERT_NE(tilda, nullptr);
  ASSERT_NE(tilda->heart, nullptr);
  h->slider->ButtonClick(const_cast<Row*>(tilda), nullptr, tilda->heart->GetID());
  ASSERT_TRUE(FramesUntil([&] { return !h->slider->sendTarget; }));
  EXPECT_EQ(Calls("FacebookSendRequest").size(), 2u);
  EXPECT_TRUE(tilda->heart->IsVisible());
  EXPECT_EQ(Count(Mailbox("100000000000103")["list"][kMira], "sl"), 0);
  EXPECT_EQ(Count(Mailbox(kOskar)["list"][kMira], "sl"), before + 1);
  EXPECT_EQ(helps(), 1) << "a cancelled send reports nothing";
}

}  // namespace
}  // namespace rankingtest
