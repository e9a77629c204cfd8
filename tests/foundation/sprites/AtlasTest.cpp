// Atlas textures from the content script's Sparrow files and from
// moving-part files, and batch sprites drawn through their atlas: what the
// drawing context is asked for, in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/graphics/KivoAtlas.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "tests/foundation/sprites/SpriteGLSupport.h"
#include "tests/foundation/sprites/SpriteTestSupport.h"

namespace {

using Kivo::KivoVector2;
using Kivo::TDrawSpec;
using spritetest::RecordingGraphics;

// Sprites and atlases draw into g_, which writes each request down as a string instead of
// rendering it, so tests can compare the order and content of whole batches. A sprite's Draw
// leaves its state with the atlas, and DrawAtlas then issues the batch; the tests therefore draw
// the tree first.
class AtlasTest : public spritetest::SpriteGLTest {
 protected:
  void DrawAtlas(const std::shared_ptr<TAtlasTexture>& atlas) { atlas->DrawTexture(&g_); }
  RecordingGraphics g_;
  testsupport::LogCapture log_;
};

TEST_F(AtlasTest, SparrowFramesAndTheirImage) {
  auto atlas = TAtlasTexture::Create("atlases/gems.xml", false);
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->frames.size(), 6u);
  EXPECT_EQ(atlas->imagePath, "atlases/gems");
  ASSERT_NE(atlas->atlas->GetImage(), nullptr) << "the image comes from the image manager";
  // The sheet has four cells of 42 pixels across, each holding a 40 pixel gem. Blue in the third
  // column starts at 2 * 42 = 84, and orange in the second column of the second row starts at (42,
  // 42).
  EXPECT_EQ(atlas->atlas->GetImage()->GetWidth(), 4 * 42);
  const sAtlasRect* blue = atlas->GetAtlasRect("gem_blue");
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->x, 84);
  EXPECT_EQ(blue->y, 0);
  EXPECT_EQ(blue->width, 40);
  const sAtlasRect* orange = atlas->GetAtlasRect("gem_orange");
  ASSERT_NE(orange, nullptr);
  EXPECT_EQ(orange->x, 42);
  EXPECT_EQ(orange->y, 42);
  EXPECT_EQ(atlas->GetAtlasRect("gem_Blue"), nullptr) << "names are exact";

  // A missing file and broken markup both give a null atlas, so callers must check the result.
  EXPECT_FALSE(TAtlasTexture::Create("atlases/none.xml", false));
  writeFile("broken.xml", "<TextureAtlas imagePath='x.png'><a name='b'");
  EXPECT_FALSE(TAtlasTexture::Create("broken.xml", false));
  EXPECT_TRUE(log_.contains("atlas broken.xml error: "));
}

TEST_F(AtlasTest, MovingPartFramesAreScaledAndNotRepeated) {
  // The factor takes effect only for atlases created with useFactor set: body's x of 10 becomes 5
  // and its width of 30 becomes 15, while the other case keeps the numbers from the file.
  Kivo::TInstances::GetTInst().mIsPhone = true;  // map art at half size
  writeFile("parts.xml",
            "<root><animation>"
            "<part name='body' texture='10:20:30:40:0:0'>"
            "  <movingPart name='arm' texture='2:4:6:8:1:1'/>"
            "  <movingPart name='leg' texture='1:1:3:3:0:0'/>"
            "</part>"
            "<part name='body' texture='0:0:99:99:0:0'>"
            "  <movingPart name='tail' texture='0:0:9:9:0:0'/>"
            "</part>"
            "</animation></root>");
  struct Case {
    bool useFactor;
    std::vector<std::string> names;
    int bodyX, bodyW;
  };
  for (const Case& c :
       {Case{true, {"body", "arm", "leg"}, 5, 15}, Case{false, {"body", "arm", "leg"}, 10, 30}}) {
    SCOPED_TRACE(c.useFactor);
    auto atlas = TAtlasTexture::Create("parts.xml", c.useFactor);
    ASSERT_TRUE(atlas);
    std::vector<std::string> names;
    for (const auto& f : atlas->frames) names.push_back(f->name);
    EXPECT_EQ(names, c.names) << "a repeated part and its sub-parts add nothing";
    // The repeated body is at 0 and 99 wide, so these values also prove that the first one was
    // kept.
    EXPECT_EQ(atlas->GetAtlasRect("body")->x, c.bodyX);
    EXPECT_EQ(atlas->GetAtlasRect("body")->width, c.bodyW);
    EXPECT_EQ(atlas->imagePath, "parts") << "the image has the file's base name";
  }
  EXPECT_EQ(TAtlasTexture::Create("parts.xml", true)->GetAtlasRect("body")->y, 10);

  // Parts nested far deeper than any call stack would allow.
  std::string deep = "<root><g><part name='p0' texture='1:1:1:1:0:0'>";
  // p0 is already open, so 199999 nested parts bring the total to 200000. They carry no texture,
  // yet each still gets a frame, in document order with parents before children.
  for (int i = 1; i < 200000; ++i) deep += "<movingPart name='p" + std::to_string(i) + "'>";
  for (int i = 1; i < 200000; ++i) deep += "</movingPart>";
  writeFile("deep.xml", deep + "</part></g></root>");
  auto nested = TAtlasTexture::Create("deep.xml", false);
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->frames.size(), 200000u);
  EXPECT_EQ(nested->frames.back()->name, "p199999");

  // Both forms in one file: the second replaces the first.
  writeFile("both.xml",
            "<TextureAtlas imagePath='gems.png'><f name='a' x='1' y='1' width='2' height='2'/>"
            "</TextureAtlas><root><g><part name='b' texture='4:4:2:2:0:0'/></g></root>");
  auto both = TAtlasTexture::Create("both.xml", false);
  ASSERT_TRUE(both);
  EXPECT_EQ(both->GetAtlasRect("a"), nullptr);
  EXPECT_NE(both->GetAtlasRect("b"), nullptr);
}

