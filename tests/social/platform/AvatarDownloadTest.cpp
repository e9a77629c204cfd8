// Avatars downloaded over loopback TLS from the backend's stored files, one
// at a time, cached under their address's name and composed into
// "<id>.png": the picture under the frame.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/social/SocialProfile.h"
#include "game/social/facebook/TFacebook.h"
#include "game/social/friends/FriendManager.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"
#include "tests/profile/backend/QueueFixture.h"
#include "tests/support/AppDataFolder.h"

namespace {

using Kivo::social::FriendPtr;
using Kivo::social::TFacebook;

testsupport::BackendRig& Rig() { return testsupport::BackendRig::shared(); }

// Three bytes make a 24-bit number, which is cut into four 6-bit indexes into k; a short last
// group is filled up with '='. For example "Ma" (77, 97) gives 0x4D6100, the indexes 19, 22 and 4,
// and so "TWE=".
std::string Base64(const std::string& bytes) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The casts matter for picture data: where char is signed, a byte of 0x80 or more would be
    // negative and would set the higher bits of v too.
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += k[(v >> 18) & 63];
    out += k[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? k[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? k[v & 63] : '=';
  }
  return out;
}

// Gives each test an app, an empty data folder of its own, one red picture stored on the backend
// and two installed friends to download it for.
class AvatarDownload : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    app_.reset(new graphicstest::TestApp(display_, 1920, 1080, true));
    ASSERT_EQ(testsupport::runContentScript("make_loading_art.py", dir_.path()), 0);
    folder_ = testsupport::useAppDataFolder(dir_.file("appdata"));
    Kivo::TInstances::GetTInst().mInternet = true;
    ASSERT_TRUE(Rig().running()) << Rig().why();
    ASSERT_TRUE(Rig().reset()) << Rig().why();
    QueryManager::GetInstance()->SetInternetCheck([] { return true; });
    queuetest::connectToRig(Rig());
    // A red 40x40 picture, stored as the backend's file.
    const std::string png = dir_.file("red");
    // The pixels are opaque red, which the first test looks for in the middle of the composed
    // avatar.
    imagetest::writeImage(png + ".png", 40, 40, std::vector<uint32_t>(40 * 40, 0xFFFF0000u));
    Json::Value r;
    r["name"] = "red";
    // Its own field: the share tests give "icon" as a plain object.
    r["picture"]["__file"]["name"] = "red.png";
    r["picture"]["__file"]["base64"] = Base64(testsupport::readFile(png + ".png"));
    Json::Value list(Json::arrayValue);
    list.append(r);
    const Json::Value stored = Rig().seed("Images", list);
    ASSERT_FALSE(stored.isNull()) << Rig().why();
    // The address is known only once the backend has stored the file, so it is read from the
    // seeded record. It has to be https, since DownloadAvatar does not start on an http address.
    url_ = stored[0]["picture"]["url"].asString();
    ASSERT_EQ(url_.rfind("https://", 0), 0u) << url_;
    fb_ = TFacebook::GetInstance();
    friends_ = Kivo::social::FriendManager::GetInstance();
    friends_->mAvatarEdge = 80;
    // Composed uses the friend it looks up without a null check, so the ids the tests pass to it
    // must be registered here.
    std::vector<FriendPtr> list2;
    for (const char* id : {"100000000000102", "100000000000103"}) {
      auto f = std::make_shared<Kivo::FBFriend>();
      f->facebookId = id;
      f->installed = true;
      list2.push_back(f);
    }
    friends_->SetFbFriends(list2);
  }
  // TFacebook goes before the friends its downloads are composed for, and both go before the
  // backend is disconnected. The app was made on the base fixture's display_, so it is released
  // before the base's TearDown.
  void TearDown() override {
    TFacebook::ShutDown();
    Kivo::social::FriendManager::Destroy();
    queuetest::disconnectFromRig(Rig());
    Kivo::SetAppDataFolderSource(nullptr);
    app_.reset();
    imagetest::ImageTest::TearDown();
  }
  // Downloads move on through update(), so it is called once a millisecond or slower, for 20000
  // rounds at most, which is at least 20 seconds. The last done() decides the result, so a timeout
  // returns false.
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) {
      fb_->update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  std::string Files() {
    std::string out;
    for (const auto& e : std::filesystem::directory_iterator(folder_)) out += e.path().filename().string() + " ";
    return out;
  }
  bool Composed(const char* id) { return friends_->GetFriendByFBId(id)->avatar.downloaded; }

  std::unique_ptr<graphicstest::TestApp> app_;
  std::string folder_, url_;
  TFacebook* fb_ = nullptr;
  Kivo::social::FriendManager* friends_ = nullptr;
  testsupport::LogCapture log_;
};

