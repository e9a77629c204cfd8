// Texture groups of res.xml: registering and loading groups, background
// batches, lookups by kind, freeing, and the archive a group falls back to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "halvex/resource/MResource.h"
#include "tests/foundation/sprites/SpriteGLSupport.h"

namespace {

// The attributes choose how an entry is treated: atlas and ani set its kind, background puts it in
// a numbered batch, and archive, on a group or on one entry, names the tar to fall back to. The
// name "shared" stands in both map and match3 with different images, so the tests can see which
// group's record is in force.
const char* kResXml = R"(<root>
  <group name="common">
    <res name="loading_bg" image="pics/bg"/>
    <res name="gems" image="atlases/gems.xml" atlas="1"/>
  </group>
  <group name="map" archive="nowhere">
    <res name="bg" image="pics/bg"/>
    <res name="sparkle" image="anim/sparkle.xml" ani="1"/>
    <res name="sparkle2" image="anim/sparkle.xml" ani="2"/>
    <res name="gems" image="atlases/gems.xml" atlas="1" ani="2"/>
    <res image="pics/unnamed"/>
    <res name="shared" image="pics/a"/>
  </group>
  <group name="match3">
    <res name="shared" image="pics/b"/>
    <res name="late1" image="pics/a" background="2"/>
    <res name="late2" image="pics/d" background="2"/>
    <res name="other" image="pics/c" background="3"/>
    <res name="packed" image="packed/p" archive="extra"/>
  </group>
</root>)";

// Gives each test a fresh manager over a res.xml and five small images on disk. The manager is a
// singleton that the fixture only borrows.
class ResourceManagerTest : public spritetest::SpriteGLTest {
 protected:
  void SetUp() override {
    spritetest::SpriteGLTest::SetUp();
    // Every picture here is 4 pixels wide; the archive test uses a width of 2 to tell its image
    // apart.
    for (const char* name : {"bg", "a", "b", "c", "d"})
      imagetest::writeImage(asset(std::string("pics/") + name + ".png"), 4, 4,
                            std::vector<uint32_t>(16, 0xFF00FF00u));
    ASSERT_EQ(testsupport::run("mkdir -p " + testsupport::shellQuote(asset("properties"))), 0);
    writeFile("properties/res.xml", kResXml);
    manager_ = TResourceManager::GetInstance();
  }
  void TearDown() override {
    // The manager goes first, while the image manager and the GL context behind its textures still
    // exist.
    TResourceManager::Shutdown();
    MResource::cleanup();
    spritetest::SpriteGLTest::TearDown();
  }
  Kivo::ImageManager* images() { return app_->GetImageManager(); }

  TResourceManager* manager_ = nullptr;
  testsupport::LogCapture log_;
};

TEST_F(ResourceManagerTest, AGroupRegistersItsResourcesByKindAndLoadsThem) {
  // With false the group replaces the current one; with true, further down, it is added beside it.
  manager_->LoadXml("map", false);
  EXPECT_EQ(manager_->GetCurrentGroup(), "map");
  // Of the six entries in map, five have a name.
  EXPECT_EQ(manager_->GetResCount(-1), 5) << "an element without a name is skipped";
  EXPECT_NE(manager_->GetTexture("bg").Get(), nullptr);
  EXPECT_NE(manager_->GetTexture(std::wstring(L"bg")).Get(), nullptr);
  EXPECT_TRUE(manager_->GetAtlas("gems")) << "atlas wins over ani";
  EXPECT_EQ(manager_->GetPath("sparkle", true), "anim/sparkle.xml");
  // The second argument picks the kind of path: true asks for an animation, so a plain texture
  // answers with an empty string rather than its image path.
  EXPECT_EQ(manager_->GetPath("bg", true), "");
  // ani 1 is registered, not loaded; the getter loads it.
  const std::shared_ptr<TAnimatedTexture> sparkle = manager_->GetAnimTexture("sparkle");
  ASSERT_TRUE(sparkle);
  EXPECT_EQ(sparkle->frames.size(), 4u);
  EXPECT_EQ(manager_->GetAnimTexture("sparkle"), sparkle) << "loaded once";
  EXPECT_TRUE(manager_->GetAnimTexture("sparkle2"));
  // A lookup finds an entry only under its own kind, even when the name exists.
  EXPECT_FALSE(manager_->GetAnimTexture("bg")) << "another kind";

  EXPECT_EQ(manager_->GetTexture("nothing").Get(), nullptr);
  EXPECT_TRUE(log_.contains("TEXTURE NOT FOUND: nothing"));
  EXPECT_FALSE(manager_->GetAtlas("nothing"));
  EXPECT_TRUE(log_.contains("ATLAS NOT FOUND: nothing"));

  // The current group again changes nothing; another replaces it.
  manager_->LoadXml("map", false);
  EXPECT_EQ(manager_->GetResCount(-1), 5);
  manager_->LoadXml("match3", false);
  EXPECT_FALSE(manager_->CheckResGroup("map"));
  EXPECT_TRUE(manager_->CheckResGroup("match3"));
  // With map gone, the name resolves to the record of match3.
  EXPECT_EQ(manager_->GetPath("shared", false), "pics/b");

  // Two groups share a record of one name: the later one takes it over.
  manager_->LoadXml("map", true);
  EXPECT_EQ(manager_->GetPath("shared", false), "pics/a");
  EXPECT_EQ(manager_->GetCurrentGroup(), "match3");
  // Five entries of match3 and five of map, less the one name they share. Adding a group leaves
  // the current group's name as it was.
  EXPECT_EQ(manager_->GetResCount(-1), 9);
}

