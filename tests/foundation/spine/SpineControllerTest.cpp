// The Spine sprite and the named-object controller: one-shots that hide at
// their end, waiting bot and loop requests, idle cycles, mixes, skins,
// visibility off screen, and what the controller leaves in the sprite tree.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KivoRavez/spine/KivoSpine.h"
#include "KivoRavez/util/MTRand.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/spine/SpineSprite.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"
#include "tests/support/spine/TestSkeleton.h"

namespace {

using Kivo::KivoVector2;
using Kivo::TSpineAnim;
using Kivo::TSpineManagerAlt;

// Each test starts from the same set-up: figure files written here, bot files made by the content
// script, a root sprite and a controller hung under it. Tests add objects through add(), start
// animations by name through the controller, step time by hand with Update(seconds), and then read
// the object's own fields and the entry on track 0. No real time passes, so each expected value is
// a sum of the steps given. root_ and manager_ are members and are destroyed only after TearDown
// has deleted app_.
class SpineControllerTest : public imagetest::ImageTest {
 protected:
  // The base class goes first because the app is built on its display_. The 1080 passed here is
  // the screen height that the visibility margins below are measured against. A failed ASSERT in
  // SetUp skips the test body, but TearDown still runs, and by then app_ has been set.
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    app_ = new graphicstest::TestApp(display_, 1920, 1080, true);
    imagetest::writeImage(asset("anims/figure.png"), 64, 64,
                          std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu));
    ASSERT_TRUE(testsupport::writeFile(asset("anims/figure.atlas"), spinetest::kAtlas));
    ASSERT_TRUE(testsupport::writeFile(asset("anims/figure.json"), spinetest::kSkeleton));
    // The bot and teleport skeletons used below are not written by hand: the content script
    // generates them into images. Their animation names and durations are therefore checked
    // against what that script produces, and a non-zero exit code fails the test before its body
    // runs.
    ASSERT_EQ(testsupport::run(testsupport::python() + " " +
                               testsupport::shellQuote(testsupport::sourceDir() +
                                                       "/content/scripts/make_spine_skeletons.py") +
                               " --out " + testsupport::shellQuote(asset("images"))),
              0);
    root_ = TSprite::Create(0);
    // Init gives the controller a layer sprite of its own under root_, so the root already has one
    // child when a test body starts.
    manager_.Init(root_, 0);
  }
  void TearDown() override {
    delete app_;
    imagetest::ImageTest::TearDown();
  }
  // At the default y of 300 the object lies inside the 1080 high screen and counts as visible. The
  // object is looked up again by name, so a file that could not be loaded shows up as a null
  // result, which callers check before using it.
  TSpineAnim* add(const char* name, const char* file, float y = 300) {
    manager_.AddAnim(name, file, KivoVector2(400, y), 10, false, false, 2);
    return manager_.GetAnim(name);
  }
  // The entry belongs to the animation state, which replaces it when another animation starts.
  // Tests therefore fetch it again after each update and do not keep the pointer.
  static const spTrackEntry* current(TSpineAnim* o) { return o->sprite->spine->getCurrent(0); }

  // Capturing begins when the fixture is constructed, before SetUp, so messages from loading count
  // too. A test that needs an empty log has to clear it first.
  testsupport::LogCapture log_;
  graphicstest::TestApp* app_ = nullptr;
  TSprite::Ptr root_;
  TSpineManagerAlt manager_;
};

