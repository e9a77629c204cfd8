// The map's decorations on a small map of the test's own with the content
// script's skeletons and pictures: which animation objects answer taps,
// frame animations that make no record, the click names a skeleton holds,
// the front and back managers, a missing picture skipped with its log line,
// mirrored pictures on a factor-2 map, taps and the frame at a fixed step,
// ambient zones, and the drifting cloud drawn where the camera puts it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/foundation/ambient/TAmbient.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/decor/MapDecorations.h"
#include "game/map/chests/TBuild.h"
#include "game/map/loader/TMXLoader.h"
#include "game/match3/board/BoardRandom.h"
#include "game/match3/ui/FxSprites.h"
#include "tests/map/MapTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using Kivo::MapDecorations;
using Kivo::TMapAnimation;

// One map object as the tests write it: a box in map pixels and its properties in order. The
// strings are bare pointers that nothing here copies, so they have to outlive the object, as the
// literals used in the tests do.
struct Obj {
  const char* name;
  int x, y, w, h;
  std::vector<std::pair<const char*, const char*>> props;
};

// Writes an objectgroup element with ids counted from 1, starting over in the next group. Names
// and values are pasted in without escaping, so an apostrophe, an ampersand or a less-than sign in
// them would break the XML. An object without properties still gets an empty properties element.
std::string Group(const char* name, const std::vector<Obj>& objects) {
  std::string out = "<objectgroup name='" + std::string(name) + "'>";
  int id = 1;
  for (const Obj& o : objects) {
    out += "<object id='" + std::to_string(id++) + "' name='" + o.name + "' x='" +
           std::to_string(o.x) + "' y='" + std::to_string(o.y) + "' width='" +
           std::to_string(o.w) + "' height='" + std::to_string(o.h) + "'><properties>";
    for (const auto& p : o.props)
      out += "<property name='" + std::string(p.first) + "' value='" + p.second + "'/>";
    out += "</properties></object>";
  }
  return out + "</objectgroup>";
}

class MapDecorationsTest : public maptest::MapGLTest {
 protected:
  // The base comes first because the content script writes into the directory it provides. A
  // failing script is fatal here, and gtest then skips the test body, so no test runs on half a
  // set of skeletons and pictures.
  void SetUp() override {
    maptest::MapGLTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_map_decorations.py", dir_.path()), 0);
    CopyProperties({"sound.xml"});
    // Pictures and covers get separate roots, so a test can count the children of one without
    // meeting those of the other.
    map_ = TSprite::Create(0);
    covers_ = TSprite::Create(0);
  }
  // Releases in the reverse order of Load: the decorations, then the loader they were built from,
  // both before the base takes its environment down. The two root sprites stay until the fixture
  // itself is destroyed.
  void TearDown() override {
    decor_.reset();
    loader_.reset();
    maptest::MapGLTest::TearDown();
  }
  // Writes the groups into a map of 2 by 2 tiles, parses it and builds animations, images and
  // covers from it; ambients and clouds are left to the tests that need them. A second call
  // destroys the previous decorations, so references and pointers from an earlier call must not be
  // used after it. The root sprites are kept, along with what was added to them.
  MapDecorations& Load(const std::string& groups) {
    WriteAsset("m/map.tmx",
               "<?xml version='1.0'?><map version='1.0' orientation='orthogonal' width='2' "
               "height='2' tilewidth='64' tileheight='64'>" + groups + "</map>");
    loader_ = std::make_unique<TMXLoader>();
    loader_->Init("m/map.tmx", map_, 2, "m/", TSprite::Create(0));
    decor_ = std::make_unique<MapDecorations>();
    decor_->CreateAnimations(*loader_, map_);
    decor_->CreateImages(*loader_, map_);
    decor_->CreateCovers(*loader_, covers_);
    return *decor_;
  }
  // Searches the skeleton records by name and returns a pointer into the decorations' own list, or
  // null if the name has no record. Frame animations live in another list and are not found here.
  // Look the record up again after another Load.
  const TMapAnimation* Find(const std::string& name) const {
    for (const TMapAnimation& a : decor_->GetAnimations())
      if (a.name == name) return &a;
    return nullptr;
  }

