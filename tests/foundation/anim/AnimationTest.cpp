/*
 * Loads small keyed animations from XML and checks where their parts land, how opaque they are and
 * how they are mirrored, scaled and drawn. The same file is loaded in two modes: in sprite mode a
 * part's transform leaves out the figure's position, which the root sprite carries, while in
 * matrix mode it holds the final place. A test loads, fetches an animation by id, calls SetPos
 * where the place matters, then Update, and reads the part sprites' draw specs. Update takes a
 * point of the animation from 0 to 1, not an elapsed time.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/anim/Animation.h"
#include "tests/foundation/sprites/SpriteGLSupport.h"

namespace {

using Kivo::KivoVector2;

// One part keyed x = 0 at t = 0 and x = 100 at t = 1, of the given motion.
std::string oneAnimation(const std::string& id, const std::string& motion) {
  // The keys span 0 to 1 whatever the time attribute says: with time='2', Update(0.25) still reads
  // x = 25. The pivot shows in matrix mode, where it shifts the part by -3 in x.
  return "<Animation id='" + id + "' time='2' pivotX='3' pivotY='4'><part name='p' order='1' " +
         motion +
         " texture='0:0:8:8:0:0'><pos time='0' x='0' alpha='1'/>"
         "<pos time='1' x='100' alpha='1'/></part></Animation>";
}

// Seven ids and one duplicate. The last 'line' has no keys, so if it replaced the first one the
// position tests would no longer read 25. In 'nested' the sub-part has the lower order and
// therefore stands before its parent in the bones.
const std::string kKeys =
    "<root>" + oneAnimation("line", "moving_type='line'") + oneAnimation("spline", "") +
    oneAnimation("named_spline", "moving_type='spline'") +
    oneAnimation("step", "moving_type='step'") +
    "<Animation id='defaults' time='1'><part name='p' texture='0:0:8:8:0:0'>"
    "  <pos time='0' x='5' y='6'/><pos time='1' x='5' y='6' alpha='0.5'/>"
    "</part><part name='q' texture='0:0:8:8:0:0'/></Animation>"
    "<Animation id='single' time='1'><part name='p' moving_type='line' texture='0:0:8:8:0:0'>"
    "  <pos time='0.5' x='7' alpha='1'/></part></Animation>"
    "<Animation id='nested' time='1'><part name='p' order='2' moving_type='line' "
    "texture='0:0:8:8:0:0'><pos time='0' x='10' alpha='1'/><pos time='1' x='30' alpha='1'/>"
    "  <movingPart name='c' order='1' moving_type='line' texture='0:0:8:8:0:0'>"
    "    <pos time='0' x='1' y='2' alpha='1'/><pos time='1' x='1' y='2' alpha='1'/>"
    "  </movingPart></part></Animation>"
    "<Animation id='line'><part name='p' texture='0:0:8:8:0:0'/></Animation>"
    "</root>";

class AnimationTest : public spritetest::SpriteGLTest {
 protected:
  void SetUp() override {
    SpriteGLTest::SetUp();
    writeFile("keys.xml", kKeys);
  }
  AnimationManager& load(bool matrixMode) {
    // An id that is already loaded is refused, so without this the second load would keep the
    // animations of the previous mode. Fetch animations again after each load.
    manager_.UnloadAll();
    manager_.Load("keys.xml", matrixMode, false, nullptr, "");
    return manager_;
  }
  static MovingPart* part(Animation* a, size_t i = 0) { return a->bones.at(i); }
  // m20 is the x translation of the part's transform; m21 is the y.
  static float x(MovingPart* p) { return p->sprite->spec.transform.m20; }
  AnimationManager manager_;
};

TEST_F(AnimationTest, KeyedPositionsInBothModes) {
  struct Case {
    const char* id;
    float t, want;
  };
  // The step row at t = 1 wants 0, not 100: the last segment is still the one from 0 to 1, and a
  // step holds its earlier key. The splines match the line because two keys give equal tangents,
  // which makes a straight run.
  const Case cases[] = {{"line", 0.25f, 25},         {"spline", 0.25f, 25},
                        {"named_spline", 0.25f, 25}, {"step", 0.25f, 0},
                        {"line", 1, 100},            {"step", 1, 0},
                        {"spline", 0.5f, 50}};
  for (bool matrixMode : {false, true}) {
    AnimationManager& m = load(matrixMode);
    for (const Case& c : cases) {
      Animation* a = m.getAnimation(c.id);
      ASSERT_NE(a, nullptr) << c.id;
      EXPECT_EQ(a->matrixMode, matrixMode);
      // Matrix mode places through the pivot (3, 4) and the position.
      if (matrixMode) a->SetPos(KivoVector2(500, 0), false);
      a->Update(c.t);
      // For 'line' at 0.25, matrix mode must give 500 - 3 + 25 = 522 and sprite mode plain 25.
      const float origin = matrixMode ? 500 - 3 : 0;
      EXPECT_NEAR(x(part(a)) - origin, c.want, 1e-3)
          << c.id << " at " << c.t << (matrixMode ? " (matrix mode)" : " (sprite mode)");
    }
  }
}

TEST_F(AnimationTest, KeyDefaults) {
  Animation* a = load(false).getAnimation("defaults");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->bones.size(), 2u);
  a->Update(0);
  EXPECT_EQ(part(a, 0)->sprite->spec.alpha, 0) << "a key without alpha has alpha 0";
  EXPECT_EQ(x(part(a, 0)), 5);
  EXPECT_EQ(part(a, 0)->sprite->spec.transform.m21, 6);
  a->Update(0.5f);
  // Halfway from the missing alpha, 0, to 0.5.
  EXPECT_NEAR(part(a, 0)->sprite->spec.alpha, 0.25f, 1e-6) << "alpha is always a line";
  EXPECT_EQ(part(a, 1)->sprite->spec.alpha, 1) << "a part without keys shows, unmoved";
  EXPECT_EQ(part(a, 1)->sprite->spec.transform.m00, 1);

  Animation* single = manager_.getAnimation("single");
  // This update has to come first: it leaves x at 7, which the update at 0.2, before the key at
  // 0.5, must then not touch.
  single->Update(0.9f);
  EXPECT_EQ(x(part(single)), 7) << "constant from its key to 1";
  single->Update(0.2f);
  EXPECT_EQ(x(part(single)), 7) << "before the key the part keeps its state";
}

TEST_F(AnimationTest, SubPartsComposeWithTheirParent) {
  Animation* a = load(false).getAnimation("nested");
  ASSERT_EQ(a->bones.size(), 2u);
  EXPECT_EQ(a->bones[0]->name, "c") << "bones by order";
  EXPECT_EQ(a->rootSprite->GetChildCount(), 2u) << "every batch sprite is a child of the root";
  // The sub-part is updated before its parent, so the first call places it from the parent's old
  // state. The second call, at the same t, finds the parent at 20 and gives 20 + 1 = 21.
  a->Update(0.5f);
  a->Update(0.5f);  // sub-parts read their parent's previous state
  EXPECT_NEAR(x(a->bones[0]), 21, 1e-4);
  EXPECT_NEAR(a->bones[0]->sprite->spec.transform.m21, 2, 1e-4);

  Animation* m = load(true).getAnimation("nested");
  m->SetPos(KivoVector2(100, 50), false);
  // One update is enough in this mode: the parent's 20 is already in the sub-part's place.
  m->Update(0.5f);
  EXPECT_NEAR(x(m->bones[0]), 100 + 20 + 1, 1e-4);
  EXPECT_NEAR(m->bones[0]->sprite->spec.transform.m21, 50 + 2, 1e-4);
  // With no children under the root, drawing the root sprite shows no parts; they are drawn
  // through Animation::Draw.
  EXPECT_EQ(m->rootSprite->GetChildCount(), 0u);
}

TEST_F(AnimationTest, Mirroring) {
  Animation* s = load(false).getAnimation("line");
  s->SetPos(KivoVector2(40, 30), true);
  EXPECT_LT(s->rootSprite->spec.transform.m00, 0);
  EXPECT_EQ(s->rootSprite->spec.transform.m20, 40);
  s->SetPos(KivoVector2(40, 30), true);
  EXPECT_LT(s->rootSprite->spec.transform.m00, 0) << "mirroring twice stays mirrored";
  s->SetPos(KivoVector2(40, 30), false);
  EXPECT_GT(s->rootSprite->spec.transform.m00, 0);

  Animation* m = load(true).getAnimation("line");
  m->SetPos(KivoVector2(200, 0), true);
  // Repeating the update shows that the flip does not toggle or add up, and that the same t gives
  // the same pose. The pivot's shift is not mirrored: 200 - 3 - 25 = 172, where a mirrored pivot
  // would give 178.
  for (int i = 0; i < 3; ++i) {
    m->Update(0.25f);
    EXPECT_LT(part(m)->sprite->spec.transform.m00, 0);
    // Flipped before the placement: the pivot moves the figure, the flip turns it.
    EXPECT_NEAR(x(part(m)), 200 - 3 - 25, 1e-3) << "update " << i;
  }
  m->SetPos(KivoVector2(200, 0), false);
  m->Update(0.25f);
  EXPECT_GT(part(m)->sprite->spec.transform.m00, 0);
  // No Update follows, and the last one was at 0.25: SetPosInstant itself poses the parts, at x =
  // 100 - 3 = 97.
  m->SetPosInstant(KivoVector2(0, 0), false);
  EXPECT_NEAR(x(part(m)), 100 - 3, 1e-3) << "the pose of t = 1";
}

TEST_F(AnimationTest, ScaleAndAlphaReachEveryPart) {
  Animation* m = load(true).getAnimation("nested");
  m->SetScale(2, false);
  m->SetAlpha(0.5f);
  m->SetPos(KivoVector2(0, 0), false);
  m->Update(0);
  // The scale covers the sub-part's offset as well as the parent's key: 2 * 11 = 22, not 2 * 10 +
  // 1 = 21.
  EXPECT_NEAR(x(m->bones[0]), 2 * (10 + 1), 1e-4);
  EXPECT_EQ(m->bones[0]->sprite->spec.alpha, 0.5f);
  EXPECT_EQ(m->bones[1]->sprite->spec.alpha, 0.5f);
}

TEST_F(AnimationTest, WhatIsNotThere) {
  // The capture must exist before the load, which is when the duplicate id is logged.
  testsupport::LogCapture log_;
  AnimationManager& m = load(false);
  EXPECT_TRUE(log_.contains("Anim already existline"));
  EXPECT_EQ(m.animations.size(), 7u);
  EXPECT_EQ(m.getAnimation("fly"), nullptr);
  EXPECT_TRUE(log_.contains("animation fly not found"));
  AnimationManager none;
  none.Load("absent.xml", false, false, nullptr, "");
  // The XML breaks off inside an animation; neither this nor the absent file may leave a partial
  // entry behind.
  writeFile("bad.xml", "<root><Animation id='a'>");
  none.Load("bad.xml", false, false, nullptr, "");
  EXPECT_TRUE(none.animations.empty());
}

// The sample figure of the content script, drawn on the headless surface:
// the body with its feet at the position, the head's chin on its top.
TEST_F(AnimationTest, TheSampleFigureDrawsItsPartsInBothModes) {
  ASSERT_EQ(runScript("make_bone_animation.py", ""), 0);
  for (bool matrixMode : {false, true}) {
    SCOPED_TRACE(matrixMode ? "matrix mode" : "sprite mode");
    AnimationManager figures;
    figures.Load("helper.xml", matrixMode, false, nullptr, "");
    Animation* idle = figures.getAnimation("idle");
    ASSERT_NE(idle, nullptr);
    ASSERT_EQ(idle->bones.size(), 4u);
    idle->SetPos(KivoVector2(400, 300), false);
    idle->Update(0);
    Kivo::Graphics g;
    for (int pass = 0; pass < 2; ++pass) {  // an atlas draws from its second call
      // Cleared on both passes, so the frame read below holds the second pass alone.
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT);
      // In sprite mode the parts hang under the root sprite, so the root is drawn too; matrix mode
      // needs just the animation's own Draw.
      if (!matrixMode) idle->rootSprite->Draw(&g, Kivo::TDrawSpec(), -1);
      idle->Draw(&g);
    }
    Kivo::Graphics::Finalize();
    const gltest::Image frame = gltest::readFrame();
    const rendertest::Rect box = rendertest::drawnBox(frame);
    // y grows downwards and the figure stands at (400, 300), so a top of 205 or less means it
    // rises at least 95 pixels. The two colour samples lie 30 and 76 pixels above the position.
    EXPECT_GE(box.left, 376 - 1);
    EXPECT_LE(box.bottom, 310) << "the hanging hand reaches the feet, no further";
    EXPECT_LE(box.top, 205) << "the head is up";
    EXPECT_TRUE(rendertest::near(frame.at(400, 270), gltest::RGBA{60, 120, 200, 255}, 40))
        << frame.at(400, 270);
    EXPECT_TRUE(rendertest::near(frame.at(400, 224), gltest::RGBA{250, 210, 170, 255}, 40))
        << frame.at(400, 224);
  }
}

}  // namespace