// hit lasts 0.5 s: the third 0.2 s step ends it.
TEST_F(SpineControllerTest, AOneShotThatHidesAtItsEnd) {
  TSpineAnim* fig = add("fig", "anims/figure.json");
  ASSERT_NE(fig, nullptr);
  EXPECT_EQ(fig->sprite->name, L"TSpineAnim");
  // Half of the 1080 high screen: how far beyond the edge this object may lie and still be treated
  // as visible.
  EXPECT_EQ(fig->margin, 540);
  EXPECT_FALSE(fig->sprite->IsVisible());
  manager_.PlayAnim("fig", "hit", true);
  EXPECT_TRUE(fig->shown);
  EXPECT_FALSE(fig->sprite->IsVisible());  // until an update finds it on screen
  EXPECT_TRUE(fig->Update(0.2f));
  EXPECT_TRUE(fig->sprite->IsVisible());
  EXPECT_FALSE(manager_.IsAnimFinish("fig", "hit"));
  EXPECT_NEAR(manager_.GetAnimDuration("fig", "hit"), 0.5f, 1e-6);
  EXPECT_TRUE(fig->Update(0.2f));
  // The steps add up to 0.6 s, past the 0.5 s of hit. False is returned for the step that ends and
  // hides the object; the next call returns true again, so a caller must react to this one result
  // and cannot poll for it later.
  EXPECT_FALSE(fig->Update(0.2f));
  EXPECT_FALSE(fig->sprite->IsVisible());
  EXPECT_FALSE(fig->shown);
  EXPECT_TRUE(manager_.IsAnimFinish("fig", "hit"));
  EXPECT_TRUE(fig->Update(0.2f));
  EXPECT_FALSE(fig->sprite->IsVisible());

  // An unknown animation changes nothing and says so twice.
  fig->shown = false;
  manager_.PlayAnim("fig", "dance", true);
  // A successful play with the same arguments set shown to true above, so a false here proves that
  // the failed lookup left the object's state alone.
  EXPECT_FALSE(fig->shown);
  // One message names the skeleton file and the other names the object, so the log tells both
  // where the animation is missing and who asked for it.
  EXPECT_TRUE(log_.contains("SPINE ANIMATION dance at file anims/figure.json NOT FOUND"));
  EXPECT_TRUE(log_.contains("animation dance in ANIM fig NOT FOUND"));
  manager_.PlayAnim("nobody", "hit", false);
  EXPECT_TRUE(log_.contains("ANIM NOT FOUND nobody"));
  // The last animation played was hit, not idle. Asking about an animation that is not the current
  // one answers finished, so a caller waiting on it is not held up, and the mismatch is logged
  // with the object's name.
  EXPECT_TRUE(manager_.IsAnimFinish("fig", "idle"));
  EXPECT_TRUE(log_.contains("ANIM WITH THIS NAME NOT FOUND fig"));
}

// The flash of a bot passing a teleport, as the content script makes it:
// one 0.5 s animation that shows once and hides at its end.
TEST_F(SpineControllerTest, TheTeleportFlashIsAOneShot) {
  TSpineAnim* flash = add("teleport", "images/match3/bots/teleport.json");
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->GetAnimList(), std::vector<std::string>{"animation"});
  manager_.PlayAnim("teleport", "animation", true);
  EXPECT_NEAR(manager_.GetAnimDuration("teleport", "animation"), 0.5f, 1e-6);
  EXPECT_TRUE(flash->Update(0.25f));
  EXPECT_TRUE(flash->sprite->IsVisible());
  // 0.25 + 0.3 = 0.55 s passes the 0.5 s end, so this step returns false and hides the flash.
  EXPECT_FALSE(flash->Update(0.3f));
  EXPECT_FALSE(flash->sprite->IsVisible());
  EXPECT_TRUE(manager_.IsAnimFinish("teleport", "animation"));
  EXPECT_FALSE(log_.contains("NOT FOUND"));
}