  // As a member it is in place before Load runs, so the lines logged while the map is built are
  // caught.
  testsupport::LogCapture log_;
  std::unique_ptr<TMXLoader> loader_;
  std::unique_ptr<MapDecorations> decor_;
  TSprite::Ptr map_, covers_;
};

TEST(MapAnimationMode, OnlyActiveTypesAnswerTaps) {
  // An empty type and the unknown "spin" both fall back to no taps, and "Active" shows that the
  // match is case-sensitive.
  struct Case {
    const char* type;
    int mode;
  } cases[] = {{"loop", TMapAnimation::kNone},        {"", TMapAnimation::kNone},
               {"spin", TMapAnimation::kNone},        {"loop_active", TMapAnimation::kLoopActive},
               {"active", TMapAnimation::kActive},    {"Active", TMapAnimation::kNone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    TMapAnimation a;
    a.mode = TMapAnimation::ModeOf(c.type);
    EXPECT_EQ(a.mode, c.mode);
    EXPECT_EQ(a.ReactsToTaps(), c.mode != TMapAnimation::kNone);
  }
}

TEST_F(MapDecorationsTest, SpineObjectsBecomeRecordsWithTheirIdlesAndClicks) {
  // The fountain and the ghost name no file, so the object's own name picks the skeleton: there is
  // one for the fountain and none for the ghost. The flag shares the windmill file with the mills,
  // but its "ani" property turns it into a frame animation.
  MapDecorations& d = Load(Group(
      "animations",
      {{"mill", 100, 200, 60, 80, {{"file", "windmill"}, {"type", "loop"}, {"sound", "creak"}}},
       {"mill2", 300, 200, 60, 80,
        {{"file", "windmill"}, {"type", "active"}, {"layer", "1"}, {"x", "40"}, {"y", "-20"}}},
       {"fountain", 500, 100, 40, 40, {{"type", "loop_active"}}},
       {"flag", 0, 0, 10, 10, {{"ani", "1"}, {"file", "windmill"}}},
       {"ghost", 0, 0, 10, 10, {{"type", "active"}}},
       {"", 0, 0, 10, 10, {{"file", "windmill"}}}}));
  ASSERT_EQ(d.GetAnimations().size(), 3u) << "a frame animation, a missing skeleton and a "
                                              "nameless object make no record";
  EXPECT_EQ(d.GetAnimations()[0].name, "mill");
  EXPECT_EQ(d.GetAnimations()[1].name, "mill2");
  EXPECT_EQ(d.GetAnimations()[2].name, "fountain");
  EXPECT_EQ(Find("flag"), nullptr);
  int frameAnims = 0;
  for (const auto& child : map_->GetAllChildren())
    if (auto* anim = dynamic_cast<TAnimSprite*>(child.get())) {
      ++frameAnims;
      EXPECT_EQ(anim->GetLayer(), 5);
      // The sprite stands at the middle of its object's box: 0 + 10 / 2 = 5.
      EXPECT_EQ(match3fx::Pos(*anim).x, 5);
    }
  EXPECT_EQ(frameAnims, 1) << "the frame animation stands under the map root";

  // Centres are the box's corner plus half its size plus the x and y properties. For mill2 that is
  // 300 + 30 + 40 = 370 and 200 + 40 - 20 = 220; the mill has no offsets and gets 100 + 30 = 130
  // and 200 + 40 = 240. The one object with a layer property is the one expected at the back.
  struct Case {
    const char* name;
    bool taps;
    int clicks;
    float cx, cy;
    bool back;
  } cases[] = {
      {"mill", false, 2, 130, 240, false},
      {"mill2", true, 2, 370, 220, true},  // offsets in screen pixels, the map factor 1
      {"fountain", true, 0, 520, 120, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TMapAnimation* a = Find(c.name);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ReactsToTaps(), c.taps);
    EXPECT_EQ(a->clickCount, c.clicks);
    EXPECT_FLOAT_EQ(a->centerX, c.cx);
    EXPECT_FLOAT_EQ(a->centerY, c.cy);
    EXPECT_FALSE(a->frameAnim);
    // Looks in both managers, since an animation added to the two of them would be drawn twice and
    // still pass a check of the right one alone.
    Kivo::TSpineManagerAlt* in = c.back ? d.GetBackSpines() : d.GetFrontSpines();
    Kivo::TSpineManagerAlt* other = c.back ? d.GetFrontSpines() : d.GetBackSpines();
    ASSERT_NE(in->GetAnim(c.name), nullptr);
    EXPECT_EQ(other->GetAnim(c.name), nullptr);
    EXPECT_EQ(in->GetAnim(c.name)->idleName, "idle");
  }
  EXPECT_EQ(Find("mill")->sound, "creak");
  EXPECT_EQ(d.GetFrontSpines()->GetAnim("mill")->idleList,
            (std::vector<std::string>{"idle1", "idle2"}));
  EXPECT_EQ(d.GetFrontSpines()->GetAnim("fountain")->idleList, std::vector<std::string>{"idle1"});
  // The two numbered idles above and the two clicks counted in the loop make four.
  EXPECT_EQ(Find("mill")->animNames.size(), 4u);
  EXPECT_TRUE(log_.contains("ADDING ANIM: mill, with layer: no layer, from: "
                            "images/map/spine/windmill.json"));
  EXPECT_TRUE(log_.contains("ADDING ANIM: mill2, with layer: 1, from: "
                            "images/map/spine/windmill.json"));
}

TEST_F(MapDecorationsTest, AMissingPictureIsLoggedAndSkippedTheRestStillLoad) {
  // In both groups the missing picture stands before the good one, so a loader that gave up at the
  // first failure would leave the tree out and fail the counts below.
  Load(Group("images", {{"gone", 0, 0, 10, 10, {{"path", "images/map/deco/nothing"}, {"scale", "1"}}},
                        {"tree", 64, 32, 90, 120, {{"path", "images/map/deco/tree"}, {"scale", "1"}}}}) +
       Group("covers", {{"lid", 0, 0, 10, 10, {{"path", "images/map/deco/lid"}, {"scale", "1"}}},
                        {"top", 10, 20, 90, 120, {{"path", "images/map/deco/tree"}, {"scale", "2"}}}}));
  EXPECT_TRUE(log_.contains("CREATEIMAGES: IMAGE FILE NOT FOUND: images/map/deco/nothing"));
  EXPECT_TRUE(log_.contains("CREATEIMAGES: COVER FILE NOT FOUND: images/map/deco/lid"));
  // The tree is told apart by its texture width of 90. Matches are counted instead of stopping at
  // the first, so a picture added twice fails too.
  size_t pictures = 0;
  for (const auto& child : map_->GetAllChildren())
    if (child->GetTextureWidth() == 90) {
      ++pictures;
      EXPECT_EQ(match3fx::Pos(*child).x, 64);
      EXPECT_EQ(child->GetLayer(), 1);
    }
  EXPECT_EQ(pictures, 1u);
  // Fatal on purpose: front() on an empty list is undefined. The count of one also shows that the
  // missing lid left no empty sprite behind.
  ASSERT_EQ(covers_->GetChildCount(), 1u);
  const TSprite& top = *covers_->GetAllChildren().front();
  EXPECT_EQ(match3fx::Pos(top).y, 20);
  EXPECT_FLOAT_EQ(top.spec.transform.m00, 2);
  EXPECT_FLOAT_EQ(top.spec.transform.m11, 2);
}

TEST_F(MapDecorationsTest, MirroredPictureOnAFactorTwoMapFlipsAndShiftsByHalfItsWidth) {
  // The device has to be chosen before Load, which works the map factor into positions and scales
  // as it creates the pictures.
  Use(maptest::kPhone);
  ASSERT_EQ(Kivo::TInstances::GetTInst().GetFactorMap(true), 2);
  // At factor 2 the object's 200, 60 becomes 100, 30 and its scale 1 becomes 0.5, so the picture
  // is 90 * 0.5 = 45 wide on screen. A negative x scale draws to the left of the sprite's
  // position, so the mirrored one moves to 145 and still covers 100 to 145.
  struct Case {
    const char* mirror;
    float sx, x;
  } cases[] = {{"1", -0.5f, 100 + 45}, {"0", 0.5f, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mirror);
    // A new root for each case, because Load adds to the current one and the first case's tree
    // would still be among the children.
    map_ = TSprite::Create(0);
    Load(Group("images", {{"tree", 200, 60, 90, 120,
                           {{"path", "images/map/deco/tree"}, {"scale", "1"}, {"mirror", c.mirror}}}}));
    TSprite::Ptr found;
    for (const auto& child : map_->GetAllChildren())
      if (child->GetTextureWidth() == 90) found = child;
    ASSERT_TRUE(found);
    const TSprite& tree = *found;
    EXPECT_FLOAT_EQ(tree.spec.transform.m00, c.sx);
    EXPECT_FLOAT_EQ(tree.spec.transform.m11, 0.5f);
    EXPECT_FLOAT_EQ(match3fx::Pos(tree).x, c.x);
    EXPECT_FLOAT_EQ(match3fx::Pos(tree).y, 30);
  }
}

TEST_F(MapDecorationsTest, TapsPlayAClickOnObjectsThatAnswerUntilItHasPlayed) {
  app_->EnableSound();
  MapDecorations& d = Load(Group(
      "animations",
      {{"mill", 100, 200, 60, 80, {{"file", "windmill"}, {"type", "loop"}, {"sound", "add_star"}}},
       {"mill2", 300, 200, 60, 80,
        {{"file", "windmill"}, {"type", "active"}, {"sound", "open_build"}}},
       {"fountain", 500, 100, 40, 40, {{"type", "loop_active"}, {"sound", "add_star"}}}}));
  // The map root at camera (-50, -20), scale 0.5: mill2 covers [100, 130) x [80, 120).
  const Kivo::KivoVector2 camera(-50, -20);
  // Seeding makes runs repeat the same draws. The check on the chosen click still accepts either
  // name, so it does not hang on this seed.
  MapRandom().Seed(3);
  struct Tap {
    const char* what;
    int x, y;
    bool plays;
  } taps[] = {
      {"a looping object stays still", 50 - 50 + 15, 100 - 20 + 20, false},
      {"the right edge is out", 130, 80, false},
      {"the bottom edge is out", 100, 120, false},
      {"the top left corner is in", 100, 80, true},
      {"a second tap while the click plays", 110, 90, false},
      {"no click animation to play", 250 - 50 + 5, 50 - 20 + 5, false},
  };
  // The taps run in table order on one set of decorations, and the refusal of the second tap on
  // mill2 depends on the accepted one just before it. The first tap lies inside the mill, at [0,
  // 30) x [80, 120) on screen, and the last inside the fountain, at [200, 220) x [30, 50), so
  // those two are refused for their type and for want of a click, not for missing the box.
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.what);
    EXPECT_EQ(d.Click(t.x, t.y, camera, 0.5f), t.plays);
  }
  Kivo::TSpineAnim* mill2 = d.GetFrontSpines()->GetAnim("mill2");
  const std::string first = mill2->currentAnim;
  EXPECT_TRUE(first == "click1" || first == "click2") << first;
  EXPECT_TRUE(Find("mill2")->clicked);
  // One entry after six taps: the refused ones, on objects with sounds of their own among them,
  // stay silent.
  EXPECT_EQ(app_->soundNames, std::vector<std::string>{"sounds/map/open_build"});

  // At 1/60 s a frame the click (0.6 s) hands back to the idles and the
  // next tap plays again.
  int frames = 0;
  // The cap of 120 frames turns a click that never ends into a failed check instead of a hang.
  while (Find("mill2")->clicked && frames < 120) {
    d.Update(1 / 60.0f, camera.y);
    ++frames;
  }
  EXPECT_FALSE(Find("mill2")->clicked);
  // 0.6 s at 60 frames a second is 36 frames; the bounds leave room for rounding and for the frame
  // in which the end is noticed.
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 40);
  EXPECT_TRUE(mill2->idleName == "idle");
  EXPECT_TRUE(d.Click(115, 100, camera, 0.5f));
  EXPECT_EQ(app_->soundNames.size(), 2u);
}

