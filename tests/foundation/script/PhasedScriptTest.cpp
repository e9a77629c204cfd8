/*
 * Runs Lua scripts cut into phases, and the tasks those phases start, on a clock moved by hand,
 * then checks what the scripts recorded and where the sprites stand. RunScript runs the first
 * phase at once; a task started with true as its second argument resumes the script when it ends,
 * and that runs the next phase. Tasks sit in one widget's list and move on when pass() runs it. A
 * timed task's first run only notes the time, hence the pass(0) before milliseconds are counted.
 * The closing tests check easing, XML reading and task settings without this wiring.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/script/TScript.h"
#include "KivoRavez/tasks/TClock.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/script/TPhasedScript.h"
#include "game/foundation/script/TTaskManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "tests/kivo/script/LuaTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

struct ClockApp : Kivo::KivoAppBase {
  // Time stands still unless a test changes now, so each step has an exact length.
  uint32_t GetClock() override { return now; }
  uint32_t now = 5000;
};

// Pictures by name under one root, as a cut-scene keeps them.
struct Pictures : TTaskHost {
  // An unknown name yields null, which is how a task meets a missing picture.
  std::shared_ptr<TSprite> GetSprite(const str& name) override {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second;
  }
  std::shared_ptr<TSprite> GetRootSprite() override { return root; }
  TAnim* GetAnim(const str& name) override { return name == "hero" ? &heroAnim : nullptr; }
  // Calls are written down as text, so a test can compare name, animation and loop flag in one
  // string.
  void PlayAnim(const str& name, const str& anim, bool loop) override {
    plays.push_back(name + " " + anim + (loop ? " loop" : " once"));
  }
  // Keeps the last value it was given, which tells a test whether a tap is currently expected.
  void SwitchNext(bool on) override { next = on; }
  bool next = false;
  std::shared_ptr<TSprite> root = TSprite::Create(0);
  TAnim heroAnim;
  std::vector<std::string> plays;
  std::map<std::string, std::shared_ptr<TSprite>> sprites;
};

// A script manager and a task manager wired as a cut-scene wires them, with
// the tasks in one widget's list on a clock of their own.
class PhasedScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = TClock::Create();
    clock_->Start();
    // CInit comes first because the record function is installed into the script state obtained
    // right after it. The task manager gets its clock, list and host before its functions are
    // registered with Lua, so no script can start a task without them.
    scripts_.CInit();
    luatest::install(*scripts_.GetScript(), records_);
    tasks_ = std::make_unique<TTaskManager>();
    tasks_->mScriptManager = &scripts_;
    tasks_->mClock = clock_;
    tasks_->mOwner = &owner_;
    tasks_->mHost = &pictures_;
    tasks_->RegisterLuaScripts();
    hero_ = TSprite::Create(1);
    pictures_.sprites["hero"] = hero_;
  }
  // Destroying the task manager takes its tasks out of the widget's list while the widget, the
  // clock and the sprites still exist.
  void TearDown() override { tasks_.reset(); }

  // Moves the clock on and runs one pass of the task list.
  void pass(uint32_t ms) {
    app_.now += ms;
    owner_.GetTaskList()->DoAll(TTask::ContextUpdate);
  }
  // The scripts outlive the script manager, as the comic's state does.
  TPhasedScript* script(std::vector<const char*> phases, bool copy = false) {
    // The fixture owns each script and hands out a plain pointer, which stays valid for the whole
    // test.
    scriptsOwned_.push_back(std::make_unique<TPhasedScript>());
    TPhasedScript* s = scriptsOwned_.back().get();
    for (const char* p : phases) s->AddPhase(p);
    s->SetCopy(copy);
    return s;
  }

  // Members are destroyed in reverse order, so the application, whose clock the rest reads, is
  // declared first.
  ClockApp app_;
  std::shared_ptr<TClock> clock_;
  Kivo::Widget owner_;
  Pictures pictures_;
  std::shared_ptr<TSprite> hero_;
  std::vector<std::string> records_;
  // Stands before scripts_, so the queue, which may still hold a sleeping script at the end of a
  // test, is destroyed before the scripts it points to.
  std::vector<std::unique_ptr<TPhasedScript>> scriptsOwned_;
  TScriptsManager scripts_;
  std::unique_ptr<TTaskManager> tasks_;
};

TEST_F(PhasedScriptTest, PhasesRunAsTheirTasksEndAndShareTheirParameters) {
  testsupport::LogCapture log;
  auto s = script({
      "SpriteMove({name = 'hero', dest = {200, 100}, dur = 0.5}, true)"
      " _params.n = 5 _params.flag = true _params.text = 'a \"b\"\\n]]' record('one')",
      "WaitTask({0.2}, true) record('two ' .. tostring(_params.n) .. ' ' .. tostring(_params.flag))",
      "record('three ' .. _params.n .. ' ' .. _params.text)",
  }, true);
  scripts_.RunScript(s);
  // Only the first phase has run: the move it started is resumable, so the script sleeps until
  // that move ends.
  EXPECT_EQ(records_, std::vector<std::string>{"one"});
  ASSERT_EQ(scripts_.GetQueue().size(), 1u);
  EXPECT_EQ(scripts_.GetQueue().begin()->first, 1u);
  EXPECT_NE(scripts_.GetQueue().begin()->second, s) << "a copy script runs a clone";
  EXPECT_FALSE(s->IsRunning());
  EXPECT_TRUE(log.contains("TaskManager: task:'SpriteMove' pResumable:'true'"));

  pass(0);     // the first run notes the time
  pass(250);   // half way, eased: half the distance to (100, 50)
  // Script positions are halved on their way to the sprite: {200, 100} means (100, 50), and half
  // of that way is (50, 25).
  EXPECT_FLOAT_EQ(hero_->spec.transform.m20, 50);
  EXPECT_FLOAT_EQ(hero_->spec.transform.m21, 25);
  EXPECT_EQ(records_.size(), 1u);
  // The move ends at 500 ms, and the second phase runs within the same pass.
  pass(250);
  EXPECT_FLOAT_EQ(hero_->spec.transform.m20, 100);
  EXPECT_EQ(records_.back(), "two 5 nil") << "numbers carry over, booleans do not";

  clock_->Pause();
  // Two seconds of application time would finish the 0.2 s wait ten times over if tasks read that
  // time instead of the paused clock.
  pass(1000);
  pass(1000);
  EXPECT_EQ(records_.size(), 2u) << "a paused clock holds every task";
  clock_->Start();
  pass(0);
  // Exactly the 0.2 s of the wait, so none of the paused time may be needed or counted.
  pass(200);
  EXPECT_EQ(records_.back(), "three 5 a \"b\"\n]]");
  EXPECT_TRUE(scripts_.GetQueue().empty()) << "the clone is done and gone";
  EXPECT_TRUE(tasks_->GetTasks().empty());
}

TEST_F(PhasedScriptTest, PhasesCannotRunFilesFromTheDisk) {
  testsupport::TempDir dir;
  const std::string probe = dir.file("probe.lua");
  ASSERT_TRUE(testsupport::writeFile(probe, "record('ran a file')"));
  // The phase reports the types and would also run the probe if dofile existed, which would leave
  // a second record.
  const std::string phase = "record(type(dofile) .. ' ' .. type(loadfile) .. ' ' .. type(require))"
                            " if dofile then dofile('" + probe + "') end";
  scripts_.RunScript(script({phase.c_str()}));
  EXPECT_EQ(records_, std::vector<std::string>{"nil nil function"});
}

TEST_F(PhasedScriptTest, CopiesRunSideBySideAndRunIdsCount) {
  auto s = script({"_params.me = (_params.me or 0) + 1 WaitTask({wait_time = 1}, true)",
                   "record('done')"}, true);
  // Each start of a copy script makes its own clone under the next run id, so three waits sleep at
  // once from one source script.
  for (int i = 0; i < 3; ++i) scripts_.RunScript(s);
  std::vector<unsigned> ids;
  for (const auto& [id, clone] : scripts_.GetQueue()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<unsigned>{1, 2, 3}));
  pass(0);
  pass(1000);
  EXPECT_EQ(records_, (std::vector<std::string>(3, "done")));
  EXPECT_TRUE(scripts_.GetQueue().empty());

  // A plain script sleeping in the queue is not started twice.
  auto plain = script({"WaitTask({1}, true) record('start')", "record('end')"});
  scripts_.RunScript(plain);
  // The second start must do nothing at all: no second "start" record and no new id.
  scripts_.RunScript(plain);
  EXPECT_EQ(std::count(records_.begin(), records_.end(), "start"), 1);
  EXPECT_EQ(scripts_.GetQueue().begin()->first, 4u) << "the ignored start took no id";
  pass(0);
  pass(1000);
  EXPECT_EQ(records_.back(), "end");
  // The fixture still owns this script, so the queue may drop it but not delete it, as it does
  // with a clone.
  EXPECT_TRUE(scripts_.GetQueue().empty()) << "a plain script leaves the queue without being freed";
}

TEST_F(PhasedScriptTest, TwoResumableTasksAdvanceTwiceAndBreakEndsTheRun) {
  auto s = script({"WaitTask({0.1}, true) WaitTask({0.2}, true) record('1')", "record('2')",
                   "record('3')"});
  // Both waits begin in the first phase, and each resumes the script once when it ends: at 100 ms
  // for phase two and at 200 ms for phase three.
  scripts_.RunScript(s);
  pass(0);
  pass(100);
  pass(100);
  EXPECT_EQ(records_, (std::vector<std::string>{"1", "2", "3"}));

  records_.clear();
  // _break does not cut the phase short: the wait is still started and "a" is still recorded. It
  // takes the script off the queue, so the end of the wait finds nothing to resume.
  auto b = script({"_break() WaitTask({0.1}, true) record('a')", "record('b')"});
  scripts_.RunScript(b);
  EXPECT_TRUE(scripts_.GetQueue().empty());
  pass(0);
  pass(200);
  EXPECT_EQ(records_, std::vector<std::string>{"a"}) << "the waiting task resumes nothing";
}

TEST_F(PhasedScriptTest, AFlushedTaskResumesNothing) {
  auto s = script({"WaitTask({1}, true)", "record('never')"});
  scripts_.RunScript(s);
  pass(0);
  ASSERT_EQ(owner_.GetTaskList()->GetCount(), 1u);
  // Destroying the manager removes the task without counting it as ended. The script is not
  // resumed and stays asleep in the queue, even after twice its waiting time.
  tasks_.reset();
  EXPECT_EQ(owner_.GetTaskList()->GetCount(), 0u);
  pass(2000);
  EXPECT_TRUE(records_.empty());
  EXPECT_EQ(scripts_.GetQueue().size(), 1u);
}

// Each case runs one task as the first phase and takes the record of the second phase as the sign
// that it ended. A task with no length, no target or nothing left to change must end at its first
// step, or its script would sleep for good.
TEST_F(PhasedScriptTest, TaskParameters) {
  struct {
    const char* label;
    const char* code;
    // Times have to be multiples of 250, the step of the loop below. The case by speed goes from 1
    // to 0.5 at 1 per second, which makes 500 ms.
    uint32_t endsAfter;  // ms of task time after the first run; 0: at the first step
  } cases[] = {
      {"an array entry as the wait", "WaitTask({2.5}, true)", 2500},
      {"wait_time before the entry", "WaitTask({1, wait_time = 0.5}, true)", 500},
      {"a zero-length move", "SpriteMove({name = 'hero', dest = {10, 10}}, true)", 0},
      {"a move of a missing picture", "SpriteMove({name = 'ghost', dest = {1, 1}, dur = 1}, true)", 0},
      {"an alpha already at its target", "SpriteAlpha({name = 'hero', dest = 1, dur = 1}, true)", 0},
      {"an alpha with neither time nor speed", "SpriteAlpha({name = 'hero', dest = 0.5}, true)", 0},
      {"an alpha by speed", "SpriteAlpha({name = 'hero', dest = 0.5, vel = -1}, true)", 500},
  };
  for (const auto& c : cases) {
    records_.clear();
    // Alpha is put back to 1 because the cases share one sprite, and the speed case needs the full
    // way from 1 to 0.5.
    hero_->spec.alpha = 1;
    auto s = script({c.code, "record('ended')"});
    scripts_.RunScript(s);
    pass(0);
    uint32_t elapsed = 0;
    // The 5000 ms limit turns a task that never ends into a failed check instead of an endless
    // loop.
    while (records_.empty() && elapsed < 5000) {
      pass(c.endsAfter == 0 ? 0 : 250);
      elapsed += c.endsAfter == 0 ? 0 : 250;
      // A case of 0 gets this single pass on top of the first run, with no time added.
      if (c.endsAfter == 0) break;
    }
    EXPECT_EQ(records_, std::vector<std::string>{"ended"}) << c.label;
    EXPECT_EQ(elapsed, c.endsAfter) << c.label;
    // A move of no duration must not divide by it: 0 / 0 would put NaN into the transform.
    EXPECT_FALSE(std::isnan(hero_->spec.transform.m20)) << c.label;
  }
  EXPECT_FLOAT_EQ(hero_->spec.transform.m20, 5) << "the zero-length move is at (10, 10) / 2";
  EXPECT_FLOAT_EQ(hero_->spec.alpha, 0.5f);
}

// Five tasks run one after another, one to a phase, all on the same sprite, so every task starts
// from the transform the one before it left.
TEST_F(PhasedScriptTest, AnimationScaleAndRiseTasks) {
  testsupport::LogCapture log;
  auto s = script({"PlayAnim({name = 'hero', play = 'jump'}, true)",
                   "PlayAnim({name = 'ghost', play = 'jump'}, true)",
                   "SpriteScale({name = 'hero', dest = 2, dur = 1, center = {10, 20}}, true)",
                   "CastleRise({name = 'hero', dest = {400, 200}, dur = 1}, true)",
                   "CastleRise({name = 'hero', dest = {40, 20}}, true)", "record('done')"});
  scripts_.RunScript(s);
  EXPECT_EQ(pictures_.plays, std::vector<std::string>{"hero jump once"});
  pass(0);
  pass(500);
  EXPECT_EQ(scripts_.GetQueue().size(), 1u);
  EXPECT_TRUE(tasks_->GetTasks().size() == 1u) << "a one-shot runs until it stops on its last frame";
  // The animation counts as finished once it is frozen. Only the test sets this flag, so until
  // here the task could not end.
  pictures_.heroAnim.frozen = true;
  pass(0);  // ends; the next phase asks for a picture there is none of
  EXPECT_TRUE(log.contains("PIC NOT FOUND"));
  pass(0);  // that task ends at its first run; the scale starts
  // The centre is taken as written, not halved like a position. The translation moves by the same
  // 10, so the new pivot does not shift the picture.
  EXPECT_FLOAT_EQ(hero_->spec.centerX, 10);
  EXPECT_FLOAT_EQ(hero_->spec.transform.m20, 10) << "the picture stays where it was";
  // The scale task rebuilds the matrix at each step, so a rotation added from outside is lost at
  // the next one.
  hero_->spec.transform.Rotate(0.5f);
  pass(0);
  pass(500);
  // Half of the second has gone, halfway from scale 1 to 2.
  EXPECT_FLOAT_EQ(hero_->spec.transform.m00, 1.5f);
  EXPECT_FLOAT_EQ(hero_->spec.transform.m01, 0) << "a rotation is dropped";
  pass(500);
  EXPECT_FLOAT_EQ(hero_->spec.transform.m00, 2);
  // The rise: from (10, 20) to (200, 100), eased in with the cube.
  app_.now += 0;
  pass(0);
  app_.now += 500;
  pass(0);
  // The target {400, 200} is halved to (200, 100). At half time the cube gives 0.125, so x is 10 +
  // 0.125 * 190 = 33.75 and y is 20 + 0.125 * 80 = 30.
  EXPECT_NEAR(hero_->spec.transform.m20, 10 + 0.125f * 190, 1e-3f);
  EXPECT_NEAR(hero_->spec.transform.m21, 20 + 0.125f * 80, 1e-3f);
  app_.now += 500;
  pass(0);
  EXPECT_FLOAT_EQ(hero_->spec.transform.m20, 200);
  // Without a duration the last rise goes straight to {40, 20} halved, so x is 20.
  pass(0);  // the zero-length rise ends at its first step
  pass(0);
  EXPECT_FLOAT_EQ(hero_->spec.transform.m20, 20);
  EXPECT_FALSE(std::isnan(hero_->spec.transform.m00));
  EXPECT_EQ(records_, std::vector<std::string>{"done"});
}

// One phase opens two dialogs, and closing each resumes the script once. Scale tells the stage of
// a bubble: it grows from 0, sways slightly around 1 while waiting, and shrinks once a tap has
// ended it.
TEST_F(PhasedScriptTest, ADialogPopsInWaitsForATapAndShrinksAway) {
  testsupport::LogCapture log;
  auto s = script({"Dialog({pos = {100, 200}, text = 'HELLO'}, true)"
                   " Dialog({pos = {0, 0}, small = 1, layer = 5}, true)",
                   "record('closed')", "record('second closed')"});
  scripts_.RunScript(s);
  EXPECT_TRUE(log.contains("TaskManager: task:'DialogTask' pResumable:'true'"));
  EXPECT_TRUE(pictures_.next) << "a tap now ends the dialog";
  ASSERT_EQ(tasks_->GetTasks().size(), 2u);
  // The map is ordered by task id, so its first entry is the dialog started first. The casts hold
  // because this script starts nothing but dialogs.
  auto* first = static_cast<TDialogTask*>(tasks_->GetTasks().begin()->second);
  auto* second = static_cast<TDialogTask*>(tasks_->GetTasks().rbegin()->second);
  // A shared pointer, so the bubble can still be examined after its task is gone.
  const std::shared_ptr<TSprite> bubble = first->GetBubble();
  // Layer 20 is what a dialog gets without a layer of its own; the second asked for 5.
  EXPECT_EQ(bubble->layer, 20);
  EXPECT_EQ(second->GetBubble()->layer, 5);
  EXPECT_FLOAT_EQ(bubble->spec.transform.m20, 50) << "(100, 200) over the map factor 2";
  EXPECT_FLOAT_EQ(bubble->spec.transform.m00, 0);
  auto step = [&](uint32_t ms) {
    app_.now += ms;
    pass(0);
  };
  step(0);
  // The value is about 1.244: the bubble swings past its full size before it settles.
  step(75);  // half of the opening: 1.36 sin(pi / 2.72)
  EXPECT_NEAR(bubble->spec.transform.m00, 1.36f * std::sin(0.5f * 3.14159265f / 1.36f), 1e-4f);
  // 175 ms is past the 150 ms opening, so the scale rests at exactly 1.
  step(100);
  EXPECT_FLOAT_EQ(bubble->spec.transform.m00, 1);
  // The sway has an amplitude of 0.01, and half a second in the sine is at its peak, giving 1.01.
  step(500);
  EXPECT_NEAR(bubble->spec.transform.m00, 1 + 0.01f * std::sin(0.5f * 3.14159265f), 1e-5f);
  step(5000);
  EXPECT_TRUE(records_.empty()) << "a dialog waits for its tap";

  // A tap only starts the closing. The task goes on until the bubble has shrunk, and the script
  // resumes after that.
  tasks_->GetLauncher()->KillDialogTask();
  EXPECT_TRUE(first->IsClosing());
  EXPECT_FALSE(second->IsClosing()) << "a tap ends only the lower task id";
  // Closing also takes 150 ms but runs evenly, so 75 ms leaves half the size.
  step(75);
  EXPECT_NEAR(bubble->spec.transform.m00, 0.5f, 1e-4f);
  step(100);
  EXPECT_EQ(records_, std::vector<std::string>{"closed"});
  EXPECT_EQ(bubble->GetParent(), nullptr) << "the bubble leaves the picture";
  EXPECT_FALSE(pictures_.next);
  tasks_->GetLauncher()->KillDialogTask();
  step(0);
  step(200);
  EXPECT_EQ(records_.back(), "second closed");
  tasks_->GetLauncher()->KillDialogTask();  // none left: nothing
}

TEST(TaskEasing, Modes) {
  struct {
    float t;
    int mode, n;
    float expected;
  } cases[] = {
      {0.5f, 1, 5, 0.1875f}, {0.5f, 1, 3, 0.5f},   {0.25f, 0, -2, 0.5f}, {0.5f, 0, 2, 0.25f},
      {0.5f, 9, 3, 0.25f},   {0.5f, 9, 1, 1.0f},   {0.5f, 100, 25, 1.0f}, {0.1f, 100, 50, 0.2f},
      {1.0f, 6, 0, 1.0f},    {0.5f, 42, 0, 0.5f},  {0.5f, 7, 1, 0.5f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(transform(&c.t, c.mode, c.n), c.expected, 1e-6f) << c.mode << " " << c.n;
}

// A node with plain text becomes a script of one phase, and a node with phase children gets one
// phase for each. An empty node yields null, whatever its copy attribute says.
TEST(PhasedScriptXml, BothFormsAndTheCopyFlag) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<scripts><a>record('whole')</a>"
      "<b copy='yes'><phase>p1</phase><phase>p2</phase><phase>p3</phase></b>"
      "<c copy='no'/></scripts>"));
  struct {
    const char* node;
    size_t phases;
    bool copy;
  } cases[] = {{"a", 1, false}, {"b", 3, true}, {"c", 0, false}};
  for (const auto& c : cases) {
    pugi::xml_node node = doc.child("scripts").child(c.node);
    // The reader returns a plain pointer that the caller has to delete.
    std::unique_ptr<TPhasedScript> s(TPhasedScript::ReadXmlNode(&node));
    if (c.phases == 0) {
      EXPECT_EQ(s, nullptr) << c.node;
      // There is no script to look at here, so the checks below must be skipped.
      continue;
    }
    ASSERT_NE(s, nullptr) << c.node;
    EXPECT_EQ(s->GetPhases().size(), c.phases) << c.node;
    EXPECT_EQ(s->IsCopy(), c.copy) << c.node;
  }
}

TEST(TaskBase, ControlTypesAndTheFixedRandomWait) {
  TWaitTask task;
  struct {
    const char* in;
    // Only "suspend" and "kill" are kept; other text, the empty string included, reads back as
    // "continue".
    const char* out;
  } cases[] = {{"suspend", "suspend"}, {"kill", "kill"}, {"pause", "continue"}, {"", "continue"}};
  for (const auto& c : cases) {
    task.SetSCType(c.in);
    EXPECT_EQ(task.GetSCType(), c.out) << c.in;
  }
  float waits[2];
  for (float& w : waits) {
    // A new task for each round, since the point is that separate tasks draw the same wait from
    // the same bounds.
    TWaitTask t;
    auto* values = new TLuaTableWrapper;
    values->SetReal("random_low", 1);
    values->SetReal("random_high", 3);
    t.SetPrimaryValues(values);
    // The bounds are set before Init, and the wait is read after it.
    t.Init();
    w = t.GetWait();
  }
  EXPECT_EQ(waits[0], waits[1]) << "each draw is the first of a fresh generator";
  EXPECT_GT(waits[0], 1);
  EXPECT_LT(waits[0], 3);
}

}  // namespace
