// The skeleton runtime: atlas and skeleton reading, poses, curves, skins and
// the animation state's tracks, queues, mixes and end report.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "spine/spine.h"
#include "tests/support/TestSupport.h"
#include "tests/support/spine/TestSkeleton.h"

namespace {

// What the runtime asked of the program.
std::map<std::string, std::string> gFiles;
// Paths in the order the runtime asked for them. These globals outlive a test, so a test that
// compares them has to clear them first.
std::vector<std::string> gTexturesMade;
int gTexturesDisposed = 0;
int gTextureWidth = 0;  // what a made texture reports; 0 keeps "size:"

}  // namespace

// This and the next two functions are the hooks the runtime calls by name, so they have to stay
// outside the unnamed namespace for the linker to find them.
void _spAtlasPage_createTexture(spAtlasPage* page, const char* path) {
  gTexturesMade.push_back(path);
  page->rendererObject = page;
  // Overrides the size read from the atlas text, always as a square. The UV checks rely on this
  // happening before the regions are divided by the page size.
  if (gTextureWidth > 0) page->width = page->height = gTextureWidth;
}

// Only counts, as createTexture allocated nothing that would have to be freed.
void _spAtlasPage_disposeTexture(spAtlasPage*) { ++gTexturesDisposed; }

// Looks in gFiles first and on disk second, and hands the caller a malloc copy. The extra byte
// keeps the allocation above zero for an empty entry but is not set, so the text has to be read by
// its length and not to a terminator.
char* _spUtil_readFile(const char* path, int* length) {
  auto it = gFiles.find(path);
  if (it == gFiles.end()) {
    // Real files, for the game's own content.
    std::string bytes = testsupport::readFile(path);
    // An empty file on disk counts as missing, and the length is then left untouched.
    if (bytes.empty()) return nullptr;
    // Later reads of the same path come from this copy until a test replaces or clears the map.
    it = gFiles.emplace(path, bytes).first;
  }
  char* bytes = static_cast<char*>(std::malloc(it->second.size() + 1));
  std::memcpy(bytes, it->second.data(), it->second.size());
  *length = int(it->second.size());
  return bytes;
}

namespace {

// Absolute, for positions, UVs and linear poses. Values that pass through a curve are checked to
// 1e-3 instead.
constexpr float kTol = 1e-4f;

// Every test starts with the figure skeleton in its setup pose and an animation state with empty
// tracks.
class SpineRuntime : public ::testing::Test {
 protected:
  void SetUp() override {
    // Replaces the whole map, so nothing an earlier test put or cached there remains.
    gFiles = {{"anims/figure.atlas", spinetest::kAtlas}, {"anims/figure.json", spinetest::kSkeleton}};
    gTexturesMade.clear();
    gTexturesDisposed = 0;
    gTextureWidth = 0;
    atlas = spAtlas_createFromFile("anims/figure.atlas", nullptr);
    ASSERT_NE(atlas, nullptr);
    // The reader needs the atlas to resolve the attachments' regions, so the atlas has to come
    // first.
    spSkeletonJson* json = spSkeletonJson_create(atlas);
    data = spSkeletonJson_readSkeletonDataFile(json, "anims/figure.json");
    ASSERT_NE(data, nullptr) << json->error;
    // The reader is needed only while loading, and its error text has to be read before this. The
    // data lives on without it.
    spSkeletonJson_dispose(json);
    skeleton = spSkeleton_create(data);
    stateData = spAnimationStateData_create(data);
    state = spAnimationState_create(stateData);
  }
  // Users go before what they use: the state before its mix data, the skeleton before the data it
  // was built from, and the atlas last because attachments point at its regions.
  void TearDown() override {
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(stateData);
    spSkeleton_dispose(skeleton);
    spSkeletonData_dispose(data);
    spAtlas_dispose(atlas);
  }
  spBone* bone(const char* name) { return spSkeleton_findBone(skeleton, name); }
  spSlot* slot(const char* name) { return spSkeleton_findSlot(skeleton, name); }
  // One frame as the wrapper runs it.
  int step(float seconds) {
    // The result is 0 in the step in which a one-shot entry ends and 1 otherwise. It is kept until
    // the end because apply still has to pose that last step, and the world transform has to
    // follow apply to pick up the new local values.
    int r = spAnimationState_update(state, seconds);
    spAnimationState_apply(state, skeleton);
    spSkeleton_updateWorldTransform(skeleton);
    return r;
  }
  spAnimation* anim(const char* name) { return spSkeletonData_findAnimation(data, name); }