TEST_F(MapDecorationsTest, FrameAnimationsAnswerTapsByTheirTypeOnTheirSpriteOrTheBoneManager) {
  app_->EnableSound();
  // The sprite's frames are timed by this clock, which the test moves by hand, so the result does
  // not depend on how fast the machine runs.
  app_->steppedClock = 1000;
  MapDecorations& d = Load(Group(
      "animations", {{"mill", 100, 200, 60, 80,
                      {{"ani", "1"}, {"file", "mill"}, {"type", "active"}, {"sound", "open_build"}}},
                     {"still", 300, 200, 60, 80, {{"ani", "1"}, {"file", "mill"}, {"type", "loop"}}},
                     {"bones", 500, 200, 60, 80,
                      {{"ani", "1"}, {"file", "mill"}, {"type", "loop_active"}}}}));
  // The records keep the map's object order, which the indexes 0 for the mill and 2 for the bones
  // rely on.
  ASSERT_EQ(d.GetFrameAnimations().size(), 3u);
  EXPECT_TRUE(d.GetAnimations().empty());
  const Kivo::TMapFrameAnimation& mill = d.GetFrameAnimations()[0];
  ASSERT_TRUE(mill.sprite);
  EXPECT_EQ(mill.sprite->GetParent(), map_.get());
  // The map root at the origin, scale 1.
  const Kivo::KivoVector2 camera(0, 0);
  EXPECT_FALSE(d.Click(310, 210, camera, 1)) << "a looping one stays still";
  // The mill covers [100, 160) x [200, 280): x 160 is already outside, while its corner at 100,
  // 200 is inside.
  EXPECT_FALSE(d.Click(160, 210, camera, 1)) << "the right edge is out";
  EXPECT_TRUE(d.Click(100, 200, camera, 1));
  EXPECT_TRUE(mill.clicked);
  EXPECT_FALSE(d.Click(110, 210, camera, 1)) << "while its click plays";
  EXPECT_EQ(app_->soundNames, std::vector<std::string>{"sounds/map/open_build"});
  // The click's twelve frames of 40 ms, then the idle again.
  int frames = 0;
  while (mill.clicked && frames < 100) {
    *app_->steppedClock += 16;
    mill.sprite->Update();
    d.Update(1 / 60.0f, 0);
    ++frames;
  }
  EXPECT_FALSE(mill.clicked);
  // Twelve frames of 40 ms are 480 ms, and at 16 ms a step that takes at least 30 steps.
  EXPECT_GE(frames, 12 * 40 / 16);
  EXPECT_TRUE(mill.sprite->IsPlaying());
  EXPECT_TRUE(d.Click(100, 200, camera, 1));

  // A bone animation of the object's name in the map's animation manager
  // runs its "click" there instead.
  WriteAsset("m/bones.xml",
             "<root><Animation id='idle' time='1'><part name='p' texture='0:0:4:4:0:0'/>"
             "</Animation><Animation id='click' time='0.5'><part name='p' "
             "texture='0:0:4:4:0:0'/></Animation></root>");
  Kivo::TAnimManager bones(map_, true);
  // The name has to equal the map object's, since that is how the tap finds the animation. It
  // starts on "idle", so the change to "click" below can be seen.
  bones.AddAnim("bones", "m/bones.xml", Kivo::KivoVector2(530, 240), 0, false, "idle", 0, false,
                nullptr);
  ASSERT_NE(bones.GetAnim("bones"), nullptr);
  EXPECT_TRUE(d.Click(510, 210, camera, 1, &bones));
  EXPECT_EQ(bones.GetAnim("bones")->currentName, "click");
  // The tap was answered by the manager's animation, so the frame animation's own record must not
  // be marked as playing a click.
  EXPECT_FALSE(d.GetFrameAnimations()[2].clicked);
}