TEST_F(SpineControllerTest, ABotLoopWaitsForTheAppearanceToEnd) {
  TSpineAnim* bot = add("bot", "images/match3/bots/bot1.json");
  ASSERT_NE(bot, nullptr);
  // The list is compared in order and spelling. "apperance" is how the skeleton names the
  // animation, so play calls must use exactly that form.
  EXPECT_EQ(bot->GetAnimList(), (std::vector<std::string>{"apperance", "idle", "idle1", "jump", "move", "walk"}));
  manager_.PlayAnim("bot", "apperance", false);
  EXPECT_TRUE(bot->Update(0.1f));
  manager_.PlayAnimBotLoop("bot", "walk");
  // The request is only noted: the appearance stays current until it has run out.
  EXPECT_TRUE(bot->loopPending);
  EXPECT_EQ(bot->currentAnim, "apperance");
  // The 0.6 s appearance runs out in the next step, then walk loops at speed 1.
  EXPECT_TRUE(bot->Update(1 / 60.f));
  // Only 0.1 s of the 0.6 s had been played, yet a single 1/60 s step finishes it, because a
  // waiting request speeds up the rest of the appearance. The track's own result is false at its
  // end, while Update returns true because walk has taken over.
  EXPECT_FALSE(bot->lastUpdateResult);
  EXPECT_FALSE(bot->loopPending);
  EXPECT_EQ(bot->speed, 1);
  EXPECT_EQ(bot->currentAnim, "walk");
  bot->Update(0.3f);
  // A time of exactly 0.3 shows that the raised speed was put back to 1 and that walk began at 0,
  // with nothing carried over from the appearance.
  EXPECT_NEAR(current(bot)->time, 0.3f, 1e-4);
  EXPECT_TRUE(current(bot)->loop);

  // Not in its appearance: the loop starts at once.
  manager_.PlayAnimBotLoop("bot", "idle");
  EXPECT_FALSE(bot->loopPending);
  EXPECT_EQ(bot->currentAnim, "idle");
}

// idle loops every 1.2 s: a request behind it waits for that loop's end at
// normal speed instead of running the loop 100000 times too fast.
TEST_F(SpineControllerTest, ARequestBehindALoopIsServedAtTheLoopEnd) {
  struct Case {
    const char* what;
    bool bot;
    const char* then;
    bool thenLoops;
  } cases[] = {{"bot request", true, "walk", false}, {"loop request", false, "walk", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case's text doubles as the object's name. Both objects stay in the same controller, so
    // they need different names for the lookup to return the new one.
    TSpineAnim* bot = add(c.what, "images/match3/bots/bot1.json");
    ASSERT_NE(bot, nullptr);
    // The loop that is playing is the object's own idle, which is what makes the requests below
    // wait. In the test above, a request made during a walk loop started at once.
    bot->idleName = "idle";
    bot->PlayAnimLoop("idle");
    bot->Update(0.1f);
    if (c.bot)
      bot->PlayBotAnimAndRunIdle("walk");
    else
      bot->PlayAnimBotLoop("walk");
    EXPECT_TRUE(bot->Update(0.5f));
    EXPECT_EQ(bot->currentAnim, "idle");
    // 0.1 + 0.5 = 0.6 s: the waiting request has not changed the speed of the loop.
    EXPECT_NEAR(current(bot)->time, 0.6f, 1e-4);
    EXPECT_TRUE(bot->Update(0.7f));  // 1.3 s: past the loop's end
    EXPECT_EQ(bot->currentAnim, c.then);
    EXPECT_EQ(bot->speed, 1);
    EXPECT_FALSE(bot->botPending || bot->loopPending);
    // The two requests differ in what follows: the bot request plays walk once and marks the idle
    // cycle to run after it, while the loop request keeps walk looping and marks nothing.
    EXPECT_EQ(bool(current(bot)->loop), c.thenLoops);
    EXPECT_EQ(bot->runIdleAfter, c.bot);
  }
}

TEST_F(SpineControllerTest, FarOffScreenAnObjectIsHiddenAndFrozen) {
  // With a margin of 540 an object counts as on screen from -540 to 1080 + 540 = 1620, so -541 and
  // 1621 are the first values outside. The mountain names get a margin of 1080, giving -1080 to
  // 2160. They load the same bot skeleton, so the name alone makes the difference.
  struct Case {
    const char* name;
    float y;
    bool onScreen;
  } cases[] = {
      {"bot", -500, true},    {"bot", -541, false},  {"bot", 1620, true},
      {"bot", 1621, false},   {"mountain_1", -600, true}, {"mountain_2", 2160, true},
      {"mountain_1", -1081, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.y));
    // A new controller for each case lets the same object name be used again without meeting the
    // object of an earlier case.
    TSpineManagerAlt manager;
    manager.Init(root_, 0);
    manager.AddAnim(c.name, "images/match3/bots/bot1.json", KivoVector2(400, c.y), 10, false, false, 1);
    TSpineAnim* o = manager.GetAnim(c.name);
    ASSERT_NE(o, nullptr);
    manager.PlayAnimLoop(c.name, "walk");
    manager.Update(0.25f);
    EXPECT_EQ(o->onScreen, c.onScreen);
    EXPECT_EQ(o->sprite->IsVisible(), c.onScreen);
    EXPECT_EQ(o->sprite->gamePaused, !c.onScreen);
    // Off screen the animation time stands still at 0 while the paused flag is set; on screen the
    // whole 0.25 s step is counted.
    EXPECT_NEAR(current(o)->time, c.onScreen ? 0.25f : 0.0f, 1e-4);
  }
  // Coming back on screen restarts an idle cycle with the default idle.
  TSpineAnim* bot = add("bot", "images/match3/bots/bot1.json", -2000);
  manager_.SetIdledAnim("bot", "idle", {});
  manager_.PlayIdledAnim("bot");
  bot->Update(0.1f);
  EXPECT_FALSE(bot->onScreen);
  // m21 is the vertical position. Visibility is worked out from the sprite's present transform in
  // each update, so moving the sprite is enough and the controller need not be told.
  bot->sprite->spec.transform.m21 = 300;
  bot->Update(0.1f);
  EXPECT_TRUE(bot->onScreen);
  EXPECT_TRUE(bot->sprite->IsVisible());
  EXPECT_EQ(bot->currentAnim, "idle");
  // Only the 0.1 s of the step that brought the object back is counted, not the step spent off
  // screen.
  EXPECT_NEAR(current(bot)->time, 0.1f, 1e-4);
}