  spAtlas* atlas = nullptr;
  spSkeletonData* data = nullptr;
  spSkeleton* skeleton = nullptr;
  spAnimationStateData* stateData = nullptr;
  spAnimationState* state = nullptr;
};

TEST_F(SpineRuntime, AtlasPagesRegionsAndUVs) {
  // The texture's path is the atlas's folder joined to the page name, while the page itself keeps
  // the bare name.
  ASSERT_EQ(gTexturesMade, std::vector<std::string>{"anims/figure.png"});
  const spAtlasPage* page = atlas->pages;
  EXPECT_EQ(page->name, "figure.png");
  EXPECT_EQ(page->width, 64);
  EXPECT_EQ(page->next, nullptr);
  // UVs are texels over the page size of 64: arm-red starts at x 40 and is 20 wide, so u runs from
  // 40/64 to 60/64.
  struct Case {
    const char* name;
    float u, v, u2, v2;
    int rotate, origW, origH;
  } cases[] = {
      {"arm", 0, 0, 20 / 64.f, 10 / 64.f, 0, 20, 10},
      // Turned: 16 texels across become 16 down.
      {"body", 20 / 64.f, 0, 36 / 64.f, 16 / 64.f, 1, 16, 16},
      // No "orig": the packed size.
      {"cape", 0, 0.5f, 0.5f, 1, 0, 32, 32},
      {"arm-red", 40 / 64.f, 0, 60 / 64.f, 10 / 64.f, 0, 20, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const spAtlasRegion* r = spAtlas_findRegion(atlas, c.name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->page, page);
    EXPECT_NEAR(r->u, c.u, kTol);
    EXPECT_NEAR(r->v, c.v, kTol);
    EXPECT_NEAR(r->u2, c.u2, kTol);
    EXPECT_NEAR(r->v2, c.v2, kTol);
    EXPECT_EQ(r->rotate, c.rotate);
    EXPECT_EQ(r->originalWidth, c.origW);
    EXPECT_EQ(r->originalHeight, c.origH);
  }
  EXPECT_EQ(spAtlas_findRegion(atlas, "nope"), nullptr);
}

TEST(SpineAtlas, PagesTakeTheTextureSizeAndAreDisposedOnce) {
  // The text opens with a blank line, which must not count as a page, and the blank line before
  // b.png is what ends the first page. Only b.png states a size.
  const char* text = "\na.png\nformat: RGBA8888\nr1\n  xy: 32, 32\n  size: 32, 32\n\n"
                     "b.png\nsize: 16,16\nr2\n  xy: 0, 0\n  size: 8, 8\n";
  gTexturesMade.clear();
  gTexturesDisposed = 0;
  gTextureWidth = 128;  // the picture knows better than a missing size line
  spAtlas* a = spAtlas_create(text, int(std::strlen(text)), "dir", nullptr);
  // Reset before the first ASSERT, which could leave the test early and pass the width on to
  // others.
  gTextureWidth = 0;
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(gTexturesMade, (std::vector<std::string>{"dir/a.png", "dir/b.png"}));
  const spAtlasRegion* r1 = spAtlas_findRegion(a, "r1");
  const spAtlasRegion* r2 = spAtlas_findRegion(a, "r2");
  ASSERT_TRUE(r1 && r2);
  EXPECT_EQ(r1->page, a->pages);
  EXPECT_EQ(r2->page, a->pages->next);
  // The region at (32, 32), 32 wide and high, on a page of 128: u is 32/128 and v2 is 64/128.
  EXPECT_NEAR(r1->u, 0.25f, kTol);
  EXPECT_NEAR(r1->v2, 0.5f, kTol);
  // The texture's 128 wins over the stated 16; going by the size line, this would be 8/16.
  EXPECT_NEAR(r2->u2, 8 / 128.f, kTol);
  spAtlas_dispose(a);
  // One disposal for each of the two pages, however many regions share them.
  EXPECT_EQ(gTexturesDisposed, 2);
  // A text without a page and a file that cannot be read both give null.
  EXPECT_EQ(spAtlas_create("", 0, "", nullptr), nullptr);
  EXPECT_EQ(spAtlas_createFromFile("missing.atlas", nullptr), nullptr);
}

TEST_F(SpineRuntime, DataKeepsTheFileOrder) {
  std::vector<std::string> names;
  for (int i = 0; i < data->animationsCount; ++i) names.push_back(data->animations[i]->name);
  // Sorted by name this would be blink, hit, idle, so the list shows that the order of the file is
  // kept.
  EXPECT_EQ(names, (std::vector<std::string>{"idle", "hit", "blink"}));
  EXPECT_EQ(data->bonesCount, 3);
  EXPECT_EQ(data->slotsCount, 6);
  EXPECT_EQ(data->skinsCount, 2);
  EXPECT_FLOAT_EQ(anim("idle")->duration, 2);
  EXPECT_FLOAT_EQ(anim("hit")->duration, 0.5f);
  EXPECT_EQ(anim("walk"), nullptr);
  EXPECT_EQ(skeleton->slotsCount, 6);
  EXPECT_EQ(skeleton->drawOrder[0], slot("cape"));
  // A slot may have no attachment at all, so code that reads its type has to test for null first.
  EXPECT_EQ(slot("empty")->attachment, nullptr);
  EXPECT_EQ(slot("hitbox")->attachment->type, SP_ATTACHMENT_BOUNDING_BOX);
  EXPECT_EQ(slot("cape")->attachment->type, SP_ATTACHMENT_MESH);
  EXPECT_EQ(slot("strap")->attachment->type, SP_ATTACHMENT_SKINNED_MESH);
}

// Root at (100, 50) with y pointing down: body at (110, 30); the arm
// 5 further along x, its matrix flip * rotate(90) * scale(2, 1).
TEST_F(SpineRuntime, WorldVerticesOfTheSetupPose) {
  skeleton->x = 100;
  skeleton->y = 50;
  // Negates y below the root: the body's setup position (10, 20) lands at 100 + 10 and 50 - 20.
  skeleton->flipY = 1;
  spSkeleton_updateWorldTransform(skeleton);
  EXPECT_NEAR(bone("body")->worldX, 110, kTol);
  EXPECT_NEAR(bone("body")->worldY, 30, kTol);
  EXPECT_NEAR(bone("arm")->worldX, 115, kTol);
  EXPECT_NEAR(bone("arm")->worldY, 30, kTol);

  // On the arm a local point (x, y) becomes (115 - y, 30 - 2x). The bottom-left corner (-10, -5)
  // of the 20x10 quad therefore lands at (120, 50) and the top-right (10, 5) at (110, 10).
  struct Case {
    const char* slot;
    std::vector<float> world;
  } cases[] = {
      // 20x10 quad on the arm: corners BL, TL, TR, BR.
      {"arm", {120, 50, 110, 50, 110, 10, 120, 10}},
      {"cape", {110, 30, 120, 30, 110, 20}},
      // The last vertex weighs body and arm equally.
      {"strap", {110, 30, 115, 10, 112.5f, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    spSlot* s = slot(c.slot);
    // Room for the four corners of a region. The meshes here have three vertices and fill six
    // floats, so the loop below goes by the expected list.
    float out[8] = {};
    switch (s->attachment->type) {
      case SP_ATTACHMENT_REGION:
        spRegionAttachment_computeWorldVertices((spRegionAttachment*)s->attachment, s->bone, out);
        break;
      case SP_ATTACHMENT_MESH:
        spMeshAttachment_computeWorldVertices((spMeshAttachment*)s->attachment, s, out);
        break;
      // Of the slots in the table only the strap gets here, and its attachment is a skinned mesh.
      default:
        spSkinnedMeshAttachment_computeWorldVertices((spSkinnedMeshAttachment*)s->attachment, s, out);
    }
    for (size_t i = 0; i < c.world.size(); ++i) EXPECT_NEAR(out[i], c.world[i], kTol) << i;
  }

  // UVs: the turned body region starts its bottom-left at the cell's top-left.
  const float bodyUV[8] = {20 / 64.f, 0, 36 / 64.f, 0, 36 / 64.f, 16 / 64.f, 20 / 64.f, 16 / 64.f};
  const auto* body = (spRegionAttachment*)slot("body")->attachment;
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(body->uvs[i], bodyUV[i], kTol) << i;
  const auto* cape = (spMeshAttachment*)slot("cape")->attachment;
  // The mesh's UVs are already in page space: top-left, top-right and bottom-left of the cape's
  // region, which covers 0 to 0.5 across and 0.5 to 1 down.
  const float capeUV[6] = {0, 0.5f, 0.5f, 0.5f, 0, 1};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(cape->uvs[i], capeUV[i], kTol) << i;
}

// idle is linear over 2 s: rotation 0 -> 40, translation (0,0) -> (10,-4).
TEST_F(SpineRuntime, OneSecondOfIdleGivesTheHalfwayPose) {
  ASSERT_NE(spAnimationState_setAnimation(state, 0, anim("idle"), 1), nullptr);
  EXPECT_EQ(step(1.0f), 1);
  EXPECT_NEAR(bone("body")->rotation, 20, kTol);
  // Translation adds to the setup position: 10 + 5 across and 20 - 2 up. Rotation is half of 40
  // degrees.
  EXPECT_NEAR(bone("body")->x, 15, kTol);
  EXPECT_NEAR(bone("body")->y, 18, kTol);
  // Looping: 2.5 s in is 0.5 s in.
  step(1.5f);
  // A quarter of the way through the second round, so 10 degrees; without looping it would hold
  // 40.
  EXPECT_NEAR(bone("body")->rotation, 10, kTol);
}

TEST_F(SpineRuntime, CurvesColoursAndAttachmentsAtTimes) {
  struct Case {
    float time;
    float armRotation;  // setup 90 plus the timeline
    // Goes from 170 to -170 the short way, through 180: 20 degrees in 1 s, and not back through 0.
    // After its last key at 1 s the value holds.
    float bodyRotation;
    float red, alpha;
    // Attachments switch at a key and do not blend, so the body is either shown or gone.
    bool bodyShown;
  } cases[] = {
      // Stepped: holds 0 until the next key.
      {0.0f, 90, 170, 1, 1, true},
      {0.5f, 90, 180, 0.5f, (1 + 128 / 255.f) / 2, false},
      // At the key; then x = t exactly and y = t cubed: 90 + 80 / 8.
      {1.0f, 180, -170, 0, 128 / 255.f, false},
      {1.5f, 190, -170, 0, 128 / 255.f, false},
      {2.0f, 260, -170, 0, 128 / 255.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // Timelines add to the setup values, and a slot emptied by the case before would stay empty,
    // so each case starts from the setup pose.
    spSkeleton_setToSetupPose(skeleton);
    // Applied directly, without a state, and with looping off: 2.0 s is the last key and does not
    // wrap to the start.
    spAnimation_apply(anim("blink"), skeleton, c.time, 0);
    EXPECT_NEAR(bone("arm")->rotation, c.armRotation, 1e-3);
    EXPECT_NEAR(bone("body")->rotation, c.bodyRotation, 1e-3);
    EXPECT_NEAR(slot("body")->r, c.red, kTol);
    EXPECT_NEAR(slot("body")->a, c.alpha, kTol);
    EXPECT_EQ(slot("body")->attachment != nullptr, c.bodyShown);
  }
}

TEST_F(SpineRuntime, SkinsSwapWhatIsShown) {
  // A region attachment's rendererObject is its atlas region, so comparing these pointers tells
  // which picture is shown.
  const void* plainArm = ((spRegionAttachment*)slot("arm")->attachment)->rendererObject;
  EXPECT_EQ(plainArm, spAtlas_findRegion(atlas, "arm"));
  // An unknown skin returns 0 and leaves the current skin, here none, in place.
  EXPECT_EQ(spSkeleton_setSkinByName(skeleton, "blue"), 0);
  EXPECT_EQ(skeleton->skin, nullptr);
  ASSERT_EQ(spSkeleton_setSkinByName(skeleton, "red"), 1);
  EXPECT_EQ(((spRegionAttachment*)slot("arm")->attachment)->rendererObject,
            spAtlas_findRegion(atlas, "arm-red"));
  // Slots the skin does not cover fall back to the default skin.
  EXPECT_EQ(slot("cape")->attachment->type, SP_ATTACHMENT_MESH);
  // The setup pose looks every attachment up again by name. The chosen skin has to survive that,
  // or the arm would return to its plain picture.
  spSkeleton_setToSetupPose(skeleton);
  EXPECT_EQ(((spRegionAttachment*)slot("arm")->attachment)->rendererObject,
            spAtlas_findRegion(atlas, "arm-red"));
}

// hit lasts 0.5 s; steps of 0.2 s cross its end in the third.
TEST_F(SpineRuntime, TheEndOfAOneShotIsReportedInTheStepThatCrossesIt) {
  spTrackEntry* e = spAnimationState_setAnimation(state, 0, anim("hit"), 0);
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->endTime, 0.5f);
  EXPECT_EQ(step(0.2f), 1);
  // The animation turns 30 degrees backwards in 0.5 s, so 0.2 s gives -12.
  EXPECT_NEAR(bone("body")->rotation, -12, kTol);
  EXPECT_EQ(step(0.2f), 1);
  // The steps add up to 0.6 s here, past the end at 0.5 s. The entry leaves its track in the same
  // step.
  EXPECT_EQ(step(0.2f), 0);
  EXPECT_EQ(spAnimationState_getCurrent(state, 0), nullptr);
  // The last apply still posed the end: -30 degrees, the arm scaled (4, 3).
  EXPECT_NEAR(bone("body")->rotation, -30, kTol);
  EXPECT_NEAR(bone("arm")->scaleX, 4, kTol);
  EXPECT_NEAR(bone("arm")->scaleY, 3, kTol);
  // With the track empty, update returns 1 again, so the end is reported just once, and apply
  // leaves the last pose as it was.
  EXPECT_EQ(step(0.2f), 1);
  EXPECT_NEAR(bone("body")->rotation, -30, kTol);
  // A looping entry never reports.
  spAnimationState_setAnimation(state, 0, anim("hit"), 1);
  // Two seconds cross the end of the 0.5 s animation several times, and none of the crossings may
  // give 0.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(step(0.2f), 1) << i;
}

// idle at 1.2 s: 24 degrees; hit at 0.2 s: -12; half way through a 0.4 s mix.
TEST_F(SpineRuntime, AMixBlendsTheTwoPosesAtItsMidpoint) {
  spAnimationStateData_setMixByName(stateData, "idle", "hit", 0.4f);
  // An animation name that does not exist must not disturb the mix set on the line before.
  spAnimationStateData_setMixByName(stateData, "idle", "nope", 1);  // ignored
  spAnimationState_setAnimation(state, 0, anim("idle"), 1);
  step(1.0f);
  spAnimationState_setAnimation(state, 0, anim("hit"), 0);
  step(0.2f);
  // Half of 24 and half of -12 make 6. The mix has run 0.2 s of its 0.4 s.
  EXPECT_NEAR(bone("body")->rotation, 6, kTol);
  // Only idle moves the body: its own pose at 1.2 s.
  EXPECT_NEAR(bone("body")->x, 16, kTol);
  EXPECT_NEAR(bone("body")->y, 17.6f, kTol);
  // Once the mix is over, hit alone: 0.45 s in.
  step(0.25f);
  EXPECT_NEAR(bone("body")->rotation, -27, kTol);
  // The entry being mixed out is dropped once the mix time has passed, here 0.45 s against 0.4 s.
  EXPECT_EQ(spAnimationState_getCurrent(state, 0)->previous, nullptr);
}

TEST_F(SpineRuntime, QueuedEntriesStartAfterTheirDelay) {
  // The queued entry starts with the time left over after the switch: 1.5 + 0.7 is 0.2 s past the
  // 2 s of idle, and 0.4 + 0.2 is 0.1 s past a delay of 0.5 s.
  struct Case {
    const char* what;
    float delay;
    float firstStep;    // still the first entry after this
    float secondStep;   // switched after this
    float expectTime;   // the queued entry's time then
  } cases[] = {
      // A zero delay waits for the end of the (looping) idle, 2 s.
      {"after idle's end", 0, 1.5f, 0.7f, 0.2f},
      {"explicit delay", 0.5f, 0.4f, 0.2f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spAnimationState_setAnimation(state, 0, anim("idle"), 1);
    spTrackEntry* queued = spAnimationState_addAnimation(state, 0, anim("blink"), 1, c.delay);
    ASSERT_NE(queued, nullptr);
    step(c.firstStep);
    // Before the delay is up, the first entry still holds the track and the queued one only waits
    // behind it.
    EXPECT_EQ(spAnimationState_getCurrent(state, 0)->animation, anim("idle"));
    step(c.secondStep);
    ASSERT_EQ(spAnimationState_getCurrent(state, 0), queued);
    EXPECT_NEAR(queued->time, c.expectTime, kTol);
    // Empties the track, so the next case does not mix with or queue behind this one.
    spAnimationState_clearTracks(state);
  }
  // A one-shot queued behind a one-shot ends in the step that passes both.
  spAnimationState_setAnimation(state, 0, anim("hit"), 0);
  spAnimationState_addAnimation(state, 0, anim("hit"), 0, 0);
  // Passes the end of the first entry, but the second takes over at 0.1 s, so there is no end to
  // report yet. Another 0.5 s brings that one to 0.6 s and past its own end.
  EXPECT_EQ(step(0.6f), 1);
  EXPECT_EQ(step(0.5f), 0);
  // Setting an animation drops the queue; queuing on an empty track plays now.
  spAnimationState_setAnimation(state, 1, anim("idle"), 1);
  spAnimationState_addAnimation(state, 1, anim("hit"), 0, 0.1f);
  spAnimationState_setAnimation(state, 1, anim("blink"), 1);
  EXPECT_EQ(spAnimationState_getCurrent(state, 1)->next, nullptr);
  // On an empty track there is nothing to wait for, so the delay of 3 s is not applied and the
  // entry becomes current at once.
  spTrackEntry* now = spAnimationState_addAnimation(state, 2, anim("hit"), 0, 3);
  EXPECT_EQ(spAnimationState_getCurrent(state, 2), now);
  // A null animation and a negative track number are both refused with a null entry.
  EXPECT_EQ(spAnimationState_setAnimation(state, 0, nullptr, 1), nullptr);
  EXPECT_EQ(spAnimationState_setAnimation(state, -1, anim("hit"), 1), nullptr);
}

// Later exports list skins as an array, weight plain meshes and spread a
// curve over "curve", "c2", "c3" and "c4".
TEST(SpineJson, LaterFormsOfSkinsMeshesAndCurves) {
  gFiles = {{"a.atlas", spinetest::kAtlas}};
  spAtlas* atlas = spAtlas_createFromFile("a.atlas", nullptr);
  ASSERT_NE(atlas, nullptr);
  // The mesh has three vertices but 19 numbers for them, where plain positions would take 6. Each
  // vertex is a bone count followed by bone index, x, y and weight for each bone, so the last one,
  // with two bones, takes nine. Its region comes from "path", since no region is called "m".
  const char* text = R"({"bones":[{"name":"root"},{"name":"b","parent":"root","x":4}],
    "slots":[{"name":"s","bone":"b","attachment":"m"}],
    "skins":[{"name":"default","attachments":{"s":{"m":{"type":"mesh","path":"cape",
      "uvs":[0,0,1,0,0,1],"triangles":[0,1,2],
      "vertices":[1,1,0,0,1, 1,1,10,0,1, 2,0,0,0,0.5,1,0,10,0.5]}}}},
      {"name":"other","attachments":{}}],
    "animations":{"a":{"bones":{"b":{"rotate":[
      {"time":0,"angle":0,"curve":0.3333333,"c2":0,"c3":0.6666667,"c4":0},
      {"time":1,"angle":80}]}}}}})";
  spSkeletonJson* json = spSkeletonJson_create(atlas);
  spSkeletonData* data = spSkeletonJson_readSkeletonData(json, text, int(std::strlen(text)));
  ASSERT_NE(data, nullptr) << json->error;
  EXPECT_EQ(data->skinsCount, 2);
  spSkeleton* sk = spSkeleton_create(data);
  spSlot* slot = spSkeleton_findSlot(sk, "s");
  ASSERT_NE(slot->attachment, nullptr);
  // The text says "mesh", but with weighted vertices it has to arrive as the skinned type, which
  // is the one the cast below relies on.
  ASSERT_EQ(slot->attachment->type, SP_ATTACHMENT_SKINNED_MESH);
  spSkeleton_updateWorldTransform(sk);
  float out[6];
  spSkinnedMeshAttachment_computeWorldVertices((spSkinnedMeshAttachment*)slot->attachment, slot, out);
  // Bone b sits at (4, 0): the third vertex averages the root's (0, 0) and b's (4, 10).
  const float expected[6] = {4, 0, 14, 0, 2, 5};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[i], expected[i], kTol) << i;
  // Half way: t cubed of 80 degrees.
  spAnimation_apply(spSkeletonData_findAnimation(data, "a"), sk, 0.5f, 0);
  // With handles at a third and two thirds in time and no rise in either, the value is t cubed:
  // 0.125 of 80 degrees is 10.
  EXPECT_NEAR(spSkeleton_findBone(sk, "b")->rotation, 10, 1e-3);
  spSkeleton_dispose(sk);
  spSkeletonData_dispose(data);
  spSkeletonJson_dispose(json);
  spAtlas_dispose(atlas);
}

// The root turns 90 degrees and doubles; its child sits 10 along it.
TEST(SpineJson, BonesThatDoNotInheritRotationOrScale) {
  // The root's matrix is (0, -2; 2, 0). Without its rotation the child keeps the scale, (2, 0; 0,
  // 2); without its scale it keeps the turn, (0, -1; 1, 0). The child's position always goes
  // through the full root matrix, so (10, 0) lands at (0, 20) whatever the flags. Flipping negates
  // the second row and y.
  struct Case {
    const char* flags;
    int flipY;
    float m00, m01, m10, m11, x, y;
  } cases[] = {
      {"", 0, 0, -2, 2, 0, 0, 20},
      {R"(,"inheritRotation":false)", 0, 2, 0, 0, 2, 0, 20},
      {R"(,"inheritScale":false)", 0, 0, -1, 1, 0, 0, 20},
      {R"(,"inheritRotation":false)", 1, 2, 0, 0, -2, 0, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flags) + (c.flipY ? " flipped" : ""));
    // The flags go inside the child's object and bring their own leading comma, so the empty case
    // still leaves valid JSON.
    const std::string text = std::string(R"({"bones":[{"name":"root","rotation":90,"scaleX":2,"scaleY":2},)") +
                             R"({"name":"child","parent":"root","x":10)" + c.flags + "}]}";
    // No atlas is needed for a skeleton without skins, as there are no regions to look up.
    spSkeletonJson* json = spSkeletonJson_create(nullptr);
    spSkeletonData* data = spSkeletonJson_readSkeletonData(json, text.c_str(), int(text.size()));
    ASSERT_NE(data, nullptr) << json->error;
    spSkeleton* sk = spSkeleton_create(data);
    sk->flipY = c.flipY;
    spSkeleton_updateWorldTransform(sk);
    const spBone* b = spSkeleton_findBone(sk, "child");
    EXPECT_NEAR(b->m00, c.m00, kTol);
    EXPECT_NEAR(b->m01, c.m01, kTol);
    EXPECT_NEAR(b->m10, c.m10, kTol);
    EXPECT_NEAR(b->m11, c.m11, kTol);
    EXPECT_NEAR(b->worldX, c.x, kTol);
    EXPECT_NEAR(b->worldY, c.y, kTol);
    spSkeleton_dispose(sk);
    spSkeletonData_dispose(data);
    spSkeletonJson_dispose(json);
  }
}

TEST(SpineJson, BrokenSkeletonsAreRefusedWithAReason) {
  gFiles = {{"a.atlas", spinetest::kAtlas}};
  spAtlas* atlas = spAtlas_createFromFile("a.atlas", nullptr);
  ASSERT_NE(atlas, nullptr);
  // The error is matched as part of the message. Each text is sound up to one fault: triangle
  // index 3 where three vertices allow 0 to 2, bone 4 in a skeleton of one bone, or UVs for two
  // vertices with weights for only one.
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {"{\"bones\": [", "invalid JSON"},
      {"[]", "not an object"},
      {R"({"bones":[{"name":"a","parent":"b"}]})", "parent bone not found: b"},
      {R"({"bones":[{"name":"a"},{"name":"a"}]})", "two bones"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"x"}]})", "slot bone not found: x"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],
          "skins":{"default":{"s":{"q":{"width":4}}}}})", "region not found in atlas: q"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],
          "skins":{"default":{"s":{"arm":{"type":"mesh","uvs":[0,0,1,0,0,1],
          "triangles":[0,1,3],"vertices":[0,0,1,0,0,1]}}}}})", "triangle index past its vertices"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],
          "skins":{"default":{"s":{"arm":{"type":"skinnedmesh","uvs":[0,0],
          "triangles":[],"vertices":[1,4,0,0,1]}}}}})", "bone index out of range"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],
          "skins":{"default":{"s":{"arm":{"type":"skinnedmesh","uvs":[0,0,1,1],
          "triangles":[],"vertices":[1,0,0,0,1]}}}}})", "fewer weighted vertices"},
      {R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"rotate":[
          {"time":1,"angle":0},{"time":0.5,"angle":1}]}}}}})", "out of time order"},
      {R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"b":{}}}}})", "animation bone not found: b"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","color":"zz"}]})", "bad colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A fresh reader for each case, so the message checked below can only come from this text.
    spSkeletonJson* json = spSkeletonJson_create(atlas);
    EXPECT_EQ(spSkeletonJson_readSkeletonData(json, c.json, int(std::strlen(c.json))), nullptr);
    EXPECT_NE(json->error.find(c.error), std::string::npos) << json->error;
    spSkeletonJson_dispose(json);
  }
  spSkeletonJson* json = spSkeletonJson_create(atlas);
  EXPECT_EQ(spSkeletonJson_readSkeletonDataFile(json, "missing.json"), nullptr);
  // The message has to name the file, which is neither in gFiles nor on disk.
  EXPECT_NE(json->error.find("missing.json"), std::string::npos);
  // The reader's scale applies to lengths, never to angles.
  json->scale = 2;
  spSkeletonData* d = spSkeletonJson_readSkeletonData(json, spinetest::kSkeleton,
                                                      int(std::strlen(spinetest::kSkeleton)));
  ASSERT_NE(d, nullptr) << json->error;
  EXPECT_FLOAT_EQ(d->bones[1]->x, 20);
  EXPECT_FLOAT_EQ(d->bones[2]->rotation, 90);
  spSkeletonData_dispose(d);
  spSkeletonJson_dispose(json);
  spAtlas_dispose(atlas);
}