TEST_F(AtlasTest, TheFirstDrawIsEmptyTheNextDrawsEveryRegisteredSpriteInOneBatch) {
  auto atlas = TAtlasTexture::Create("atlases/gems.xml", false);
  ASSERT_TRUE(atlas);
  auto root = TSprite::Create(0);
  auto hiddenParent = TSprite::Create(0);
  root->AddChild(hiddenParent);
  auto red = TBatchSprite::Create(5, atlas, "gem_red");
  auto blue = TBatchSprite::Create(2, atlas, "gem_blue");
  auto lost = TBatchSprite::Create(1, atlas, "gem_nothing");
  auto stray = TBatchSprite::Create(0, atlas, "gem_green");  // in no tree
  root->AddChild(red);
  hiddenParent->AddChild(blue);
  root->AddChild(lost);
  red->spec.transform.m20 = 100;
  red->spec.alpha = 0.5f;
  blue->spec.transform.m20 = 7;
  EXPECT_EQ(lost->part, nullptr);
  // Red, blue and stray are registered. Being in a sprite tree is not required for that, but
  // having a frame is.
  EXPECT_EQ(atlas->GetSprites().size(), 3u) << "a missing frame is not registered";

  root->Draw(&g_, TDrawSpec(KivoVector2(0, 0), 1, 1), -1);
  DrawAtlas(atlas);
  EXPECT_TRUE(g_.calls.empty()) << "the first draw of an atlas draws nothing";

  // Drawing the root no longer reaches blue, so the atlas still holds its position of 7 from the
  // first pass and draws it as visible.
  hiddenParent->SetVisible(false);  // blue keeps the state it recorded
  root->Draw(&g_, TDrawSpec(KivoVector2(0, 0), 1, 1), -1);
  DrawAtlas(atlas);
  // The parts come in the order the sprites were created, not by their layers 5, 2 and 0. Stray
  // was never drawn through a tree and so appears at the origin.
  const std::string want =
      "atlas atlases/gems: [0,0 1 0 0 1 100 0 a0.5] [84,0 1 0 0 1 7 0 a1] [42,0 1 0 0 1 0 0 a1]";
  EXPECT_EQ(g_.calls, std::vector<std::string>{want});
  EXPECT_EQ(g_.GetDrawMode(), 0);

  // Only a resort orders the batch by layer; a hidden sprite goes along
  // marked hidden.
  g_.calls.clear();
  // Sorting gives layers 0, 2, 5: stray, blue, red. The tree is not drawn again, so the positions
  // are the recorded ones, while red's hidden state shows up at once.
  atlas->ResortSprites();
  red->SetVisible(false);
  DrawAtlas(atlas);
  EXPECT_EQ(g_.calls, std::vector<std::string>{
                          "atlas atlases/gems: [42,0 1 0 0 1 0 0 a1] [84,0 1 0 0 1 7 0 a1] "
                          "[0,0 1 0 0 1 100 0 a0.5 hidden]"});

  // Registration follows the sprite: a new frame, a second add, its end.
  atlas->AddSprite(red.get());
  EXPECT_TRUE(log_.contains("atlas part already added: gem_red"));
  red->SetTexture(std::string("gem_yellow"));
  // A new frame registers the sprite again at the end of the list, whatever its layer.
  EXPECT_EQ(atlas->GetSprites().back(), red.get());
  // The clip rectangle holds the frame's size counted from 0,0 and not its place in the sheet,
  // where that corner belongs to red. The automatic centre is then 40 / 2 = 20.
  EXPECT_EQ(red->spec.clipRect, Kivo::TRect<int>(0, 0, 40, 40));
  red->SetCenterAuto();
  EXPECT_FLOAT_EQ(red->spec.centerX, 20.0f);
  stray.reset();
  // A destroyed sprite takes itself off the list, leaving red and blue and no dangling pointer.
  EXPECT_EQ(atlas->GetSprites().size(), 2u);
  blue->SetLayer(9);
  // Blue's new layer 9 is above red's 5, so it moves to the end without a call to ResortSprites.
  EXPECT_EQ(atlas->GetSprites().back(), blue.get()) << "a batch sprite's layer re-sorts its atlas";
}

}  // namespace
