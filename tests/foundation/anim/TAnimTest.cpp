/*
 * Drives TAnimManager and the TAnim objects it holds through short XML animations, and reads back
 * names, flags and sprite positions after each update. The fixture writes the animation files and
 * makes a parent sprite before each test, so a test starts with AddAnim and then steps time by
 * hand through Update. Lengths are chosen so that a step's effect can be worked out, such as 0.2 s
 * of a 0.5 s animation. The last test leaves playback aside and compares the part images
 * PreloadTextures cuts with the pixels of the sheet they come from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/MTRand.h"
#include "game/foundation/anim/TAnim.h"
#include "tests/foundation/sprites/SpriteGLSupport.h"

namespace {

using Kivo::KivoVector2;
using Kivo::TAnimManager;

// An empty time leaves the attribute out altogether, which is how "zero" comes to have a length of
// 0. The part's x runs from 0 to 100, so a sprite standing at 100 shows the last frame.
std::string animation(const std::string& id, const std::string& time) {
  return "<Animation id='" + id + "'" + (time.empty() ? "" : " time='" + time + "'") +
         "><part name='p' moving_type='line' texture='0:0:8:8:0:0'>"
         "<pos time='0' x='0' alpha='1'/><pos time='1' x='100' alpha='1'/></part></Animation>";
}

// The idle variants all last 1 s, which loopEnds depends on; "wave" lasts 0.5 s so that a one-shot
// ends well before an idle loop would.
const std::string kNamed = "<root>" + animation("idle", "1") + animation("idle1", "1") +
                           animation("idle2", "1") + animation("idle3", "1") +
                           animation("wave", "0.5") + animation("zero", "") + "</root>";
// Holds a playable animation but none called "idle", so the fallback name is not found either.
const std::string kNoIdle = "<root>" + animation("wave", "1") + "</root>";

class TAnimTest : public spritetest::SpriteGLTest {
 protected:
  void SetUp() override {
    SpriteGLTest::SetUp();
    writeFile("named.xml", kNamed);
    writeFile("noidle.xml", kNoIdle);
    parent_ = TSprite::Create(0);
  }
  // Names played after each of n loop ends of an object in idle mode.
  std::vector<std::string> loopEnds(TAnim& a, int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
      // One second is the full length of "idle" and of each variant, so one update crosses one
      // loop end and the name read next is the new choice. A variant of another length would break
      // that pairing.
      a.Update(1.0f);
      names.push_back(a.currentName);
    }
    return names;
  }
  TSprite::Ptr parent_;
};

TEST_F(TAnimTest, AOneShotReportsItsEndThenIdles) {
  // The same checks run with parts hung in a parent sprite's tree and with a manager that has no
  // parent, since the timing must not depend on who draws.
  for (bool inTree : {true, false}) {
    SCOPED_TRACE(inTree ? "in the tree" : "self-drawn");
    TAnimManager manager = inTree ? TAnimManager(parent_, false) : TAnimManager();
    manager.AddAnim("hero", "named.xml", KivoVector2(10, 20), 0, false, "idle", 1, false, nullptr);
    TAnim* hero = manager.GetAnim("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->active);
    EXPECT_EQ(hero->currentName, "idle");
    manager.RunAnimOnce("hero", "wave");
    EXPECT_EQ(hero->currentName, "wave");
    EXPECT_FALSE(hero->idleMode);
    // While a one-shot plays, its updates answer false, the one in which it
    // ends too; the next, back in the idle loop, answers true.
    EXPECT_FALSE(manager.Update(0.2f));
    // 0.2 s of a 0.5 s animation is a progress of 0.4. The second update brings 0.8, and the third
    // passes 1 and ends it.
    EXPECT_NEAR(hero->progress, 0.4f, 1e-6);
    EXPECT_FALSE(manager.Update(0.2f));
    EXPECT_EQ(hero->currentName, "wave");
    EXPECT_FALSE(manager.Update(0.2f)) << "the update in which it ends";
    EXPECT_EQ(hero->currentName, "idle");
    EXPECT_TRUE(hero->idleMode);
    EXPECT_FALSE(hero->once);
    EXPECT_TRUE(manager.Update(0.2f));
    // A whole second crosses the end of the 1 s idle loop wherever in it the object stands.
    EXPECT_TRUE(manager.Update(1.0f)) << "a loop's end is no one-shot's";
  }
}

TEST_F(TAnimTest, PartsLiveInTheParentsTree) {
  TAnimManager manager(parent_, true);
  EXPECT_EQ(parent_->name, L"SpriteHolder");
  ASSERT_EQ(parent_->GetChildCount(), 1u);
  TSprite::Ptr layer = parent_->GetAllChildren().front();
  EXPECT_EQ(layer->name, L"AnimationManagerHolder");
  manager.AddAnim("hero", "named.xml", KivoVector2(10, 20), 0, false, "idle", 3, false, nullptr);
  // The same name is added twice on purpose: both objects are kept, and GetAnim finds the one
  // added first, at x 10.
  manager.AddAnim("hero", "named.xml", KivoVector2(50, 20), 0, false, "idle", 3, false, nullptr);
  TAnim* hero = manager.GetAnim("hero");
  ASSERT_EQ(layer->GetChildCount(), 2u);
  EXPECT_EQ(layer->GetAllChildren().front(), hero->holder);
  EXPECT_EQ(hero->holder->name, L"TAnimHolder: named.xml") << "named before the manager names it";
  EXPECT_EQ(hero->holder->spec.transform.m20, 10) << "the position goes to the holder";
  EXPECT_EQ(hero->current->rootSprite, hero->holder);
  manager.RunAnimOnce("hero", "wave");
  EXPECT_EQ(layer->GetChildCount(), 2u) << "a new animation takes the old holder's place";
  EXPECT_EQ(hero->holder->name, L"TAnimHolder: hero");
  // The position must be carried over to the new holder, or the object would jump when its
  // animation changes.
  EXPECT_EQ(hero->holder->spec.transform.m20, 10);
  manager.RemoveAnim("hero");
  EXPECT_EQ(layer->GetChildCount(), 1u);
  EXPECT_EQ(manager.GetAnim("hero")->position.x, 50) << "the first of the name went";
  // Unknown names are ignored by both calls, so the count below stays at the one object left.
  manager.RemoveAnim("nobody");
  manager.RunAnimOnce("nobody", "wave");
  EXPECT_EQ(manager.animations.size(), 1u);
}

TEST_F(TAnimTest, OneIdleVariantPlaysOnAboutAThirdOfTheLoopEnds) {
  TAnimManager manager;
  // The fourth argument is the number of idle variants: 1 lists "idle1", and 3 in the next test
  // lists "idle1" to "idle3".
  manager.AddAnim("a", "named.xml", KivoVector2(0, 0), 1, false, "idle", 0, false, nullptr);
  TAnim* a = manager.GetAnim("a");
  ASSERT_EQ(a->idleList, (std::vector<std::string>{"idle1"}));
  Kivo::SRand(1234);
  const std::vector<std::string> first = loopEnds(*a, 1000);
  // Seeding again restarts the random sequence. The second run begins on whatever animation the
  // first ended with, so equal results also show that the choice does not depend on it.
  Kivo::SRand(1234);
  EXPECT_EQ(loopEnds(*a, 1000), first) << "the same seed, the same choices";
  const long variants = std::count(first.begin(), first.end(), "idle1");
  // The two counts adding up to 1000 shows that no other name was ever played.
  EXPECT_EQ(std::count(first.begin(), first.end(), "idle") + variants, 1000);
  // A third of 1000 is about 333, with a spread of roughly 15, so 300 to 400 leaves ample room. A
  // change in how random numbers are drawn can move the count without leaving the range.
  EXPECT_GT(variants, 300);
  EXPECT_LT(variants, 400);
}

// Pins which variants come up when the list has several: "idle1" and "idle2" do, "idle3" does not.
// With a single variant, as in the test before, that one is played.
TEST_F(TAnimTest, TheLastIdleVariantIsNeverDrawn) {
  TAnimManager manager;
  manager.AddAnim("a", "named.xml", KivoVector2(0, 0), 3, false, "idle", 0, false, nullptr);
  TAnim* a = manager.GetAnim("a");
  ASSERT_EQ(a->idleList, (std::vector<std::string>{"idle1", "idle2", "idle3"}));
  Kivo::SRand(99);
  const std::vector<std::string> ends = loopEnds(*a, 600);
  EXPECT_GT(std::count(ends.begin(), ends.end(), "idle1"), 30);
  EXPECT_GT(std::count(ends.begin(), ends.end(), "idle2"), 30);
  EXPECT_EQ(std::count(ends.begin(), ends.end(), "idle3"), 0);
}

TEST_F(TAnimTest, BlockingAndPause) {
  TAnimManager manager;
  manager.AddAnim("a", "named.xml", KivoVector2(0, 0), 0, false, "idle", 0, false, nullptr);
  TAnim* a = manager.GetAnim("a");
  a->blocking = true;
  manager.RunAnimOnce("a", "wave");
  EXPECT_EQ(a->currentName, "idle") << "nothing starts while blocking";
  manager.Pause(true);
  // A paused manager still answers true, as it does for an object in its idle loop.
  EXPECT_TRUE(manager.Update(0.5f));
  EXPECT_EQ(a->progress, 0) << "a paused manager does not advance";
  manager.Pause(false);
  // Half of the 1 s loop, so the flag must still stand; the next half reaches the end and clears
  // it.
  manager.Update(0.5f);
  EXPECT_TRUE(a->blocking);
  manager.Update(0.5f);
  EXPECT_FALSE(a->blocking) << "cleared when the running animation ends";
  manager.RunAnimOnce("a", "wave");
  EXPECT_EQ(a->currentName, "wave");
  manager.RunAnimOnce("a", "fly");
  EXPECT_EQ(a->currentName, "wave") << "a name the file lacks changes nothing";
}

TEST_F(TAnimTest, AStopAtEndOneShotFreezesOnItsLastFrame) {
  TAnimManager manager;
  manager.AddAnim("a", "named.xml", KivoVector2(0, 0), 0, false, "idle", 0, false, nullptr);
  TAnim* a = manager.GetAnim("a");
  manager.RunAnimOnceAndStop("a", "wave");
  EXPECT_TRUE(a->stopAtEnd);
  // 0.6 s passes the 0.5 s end. The answer is false as for any ending one-shot, but the object
  // keeps "wave" instead of going back to "idle".
  EXPECT_FALSE(manager.Update(0.6f));
  EXPECT_TRUE(a->frozen);
  EXPECT_EQ(a->currentName, "wave");
  const float x = a->current->bones[0]->sprite->spec.transform.m20;
  manager.Update(0.3f);
  EXPECT_EQ(a->current->bones[0]->sprite->spec.transform.m20, x) << "frozen";
  // SetPos lays the parts out again even while frozen, and only then is x compared with the last
  // frame's 100. The check before it proves just that an update leaves x alone.
  a->SetPos(KivoVector2(0, 0));
  EXPECT_NEAR(a->current->bones[0]->sprite->spec.transform.m20, 100, 1e-3) << "the last frame";
}

TEST_F(TAnimTest, AZeroLengthAnimationEndsAtOnce) {
  TAnimManager manager;
  manager.AddAnim("a", "named.xml", KivoVector2(0, 0), 0, false, "zero", 0, false, nullptr);
  TAnim* a = manager.GetAnim("a");
  ASSERT_EQ(a->currentName, "zero");
  EXPECT_EQ(a->current->Time(), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(manager.Update(0.1f));
    // Progress is time over length, and a length of 0 could turn it into infinity or NaN, which
    // would then stay in every later sum.
    EXPECT_TRUE(std::isfinite(a->progress));
  }
  manager.RunAnimOnce("a", "zero");
  EXPECT_FALSE(manager.Update(0.0f)) << "a one-shot of no length ends in its first update";
  // The object returns to "idle", not to "zero", the name it was added with.
  EXPECT_EQ(a->currentName, "idle");
}

TEST_F(TAnimTest, MissingAnimations) {
  TAnimManager manager;
  manager.AddAnim("fallback", "named.xml", KivoVector2(0, 0), 0, false, "fly", 0, false, nullptr);
  EXPECT_EQ(manager.GetAnim("fallback")->currentName, "idle");
  manager.AddAnim("none", "noidle.xml", KivoVector2(0, 0), 0, false, "fly", 0, false, nullptr);
  TAnim* none = manager.GetAnim("none");
  // The object is registered although nothing can play, so callers get a non-null pointer whose
  // current is null; Update and Draw must cope with that.
  EXPECT_FALSE(none->active);
  EXPECT_EQ(none->current, nullptr);
  EXPECT_TRUE(none->Update(1));
  none->RunAnimLoop("wave");
  EXPECT_EQ(none->current, nullptr) << "a loop needs a running animation";
  Kivo::Graphics g;
  none->Draw(&g);
  EXPECT_EQ(manager.GetAnim("nobody"), nullptr);
}

}  // namespace

namespace {

TEST_F(TAnimTest, PreloadCutsEveryPartOutOfTheLoadedSheet) {
  ASSERT_EQ(runScript("make_bone_animation.py", ""), 0);
  TAnimManager manager;
  std::map<std::string, Kivo::SharedItemRef<Kivo::KivoImage>> parts;
  // No image called "nosheet" exists, and parts are cut only from a sheet of the file's own name.
  writeFile("nosheet.xml", "<root><Animation id='a'><part name='p' texture='0:0:4:4:0:0'/>"
                          "</Animation></root>");
  manager.PreloadTextures("nosheet.xml", &parts);
  EXPECT_TRUE(parts.empty()) << "nothing without a sheet";

  Kivo::ImageManager* images = app_->GetImageManager();
  ASSERT_NE(images, nullptr);
  Kivo::SharedItemRef<Kivo::KivoImage> sheet = images->GetSharedImage("helper", "", true);
  ASSERT_NE(sheet.Get(), nullptr);
  manager.PreloadTextures("helper.xml", &parts);
  struct Part {
    const char* name;
    int x, y, w, h;
  };
  const Part expected[] = {
      {"body", 0, 0, 48, 64}, {"head", 56, 0, 40, 40}, {"arm", 100, 0, 14, 44}, {"hand", 56, 48, 20, 20}};
  ASSERT_EQ(parts.size(), 4u);
  const uint32_t* all = sheet->GetBits();
  // Each part's pixels are packed at its own width, while the sheet's rows are as long as the
  // whole sheet, hence the two different strides. Every seventh row and fifth column is enough to
  // catch a shifted cut.
  for (const Part& p : expected) {
    Kivo::KivoImage* img = parts[p.name].Get();
    ASSERT_NE(img, nullptr) << p.name;
    ASSERT_EQ(img->GetWidth(), p.w) << p.name;
    ASSERT_EQ(img->GetHeight(), p.h) << p.name;
    const uint32_t* bits = img->GetBits();
    for (int y = 0; y < p.h; y += 7)
      for (int x = 0; x < p.w; x += 5)
        ASSERT_EQ(bits[y * p.w + x], all[(p.y + y) * sheet->GetWidth() + p.x + x])
            << p.name << " at " << x << "," << y;
  }

  // A part reaching past the sheet is cut to what lies on it.
  writeFile("helper.xml",
            "<root><Animation id='a'><part name='edge' texture='120:120:40:40:0:0'/>"
            "<part name='off' texture='500:500:4:4:0:0'/></Animation></root>");
  // Emptied so that the counts below speak only of the new file; the sheet image itself is
  // unchanged.
  parts.clear();
  manager.PreloadTextures("helper.xml", &parts);
  ASSERT_EQ(parts.count("edge"), 1u);
  // The part starts at 120 and asks for 40, but the sheet ends at 128, so 8 remain each way.
  EXPECT_EQ(parts["edge"]->GetWidth(), 8);
  EXPECT_EQ(parts["edge"]->GetHeight(), 8);
  // Asked with count, because indexing the map would insert the missing name.
  EXPECT_EQ(parts.count("off"), 0u);
}

}  // namespace