// The content script's skeletons load against their atlases and play every
// animation; the bot has the animations the game asks for by name.
TEST(SpineContent, GeneratedSkeletonsLoadAndPlay) {
  testsupport::TempDir dir;
  // The files are made fresh in a temporary folder. If the script fails there is nothing to load,
  // so the test stops here.
  ASSERT_EQ(testsupport::run(testsupport::python() + " " +
                             testsupport::shellQuote(testsupport::sourceDir() +
                                                     "/content/scripts/make_spine_skeletons.py") +
                             " --out " + testsupport::shellQuote(dir.path())),
            0);
  struct Case {
    const char* file;
    // Compared as a whole list in file order, so an added, missing or renamed animation fails. The
    // spelling has to match the files letter for letter.
    std::vector<std::string> animations;
    int skins;
  } cases[] = {
      {"match3/bots/bot1", {"apperance", "idle", "idle1", "jump", "move", "walk"}, 8},
      {"commons/buttons/btn_shop", {"animation"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // With the map empty, the read hook takes these paths from disk.
    gFiles.clear();
    gTexturesMade.clear();
    const std::string base = dir.file(c.file);
    spAtlas* atlas = spAtlas_createFromFile((base + ".atlas").c_str(), nullptr);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(gTexturesMade, std::vector<std::string>{base + ".png"});
    // Checked separately, because the texture hook only notes the path and never opens the
    // picture.
    EXPECT_TRUE(testsupport::fileExists(base + ".png"));
    spSkeletonJson* json = spSkeletonJson_create(atlas);
    spSkeletonData* data = spSkeletonJson_readSkeletonDataFile(json, (base + ".json").c_str());
    ASSERT_NE(data, nullptr) << json->error;
    spSkeletonJson_dispose(json);
    std::vector<std::string> names;
    for (int i = 0; i < data->animationsCount; ++i) {
      names.push_back(data->animations[i]->name);
      // An animation of length zero would have nothing to play.
      EXPECT_GT(data->animations[i]->duration, 0) << names.back();
    }
    EXPECT_EQ(names, c.animations);
    EXPECT_EQ(data->skinsCount, c.skins);
    spSkeleton* sk = spSkeleton_create(data);
    spAnimationStateData* mix = spAnimationStateData_create(data);
    spAnimationState* state = spAnimationState_create(mix);
    // Just the first animation of each skeleton is played, once and without looping; the others
    // are checked by name and duration.
    spAnimationState_setAnimation(state, 0, data->animations[0], 0);
    int ends = 0;
    for (int i = 0; i < 120; ++i) {
      // Adds 1 for each update that returns 0. Over 120 steps, 2 s in all, the end has to come
      // exactly once, so the first animation must also be short enough to finish within that time.
      ends += spAnimationState_update(state, 1 / 60.f) == 0;
      spAnimationState_apply(state, sk);
    }
    EXPECT_EQ(ends, 1);
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(mix);
    spSkeleton_dispose(sk);
    spSkeletonData_dispose(data);
    spAtlas_dispose(atlas);
  }
}

}  // namespace
