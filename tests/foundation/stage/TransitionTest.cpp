// Changes behind fades, counted in frames of the real widget manager: when
// the stage's change happens, how the veil's alpha moves, when the fade goes;
// and the restore widget's timing in frames.
#include <gtest/gtest.h>

#include "game/foundation/stage/RestoreWidget.h"
#include "tests/foundation/stage/ShellFakes.h"
#include "tests/foundation/stage/StageTestSupport.h"

namespace {

using stagetest::Actor;
using stagetest::Log;
using stagetest::StageTest;
using Transitions::TransitionFade;

// The fades in the manager, not counting the stage.
std::vector<TransitionFade*> Fades(Kivo::WidgetManager* wm) {
  std::vector<TransitionFade*> fades;
  for (Kivo::Widget* w : wm->GetChildren())
    if (auto* f = dynamic_cast<TransitionFade*>(w)) fades.push_back(f);
  return fades;
}

class TransitionTest : public StageTest {
 protected:
  Kivo::WidgetManager* wm() { return app.GetWidgetManager(); }
  // Frames until the log grows or the fades are gone; the frame numbers
  // (from 1) at which the log grew, with what it heard.
  std::vector<std::pair<int, Log>> RunFrames(int frames) {
    // Runs all the frames asked for, even after the fades are gone, so a second, late change would
    // show up as another entry. Clearing the log before each frame ties an entry to one frame and
    // drops whatever was logged before the call.
    std::vector<std::pair<int, Log>> heard;
    for (int n = 1; n <= frames; ++n) {
      log.clear();
      app.Frame();
      if (!log.empty()) heard.emplace_back(n, log);
    }
    log.clear();
    return heard;
  }
};

TEST_F(TransitionTest, AFullScreenPushBehindAFadeHappensUnderTheVeilAndPoppingItRestores) {
  PushAll("Ab");
  Actor* c = NewActor();
  stage->Push(L"C", c, nullptr, true, 1);
  EXPECT_TRUE(log.empty()) << "nothing before the midpoint";
  ASSERT_EQ(Fades(wm()).size(), 1u);
  TransitionFade* fade = Fades(wm())[0];
  EXPECT_EQ(fade->mWidth, 1920);
  EXPECT_TRUE(fade->mHasAlpha);
  EXPECT_EQ(stage->GetStageActorWidget(), c) << "the push is under way";

  // Frame by frame: the veil's alpha after each fifth update, the change at
  // the tenth, the fade gone after the twenty-fifth.
  struct Step {
    // The alphas fit a step of 150 every fifth update, held within 0 and 255: 0, 150, then 300 cut
    // to 255, then 105, then -45 cut to 0. The state is 1 from the change at frame 10 and 2 by
    // frame 20.
    int frame, alpha, state;
  } steps[] = {{4, 0, 0}, {5, 150, 0}, {9, 150, 0}, {10, 255, 1}, {15, 105, 1}, {20, 0, 2}};
  int frame = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.frame);
    // frame carries on from row to row, so each frame up to 20 runs once and has its log checked:
    // the change may come at 10 and nowhere else.
    while (frame < s.frame) {
      log.clear();
      app.Frame();
      ++frame;
      if (frame == 10) {
        EXPECT_EQ(log, (Log{"b deactivated", "C push"}));
      } else {
        EXPECT_TRUE(log.empty()) << frame;
      }
    }
    EXPECT_EQ(fade->GetAlpha(), s.alpha);
    EXPECT_EQ(fade->GetFadeState(), s.state);
  }
  EXPECT_EQ(Children(), "C");
  EXPECT_EQ(stage->GetStageActorWidget(), nullptr);
  EXPECT_TRUE(c->pushedWidgetSeen);
  // fade is not touched from here on, since the 25th update takes it out of the manager.
  for (; frame < 24; ++frame) app.Frame();
  EXPECT_EQ(Fades(wm()).size(), 1u);
  app.Frame();
  EXPECT_TRUE(Fades(wm()).empty()) << "gone after the 25th update";

  stage->Pop(9, 4);  // changes at once, then the veil clears
  EXPECT_EQ(log, (Log{"C pop 9", "b activated 9"}));
  EXPECT_EQ(Children(), "Ab");
  EXPECT_EQ(Stack(), "Ab");
  log.clear();
  EXPECT_TRUE(RunFrames(30).empty()) << "a fade calls back once";
  EXPECT_TRUE(Fades(wm()).empty());
}

