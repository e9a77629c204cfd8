// The carriage as a still sprite tree for other screens: the folder a
// missing carriage level falls back to, folder 0 on folder 1's wheel
// places, the shadow as the root's second child, the player's avatar on
// the body; the player's own record with its avatar composed into the
// frame (drawn and read back); the skin change the scene asks for.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/map/carriages/CarriagePictures.h"
#include "game/map/carriages/OwnFriendRecord.h"
#include "game/map/contract/Carriages.h"
#include "game/map/scene/Scene.h"
#include "tests/map/carriages/CarriageTestSupport.h"

namespace {

using Kivo::SceneRoradu;

class CarriageSpritesTest : public carriagetest::CarriageTest {
 protected:
  // The body is the root's last child (layer 1, over a shadow's 0).
  static std::shared_ptr<TSprite> Body(const std::shared_ptr<TSprite>& root) {
    return root->GetAllChildren().back();
  }
};

TEST_F(CarriageSpritesTest, AMissingFolderStepsDownOrToTheBuiltChestsAndFolderZeroTakesFolderOnesWheels) {
  struct Case {
    const char* what;
    bool fallbackToBuilt;
    int level;
    int bodyWidth;  // which folder's body: 120, 130, 140, 150 for folders 1 to 4
    int wheelX;     // the first wheel's place
  } cases[] = {
      {"a level with pictures", false, 1, 130, -42},
      {"a level without: the highest lower folder", false, 9, 150, -50},
      {"with the built chests: the highest built with pictures", true, 9, 140, -46},
      {"level -1 is folder 0: folder 1's pictures and wheel places", false, -1, 120, -38},
  };
  player_->AddBuild("chest1");
  player_->AddBuild("chest2");
  player_->AddBuild("well");  // carriage level 6: no pictures
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::shared_ptr<TSprite> root = SceneRoradu::CreateCarriage(c.fallbackToBuilt, c.level, false, false);
    ASSERT_EQ(root->GetChildCount(), 1u);  // no shadow: the body alone
    std::shared_ptr<TSprite> body = Body(root);
    EXPECT_EQ(body->GetLayer(), 1);
    EXPECT_EQ(body->GetTextureWidth(), c.bodyWidth);
    ASSERT_EQ(body->GetChildCount(), 2u);
    EXPECT_FLOAT_EQ(body->GetAllChildren().front()->spec.transform.m20, static_cast<float>(c.wheelX));
    EXPECT_FLOAT_EQ(body->GetAllChildren().back()->spec.transform.m20, static_cast<float>(-c.wheelX));
  }
}

TEST_F(CarriageSpritesTest, TheShadowFollowsTheBodyAndTheAvatarSitsOnItBeforeTheWheels) {
  std::shared_ptr<TSprite> root = SceneRoradu::CreateCarriage(false, 0, true, true);
  ASSERT_EQ(root->GetChildCount(), 2u);
  std::shared_ptr<TSprite> shadow = root->GetAllChildren().front();
  EXPECT_EQ(shadow->GetLayer(), 0);
  EXPECT_EQ(shadow->GetTextureWidth(), 150);
  EXPECT_FLOAT_EQ(shadow->spec.transform.m20, -75);
  std::shared_ptr<TSprite> body = Body(root);
  ASSERT_EQ(body->GetChildCount(), 3u);
  std::shared_ptr<TSprite> avatar = body->GetAllChildren().front();
  EXPECT_EQ(avatar->GetLayer(), -1);
  // Without the player's record the map's default avatar, scaled to
  // "ava_size" over its height.
  EXPECT_EQ(avatar->GetTextureHeight(), 96);
  EXPECT_FLOAT_EQ(avatar->spec.transform.m11, 40.0f / 96);
  EXPECT_FLOAT_EQ(avatar->spec.transform.m21, -50);
  // The turning form hands the wheels out; folder 0 is the player's level.
  player_->SetCarriageLevel(2, false);
  std::shared_ptr<TSprite> tree, w1, w2;
  SceneRoradu::CreateCarriageDiff(false, &tree, &w1, &w2, 0, false);
  ASSERT_TRUE(tree && w1 && w2);
  EXPECT_EQ(Body(tree)->GetTextureWidth(), 140);
  EXPECT_FLOAT_EQ(w2->spec.transform.m20, 46);
  EXPECT_EQ(w1->GetParent(), Body(tree).get());
}