// A chance of 100 picks from the extra idles and a chance of 0 picks the default one. These two
// extremes make the choice certain whatever the random numbers are.
TEST_F(SpineControllerTest, IdleRunsAfterAPlayAndBetweenEachOther) {
  struct Case {
    int chance;
    const char* next;
  } cases[] = {{100, "idle1"}, {0, "idle"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chance);
    TSpineAnim* bot = add("bot", "images/match3/bots/bot1.json");
    manager_.SetIdledAnim("bot", "idle", {"idle1"});
    bot->idleChance = c.chance;
    manager_.PlayAnimAndRunIdle("bot", "walk");
    EXPECT_TRUE(bot->sprite->IsVisible());
    EXPECT_TRUE(bot->runIdleAfter);
    // Set by hand so that the check below can see the end of walk clear it.
    bot->busy = true;
    EXPECT_TRUE(bot->Update(0.5f));
    EXPECT_EQ(bot->currentAnim, "walk");
    // walk (0.8 s) ends: the idle cycle starts and its next run is chosen now.
    EXPECT_TRUE(bot->Update(0.5f));
    EXPECT_FALSE(bot->runIdleAfter);
    EXPECT_TRUE(bot->idlePlaying);
    EXPECT_FALSE(bot->busy);
    EXPECT_EQ(bot->currentAnim, c.next);
    // An idle run plays once and does not loop, since its end is the moment at which the next run
    // is chosen.
    EXPECT_FALSE(current(bot)->loop);
    // Names may repeat within a controller, so the object has to go before the next case adds
    // another "bot".
    manager_.RemoveAnim("bot");
  }
}

// A button's skeleton plays once and then idles without an idle animation
// of its own (the store button's "btn_shop"): its end asks for no animation.
TEST_F(SpineControllerTest, APlayWithoutAnIdleNameEndsQuietly) {
  TSpineAnim* bot = add("bot", "images/match3/bots/bot1.json");
  ASSERT_NE(bot, nullptr);
  manager_.PlayAnimAndRunIdle("bot", "walk");
  EXPECT_TRUE(bot->Update(0.5f));
  EXPECT_TRUE(bot->Update(0.5f));  // walk (0.8 s) ends
  EXPECT_FALSE(bot->runIdleAfter);
  EXPECT_FALSE(bot->idlePlaying);
  // With no idle to move on to, the finished walk stays the current animation, and the question
  // about its end can still be answered.
  EXPECT_EQ(bot->currentAnim, "walk");
  EXPECT_TRUE(manager_.IsAnimFinish("bot", "walk"));
  EXPECT_FALSE(log_.contains("SPINE ANIMATION  at file")) << "an empty name was played";
}

