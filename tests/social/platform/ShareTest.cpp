// A share asks the backend's "Images" for its picture by the share's kind,
// then posts name, caption, description, link and picture to Facebook; the
// provider's answer ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "KivoRavez/app/KivoAppBase.h"
#include "game/foundation/data/DataManager.h"
#include "halvex/android/Tools.h"
#include "tests/profile/backend/QueueFixture.h"
#include "tests/social/platform/GamePackage.h"
#include "tests/social/platform/PlatformFixture.h"

namespace socialtest {
namespace {

// One backend serves all the tests here, which is why SetUp resets it before seeding.
testsupport::BackendRig& Rig() { return testsupport::BackendRig::shared(); }

// Joins the query queue and the Facebook provider: the queue fetches the picture's address from
// the seeded "Images" records, and the provider logs the post that follows. A wait therefore has
// to drive both, which Until does.
class ShareTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(Rig().running()) << Rig().why();
    ASSERT_TRUE(Rig().reset()) << Rig().why();
    // The check is replaced by a constant yes, so the queue does not depend on the machine's own
    // network state.
    QueryManager::GetInstance()->SetInternetCheck([] { return true; });
    queuetest::connectToRig(Rig());
    // Each record maps a picture name to an address under "icon", the field name the tests pass to
    // ShareGame. The post must carry the address of the matching record.
    Json::Value images(Json::arrayValue);
    for (const char* name : {"first_place", "chest", "carr1", "castle_5"}) {
      Json::Value r;
      r["name"] = name;
      r["icon"]["url"] = std::string("https://pictures.example/") + name + ".png";
      images.append(r);
    }
    ASSERT_FALSE(Rig().seed("Images", images).isNull()) << Rig().why();
  }
  void TearDown() override {
    // The queue leaves the backend before the platform under it is taken down.
    queuetest::disconnectFromRig(Rig());
    PlatformTest::TearDown();
  }
  // Frames of the query queue and the platform until done holds.
  bool Until(const std::function<bool()>& done) {
    // FramesUntil would not do here, as it never calls CheckQueue and the picture query would not
    // move. The sleep gives the backend real time to answer.
    for (int i = 0; i < 20000 && !done(); ++i) {
      QueryManager::GetInstance()->CheckQueue();
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
};

// Kinds 1 to 3 have a fixed picture and pass no castle. Kind 0 takes the castle's name as the
// picture's, so kind 0 without a castle has nothing to share.
struct ShareCase {
  int kind;
  const char* castle;
  const char* picture;  // "" : nothing is shared
};

TEST_F(ShareTest, EachKindPostsItsPicture) {
  const ShareCase cases[] = {{1, "", "first_place"}, {2, "", "chest"}, {3, "", "carr1"},
                             {0, "castle_5", "castle_5"}, {0, "", ""}};
  // The log keeps earlier posts, so a new one shows as a count above this number.
  size_t posts = 0;
  for (const ShareCase& c : cases) {
    fb->ShareGame(c.kind, L"FB.SHARE.NAME", L"FB.SHARE.DESCRIPTION", "icon", c.castle);
    if (!*c.picture) {
      // Checked straight after the call: no share was started, so there is nothing to wait for.
      EXPECT_EQ(fb->GetShareData(), nullptr) << c.kind;
      continue;
    }
    ASSERT_TRUE(profile->GetBoolValue("wait_for_share", false));
    ASSERT_TRUE(Until([&] { return Calls("FacebookPublishWithGraph").size() > posts; })) << c.picture;
    ++posts;
    const Json::Value post = Parse(Calls("FacebookPublishWithGraph").back());
    EXPECT_EQ(post["picture"].asString(), std::string("https://pictures.example/") + c.picture + ".png");
    EXPECT_EQ(post["name"].asString(), "FB.SHARE.NAME");
    EXPECT_EQ(post["caption"].asString(), "Quillmere");
    EXPECT_EQ(post["description"].asString(), "FB.SHARE.DESCRIPTION");
    EXPECT_TRUE(post.isMember("link"));
    // The share's data is already gone once the post is out, before the provider's answer is
    // handled.
    EXPECT_EQ(fb->GetShareData(), nullptr);
    // The provider's "Share" answer is consumed.
    ASSERT_TRUE(Until([&] { return !fb->HasPendingEvent(Kivo::social::TFacebook::eShare); }));
  }
  // Five cases, of which the last posts nothing.
  EXPECT_EQ(posts, 4u);
}

struct LinkCase {
  const char* settings;  // nullptr: the shipped settings
  const char* link;      // what is posted, "{id}" standing for the app id
};

TEST_F(ShareTest, TheContentsTextsAndLinkArePosted) {
  // The shipped app id, as the desktop activity of a shipped package reads it.
  const std::string shipped = testsupport::readFile(testsupport::sourceDir() + "/content/assets/desktop.json");
  const std::string appId = Parse(shipped)["bundle_strings"]["FacebookAppID"].asString();
  ASSERT_FALSE(appId.empty());
  // The activity reads this file when it starts, so it must be in place first, and the bench that
  // SetUp started is started again.
  ASSERT_TRUE(testsupport::writeFile(bench.assets.path() + "/desktop.json", shipped));
  ASSERT_TRUE(bench.start());
  ASSERT_EQ(Tools::getBundleString("FacebookAppID"), appId);

  GamePackage package(dir.file("package"));
  package.Write("default.xml", std::string(kUtf8Mark) + R"(<Properties>
    <String id="FB.SHARE.FIRST.NAME">top of level %d</String>
    <String id="FB.SHARE.FIRST.DESCRIPTION">Schön, come and try</String></Properties>)");
  Kivo::KivoAppBase app;  // the text table's holder
  // The application object brings its own data folder source, so the test's is set again after it
  // is made.
  testsupport::useAppDataFolder(dir.path());
  ASSERT_TRUE(app.LoadProperties());
  // Fills the "%d" of the name, so "top of level %d" is posted as "top of level 14".
  profile->SetIntegerValue("LastLevel", 14);
  // Only the first "%s" takes the id; any other "%" is kept as written.
  const LinkCase cases[] = {
      {nullptr, "http://127.0.0.1:8099/community/{id}"},
      {"https://play.example/app/%s/road", "https://play.example/app/{id}/road"},
      {"https://play.example/road", "https://play.example/road"},
      {"https://play.example/%d/%n%2F?a=%s&b=%s%", "https://play.example/%d/%n%2F?a={id}&b=%s%"},
      {"", ""}};
  size_t posts = 0;
  for (const LinkCase& c : cases) {
    if (c.settings)
      package.Write("settings.xml", std::string(R"(<Settings><FacebookLink link=")") + c.settings + R"("/></Settings>)");
    else
      package.Ship("settings.xml");
    // Loaded again for each case, because the settings file has just been replaced.
    Kivo::DataManager::getInstance()->loadSettings();
    fb->ShareGame(1, L"FB.SHARE.FIRST.NAME", L"FB.SHARE.FIRST.DESCRIPTION", "icon", "");
    ASSERT_TRUE(Until([&] { return Calls("FacebookPublishWithGraph").size() > posts; })) << c.link;
    ++posts;
    const Json::Value post = Parse(Calls("FacebookPublishWithGraph").back());
    std::string link = c.link;
    const size_t at = link.find("{id}");
    // Swaps the four characters of "{id}" for the shipped app id. Cases without the marker are
    // compared as they stand.
    if (at != std::string::npos) link.replace(at, 4, appId);
    EXPECT_EQ(post["link"].asString(), link);
    EXPECT_EQ(post["name"].asString(), "top of level 14");
    EXPECT_EQ(post["description"].asString(), "Sch\xc3\xb6n, come and try");
    EXPECT_EQ(post["picture"].asString(), "https://pictures.example/first_place.png");
    // Waits for this share's answer to be used up, so that it cannot be taken for the next case's.
    ASSERT_TRUE(Until([&] { return !fb->HasPendingEvent(Kivo::social::TFacebook::eShare); }));
  }
}

TEST_F(ShareTest, AShareGivenUpIsNotPosted) {
  fb->ShareGame(2, L"FB.SHARE.NAME", L"FB.SHARE.DESCRIPTION", "icon", "");
  // Taking the flag away while the picture query is still outstanding is what gives the share up.
  profile->RemoveBoolValue("wait_for_share");
  // The query itself still runs to its end; only what would follow it is dropped.
  ASSERT_TRUE(Until([] { return QueryManager::GetInstance()->PendingCount() == 0; }));
  // Forty more frames give a late post the chance to show before the log is checked.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_TRUE(Calls("FacebookPublishWithGraph").empty());
}

}  // namespace
}  // namespace socialtest