TEST_F(MapDecorationsTest, AmbientZonesLoadEachAmbientOnceAndPlayAsTheirBandShows) {
  WriteAsset("audio/environmental/meadow",
             testsupport::readFile(testsupport::sourceDir() +
                                   "/content/assets/audio/environmental/meadow"));
  // A map without ambient zones creates no manager at all. The next Load destroys the object
  // behind this reference, which is why the rest of the test goes through decor_.
  MapDecorations& none = Load("");
  none.CreateAmbients(*loader_, 0.5f);
  EXPECT_EQ(none.GetAmbientManager(), nullptr);

  Load(Group("ambients", {{"birds", 800, 900, 10, 10, {{"ambient", "meadow"}}},
                          {"birds2", 200, 1600, 10, 10, {{"ambient", "meadow"}}},
                          {"quiet", 0, 0, 10, 10, {{"sound", "x"}}},
                          {"", 0, 0, 10, 10, {{"ambient", "meadow"}}}}));
  decor_->CreateAmbients(*loader_, 0.5f);
  ASSERT_NE(decor_->GetAmbientScene(), nullptr);
  const auto& zones = decor_->GetAmbientScene()->GetZones();
  // Two of the four objects become zones: one of the others has no ambient property and the last
  // has no name.
  ASSERT_EQ(zones.size(), 2u);
  // A zone takes its object's corner, not its middle: 800 * 0.5 = 400 and 900 * 0.5 = 450, and the
  // second zone's y is 1600 * 0.5 = 800.
  EXPECT_EQ(zones[0]->x, 400);  // map pixels at the map's scale
  EXPECT_EQ(zones[0]->y, 450);
  EXPECT_EQ(zones[1]->y, 800);
  EXPECT_EQ(decor_->GetAmbientManager()->GetList().size(), 1u) << "one stream for both zones";
  // The zones stand at 450 and 800, both past 400, so nothing is current yet; the next call
  // reaches 450 and takes the first zone.
  decor_->CheckAmbients(0, 400);
  EXPECT_EQ(decor_->GetAmbientScene()->GetCurrent(), nullptr);
  decor_->CheckAmbients(400, 700);
  ASSERT_NE(decor_->GetAmbientScene()->GetCurrent(), nullptr);
  EXPECT_EQ(decor_->GetAmbientScene()->GetCurrent(), zones[0].get());
}

