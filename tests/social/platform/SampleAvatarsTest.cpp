// The desktop Facebook's sample people: everyone with a picture of their
// own has an https address, and the pictures the content script draws are
// fetched over loopback TLS from a file server at that address, cached and
// composed under the frame as the client does for any friend.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/social/facebook/TFacebook.h"
#include "game/social/friends/FriendManager.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"
#include "tests/social/facebook/SocialFixture.h"
#include "tests/support/desktop/ServiceBench.h"

namespace {

using Kivo::social::FriendPtr;
using Kivo::social::TFacebook;

// One person of the generated account file, flattened so that both tests can walk a single list. A
// silhouette has no picture address and is skipped for downloads; an invitable person is kept in a
// separate list of the friend manager, which Record has to know.
struct Person {
  std::string id, url;
  bool silhouette = false;
  bool invitable = false;
};

// The people of the script's account file.
std::vector<Person> People(const Json::Value& file) {
  // The order is account, friends, invitable. The download test fetches in this order and compares
  // the server's list with it. A list missing from the file adds nobody.
  std::vector<Person> out;
  auto add = [&](const Json::Value& p, bool invitable) {
    const Json::Value& pic = p["picture"]["data"];
    out.push_back(Person{p["id"].asString(), pic["url"].asString(), pic["is_silhouette"].asBool(), invitable});
  };
  add(file["account"], false);
  for (const Json::Value& f : file["friends"]) add(f, false);
  for (const Json::Value& f : file["invitable"]) add(f, true);
  return out;
}

// An empty base leaves the option out, so the script writes its own default address, the one the
// first test expects.
std::string Script(const std::string& out, const std::string& base) {
  return testsupport::python() + " " + testsupport::shellQuote(testsupport::sourceDir() +
                                                               "/content/scripts/make_social_content.py") +
         " --out " + testsupport::shellQuote(out) + (base.empty() ? "" : " --avatar-base " + base);
}

TEST(SampleAvatarAddresses, TheDesktopRunsAccountPointsAtItsBackendsAvatars) {
  testsupport::TempDir dir;
  ASSERT_EQ(testsupport::run(Script(dir.path(), "")), 0);
  const std::vector<Person> people = People(socialtest::Parse(testsupport::readFile(dir.file("desktop_facebook.json"))));
  // Nine people are eight with pictures and one silhouette, which the count at the end confirms.
  ASSERT_EQ(people.size(), 9u);
  int pictures = 0;
  for (const Person& p : people) {
    SCOPED_TRACE(p.id);
    if (p.silhouette) {
      EXPECT_TRUE(p.url.empty());
      continue;
    }
    // scripts/run's backend gives the avatars folder there.
    EXPECT_EQ(p.url, "https://127.0.0.1:8443/avatars/" + p.id + ".png");
    EXPECT_TRUE(std::filesystem::exists(dir.file("avatars/" + p.id + ".png")));
    ++pictures;
  }
  EXPECT_EQ(pictures, 8);
}

// Runs the client's avatar download against a local file server. SetUp generates the people and
// pictures, puts the pictures on the server and registers the people as friends; Until then drives
// the server bench and the client together.
class SampleAvatars : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    app_.reset(new graphicstest::TestApp(display_, 1920, 1080, true));
    ASSERT_EQ(testsupport::runContentScript("make_loading_art.py", dir_.path()), 0);
    // The server has to exist before the content script runs, because its address is written into
    // each person's picture URL.
    bench_ = std::make_unique<testsupport::ServiceBench>();
    files_ = bench_->files();
    ASSERT_NE(files_, nullptr) << bench_->why();
    const std::string content = dir_.file("social");
    ASSERT_EQ(testsupport::run(Script(content, files_->url("avatars/"))), 0);
    // The file names are kept, so each upload lies exactly where the generated address points.
    for (const auto& e : std::filesystem::directory_iterator(content + "/avatars"))
      ASSERT_TRUE(files_->put("avatars/" + e.path().filename().string(), testsupport::readFile(e.path().string())));
    people_ = People(socialtest::Parse(testsupport::readFile(content + "/desktop_facebook.json")));
    pictures_ = content + "/avatars/";
    fb_ = TFacebook::GetInstance();
    friends_ = Kivo::social::FriendManager::GetInstance();
    friends_->mAvatarEdge = 80;
    // Kept apart because the manager stores and looks up the two groups separately.
    std::vector<FriendPtr> real, invitable;
    for (const Person& p : people_) {
      auto f = std::make_shared<Kivo::FBFriend>();
      f->facebookId = p.id;
      f->installed = true;
      (p.invitable ? invitable : real).push_back(f);
    }
    friends_->SetFbFriends(real);
    friends_->SetInvitableFriends(invitable);
  }
  void TearDown() override {
    // The singletons are shut down while the bench and the app still exist.
    TFacebook::ShutDown();
    Kivo::social::FriendManager::Destroy();
    bench_.reset();
    app_.reset();
    imagetest::ImageTest::TearDown();
  }
  // Gives a pointer the caller does not own, or null for an unknown invitable id.
  Kivo::FBFriend* Record(const Person& p) {
    if (!p.invitable) return friends_->GetFriendByFBId(p.id);
    auto all = friends_->GetInvitableFriends();
    auto it = all.find(p.id);
    return it == all.end() ? nullptr : it->second;
  }
  bool Until(const std::function<bool()>& done) {
    // The bench's clocks stand still between its frames.
    for (int i = 0; i < 20000 && !done(); ++i) {
      bench_->frame();
      fb_->update();
      // The transfer needs real time, which the frames alone do not give. With 20000 rounds of at
      // least a millisecond, a failing wait lasts twenty seconds or more.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  std::unique_ptr<graphicstest::TestApp> app_;
  std::unique_ptr<testsupport::ServiceBench> bench_;
  // Belongs to bench_, so it must not be used after the bench is reset.
  testsupport::FileServer* files_ = nullptr;
  std::vector<Person> people_;
  std::string pictures_;
  TFacebook* fb_ = nullptr;
  Kivo::social::FriendManager* friends_ = nullptr;
};

TEST_F(SampleAvatars, EveryPictureAddressIsFetchedOverTlsAndFramed) {
  // Starts before the first download, so that a refused address would be in the log checked at the
  // end.
  testsupport::LogCapture log;
  std::vector<std::string> expected;
  for (const Person& p : people_) {
    if (p.silhouette) continue;
    SCOPED_TRACE(p.id);
    ASSERT_NE(Record(p), nullptr);
    fb_->DownloadAvatar(p.id, p.url);
    // Each download ends before the next starts, which makes the order of the fetches predictable.
    ASSERT_TRUE(Until([&] { return Record(p)->avatar.downloaded; }));
    expected.push_back("avatars/" + p.id + ".png");
    const gltest::Image drawn = gltest::decodePNG(pictures_ + p.id + ".png");
    // A point inside the drawn disc, compared below with a point inside the framed picture's disc.
    // The colours may differ by 4 per channel, while the frame's edge must match exactly.
    const gltest::RGBA disc = drawn.at(48, 30);
    if (p.invitable) {
      // Not an all-digit id: composed in memory only, beside the download.
      EXPECT_NE(Record(p)->avatar.picture.Get(), nullptr);
      continue;
    }
    // The picture under the frame: its disc in the middle, the frame's edge.
    const gltest::Image ava = gltest::decodePNG(bench_->appData() + p.id + ".png");
    ASSERT_EQ(ava.width, 100);
    const gltest::RGBA middle = ava.at(50, 35);
    EXPECT_NEAR(middle.r, disc.r, 4);
    EXPECT_NEAR(middle.g, disc.g, 4);
    EXPECT_NEAR(middle.b, disc.b, 4);
    EXPECT_EQ(ava.at(2, 50), (gltest::RGBA{240, 200, 90, 255}));
  }
  EXPECT_EQ(expected.size(), 8u);
  // An exact match also rules out a second fetch of the same picture and a request for the
  // silhouette.
  EXPECT_EQ(files_->fetched(), expected);
  EXPECT_FALSE(log.contains("refused (https only)"));
}

}  // namespace