TEST_F(CarriageSpritesTest, ThePlayersOwnPictureRidesTheCarriageButTheFramedDefaultDoesNot) {
  struct Case {
    const char* what;
    const char* file;  // in the app-data folder, without ".png"
    int height;        // the avatar sprite's picture
  } cases[] = {
      {"the framed default avatar: the plain one instead", "ava", 96},
      {"a downloaded picture", "100000000000101", 50},
      {"a picture whose name only ends like the default", "my_ava", 50},
  };
  const std::string folder = Kivo::KivoStringToString(Kivo::GetAppDataFolder());
  ASSERT_FALSE(folder.empty());
  testsupport::run("mkdir -p " + testsupport::shellQuote(folder));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = folder + c.file;
    imagetest::writeImage(name + ".png", 50, 50, std::vector<uint32_t>(50 * 50, 0xFFFF0000u));
    Kivo::FBFriend* own = Kivo::OwnFriendRecord();
    ASSERT_NE(own, nullptr);
    own->avatar.picture = app_->GetImageManager()->GetSharedImage(name, "", true, nullptr);
    ASSERT_NE(own->avatar.picture.Get(), nullptr);
    ASSERT_EQ(own->avatar.picture->GetHeight(), 50);
    std::shared_ptr<TSprite> root = SceneRoradu::CreateCarriage(false, 0, false, true);
    std::shared_ptr<TSprite> avatar = Body(root)->GetAllChildren().front();
    EXPECT_EQ(avatar->GetLayer(), -1);
    EXPECT_EQ(avatar->GetTextureHeight(), c.height);
    EXPECT_FLOAT_EQ(avatar->spec.transform.m11, 40.0f / c.height);
  }
}

TEST_F(CarriageSpritesTest, ThePlayersRecordIsMadeOnceWithItsAvatarComposedIntoTheFrame) {
  player_->SetCarriageLevel(1, false);
  Kivo::FBFriend* own = Kivo::OwnFriendRecord();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(Kivo::OwnFriendRecord(), own);
  EXPECT_EQ(own->levelReached, 1);
  EXPECT_EQ(own->carriageLevel, 1);
  EXPECT_EQ(own->firstName, app_->GetPropertiesString(L"IDS_PLAYER_NAME"));
  EXPECT_EQ(own->name, own->firstName);
  EXPECT_TRUE(own->facebookId.empty());
  ASSERT_TRUE(own->avatar.downloaded);
  EXPECT_FALSE(own->avatar.silhouette);
  Kivo::KivoImage* picture = own->avatar.picture.Get();
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->GetWidth(), 100);
  const gltest::Image got = DrawnImage(100, 100, "own_avatar", [&](Kivo::Graphics* g) { g->DrawImage(picture, 0, 0); });
  // The frame's gold edge over the avatar's blue, scaled to the 88-pixel
  // edge in the frame's middle; nothing outside the frame's corners.
  EXPECT_EQ(got.at(2, 50), (gltest::RGBA{240, 200, 90, 255}));
  EXPECT_EQ(got.at(10, 80), (gltest::RGBA{90, 140, 200, 255}));
  EXPECT_EQ(got.at(50, 20).a, 255);
  EXPECT_EQ(got.at(0, 0).a, 0);
}

TEST_F(CarriageSpritesTest, TheScenesSkinChangeRunsOnlyWhenThePicturesAreNotTheLevels) {
  WinUpTo(3);
  Path(3);
  float x = 0, y = 0, s = 1;
  Kivo::Scene scene;
  scene.mCarriages = std::make_unique<Kivo::TCarriageManager>(&x, &y, &s);
  Kivo::Carriage& carriage = *scene.mCarriages->GetPlayerCarriage();
  player_->SetBoolValue("UpdateSkinCarriage", true);
  scene.ChangeCarriageSkin();
  EXPECT_FALSE(player_->GetBoolValue("UpdateSkinCarriage", false));
  EXPECT_FALSE(carriage.HasChangeAnimationStarted());
  player_->SetCarriageLevel(2, false);
  scene.ChangeCarriageSkin();
  EXPECT_EQ(Kivo::TInstances::GetTInst().mMyFriend->carriageLevel, 2);
  EXPECT_TRUE(carriage.HasChangeAnimationStarted());
}

}  // namespace