TEST_F(MapDecorationsTest, DriftingCloudsFollowTheCameraByTheirValueAtAFixedStep) {
  MapDecorations& d = Load("");
  // The pointer is still read after the second cloud has been created, so the clouds must keep
  // their addresses when their list grows.
  const auto* cloud = d.CreateCloud(Kivo::KivoVector2(0, -156), "images/map/clouds/cloud", 2,
                                    0.75f, false, map_);
  d.CreateCloud(Kivo::KivoVector2(40, 300), "images/map/clouds/cloud", 5, 1, true, map_);
  ASSERT_EQ(d.GetClouds().size(), 2u);
  EXPECT_EQ(cloud->w, 400);
  EXPECT_EQ(cloud->h, 200);
  EXPECT_FLOAT_EQ(cloud->phase, 0.7853975f);
  EXPECT_FLOAT_EQ(cloud->speed, 50);
  EXPECT_EQ(cloud->sprite->GetLayer(), 100);
  EXPECT_FLOAT_EQ(cloud->sprite->spec.alpha, 0.75f);
  EXPECT_EQ(cloud->sprite->GetParent(), map_.get());
  // The offset is the camera's y times the cloud's value over ten: -1000 * 2 / 10 = -200 and -1000
  // * 5 / 10 = -500. The last step goes back to -250 and expects -50, which shows that the offset
  // is worked out afresh from the camera and not added up from frame to frame.
  struct Step {
    float cameraY;
    float offset[2];
  } steps[] = {{0, {0, 0}}, {-1000, {-200, -500}}, {-250, {-50, -125}}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.cameraY);
    d.Update(1 / 60.0f, s.cameraY);
    for (int i = 0; i < 2; ++i) {
      const Kivo::TDriftingCloud& c = d.GetClouds()[i];
      EXPECT_FLOAT_EQ(c.offset, s.offset[i]);
      EXPECT_FLOAT_EQ(match3fx::Pos(*c.sprite).x, c.base.x);
      EXPECT_FLOAT_EQ(match3fx::Pos(*c.sprite).y, c.base.y + s.offset[i]);
      // The flipped one stays turned over.
      EXPECT_FLOAT_EQ(c.sprite->spec.transform.m00, i == 0 ? 1 : -1);
      // A scale of -1 on both axes is a half turn, and the update has to move the cloud without
      // resetting it.
      EXPECT_FLOAT_EQ(c.sprite->spec.transform.m11, i == 0 ? 1 : -1);
    }
  }
}

