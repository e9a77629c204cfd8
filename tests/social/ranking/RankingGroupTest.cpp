// The ranking group on the real centre stage: the codes its three windows
// pop it with, one window per group, the previous best beside a lower win,
// the tap-hand tutorials of the first levels, the back key, the capped fade
// and a group without its dim.
#include <functional>
#include <string>

#include "KivoRavez/graphics/Graphics.h"
#include "game/map/windows/LevelInfo.h"
#include "game/match3/ui/PuzzleLoseWindow2.h"
#include "game/match3/ui/PuzzleWinWindow.h"
#include "game/match3/ui/TutorialTextWindow.h"
#include "tests/social/ranking/RankingFixture.h"

namespace rankingtest {
namespace {

using Group = Kivo::social::TopScoresGroup;

// The makers hand a new group to Queue, which pushes it to the owner and runs one frame, so a
// returned group has already been updated once. The tests that need no stage build a Group on the
// stack instead and let it go out of scope.
class RankingGroup : public RankingTest {
 public:
  Group* Win(int level, int score) {
    auto* g = new Group;
    g->SetWin(level, score, 1000, 2000, 3000, 1);
    return Queue(g);
  }
  Group* Lose(int level) {
    auto* g = new Group;
    g->SetLose(level, 1000, 2000, 3000, false);
    return Queue(g);
  }
  Group* Info(int level) {
    auto* g = new Group;
    g->SetInfo(level, 1, 1000, 2000, 3000, 0, 0);
    return Queue(g);
  }
 protected:
  // Null while the group has no window, or when the window is no FlyingWindow; callers have to
  // check it before use.
  Kivo::FlyingWindow* WindowOf(Group* g) { return dynamic_cast<Kivo::FlyingWindow*>(g->GetWindow()); }
  // Frames until the window has flown in.
  bool Arrived(Group* g) {
    // The window is looked up again on each frame, and a missing one counts as not yet arrived.
    // False means the frame limit ran out first.
    return StepUntil([&] { return WindowOf(g) && WindowOf(g)->GetFlyState() == Kivo::FlyingWindow::kIdle; });
  }
  // Frames until the owner heard a pop; its line ("group <code>"), or "".
  std::string Popped() {
    // Returns at once if an older pop is still in the log, so a test that makes several groups
    // clears owner_.pops before each one. With nothing popped it gives up after StepUntil's
    // default 300 frames, five seconds of game time.
    StepUntil([&] { return !owner_.pops.empty(); });
    return owner_.pops.empty() ? "" : owner_.pops.back();
  }
  // AddHearts takes a difference: going from 5 hearts to 0 adds -5.
  void Lives(int n) { profile_->AddHearts(n - profile_->GetHearts()); }
};

// The same button can give two codes: retry pops 5 with lives and -15 without, and play pops 100
// or -100. The lives are therefore part of each case.
TEST_F(RankingGroup, EachWindowsButtonsPopTheGroupWithTheirCode) {
  struct Case {
    const char* what;
    std::function<Group*(RankingGroup&)> make;
    int button, lives;
    int code;
    // The profile's "win_exit" afterwards: -1 not looked at.
    int winExit;
  };
  const Case cases[] = {
      {"win exit", [](RankingGroup& t) { return t.Win(7, 2500); }, Kivo::TPuzzleWinWindow::kClose, 5, 1, 0},
      {"win next", [](RankingGroup& t) { return t.Win(7, 2500); }, Kivo::TPuzzleWinWindow::kNext, 5, 1, 1},
      {"win repeat", [](RankingGroup& t) { return t.Win(7, 2500); }, Kivo::TPuzzleWinWindow::kRepeat, 5, 5, -1},
      {"lose close", [](RankingGroup& t) { return t.Lose(7); }, Kivo::TPuzzleLoseWindow2::kClose, 5, 1, -1},
      {"lose retry", [](RankingGroup& t) { return t.Lose(7); }, Kivo::TPuzzleLoseWindow2::kRetry, 5, 5, -1},
      {"lose retry without lives", [](RankingGroup& t) { return t.Lose(7); }, Kivo::TPuzzleLoseWindow2::kRetry, 0,
       -15, -1},
      {"lose buy a life", [](RankingGroup& t) { return t.Lose(7); }, Kivo::TPuzzleLoseWindow2::kBuyLife, 0, -25, -1},
      {"info play", [](RankingGroup& t) { return t.Info(7); }, Kivo::LevelInfo::kPlay, 5, 100, -1},
      {"info play without lives", [](RankingGroup& t) { return t.Info(7); }, Kivo::LevelInfo::kPlay, 0, -100, -1},
      {"info close", [](RankingGroup& t) { return t.Info(7); }, Kivo::LevelInfo::kClose, 5, 0, -1},
  };
  // Level 7 is then already won with 700 points, so the wins with 2500 beat the old best. It also
  // lies below the current level 9, which keeps the tutorial away from the buttons.
  Reached(9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    owner_.pops.clear();
    Lives(c.lives);
    Group* g = c.make(*this);
    ASSERT_TRUE(Arrived(g));
    // The press goes straight to the window's listener interface with the button's id, so no touch
    // position or layout is involved.
    auto* listener = dynamic_cast<Kivo::ButtonListener*>(WindowOf(g));
    ASSERT_NE(listener, nullptr);
    listener->ButtonDepress(c.button);
    EXPECT_EQ(Popped(), "group " + std::to_string(c.code));
    // Only the two cases that leave by exit or next look at the flag: next must leave it true,
    // exit false.
    if (c.winExit >= 0) {
      EXPECT_EQ(profile_->GetBoolValue("win_exit", false), c.winExit == 1);
    }
    // Lets the popped group finish on the stage before the next case queues its own under the same
    // name.
    Steps(40, &owner_);
  }
}

TEST_F(RankingGroup, AGroupHoldsOneWindowAndLaterFillsAreIgnored) {
  Reached(9);
  using Fill = std::function<void(Group&)>;
  const Fill fills[] = {
      [](Group& g) { g.SetWin(7, 2500, 1000, 2000, 3000, 1); },
      [](Group& g) { g.SetLose(7, 1000, 2000, 3000, false); },
      [](Group& g) { g.SetInfo(7, 1, 1000, 2000, 3000, 0, 0); },
  };
  // Each kind of fill goes first once, then all three are tried again, including the same one. The
  // window and slider pointers must not change.
  for (int first = 0; first < 3; ++first) {
    SCOPED_TRACE(first);
    Group g;
    fills[first](g);
    Kivo::Widget* window = g.GetWindow();
    ASSERT_NE(window, nullptr);
    Kivo::FriendsSlider* slider = g.slider;
    for (const Fill& again : fills) again(g);
    EXPECT_EQ(g.GetWindow(), window);
    EXPECT_EQ(g.slider, slider);
    // The mode numbers follow the order of the fills: 0 for a win, 1 for a lose, 2 for an info.
    EXPECT_EQ(g.mode, first);
  }
}

TEST_F(RankingGroup, AWinBelowThePreviousBestShowsTheBest) {
  Reached(9);
  // Replaces the 700 points that Reached saved for level 7, so the win with 3000 falls below the
  // best.
  profile_->SaveLevel(7, 2, 5000);
  Group* g = Win(7, 3000);
  ASSERT_NE(g->slider, nullptr);
  EXPECT_EQ(g->slider->score, 5000);
  // Logged out the made-up friends stand beside the player's row.
  const Kivo::FriendsSlider::sFriend* me = nullptr;
  for (const auto* row : g->slider->Rows())
    if (row->isMe) me = row;
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->rowScore, 5000);
}

// Two conditions must both hold: the level is the player's current one, and it is at most 4. Level
// 3 replayed from level 6 fails the first, current level 5 the second.
TEST_F(RankingGroup, TheTapHandShowsOnTheFirstFourLevelsOnly) {
  struct Case {
    const char* what;
    int reached, level;
    bool win, tutorial;
  };
  const Case cases[] = {
      {"win of the current level 3", 3, 3, true, true},
      {"win of the current level 4", 4, 4, true, true},
      {"win of the current level 5", 5, 5, true, false},
      {"win replayed below the current level", 6, 3, true, false},
      {"info of the current level 1", 1, 1, false, true},
      {"info of the current level 4", 4, 4, false, true},
      {"info of the current level 5", 5, 5, false, false},
      {"info of an older level", 4, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reached only adds wins and never takes any back. Without the empty progress, the case at
    // level 1, for which Reached saves nothing, would still see level 6 from the case before.
    profile_->SetProgress(Json::Value(Json::arrayValue));
    Reached(c.reached);
    Group g;
    if (c.win)
      g.SetWin(c.level, 2500, 1000, 2000, 3000, 1);
    else
      g.SetInfo(c.level, 1, 1000, 2000, 3000, 0, 0);
    EXPECT_EQ(g.tutorialShown, c.tutorial);
    EXPECT_EQ(g.tutorial != nullptr, c.tutorial);
    if (c.tutorial) {
      EXPECT_TRUE(g.HasWidget(g.tutorial));
    }
    profile_->SetProgress(Json::Value(Json::arrayValue));
  }
}

TEST_F(RankingGroup, TheBackKeyClosesUnlessFadingOutOrUnderATutorial) {
  constexpr int kBack = 98;
  struct Case {
    const char* what;
    int reached;
    std::function<Group*(RankingGroup&)> make;
    bool fadeFirst;
    std::string pop;  // "" nothing within the frames
  };
  const Case cases[] = {
      {"info closes", 9, [](RankingGroup& t) { return t.Info(7); }, false, "group 0"},
      {"win exits", 9, [](RankingGroup& t) { return t.Win(7, 2500); }, false, "group 1"},
      {"lose closes", 9, [](RankingGroup& t) { return t.Lose(7); }, false, "group 1"},
      {"info under its tutorial", 3, [](RankingGroup& t) { return t.Info(3); }, false, ""},
      {"win under its tutorial", 3, [](RankingGroup& t) { return t.Win(3, 2500); }, false, ""},
      {"fading out", 9, [](RankingGroup& t) { return t.Info(7); }, true, "group 42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile_->SetProgress(Json::Value(Json::arrayValue));
    Reached(c.reached);
    owner_.pops.clear();
    Group* g = c.make(*this);
    ASSERT_TRUE(Arrived(g));
    // The key comes after a fade with its own code. A pop of 42 shows that the key neither
    // restarted the fade nor replaced the code with the window's 0.
    if (c.fadeFirst) g->FadeOut(42);
    g->KeyUp(kBack);
    EXPECT_EQ(Popped(), c.pop);
    // The group must still be alive after the ignored key. Fading it by hand proves that and
    // clears the stage for the next case.
    if (c.pop.empty()) {
      g->FadeOut(0);
      EXPECT_EQ(Popped(), "group 0");
    }
    Steps(40, &owner_);
  }
}

TEST_F(RankingGroup, TheFadeCountsAtMostFourHundredthsAFrame) {
  Reached(9);
  Group* g = Info(7);
  // The queue's first frame already counted one sixtieth.
  EXPECT_NEAR(g->fadeTime, 100.0f / 60, 1e-3);
  // Drops the part counted by the queue's frame, so that the loop below starts from zero.
  g->fadeTime = 0;
  int frames = 0;
  while (g->fadeState == Group::kFadingIn && frames < 100) {
    // A whole second would be 100 hundredths and would end the fade in one step if it were not
    // capped.
    g->UpdateF(1.0f);
    ++frames;
    if (frames == 1) {
      EXPECT_FLOAT_EQ(g->fadeTime, 4.0f);
      EXPECT_FLOAT_EQ(g->dimAlpha, 0.0f);
    }
  }
  // Eight frames reach only 32 hundredths; the ninth reaches 36 and ends the fade.
  EXPECT_EQ(frames, 9);  // 35 hundredths at 4 a frame
  EXPECT_FLOAT_EQ(g->dimAlpha, 0.65f);
  EXPECT_EQ(g->fadeState, Group::kSteady);
}

TEST_F(RankingGroup, WithoutItsDimTheGroupDrawsNothingAndStillPops) {
  Reached(9);
  for (bool dim : {true, false}) {
    SCOPED_TRACE(dim);
    owner_.pops.clear();
    auto* g = new Group;
    // Set before the fill and the queue, so the group has no frame with the other setting.
    g->mFlag = dim;
    g->SetLose(7, 1000, 2000, 3000, false);
    Queue(g);
    ASSERT_TRUE(Arrived(g));
    // Draws the group alone into its own picture, without the rest of the stage. With the dim, the
    // corner's alpha comes to about 108 of 255.
    const gltest::Image image =
        graphicstest::drawInto(kW, kH, dir_.file(dim ? "dim" : "nodim"), [g](Kivo::Graphics* gr) { g->Draw(gr); });
    // The dim is black at 0.65 of full alpha (blended into a clear picture:
    // 0.65 squared); without it the picture stays clear.
    EXPECT_NEAR(image.at(4, 4).a, dim ? 0.65 * 0.65 * 255 : 0, 2);
    EXPECT_EQ(image.at(4, 4).r, 0);
    // The pop must not depend on a dim being there to fade.
    g->FadeOut(1);
    EXPECT_EQ(Popped(), "group 1");
    Steps(40, &owner_);
  }
}

TEST_F(RankingGroup, AGroupAfterAContentUpdateMarksTheCrashFlagUntilItGoes) {
  Reached(9);
  for (bool updated : {false, true}) {
    SCOPED_TRACE(updated);
    owner_.pops.clear();
    // Set before the group is made, because the profile's flag is checked right after the group's
    // first frame.
    Kivo::TInstances::GetTInst().mUpdateApplied = updated;
    Group* g = Lose(7);
    EXPECT_EQ(profile_->GetDynamicCrashFlag(), updated);
    ASSERT_TRUE(Arrived(g));
    g->FadeOut(1);
    EXPECT_EQ(Popped(), "group 1");
    // The flag is looked at a few frames after the pop, not in the same frame.
    Steps(5, &owner_);
    EXPECT_FALSE(profile_->GetDynamicCrashFlag());
  }
  // The instance is shared by the whole process and the last case leaves it true, which later
  // tests would inherit.
  Kivo::TInstances::GetTInst().mUpdateApplied = false;
}

TEST_F(RankingGroup, ThePopWaitsForTheWindowAndTheSliderToFlyOut) {
  Reached(9);
  Group* g = Info(7);
  ASSERT_TRUE(Arrived(g));
  g->FadeOut(0);
  // The dim is gone after 35 hundredths; the children fly 45.
  int frames = 0, faded = 0;
  while (owner_.pops.empty() && frames < 100) {
    Step(1.0f / 60, &owner_);
    ++frames;
    // Keeps the first frame on which the dim was gone. It stays 0 if that never happens before the
    // pop, and the check below then fails.
    if (!faded && g->fadedOut) faded = frames;
  }
  EXPECT_EQ(owner_.pops, (popuptest::Log{"group 0"}));
  // A frame of 1/60 s counts 1.67 hundredths, below the cap of 4, so 35 hundredths take 21 frames
  // and 45 take 27. The pop must come no earlier than the later of the two.
  EXPECT_NEAR(faded, 21, 1);
  EXPECT_GE(frames, 27);
}

}  // namespace
}  // namespace rankingtest
