/*
 * Checks how ImageManager shares images by name and how long they live. A lookup finds or creates
 * an entry, the creating call loads the file, and handles of type SharedItemRef count themselves
 * on that entry. An entry without handles stays in the manager until a clean removes it; a forced
 * clean also frees images still held, and the handles then read null. Further tests cover handles
 * that own an image without an entry, two threads asking at once, and the application object that
 * runs the cleans.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "halvex/render/MRender.h"
#include "halvex/render/MTexture.h"
#include "halvex/resource/MResource.h"
#include "tests/kivo/image/ImageTestSupport.h"

namespace {

using Kivo::ImageManager;
using Kivo::KivoImage;
using ImageRef = Kivo::SharedItemRef<KivoImage>;

// Two files and a log capture around one manager. The tests tell a load from a reuse by counting
// the log lines that file opens leave behind.
class SharedImageTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    imagetest::writeImage(asset("Sprites/Ball.png"), 4, 2, std::vector<uint32_t>(8, 0xFFFF0000));
    imagetest::writeImage(asset("big.png"), 100, 50, std::vector<uint32_t>(5000, 0xFF00FF00));
    // opens() relies on these log lines. The switch is static and would outlast the test, so
    // TearDown turns it off again.
    MResource::logOpens(true);
  }
  void TearDown() override {
    MResource::logOpens(false);
    imagetest::ImageTest::TearDown();
  }
  // Files the search paths opened since the capture started.
  int opens() const {
    // Counts from the start of the capture or from the last log_.clear(). The searched text must
    // match the logged message letter for letter, odd spelling included.
    int n = 0;
    for (const std::string& line : log_.lines())
      if (line.find("FileManager. finded file: ") != std::string::npos) ++n;
    return n;
  }
  int count(const ImageRef& ref) const {
    // -1 means the handle has no entry at all, as distinct from an entry whose count is 0.
    return ref.GetSharedItem() ? ref.GetSharedItem()->GetRefCount() : -1;
  }
  testsupport::LogCapture log_;
  // Declared after log_, so it is destroyed first, while the capture still exists.
  ImageManager manager_;
};

TEST_F(SharedImageTest, NamesDifferingInCaseShareAndVariantsSplit) {
  bool isNew = false;
  ImageRef a = manager_.GetSharedImage("Sprites/Ball", "", false, &isNew);
  EXPECT_TRUE(isNew);
  ASSERT_NE(static_cast<KivoImage*>(a), nullptr);
  EXPECT_EQ(a->GetWidth(), 4);
  ImageRef b = manager_.GetSharedImage(L"sprites/BALL", L"", false, &isNew);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(static_cast<KivoImage*>(b), static_cast<KivoImage*>(a));
  EXPECT_EQ(count(a), 2);
  EXPECT_EQ(opens(), 1);

  // The second argument is a variant that forms part of the key, also compared without regard to
  // case. It has nothing to do with the file big.png: all three variants open Ball.png.
  ImageRef big = manager_.GetSharedImage("Sprites/Ball", "big", false, &isNew);
  EXPECT_TRUE(isNew);
  ImageRef big2 = manager_.GetSharedImage("sprites/ball", "BIG", false, &isNew);
  EXPECT_FALSE(isNew);
  ImageRef small = manager_.GetSharedImage("Sprites/Ball", "small", false, &isNew);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(static_cast<KivoImage*>(big), static_cast<KivoImage*>(big2));
  EXPECT_NE(static_cast<KivoImage*>(big), static_cast<KivoImage*>(a));
  EXPECT_NE(static_cast<KivoImage*>(small), static_cast<KivoImage*>(big));
  EXPECT_EQ(opens(), 3) << "each variant loads the file";
  EXPECT_EQ(manager_.GetSharedImageCount(), 3u);
}

TEST_F(SharedImageTest, ProgramNamesTouchNoFile) {
  bool isNew = false;
  // A name starting with "!" gets an empty 0 x 0 image without any search for a file.
  ImageRef gen = manager_.GetSharedImage("!generated", "", true, &isNew);
  EXPECT_TRUE(isNew);
  ASSERT_NE(static_cast<KivoImage*>(gen), nullptr);
  EXPECT_EQ(gen->GetWidth(), 0);
  EXPECT_EQ(gen->GetHeight(), 0);

  ImageRef added = manager_.AddSharedImage("!slot");
  ASSERT_NE(static_cast<KivoImage*>(added), nullptr);
  // Without the "!" the entry is created with no image in it, although a file of that name exists.
  ImageRef blank = manager_.AddSharedImage("Sprites/Ball");
  EXPECT_EQ(static_cast<KivoImage*>(blank), nullptr) << "the caller fills it";
  // Setting the item on the entry makes it visible to all handles of that entry, so the lookup
  // below returns it without opening the file.
  blank.GetSharedItem()->item = new KivoImage;
  ImageRef again = manager_.GetSharedImage("SPRITES/BALL", "", false, &isNew);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(static_cast<KivoImage*>(again), blank.GetSharedItem()->item);
  EXPECT_EQ(opens(), 0);
  EXPECT_FALSE(log_.contains("File is not loaded"));
}

TEST_F(SharedImageTest, FailedLoadsKeepAnEmptyEntryUntilCleaned) {
  ImageRef missing = manager_.GetSharedImage("missing", "", false, nullptr);
  EXPECT_EQ(static_cast<KivoImage*>(missing), nullptr);
  EXPECT_TRUE(log_.contains("File is not loaded: missing"));
  EXPECT_EQ(manager_.GetSharedImageCount(), 1u);
  bool isNew = true;
  // The empty entry answers the second request, so a missing file is not searched for each time it
  // is asked for. It can be tried again once the entry has been cleaned away.
  ImageRef again = manager_.GetSharedImage("MISSING", "", false, &isNew);
  EXPECT_FALSE(isNew) << "no second load while the entry exists";
  // Both handles must go first, because an unforced clean keeps entries that are still referenced.
  missing.Release();
  again.Release();
  manager_.CleanSharedImages(false);
  EXPECT_EQ(manager_.GetSharedImageCount(), 0u);

  EXPECT_EQ(manager_.GetImage(std::string("missing"), false), nullptr);
  // The earlier failures logged the same text, which would make the check below fail.
  log_.clear();
  EXPECT_EQ(manager_.GetImage(Kivo::KivoString(L"missing"), false), nullptr);
  EXPECT_FALSE(log_.contains("File is not loaded")) << "the wide form tries once, silently";
}

TEST_F(SharedImageTest, ReleasedEntriesStayUntilCleanedAndRevive) {
  ImageRef a = manager_.GetSharedImage("Sprites/Ball", "", false, nullptr);
  KivoImage* img = a;
  // The count falls to 0 and this handle turns null, but the entry keeps its image, so img still
  // points to a live object.
  a.Release();
  EXPECT_EQ(static_cast<KivoImage*>(a), nullptr);
  EXPECT_EQ(manager_.GetSharedImageCount(), 1u);

  bool isNew = true;
  ImageRef b = manager_.GetSharedImage("Sprites/Ball", "", false, &isNew);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(static_cast<KivoImage*>(b), img) << "revived, not reloaded";
  EXPECT_EQ(count(b), 1);
  EXPECT_EQ(opens(), 1);

  manager_.CleanSharedImages(false);
  EXPECT_EQ(manager_.GetSharedImageCount(), 1u) << "a held entry survives a clean";
  EXPECT_EQ(b->GetWidth(), 4);
  b.Release();
  manager_.CleanSharedImages(false);
  EXPECT_EQ(manager_.GetSharedImageCount(), 0u);

  // After the clean the key is unknown again, so the file is opened a second time.
  ImageRef c = manager_.GetSharedImage("Sprites/Ball", "", false, &isNew);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(opens(), 2);
}

TEST_F(SharedImageTest, ForcedCleanFreesEveryImageAndHeldHandlesTurnNull) {
  ImageRef held = manager_.GetSharedImage("Sprites/Ball", "", false, nullptr);
  ImageRef copy = held;
  // The returned handle is dropped at the end of the statement; its entry stays and makes the
  // count below 2.
  manager_.GetSharedImage("big", "", false, nullptr);  // released at once
  ASSERT_EQ(manager_.GetSharedImageCount(), 2u);
  // Frees the images in spite of the two handles. Both look through the shared entry and so see
  // null, whereas a plain pointer taken earlier would dangle.
  manager_.CleanSharedImages(true);
  EXPECT_EQ(manager_.GetSharedImageCount(), 0u);
  EXPECT_EQ(static_cast<KivoImage*>(held), nullptr);
  EXPECT_EQ(static_cast<KivoImage*>(copy), nullptr);
  // The entry itself survives with its count of 2, which is what lets the handles be released
  // afterwards.
  EXPECT_EQ(count(held), 2);
  held.Release();  // the entry outlives the map while handles point to it
  copy.Release();

  bool isNew = false;
  ImageRef fresh = manager_.GetSharedImage("Sprites/Ball", "", false, &isNew);
  EXPECT_TRUE(isNew);
  EXPECT_NE(static_cast<KivoImage*>(fresh), nullptr);
}

TEST_F(SharedImageTest, RemovedEntriesStayWithTheirHandles) {
  ImageRef held = manager_.GetSharedImage("Sprites/Ball", "", false, nullptr);
  // Removal takes the key out of the manager and leaves the image to its handle. A second removal
  // finds no key and returns false.
  EXPECT_TRUE(manager_.RemoveSharedImage(L"SPRITES/ball", L""));
  EXPECT_FALSE(manager_.RemoveSharedImage(L"sprites/ball", L""));
  EXPECT_EQ(manager_.GetSharedImageCount(), 0u);
  ASSERT_NE(static_cast<KivoImage*>(held), nullptr);
  EXPECT_EQ(held->GetWidth(), 4);
  bool isNew = false;
  // The name is free again, so this loads a second image that lives beside the held one.
  ImageRef other = manager_.GetSharedImage("Sprites/Ball", "", false, &isNew);
  EXPECT_TRUE(isNew);
  EXPECT_NE(static_cast<KivoImage*>(other), static_cast<KivoImage*>(held));
}

TEST_F(SharedImageTest, SizesAndCounts) {
  ImageRef a = manager_.GetSharedImage("Sprites/Ball", "", false, nullptr);
  ImageRef b = manager_.GetSharedImage("big", "", false, nullptr);
  // Four bytes per pixel: 32 + 20000 = 20032 bytes, and integer division by 1000 gives 20.
  EXPECT_EQ(manager_.Log_images(true), (4 * 2 * 4 + 100 * 50 * 4) / 1000);
  log_.clear();
  EXPECT_EQ(manager_.Log_images(false), 0);
  EXPECT_TRUE(log_.contains("Images num: 2"));
}

TEST_F(SharedImageTest, ThreadsAskingForOneNewKeyShareTheEntryAndLoadOnce) {
  // Each thread waits until both have started, so that the two lookups overlap as closely as
  // possible. Each writes to its own slot of refs and isNew.
  std::atomic<int> ready{0};
  ImageRef refs[2];
  bool isNew[2] = {false, false};
  auto ask = [&](int i) {
    ++ready;
    while (ready.load() < 2) std::this_thread::yield();
    refs[i] = manager_.GetSharedImage("Sprites/Ball", "", false, &isNew[i]);
  };
  std::thread t0(ask, 0), t1(ask, 1);
  t0.join();
  t1.join();
  // Exactly one of the two calls may report a new entry.
  EXPECT_NE(isNew[0], isNew[1]);
  EXPECT_EQ(refs[0].GetSharedItem(), refs[1].GetSharedItem());
  EXPECT_EQ(count(refs[0]), 2);
  EXPECT_EQ(opens(), 1) << "only the creating call loads";
  KivoImage* img = refs[0];
  ASSERT_NE(img, nullptr);
  EXPECT_TRUE(img->IsPendingUpload()) << "decoded on the asking thread, not uploaded";
  // Now on the render thread, asking for the picture performs the upload that the asking thread
  // left undone.
  EXPECT_NE(img->GetRavezImage()->getTexture(), nullptr);
}

TEST(SharedItemRefTest, CopiesNeverOwn) {
  ImageRef owner;
  KivoImage* img = new KivoImage;
  // Holds the image directly, with no entry from a manager; true makes this handle the owner.
  owner.SetOwnItem(img, true);
  EXPECT_TRUE(owner.OwnsItem());
  {
    ImageRef copy(owner);
    EXPECT_FALSE(copy.OwnsItem());
    EXPECT_EQ(static_cast<KivoImage*>(copy), img);
  }
  // If the inner copy had deleted the image on leaving its scope, this call would touch freed
  // memory.
  img->Create(2, 2);  // alive after the copy went
  EXPECT_EQ(static_cast<KivoImage*>(owner), img);

  // The owner let go first: the image stays with the copy that still shows it.
  ImageRef survivor = owner;
  owner.Release();
  EXPECT_EQ(static_cast<KivoImage*>(owner), nullptr);
  EXPECT_EQ(survivor->GetWidth(), 2);
  survivor.Release();  // the last one frees it (checked by the sanitizers)

  // Moving hands over ownership; assigning copies never own.
  ImageRef first;
  first.SetOwnItem(new KivoImage, true);
  // The moved-from handle ends up null, so the image cannot be freed twice.
  ImageRef moved(std::move(first));
  EXPECT_TRUE(moved.OwnsItem());
  EXPECT_EQ(static_cast<KivoImage*>(first), nullptr);
  ImageRef assigned;
  assigned = moved;
  EXPECT_FALSE(assigned.OwnsItem());
  ImageRef& alias = assigned;
  // Assigning a handle to itself must not release the item before taking it again.
  assigned = alias;
  EXPECT_NE(static_cast<KivoImage*>(assigned), nullptr);

  // An item held without ownership is never deleted by a handle.
  KivoImage outside;
  ImageRef borrowed;
  // The image lives on the stack, so a delete by the handle would be an error.
  borrowed.SetOwnItem(&outside, false);
  EXPECT_EQ(static_cast<KivoImage*>(borrowed), &outside);
  borrowed.Release();
}

TEST(SharedItemRefTest, EntryCounts) {
  // A linked entry is kept alive by the map's hold, which is separate from the count of handles.
  auto* entry = Kivo::SharedItem<KivoImage>::CreateLinked(new KivoImage);
  {
    ImageRef a;
    a = entry;
    EXPECT_EQ(entry->GetRefCount(), 1);
    ImageRef b = a;
    EXPECT_EQ(entry->GetRefCount(), 2);
    b = entry;  // same entry again: still one count for b
    EXPECT_EQ(entry->GetRefCount(), 2);
    // The cast selects the assignment from an entry pointer; assigning null there drops this
    // handle's reference.
    a = static_cast<Kivo::SharedItem<KivoImage>*>(nullptr);
    EXPECT_EQ(entry->GetRefCount(), 1);
    EXPECT_EQ(static_cast<KivoImage*>(a), nullptr);
  }
  // The entry can still be read at count 0 because it is linked. After Unlink the pointer must not
  // be used.
  EXPECT_EQ(entry->GetRefCount(), 0);
  EXPECT_TRUE(entry->IsLinked());
  entry->Unlink(true);  // the map's hold was the last: entry and image go
}

// The application cleans unreferenced images every frame and all of them at
// the end.
class ImageAppTest : public SharedImageTest {
 protected:
  using App = imagetest::ImageApp;
};

TEST_F(ImageAppTest, FramesCleanAndEndFreesEverything) {
  App app;
  // The application's own manager, separate from manager_ in the fixture.
  ImageManager* manager = app.GetImageManager();
  ASSERT_NE(manager, nullptr);
  ImageRef kept = manager->GetSharedImage("Sprites/Ball", "", false, nullptr);
  manager->GetSharedImage("big", "", false, nullptr);
  // One frame runs the unforced clean: the unheld "big" goes and the held image stays.
  app.DoUpdateFrames(0.016f);
  EXPECT_EQ(manager->GetSharedImageCount(), 1u);
  EXPECT_NE(static_cast<KivoImage*>(kept), nullptr);

  // End forces the clean and deletes the manager, so the manager pointer taken above is no longer
  // valid.
  app.End();
  EXPECT_EQ(app.GetImageManager(), nullptr);
  EXPECT_EQ(static_cast<KivoImage*>(kept), nullptr) << "freed by the forced clean";
  kept.Release();  // after the manager is gone
}

TEST_F(ImageAppTest, DestructorDeletesAManagerStillThere) {
  ImageRef kept;
  {
    // The inner scope destroys the application without a call to End. The handle outside outlives
    // both it and the manager, and must read null instead of pointing to a freed image.
    App app;
    kept = app.GetImageManager()->GetSharedImage("Sprites/Ball", "", false, nullptr);
  }
  EXPECT_EQ(static_cast<KivoImage*>(kept), nullptr);
}

}  // namespace