TEST_F(MapDecorationsTest, TheDriftingCloudIsDrawnWhereTheCameraAndItsDriftPutIt) {
  MapDecorations& d = Load("");
  d.CreateCloud(Kivo::KivoVector2(100, 500), "images/map/clouds/cloud", 2, 1, false, map_);
  // Camera 300 down the map: the cloud drifts 60 back up, so its top is
  // at 500 - 60 - 300 = 140 on screen, not at 200.
  match3fx::SetPos(*map_, 0, -300);
  // The root's position and the camera value given here are separate, so both must say -300. With
  // 0 here the cloud would not drift and its top would be at 200.
  d.Update(1 / 60.0f, -300);
  const gltest::Image shot =
      DrawnImage(1920, 1080, "cloud", [&](Kivo::Graphics* g) { match3fx::DrawRoot(g, map_); });
  const gltest::RGBA body = shot.at(100 + 200, 140 + 110);
  EXPECT_EQ(body.a, 255);
  EXPECT_EQ(body.r, 255);
  // Screen row 335 is row 195 of the 200 high picture, close to its foot, where nothing is
  // painted. Without the drift the same point would fall on row 135.
  EXPECT_EQ(shot.at(100 + 200, 140 + 195).a, 0) << "below the drifted cloud";
  EXPECT_EQ(shot.at(100 + 200, 130).a, 0) << "above it";
}