TEST_F(SpineControllerTest, MixAllSetsEveryPairOfIdles) {
  TSpineAnim* bot = add("bot", "images/match3/bots/bot1.json");
  // The default idle and the two extras make three names, which gives six ordered pairs to mix.
  manager_.SetIdledAnim("bot", "idle", {"idle1", "walk"});
  manager_.MixAll(0.1f);
  const spAnimationStateData* mixes = bot->sprite->spine->mState->data;
  const spSkeletonData* data = bot->sprite->spine->mSkeleton->data;
  // A mix is stored per direction, so each pair is asked for both ways. A pair that was never set
  // returns the default mix, which is 0 here.
  auto mix = [&](const char* from, const char* to) {
    return spAnimationStateData_getMix(mixes, spSkeletonData_findAnimation(data, from),
                                       spSkeletonData_findAnimation(data, to));
  };
  struct Case {
    const char* from;
    const char* to;
    float mix;
  } cases[] = {{"idle1", "walk", 0.1f}, {"walk", "idle1", 0.1f}, {"idle", "idle1", 0.1f},
               {"idle1", "idle", 0.1f}, {"idle", "walk", 0.1f},  {"walk", "idle", 0.1f},
               {"apperance", "idle", 0}, {"idle", "idle", 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(mix(c.from, c.to), c.mix) << c.from << "->" << c.to;
}

TEST_F(SpineControllerTest, SkinsByName) {
  TSpineAnim* bot = add("bot", "images/match3/bots/bot1.json");
  spSlot* body = spSkeleton_findSlot(bot->sprite->spine->mSkeleton, "body");
  // Loading may have logged something; clearing makes the check for an empty log cover the next
  // call alone.
  log_.clear();
  EXPECT_FALSE(bot->ChangeSkin(""));
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_FALSE(bot->ChangeSkin("blue"));
  EXPECT_TRUE(log_.contains("SKIN FOR bot NOT FOUND: blue"));
  manager_.ChangeSkin("bot", "red");
  // For a region attachment the renderer object is the atlas region it draws, so its name shows
  // which picture the slot uses now. The slot itself must have changed, not just the skeleton's
  // choice of skin.
  EXPECT_EQ(static_cast<spAtlasRegion*>(static_cast<spRegionAttachment*>(body->attachment)->rendererObject)->name,
            "body-red");
}

TEST_F(SpineControllerTest, ObjectsComeAndGoFromTheTree) {
  EXPECT_EQ(root_->GetChildCount(), 1u);
  EXPECT_EQ(manager_.layerSprite->name, L"SpineManagerAltHolder");
  add("twin", "images/match3/bots/bot1.json");
  add("twin", "anims/figure.json");
  ASSERT_EQ(manager_.objects.size(), 2u);
  // Adding a name twice keeps both objects. Removing by that name takes out the first one only,
  // together with its sprite in the layer.
  TSpineAnim* second = manager_.objects[1];
  manager_.RemoveAnim("twin");
  ASSERT_EQ(manager_.objects.size(), 1u);
  EXPECT_EQ(manager_.objects[0], second);
  EXPECT_EQ(manager_.layerSprite->GetChildCount(), 1u);
  manager_.RemoveAnim("nobody");
  EXPECT_TRUE(log_.contains("ANIM NOT FOUND: nobody"));

  // A failed load logs its reason and adds no object. The name "a" is too short to hold an
  // extension, and lonely.json is a valid skeleton with no atlas next to it, so it gets a
  // different message from a missing skeleton.
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {{"images/none.json", "SPINE ANIM FILE NOT FOUND: images/none.json"},
               {"a", "SPINE ANIM FILE NOT FOUND: a"},
               {"anims/lonely.json", "ATLAS FILE NOT FOUND: anims/lonely.json"}};
  ASSERT_TRUE(testsupport::writeFile(asset("anims/lonely.json"), spinetest::kSkeleton));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    manager_.AddAnim("x", c.file, KivoVector2(0, 0), 0, false, false, 1);
    EXPECT_TRUE(log_.contains(c.message));
  }
  EXPECT_EQ(manager_.objects.size(), 1u);

  {
    TSpineManagerAlt scoped;
    scoped.Init(root_, 5);
    EXPECT_EQ(root_->GetChildCount(), 2u);
  }
  // The controller's layer leaves with it.
  EXPECT_EQ(root_->GetChildCount(), 1u);
}

TEST_F(SpineControllerTest, ARegisteredSpriteFollowsTheClockFromItsFirstUpdate) {
  // The updater list is shared by the whole program, so the checks compare with the count before
  // the sprite and not with a fixed number.
  const size_t before = UpdaterList::Centre().GetCount();
  {
    TSpineSprite::Ptr s = TSpineSprite::Create(0, "anims/figure.json", "anims/figure.atlas", 1, true);
    EXPECT_EQ(UpdaterList::Centre().GetCount(), before + 1);
    ASSERT_TRUE(s->PlayAnim(0, "idle", true));
    s->SetVisible(false);  // hidden sprites advance too
    s->Update();
    // The first Update only notes the clock: the track stays at 0 and lastClock is set, so time
    // from before that call is not played.
    EXPECT_FLOAT_EQ(s->spine->getCurrent(0)->time, 0);
    EXPECT_NE(s->lastClock, 0u);
    EXPECT_FLOAT_EQ(s->Dur(0), 2);
    EXPECT_TRUE(s->UpdateDT(1));  // hidden: nothing advances
    EXPECT_FLOAT_EQ(s->spine->getCurrent(0)->time, 0);
  }
  EXPECT_EQ(UpdaterList::Centre().GetCount(), before);
  // A sprite without a skeleton must still take every call made here: playing fails, updating
  // returns true and the duration is 0.
  TSpineSprite::Ptr empty = TSpineSprite::Create(0, "", "", 1, false);
  EXPECT_EQ(empty->spine, nullptr);
  EXPECT_FALSE(empty->PlayAnim(0, "idle", true));
  EXPECT_TRUE(empty->UpdateDT(1));
  EXPECT_EQ(empty->Dur(0), 0);
}

// The arm's quad lies 10-20 right of and 0-40 above the skeleton's origin;
// the sprite puts that origin at its position, scaled by its scale and
// faded by its alpha.
TEST_F(SpineControllerTest, TheSpriteDrawsItsSkeletonAtItsPlace) {
  // The boxes follow from position and scale. At (300, 200) and scale 1 the quad spans 300 + 10 to
  // 300 + 20 across and 200 - 40 to 200 down; at (600, 500) and scale 2 it spans 620 to 640 and
  // 420 to 500. Half alpha over black turns white 255 into about 128.
  struct Case {
    float x, y, scale, alpha;
    rendertest::Rect box;
    int grey;
  } cases[] = {
      {300, 200, 1, 1, {310, 160, 320, 200}, 255},
      {600, 500, 2, 1, {620, 420, 640, 500}, 255},
      {300, 200, 1, 0.5f, {310, 160, 320, 200}, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    TSpineSprite::Ptr s = TSpineSprite::Create(0, "anims/figure.json", "anims/figure.atlas", 1, false);
    spSkeleton* sk = s->spine->mSkeleton;
    for (int i = 0; i < sk->slotsCount; ++i)
      if (sk->slots[i].data->name != "arm") sk->slots[i].attachment = nullptr;
    s->spec = Kivo::TDrawSpec(KivoVector2(c.x, c.y), c.alpha, c.scale);
    // The background is black, so any pixel with red in it belongs to the skeleton.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Kivo::Graphics g(nullptr);
    s->Draw(&g, Kivo::TDrawSpec(), -1);
    Kivo::Graphics::Finalize();
    const gltest::Image frame = gltest::readFrame();
    EXPECT_EQ(rendertest::boxOf(frame, [](gltest::RGBA p) { return p.r > 0; }), c.box);
    // Sampled two pixels inside the corner, away from the edge; the tolerance of 2 absorbs
    // rounding of the faded value.
    EXPECT_NEAR(frame.at(c.box.left + 2, c.box.top + 2).r, c.grey, 2);
  }
}

}  // namespace