TEST_F(AvatarDownload, OneAddressForTwoFriendsIsFetchedOnceAndFramed) {
  fb_->DownloadAvatar("100000000000102", url_);
  fb_->DownloadAvatar("100000000000103", url_);
  EXPECT_TRUE(fb_->IsDownloading());
  // The first download is already under way, so just the second one waits. When its turn comes,
  // the picture is in the cache and is not fetched again, which the log line below shows.
  EXPECT_EQ(fb_->AvatarQueue().size(), 1u);
  ASSERT_TRUE(Until([&] { return Composed("100000000000102") && Composed("100000000000103"); }));
  EXPECT_TRUE(log_.contains("TFacebook: avatar already exists"));
  EXPECT_TRUE(std::filesystem::exists(folder_ + TFacebook::GetAvaNameByUrl(url_)));
  const gltest::Image ava = gltest::decodePNG(folder_ + "100000000000102.png");
  ASSERT_EQ(ava.width, 100);
  EXPECT_EQ(ava.at(50, 50), (gltest::RGBA{255, 0, 0, 255}));     // the picture
  EXPECT_EQ(ava.at(2, 50), (gltest::RGBA{240, 200, 90, 255}));   // the frame over it
  EXPECT_TRUE(std::filesystem::exists(folder_ + "100000000000103.png"));
}

TEST_F(AvatarDownload, ABrokenCacheFileIsReplaced) {
  // The file is given the cache name of the address, so DownloadAvatar finds it before it asks the
  // backend. The removal is logged within that call, before any update().
  testsupport::writeFile(folder_ + TFacebook::GetAvaNameByUrl(url_), "no picture");
  fb_->DownloadAvatar("100000000000102", url_);
  EXPECT_TRUE(log_.contains("TFacebook: removed bad avatar file"));
  ASSERT_TRUE(Until([&] { return Composed("100000000000102"); })) << Files();
  EXPECT_NE(testsupport::readFile(folder_ + TFacebook::GetAvaNameByUrl(url_)), "no picture");
}

TEST_F(AvatarDownload, OtherIdsStayInMemoryAndLogoutStopsTheQueue) {
  friends_->SetInvitableFriends({std::make_shared<Kivo::FBFriend>()});
  auto invitable = std::make_shared<Kivo::FBFriend>();
  invitable->facebookId = "AVinvite0001";
  friends_->SetInvitableFriends({invitable});
  fb_->DownloadAvatar("AVinvite0001", url_);
  // The manager shares this object, so the result can be read from it directly. For this id the
  // picture is kept in the avatar and no "<id>.png" is written.
  ASSERT_TRUE(Until([&] { return invitable->avatar.downloaded; }));
  EXPECT_NE(invitable->avatar.picture.Get(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "AVinvite0001.png"));
  // An http address is never fetched.
  fb_->DownloadAvatar("100000000000102", "http://127.0.0.1/red.png");
  EXPECT_FALSE(fb_->IsDownloading());
  // The invitable friend's download has left the picture in the cache. Without removing it, the
  // next call would find the file and there would be no running download to stop.
  std::filesystem::remove(folder_ + TFacebook::GetAvaNameByUrl(url_));
  fb_->DownloadAvatar("100000000000102", url_);
  fb_->DownloadAvatar("100000000000103", url_);
  ASSERT_TRUE(fb_->IsDownloading());
  // At this point one download is running and one is queued; the call has to end both.
  fb_->StopDownloading(true);
  EXPECT_FALSE(fb_->IsDownloading());
  EXPECT_TRUE(fb_->AvatarQueue().empty());
}

}  // namespace
