// The made-up friends wear the content's pictures: the first time they are
// made, each picture is framed at the content's avatar edge into
// "ava<n>.png" of the app-data folder, and that file is their avatar.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/shell/contract/ShellServices.h"
#include "game/social/friends/FriendManager.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"
#include "tests/social/platform/GamePackage.h"
#include "tests/support/AppDataFolder.h"

namespace {

class SampleFakeFriends : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    app_ = std::make_unique<graphicstest::TestApp>(display_, 1920, 1080, true);
    appData_ = testsupport::useAppDataFolder(dir_.file("appdata"));
    for (const char* script : {"make_loading_art.py", "make_fake_friend_art.py"})
      ASSERT_EQ(testsupport::runContentScript(script, dir_.path()), 0) << script;
    socialtest::ShipGameFile(dir_.path(), "panels_settings.xml");
    Kivo::Settings::ExtractInterfaceSettings_all();
  }
  void TearDown() override {
    Kivo::social::FriendManager::Destroy();
    app_.reset();
    Kivo::SetAppDataFolderSource(nullptr);
    imagetest::ImageTest::TearDown();
  }

  std::unique_ptr<graphicstest::TestApp> app_;
  std::string appData_;
};

TEST_F(SampleFakeFriends, EachIsFramedFromItsOwnPicture) {
  Kivo::social::FriendManager* friends = Kivo::social::FriendManager::GetInstance();
  EXPECT_EQ(friends->mAvatarEdge, 88);
  friends->MakeFakeFriends(4, 5000);
  // Each picture's own background, where it shows inside the frame.
  const gltest::RGBA backgrounds[] = {{90, 170, 230, 255}, {120, 200, 120, 255}, {230, 150, 190, 255}};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const Kivo::FBFriend* who = friends->GetFriendByFBId("fake_friend_" + std::to_string(n));
    ASSERT_NE(who, nullptr);
    EXPECT_NE(who->avatar.picture.Get(), nullptr);
    const std::string file = appData_ + "ava" + std::to_string(n) + ".png";
    ASSERT_TRUE(std::filesystem::exists(file));
    const gltest::Image ava = gltest::decodePNG(file);
    ASSERT_EQ(ava.width, 100);
    EXPECT_EQ(ava.at(2, 50), (gltest::RGBA{240, 200, 90, 255}));  // the frame
    const gltest::RGBA inside = ava.at(20, 12);
    EXPECT_NEAR(inside.r, backgrounds[n - 1].r, 4);
    EXPECT_NEAR(inside.g, backgrounds[n - 1].g, 4);
    EXPECT_NEAR(inside.b, backgrounds[n - 1].b, 4);
  }
}

}  // namespace