TEST_F(MapDecorationsTest, LevelGlowsPlayOnTheFrontManagerUnlessTheCarriageMoves) {
  MapDecorations& d = Load("");
  Kivo::TSpineManagerAlt* front = d.GetFrontSpines();
  // The map is empty, so the test adds the two glows itself, under the names that the level
  // effects look up in the front manager.
  front->AddAnim("glow_point", "images/map/spine/allocation.json", Kivo::KivoVector2(10, 10), 0,
                 false, false, 1);
  front->AddAnim("piece_anim", "images/map/spine/piece_anim.json", Kivo::KivoVector2(10, 10), 0,
                 false, false, 1);
  d.AddStarsAnim(Kivo::KivoVector2(300, 200));
  ASSERT_NE(front->GetAnim("add_stars_anim"), nullptr);
  EXPECT_EQ(front->GetAnim("add_stars_anim")->sprite->spec.transform.m20, 300);
  // The moving carriage has to come first: the animation is still unset, so an empty name proves
  // that nothing started. After the other call it would already be playing.
  d.ShowCurrentLevelFx(true);
  EXPECT_EQ(front->GetAnim("glow_point")->currentAnim, "");
  d.ShowCurrentLevelFx(false);
  EXPECT_EQ(front->GetAnim("glow_point")->currentAnim, "animation");
  d.ShowLevelFx();
  EXPECT_EQ(front->GetAnim("piece_anim")->currentAnim, "animation");
}

}  // namespace