TEST_F(TransitionTest, EachTransitionTypeChangesOnceAtItsMidpointAndThenGoes) {
  struct Case {
    int type;
    int changeFrame;  // 0: during the call
    int goneAfter;
  } cases[] = {{1, 10, 25},  {2, 10, 25}, {3, 0, 15}, {4, 0, 15},
               {-1, 10, 25}, {0, 0, 0},   {7, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    while (!stage->GetActors().empty()) stage->_Pop(0);
    PushAll("Ab");
    stage->Pop(2, c.type);
    // In both variables 0 means it happened during Pop itself and -1 that it is still to come. A
    // change already seen makes the check in the loop fail on a second one.
    int changedAt = log.empty() ? -1 : 0;
    int goneAt = Fades(wm()).empty() ? 0 : -1;
    for (int n = 1; n <= 40; ++n) {
      log.clear();
      app.Frame();
      if (!log.empty()) {
        EXPECT_EQ(changedAt, -1) << "changed again at " << n;
        changedAt = n;
        EXPECT_EQ(log, (Log{"b pop 2", "A activated 2"}));
      }
      if (goneAt < 0 && Fades(wm()).empty()) goneAt = n;
    }
    EXPECT_EQ(changedAt, c.changeFrame);
    EXPECT_EQ(goneAt, c.goneAfter);
    EXPECT_EQ(Stack(), "A");
    EXPECT_EQ(stagetest::gTipsMade, 0) << "each fade's tips go with it";
  }
}

TEST_F(TransitionTest, AVeilStartedLaterDoesNotRepeatTheLastChange) {
  PushAll("Abc");
  stage->Pop(1, 1);
  RunFrames(30);
  EXPECT_EQ(Stack(), "Ab");
  // This veil has no change given to it. If the stage still kept the finished pop, b would go at
  // frame 10.
  stage->StartTransition(1);
  EXPECT_TRUE(RunFrames(30).empty());
  EXPECT_EQ(Stack(), "Ab");
}

TEST_F(TransitionTest, PopActorBehindAFadeAndPopToBehindAFade) {
  PushAll("Abc");
  stage->PopActor(byName['b'], 8, 1);
  EXPECT_EQ(RunFrames(30), (std::vector<std::pair<int, Log>>{{10, {"b pop 8"}}}));
  EXPECT_EQ(Stack(), "Ac");
  stage->PopTo(L"A", 3, 2);
  EXPECT_EQ(RunFrames(30), (std::vector<std::pair<int, Log>>{{10, {"c pop 3", "A activated 3"}}}));
  // One popped by someone else before the midpoint is not popped twice.
  PushAll("d");
  stage->PopActor(byName['d'], 8, 1);
  // Takes d off at once, so the fade reaches its midpoint with nothing left to pop.
  stage->Pop(0, 0);
  log.clear();
  EXPECT_TRUE(RunFrames(30).empty());
}

TEST_F(TransitionTest, CleanUpDuringADelayedPushCompletesThePushFirst) {
  PushAll("A");
  stage->Push(L"b", NewActor(), nullptr, false, 1);
  // One frame is well short of the tenth, so the push is still waiting when CleanUp() comes.
  // Carrying it out first lets b hear a push before its pop.
  app.Frame();
  stage->CleanUp();
  EXPECT_EQ(log, (Log{"A deactivated", "b push", "b pop -2", "A pop -2"}));
  log.clear();
  EXPECT_TRUE(RunFrames(30).empty()) << "the cleared stage's midpoint does nothing";
}

TEST_F(TransitionTest, AStageDeletedBeforeItsMidpointIsNotCalledBack) {
  PushAll("Ab");
  stage->Pop(0, 1);
  app.GetWidgetManager()->RemoveWidget(stage);
  delete stage;
  // The new stage goes into the fixture's own pointer, which the actors refer to and TearDown()
  // removes and deletes. The 30 frames then pass the tenth, where the old pop was due, and the
  // 25th, where the fade goes.
  stage = new VoruZuvuder::Stage;
  app.GetWidgetManager()->AddWidget(stage);
  RunFrames(30);
  EXPECT_TRUE(Fades(wm()).empty());
}

class RestoreTest : public StageTest {
 protected:
  Kivo::RestoreWidget* Shown() {
    for (Kivo::Widget* w : app.GetWidgetManager()->GetChildren())
      if (auto* r = dynamic_cast<Kivo::RestoreWidget*>(w)) return r;
    return nullptr;
  }
};

TEST_F(RestoreTest, TheOverlayStaysOpaqueThenFadesOverFramesAndGoes) {
  stage->PushRestoreWidget();
  Kivo::RestoreWidget* restore = Shown();
  ASSERT_NE(restore, nullptr);
  EXPECT_EQ(stage->GetRestoreWidget(), restore);
  EXPECT_EQ(restore->mWidth, 1920);
  // Far more than the 125 frames a fade lasts, so time alone doesn't start one.
  for (int n = 0; n < 300; ++n) app.Frame();
  EXPECT_FLOAT_EQ(restore->GetAlpha(), 1.0f) << "steady until told";

  // The stage lets go of the overlay at once, but the manager keeps it until the 126th frame, so
  // restore can still be read.
  stage->PopRestoreWidget();
  EXPECT_EQ(stage->GetRestoreWidget(), nullptr);
  EXPECT_FLOAT_EQ(restore->GetDuration(), 125.0f);
  // Frames after FadeIn and the alpha after each: opaque for 50 frames,
  // then down from 0.6 to nothing at the 125th; out at the 126th.
  struct Step {
    // From 0.6 at frame 51 the alpha falls by 0.008 a frame, which is 0.6 over 75 frames. At 88,
    // 37 frames on, that is 0.6 - 0.296 = 0.304; at 125 it is 0.6 - 0.592 = 0.008.
    int frame;
    float alpha;
  } steps[] = {{1, 1.0f}, {50, 1.0f}, {51, 0.6f}, {88, 0.304f}, {125, 0.008f}};
  int frame = 0;
  for (const Step& s : steps) {
    while (frame < s.frame) {
      app.Frame();
      ++frame;
    }
    ASSERT_EQ(Shown(), restore) << s.frame;
    EXPECT_NEAR(restore->GetAlpha(), s.alpha, 1e-5) << s.frame;
  }
  app.Frame();
  EXPECT_EQ(Shown(), nullptr) << "about two seconds in all at 60 frames a second";
}

TEST_F(RestoreTest, AFadeStartedInTheFirstFrameWaitsForTheFirstUpdate) {
  stage->PushRestoreWidget();
  Kivo::RestoreWidget* restore = Shown();
  stage->PopRestoreWidget();
  EXPECT_FLOAT_EQ(restore->GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(restore->GetElapsed(), 0.0f);
  app.Frame();
  // Elapsed time is counted in frames: one Frame() adds 1, not the 1/60 it passes to the manager.
  EXPECT_FLOAT_EQ(restore->GetElapsed(), 1.0f);
}

TEST_F(RestoreTest, ANewOverlayReplacesTheOldAndOneRemovedElsewhereIsForgotten) {
  stage->PushRestoreWidget();
  Kivo::RestoreWidget* first = Shown();
  stage->PushRestoreWidget();
  app.Frame();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_NE(stage->GetRestoreWidget(), nullptr);
  int overlays = 0;
  for (Kivo::Widget* w : app.GetWidgetManager()->GetChildren())
    overlays += dynamic_cast<Kivo::RestoreWidget*>(w) != nullptr;
  EXPECT_EQ(overlays, 1) << "the first one went";
  (void)first;

  // Goes past the stage, straight to the manager. After the next frame the stage's own pointer
  // must be null, or it would still name an overlay that has left.
  app.GetWidgetManager()->RemoveWidget(stage->GetRestoreWidget());
  app.Frame();
  EXPECT_EQ(stage->GetRestoreWidget(), nullptr);
  stage->PopRestoreWidget();
  stage->PushRestoreWidget();
  EXPECT_NE(Shown(), nullptr);
}

}  // namespace
