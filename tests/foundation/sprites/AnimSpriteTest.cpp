// Frame animations from the content script's animsprite file and from files
// written here: playback over the application clock the test sets, files
// shared between sprites, the frame transform, drawing and hit tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/sprites/AnimSprite.h"
#include "tests/foundation/sprites/SpriteGLSupport.h"
#include "tests/foundation/sprites/SpriteTestSupport.h"

namespace {

using Kivo::KivoVector2;
using Kivo::TDrawSpec;

class AnimSpriteTest : public spritetest::SpriteGLTest {
 protected:
  // Frames shown at each 50 ms over the given time, -1 while none changed.
  std::vector<int> Run(TAnimSprite& s, int ms, int step = 50) {
    std::vector<int> shown;
    for (int t = step; t <= ms; t += step) {
      app_->now += step;
      s.Update();
      shown.push_back(s.currentFrame);
    }
    return shown;
  }
};

TEST_F(AnimSpriteTest, PlaybackFollowsDelaysPausesAndTheLoopRule) {
  struct Case {
    const char* what;
    const char* animation;
    bool slow;
    int step;               // ms between updates
    std::vector<int> want;  // after each update
    bool playingAfter;
  };
  const std::vector<Case> cases = {
      {"once: 0, 1, 2 a delay apart, and the last stays",
       "once",
       false,
       50,
       {9, 0, 0, 1, 1, 2, 2, 2},
       false},
      {"loop: round and round", "loop", false, 50, {9, 0, 0, 1, 1, 2, 2, 3, 3, 0, 0, 1}, true},
      // The pause step runs a delay after frame 0 and holds the next step
      // for the pause and one more delay.
      {"a pause of 300 after frame 0 shows frame 1 at 600",
       "blink",
       false,
       50,
       {9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
       true},
      {"slow motion: 800 ms count as 100", "once", true, 80, {9, 9, 9, 9, 9, 9, 9, 9, 9, 0}, true},
      {"an unknown animation leaves it stopped", "none", false, 50, {9, 9, 9}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = TAnimSprite::Create(0, "anim/sparkle.xml", false);
    ASSERT_EQ(s->frames.size(), 4u);
    s->currentFrame = 9;  // what shows until the first step
    s->slowMotion = c.slow;
    s->Play(c.animation);
    EXPECT_EQ(Run(*s, int(c.want.size()) * c.step, c.step), c.want);
    EXPECT_EQ(s->IsPlaying(), c.playingAfter);
  }
}

TEST_F(AnimSpriteTest, PausedTimeIsNotCountedAndTheCentreListRunsSprites) {
  auto s = TAnimSprite::Create(0, "anim/sparkle.xml", false);
  s->Play("once");
  s->Play("loop");
  EXPECT_EQ(s->queue.size(), 1u) << "playing twice leaves only the second queued";
  app_->now += 50;
  UpdaterList::Centre().UpdateUpdaters();
  UpdaterList::Centre().SetPauseUpdaters(true);
  app_->now += 500;
  UpdaterList::Centre().UpdateUpdaters();
  EXPECT_EQ(s->currentFrame, 0) << "no step while paused";
  UpdaterList::Centre().SetPauseUpdaters(false);
  app_->now += 40;
  UpdaterList::Centre().UpdateUpdaters();
  EXPECT_EQ(s->currentFrame, 0);
  app_->now += 10;
  UpdaterList::Centre().UpdateUpdaters();
  EXPECT_EQ(s->currentFrame, 0) << "the first step: frame 0 after 100 counted ms";
  app_->now += 100;
  UpdaterList::Centre().UpdateUpdaters();
  EXPECT_EQ(s->currentFrame, 1);
  const size_t before = UpdaterList::Centre().GetCount();
  s.reset();
  EXPECT_EQ(UpdaterList::Centre().GetCount(), before - 1) << "a destroyed sprite leaves the list";
}

TEST_F(AnimSpriteTest, SharedTexturesPlayIndependentlyAndOutliveTheirSprites) {
  auto texture = TAnimatedTexture::Create("anim/sparkle.xml", false);
  ASSERT_EQ(texture->frames.size(), 4u);
  EXPECT_EQ(texture->imagePath, "anim/sparkle");
  ASSERT_NE(texture->image.Get(), nullptr);
  auto a = TAnimSprite::Create(0, texture), b = TAnimSprite::Create(0, texture);
  EXPECT_EQ(a->texture.Get(), texture->image.Get());
  a->Play("loop");
  b->Play("once");
  Run(*a, 250);
  Run(*b, 250);
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_FALSE(b->IsPlaying());
  a.reset();
  EXPECT_EQ(b->frames.size(), 4u);
  EXPECT_EQ(b->frames[3]->x, 3 * 34) << "the shared frames are intact";
  // Loading a file into a sharing sprite gives it its own copy; the
  // texture's frames stay the texture's.
  b->LoadThat("anim/sparkle.xml", false);
  EXPECT_FALSE(b->borrowed);
  EXPECT_NE(b->frames[0], texture->frames[0]);
  b.reset();
  EXPECT_EQ(texture->frames[1]->x, 34);

  // A missing file: the log line, no frames, nothing drawn.
  testsupport::LogCapture log;
  auto none = TAnimatedTexture::Create("anim/none.xml", false);
  EXPECT_TRUE(none->frames.empty());
  EXPECT_TRUE(log.contains("Animation file anim/none.xml error: "));
}

TEST_F(AnimSpriteTest, FrameTransformsDrawingAndHitTests) {
  writeFile("xf.xml",
            "<animsprite><img path='anim/sparkle' regx='3' regy='4'/><framelist>"
            "<f regx='16' regy='16' x='34' y='0' w='32' h='32' xform='0 -1 1 0 5 7'/>"
            "<f x='0' y='0' w='32' h='32' xform='2'/>"
            "<f x='0' y='0' w='8' h='8' xform='1  0 0 1 zz 3 9 9'/>"
            "</framelist><func><a name='x' delay='10' type='once'><framemap seq='1'/>"
            "<other/></a><a name='x' delay='99' type='loop'/></func></animsprite>");
  auto s = TAnimSprite::Create(0, "xf.xml", false);
  ASSERT_EQ(s->frames.size(), 3u);
  EXPECT_EQ(spritetest::RecordingGraphics::Matrix(s->frames[0]->matrix), "0 -1 1 0 5 7");
  EXPECT_EQ(spritetest::RecordingGraphics::Matrix(s->frames[1]->matrix), "2 0 0 1 0 0");
  EXPECT_EQ(spritetest::RecordingGraphics::Matrix(s->frames[2]->matrix), "1 0 0 1 0 3")
      << "an unreadable number keeps its default but uses its slot; a seventh is ignored";
  ASSERT_EQ(s->functions.count("x"), 1u);
  EXPECT_EQ(s->functions["x"]->delay, 10) << "the first of two animations of one name wins";
  EXPECT_EQ(s->functions["x"]->steps.size(), 1u);
  EXPECT_DOUBLE_EQ(s->regX, 3.0);

  // Frame 0 (green) at (100, 50): the frame's turn after the sprite's
  // scale, its offset added, its registration point on the position.
  spritetest::RecordingGraphics g;
  g.names[s->texture.Get()] = "sheet";
  s->spec.transform.Scale(2, 2);
  s->spec.transform.m20 = 100;
  s->spec.transform.m21 = 50;
  s->Draw(&g, TDrawSpec(KivoVector2(0, 0), 1, 1), -1);
  EXPECT_EQ(g.calls,
            std::vector<std::string>{"sheet m 0 -2 2 0 105 57 a255 src 34,0,32,32 pivot 16,16"});
  // The frame turns (x, y) into (y, -x) before the scale: the 32 x 32 frame
  // covers x 105 +- 32 and y 57 +- 32 with its corners' mark elsewhere.
  EXPECT_TRUE(s->HitTest({105 + 30, 57 - 30}, false));
  EXPECT_FALSE(s->HitTest({105 + 34, 57}, true));
  s->currentFrame = 7;  // beyond the list: nothing drawn, nothing hit
  g.calls.clear();
  s->Draw(&g, TDrawSpec(KivoVector2(0, 0), 1, 1), -1);
  EXPECT_TRUE(g.calls.empty());
  EXPECT_FALSE(s->HitTest({105, 57}, true));
  EXPECT_EQ(s->GetRect(), Kivo::TRect<int>());
}

}  // namespace