TEST_F(ResourceManagerTest, ABackgroundBatchLoadsOneResourcePerInterval) {
  manager_->LoadXml("match3", false);
  // A batch number counts that batch alone, and -1 counts everything.
  EXPECT_EQ(manager_->GetResCount(2), 2);
  EXPECT_EQ(manager_->GetResCount(-1), 5);
  // The result is 1 even before a batch has begun, so 1 does not mean that loading is in progress;
  // only 0 reports the end of a batch.
  EXPECT_EQ(manager_->Update(1.0f), 1) << "no batch under way";
  manager_->BeginBackgroundLoading(2, 0.5f);
  EXPECT_TRUE(log_.contains("Start background loading: 2"));
  // Taken after the group is loaded, so the differences below come from the batch alone.
  const size_t before = images()->GetSharedImageCount();
  EXPECT_EQ(manager_->Update(0.3f), 1);
  EXPECT_EQ(images()->GetSharedImageCount(), before) << "not yet";
  // 0.3 + 0.3 s passes the interval of 0.5 s, which loads a single image, not the whole batch.
  EXPECT_EQ(manager_->Update(0.3f), 1);
  EXPECT_EQ(images()->GetSharedImageCount(), before + 1) << "one resource";
  // 0.6 s exceeds the interval by itself, so the step holds whether or not time is left over from
  // the previous load.
  EXPECT_EQ(manager_->Update(0.6f), 1);
  EXPECT_EQ(images()->GetSharedImageCount(), before + 2);
  // The last image went in on the call before; it takes one more call to report the end.
  EXPECT_EQ(manager_->Update(0.6f), 0) << "the batch is done";
  EXPECT_EQ(images()->GetSharedImageCount(), before + 2) << "batch 3 is not touched";

  // Batch 3 was never begun, and forcing it needs no Update calls.
  manager_->ForceLoadState(3);
  EXPECT_TRUE(log_.contains("FORCE LOADING..."));
  EXPECT_NE(manager_->GetTexture("other").Get(), nullptr);
}

TEST_F(ResourceManagerTest, FreedTexturesGoWhenNoHandleHoldsThem) {
  manager_->LoadXml("map", false);
  const size_t loaded = images()->GetSharedImageCount();
  Kivo::SharedItemRef<Kivo::KivoImage> held = manager_->GetTexture("shared");
  ASSERT_NE(held.Get(), nullptr);

  manager_->FreeTexture("bg", true);
  // Freeing gives up the manager's handle. The count is compared after this sweep, which removes
  // images that no handle holds.
  images()->CleanSharedImages(false);
  EXPECT_EQ(images()->GetSharedImageCount(), loaded - 1) << "bg had no other handle";
  EXPECT_EQ(manager_->GetResCount(-1), 5) << "its entry stays";
  EXPECT_NE(manager_->GetTexture("bg").Get(), nullptr) << "and loads again";

  // Clearing the group drops its entries as well, whereas FreeTexture kept the entry and let the
  // next lookup load the image again.
  manager_->ClearResgroup("map");
  EXPECT_FALSE(manager_->CheckResGroup("map"));
  images()->CleanSharedImages(false);
  EXPECT_NE(held.Get(), nullptr) << "a held handle keeps its image";
  EXPECT_EQ(held->GetWidth(), 4);
  // Counted while the test's own handle still keeps one image alive, so releasing it must lower
  // the count by exactly one.
  const size_t afterClear = images()->GetSharedImageCount();
  held.Release();
  images()->CleanSharedImages(false);
  EXPECT_EQ(images()->GetSharedImageCount(), afterClear - 1);
}

TEST_F(ResourceManagerTest, TheCommonGroupAndArchives) {
  manager_->LoadCommon();
  EXPECT_NE(manager_->GetCommonTexture("loading_bg").Get(), nullptr);
  EXPECT_TRUE(manager_->GetCommonAtlas("gems"));
  // In the common group too, an atlas is not found as a texture; the miss is logged and yields an
  // empty handle.
  EXPECT_EQ(manager_->GetCommonTexture("gems").Get(), nullptr);
  EXPECT_TRUE(log_.contains("COMMON TEXTURE gems NOT FOUND!"));

  // An image found in no folder opens the resource's archive and is asked
  // for once more.
  imagetest::writeImage(dir_.file("tmp/packed/p.png"), 2, 2, std::vector<uint32_t>(4, ~0u));
  // The picture lies under tmp, outside the folders searched, so it can only arrive through the
  // tar. The path inside the tar must match the image attribute, packed/p, plus its extension.
  ASSERT_EQ(testsupport::run("cd " + testsupport::shellQuote(dir_.file("tmp")) +
                             " && tar -cf ../extra.tar packed/p.png"),
            0);
  manager_->LoadXml("match3", false);
  EXPECT_TRUE(log_.contains("Archive extra.tar added successfully"));
  Kivo::SharedItemRef<Kivo::KivoImage> packed = manager_->GetTexture("packed");
  ASSERT_NE(packed.Get(), nullptr);
  // Two pixels wide, so this is the image from the archive.
  EXPECT_EQ(packed->GetWidth(), 2);
  manager_->LoadXml("map", false);
  EXPECT_FALSE(log_.contains("Archive nowhere.tar")) << "every image of the group was found";
  // The file is replaced under a running manager, and the load below must find the new group x.
  // Its elements are called g and r, so the loader cannot depend on the names group and res.
  writeFile("properties/res.xml",
            "<root><g name='x' archive='nowhere'><r name='n' image='none'/></g></root>");
  manager_->LoadXml("x", false);
  EXPECT_TRUE(log_.contains("Archive nowhere.tar notfound"));
}

}  // namespace
