/*
 * Plays whole comics through TCutsceneManager: pictures and phased scripts are read from an
 * episode file, and the scripts then start moves, dialogs, sounds and the ending. A test calls
 * Init, delivers the posted script messages, and afterwards moves time with frame(), which
 * advances the application's clock and then the widget. Phases that wait go on only when their
 * task finishes or a tap arrives, so the order of these calls matters. Other tests cover a widget
 * destroyed while scripts wait, a missing episode, the layout for each device kind and the skip
 * button.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/Audio.h"
#include "KivoRavez/sound/MusicManager.h"
#include "KivoRavez/sound/SoundManager.h"
#include "KivoRavez/tasks/TClock.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/cutscene/TCutsceneManager.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/script/TPhasedScript.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/sprites/Sprite.h"
#include "tests/foundation/sprites/SpriteGLSupport.h"

namespace {

// The application with its sound managers, telling the test which sound
// files it was asked for.
struct ComixApp : spritetest::ClockApp {
  // The managers are the real ones rather than stubs, so fading and playing can be checked on
  // them.
  explicit ComixApp(MDisplay* display) : spritetest::ClockApp(display) {
    mMusicManager = new Kivo::MusicManager;
    mSoundManager = new Kivo::SoundManager;
  }
  // Only the name is kept. It is the file's path from sound.xml, not the id the script used:
  // "coolbutton" arrives here as "sounds/click".
  void AddSoundName(const Kivo::KivoString& name) override { sounds.push_back(name); }
  std::vector<Kivo::KivoString> sounds;
};

// Four picture kinds and a three-phase copy script: phase 1 moves the
// still picture and leaves a number, phase 2 opens a dialog a tap closes,
// phase 3 finds the number, plays a sound and ends the comic.
constexpr char kEpisode[] = R"(<?xml version="1.0"?>
<root next="episode_2">
  <pics>
    <back name="sky" file="atlases/gems" bg="1" layer="1"/>
    <sparkle name="sparkle" ani="1" file="anim/sparkle" x="400" y="200" layer="3" play="loop"/>
    <helper name="helper" ani="2" file="helper" x="600" y="300" layer="4" idlenum="2"/>
    <bot name="bot" ani="3" file="images/match3/bots/bot1" x="800" y="400" layer="5" visible="0"/>
    <odd name="odd" ani="7" file="atlases/gems" x="10" y="10" alpha="0.5"/>
  </pics>
  <animations>
    <story copy="yes">
      <phase>PlayMusic('comix') SpriteMove({name = 'sky', dest = {400, 200}, dur = 0.5}, true) _params.n = 5</phase>
      <phase>Dialog({pos = {100, 100}, text = 'HELLO'}, true) ShowPic('bot')</phase>
      <phase>if _params.n == 5 then PlaySound('coolbutton') EndComix() end</phase>
    </story>
  </animations>
</root>
)";

// The ids are those the episode's script names; the files behind them come from make_sounds.py,
// run in SetUp.
constexpr char kSounds[] = R"(<SoundAndMusic>
  <Sound id="coolbutton" file="sounds/click"/>
  <Music id="comix" file="music/theme.ogg" volume="0.35"/>
</SoundAndMusic>)";

class CutsceneTest : public spritetest::SpriteGLTest {
 protected:
  void SetUp() override {
    // OpenAL Soft reads this variable when it starts, so it has to be set before anything opens
    // audio. Its null driver lets the tests run on a machine without a sound card.
    setenv("ALSOFT_DRIVERS", "null", 1);
    SpriteGLTest::SetUp();
    // The base class has already made an application. It is deleted before the new one is built,
    // and app_ and comix_ then point to the same object.
    delete app_;
    app_ = comix_ = new ComixApp(display_);
    ASSERT_EQ(runScript("make_bone_animation.py", ""), 0);
    ASSERT_EQ(runScript("make_spine_skeletons.py", ""), 0);
    writeFile("episode.xml", kEpisode);
    ASSERT_EQ(runScript("make_sounds.py", ""), 0);
    // The folder has to exist before the sound table is written into it.
    std::filesystem::create_directories(asset("properties"));
    writeFile("properties/sound.xml", kSounds);
    // These flags live in one shared instance and the layout test changes them, so each test sets
    // them back here.
    Kivo::TInstances::GetTInst().mIsPhone = false;
    Kivo::TInstances::GetTInst().mIsRetina = false;
  }
  void TearDown() override {
    // The sound system goes first, while the application that holds the sound manager still
    // exists.
    TSoundSystem::Shutdown();
    SpriteGLTest::TearDown();
  }
  // One frame: the clock on, the widget's tasks, then its pictures.
  void frame(TCutsceneManager& c, uint32_t ms) {
    comix_->now += ms;
    c.Update();
    c.UpdateF(ms / 1000.0f);
  }
  // Delivers the posted script messages, as the widget manager does.
  void deliver(TCutsceneManager& c) {
    // Init only posts the scripts; without these messages their first phase never runs.
    for (TPhasedScript* s : c.GetAnimationState()->GetScripts(0)) {
      ScriptManagerMessage m(s, &c);
      EXPECT_TRUE(c.OnMessage(&m));
    }
  }
  ComixApp* comix_ = nullptr;
};

TEST_F(CutsceneTest, AnEpisodeRunsItsThreePhasesToTheEnd) {
  TCutsceneManager c;
  c.Init(asset("episode.xml"), false);
  EXPECT_TRUE(c.Animate());
  EXPECT_EQ(c.GetNextEpisode(), "episode_2");
  ASSERT_EQ(c.GetPics().size(), 5u);
  std::vector<int> kinds;
  for (TPic* p : c.GetPics()) kinds.push_back(p->kind);
  // The kinds follow the ani attribute: missing gives 0, and 1, 2 and 3 stand for themselves.
  EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 0})) << "ani 7 is a still picture";
  for (TPic* p : c.GetPics()) EXPECT_NE(p->GetSprite(), nullptr) << p->name;
  EXPECT_NE(c.GetAnim("helper"), nullptr);
  // A background picture at (0, 0) lands at the background offset; the
  // root sits at minus the offsets.
  EXPECT_FLOAT_EQ(c.GetSprite("sky")->spec.transform.m20, 56);
  EXPECT_FLOAT_EQ(c.GetRootSprite()->spec.transform.m20, -56);
  EXPECT_FLOAT_EQ(c.GetRootSprite()->spec.transform.m21, -184);
  EXPECT_FLOAT_EQ(c.GetSprite("sparkle")->spec.transform.m20, 200) << "art pixels over the scale 2";
  EXPECT_FALSE(c.GetSprite("bot")->IsVisible());
  EXPECT_FLOAT_EQ(c.GetSprite("odd")->spec.alpha, 0.5f);

  deliver(c);
  EXPECT_TRUE(comix_->GetMusicManager()->IsFading()) << "the comic's track starts";
  frame(c, 0);
  frame(c, 250);
  // The move goes from 56 to 400 / 2 = 200 in 0.5 s, so after 250 ms it is half way, at 56 + 72 =
  // 128.
  EXPECT_FLOAT_EQ(c.GetSprite("sky")->spec.transform.m20, 56 + (200 - 56) * 0.5f);
  frame(c, 250);
  EXPECT_FLOAT_EQ(c.GetSprite("sky")->spec.transform.m20, 200) << "(400, 200) over the map factor";
  EXPECT_TRUE(c.IsNextEnabled()) << "phase 2's dialog waits for a tap";
  // ShowPic stands after the Dialog call in phase 2 and has run already. The true passed to Dialog
  // holds back the next phase, not the rest of the same one.
  EXPECT_TRUE(c.GetSprite("bot")->IsVisible());
  // The frames so far add up to exactly 500 ms, which is not yet over the limit; 200 ms more is.
  EXPECT_FALSE(c.IsSkipShown()) << "not before half a second is over";
  frame(c, 0);
  frame(c, 200);
  EXPECT_TRUE(c.IsSkipShown());
  // Thirty steps of 0.016 s make 0.48 s. The music manager is stepped directly, since frame()
  // updates only the widget.
  for (int i = 0; i < 30; ++i) comix_->GetMusicManager()->Update(0.016f);  // the cross-fade ends
  EXPECT_TRUE(host::BackgroundMusic::getInstance()->isPlaying());
  frame(c, 2000);
  EXPECT_TRUE(c.Animate()) << "nothing ends the dialog but a tap";

  // The tap closes the dialog, and the frames after it give phase 3 the time to run and end the
  // comic.
  c.MouseUp(10, 10);
  frame(c, 100);
  frame(c, 100);
  EXPECT_FALSE(c.Animate());
  EXPECT_EQ(comix_->sounds.back(), L"sounds/click") << "phase 3 saw n == 5 and played the sound";
  EXPECT_EQ(TSoundSystem::GetInstance()->GetSounds().at(L"coolbutton")->sampleId, -1)
      << "killed with the comic";
  EXPECT_FALSE(host::BackgroundMusic::getInstance()->isPlaying()) << "the music is stopped";
  EXPECT_TRUE(c.GetClock()->IsPaused());
  EXPECT_TRUE(c.GetScriptsManager()->GetQueue().empty());
}

TEST_F(CutsceneTest, DestroyingTheWidgetMidScriptResumesNothing) {
  // Covers both ways of writing a script: phases directly under the animation, and phases inside a
  // phased_script child.
  writeFile("wait.xml", "<root><pics/><animations>"
                        "<a><phase>WaitTask({1}, true)</phase><phase>EndComix()</phase></a>"
                        "<b><phased_script><phase>WaitTask({2}, true)</phase>"
                        "<phase>RunComix('x')</phase></phased_script></b></animations></root>");
  auto c = std::make_unique<TCutsceneManager>();
  c->Init(asset("wait.xml"), false);
  EXPECT_EQ(c->GetAnimationState()->GetScripts(0).size(), 2u) << "a phased_script child too";
  deliver(*c);
  frame(*c, 0);
  EXPECT_EQ(c->GetTaskManager()->GetTasks().size(), 2u);
  EXPECT_EQ(c->GetTaskList()->GetCount(), 2u) << "the tasks run in the comic's own list";
  // Both scripts are still waiting, and their second phases would call into the widget being
  // destroyed. Its tasks must therefore go without reporting that they finished.
  c.reset();  // the tasks go with it, silently
  comix_->now += 5000;
}

TEST_F(CutsceneTest, AMissingEpisodeIsEmptyAndLayoutsFollowTheDevice) {
  testsupport::LogCapture log;
  // Loads another group first, so that the switch made by the constructor can be seen.
  TResourceManager::GetInstance()->LoadXml("common", false);
  TCutsceneManager c;
  // Made, it swaps what was loaded for the game's pieces group.
  EXPECT_EQ(TResourceManager::GetInstance()->GetCurrentGroup(), "match3");
  c.Init("nothing.xml", true);
  EXPECT_TRUE(log.contains("Comix nothing.xml parse error"));
  EXPECT_TRUE(c.GetPics().empty());
  EXPECT_TRUE(c.GetAnimationState()->GetScripts(0).empty());
  EXPECT_EQ(c.GetPic("sky"), nullptr);
  c.ShowPic("sky");  // nothing by that name: nothing happens
  c.StopAnim("sky");

  // On a tablet, retina halves the scale and doubles the offsets, 56 to 112 and 184 to 368. On a
  // retina phone the art is centred: x is 782 / 2 = 391 and y is -58 / 2 = -29.
  struct {
    bool phone, retina;
    float scale, rootX, rootY;
  } cases[] = {
      {false, false, 2, -56, -184},
      {false, true, 1, -112, -368},
      {true, false, 2, 0, 0},
      {true, true, 2, -(1138 - 1920) / 2, -(1138 - 1080) / 2},
  };
  for (const auto& d : cases) {
    Kivo::TInstances::GetTInst().mIsPhone = d.phone;
    Kivo::TInstances::GetTInst().mIsRetina = d.retina;
    // Made after the flags are set, and anew for each case, so that one layout cannot carry over
    // into the next.
    TCutsceneManager l;
    l.Init("nothing.xml", false);
    EXPECT_FLOAT_EQ(l.GetArtScale(), d.scale) << d.phone << d.retina;
    EXPECT_FLOAT_EQ(l.GetRootSprite()->spec.transform.m20, d.rootX) << d.phone << d.retina;
    EXPECT_FLOAT_EQ(l.GetRootSprite()->spec.transform.m21, d.rootY) << d.phone << d.retina;
  }
}

// The game's own first comic over the art the content scripts make.
TEST_F(CutsceneTest, TheGamesFirstComicPlaysThrough) {
  const std::string scripts = testsupport::sourceDir() + "/content/scripts/";
  // Runs one content script with its output sent to a folder below the test's assets.
  auto make = [&](const std::string& script, const std::string& args, const std::string& out) {
    return testsupport::run(testsupport::python() + " " + testsupport::shellQuote(scripts + script) +
                            " " + args + " --out " + testsupport::shellQuote(asset(out)));
  };
  ASSERT_EQ(make("make_sprite_art.py", "--prefix images/", "images"), 0);
  ASSERT_EQ(make("make_spine_skeletons.py", "", "images"), 0);
  ASSERT_EQ(make("make_comix_art.py", "", "images"), 0);
  ASSERT_EQ(make("make_bone_animation.py", "", "anim"), 0);
  std::filesystem::create_directories(asset("comix"));
  // The fixture already wrote its own sound.xml, so the copy has to overwrite it.
  for (const char* f : {"comix/episode_1.xml", "properties/sound.xml"})
    std::filesystem::copy_file(testsupport::sourceDir() + "/content/assets/" + f, asset(f),
                               std::filesystem::copy_options::overwrite_existing);

  TCutsceneManager c;
  c.Init("comix/episode_1.xml", false);
  ASSERT_EQ(c.GetPics().size(), 4u);
  for (TPic* p : c.GetPics()) EXPECT_NE(p->GetSprite(), nullptr) << p->name;
  EXPECT_GT(c.GetSprite("sky")->GetTextureWidth(), 0) << "the still picture's image loaded";
  EXPECT_NE(c.GetAnim("helper"), nullptr);
  deliver(c);
  int frames = 0;
  // The limit of 200 frames of 16 ms, 3.2 s, turns a greeting that never comes into a failure
  // instead of an endless loop.
  for (; !c.IsNextEnabled() && frames < 200; ++frames) frame(c, 16);
  ASSERT_TRUE(c.IsNextEnabled()) << "the greeting bubble is up";
  const auto& tasks = c.GetTaskManager()->GetTasks();
  ASSERT_FALSE(tasks.empty());
  // Takes the task with the greatest key to be the dialog; the type name is compared next to
  // confirm it.
  auto* dialog = static_cast<TDialogTask*>(tasks.rbegin()->second);
  EXPECT_EQ(dialog->mTypeName, "DialogTask");
  EXPECT_EQ(dialog->GetBubble()->GetTextureWidth(), 688);
  c.MouseUp(0, 0);
  for (frames = 0; c.Animate() && frames < 300; ++frames) frame(c, 16);
  EXPECT_FALSE(c.Animate()) << "the last phase ends the comic";
  EXPECT_TRUE(c.GetSprite("bot")->IsVisible());
  EXPECT_EQ(comix_->sounds.back(), L"sounds/click");
}

TEST_F(CutsceneTest, AlphaSkipAndButtons) {
  TCutsceneManager c;
  c.Init(asset("episode.xml"), false);
  c.SetAlpha(0.5f);
  c.SetAlpha(0.5f);
  // SetAlpha multiplies what is there instead of replacing it: 0.5 twice gives 0.25.
  EXPECT_FLOAT_EQ(c.GetSprite("sparkle")->spec.alpha, 0.25f);
  c.DisableButtons();
  frame(c, 400);
  EXPECT_FALSE(c.IsSkipShown());
  frame(c, 200);
  EXPECT_TRUE(c.IsSkipShown()) << "shown after half a second even after DisableButtons";
  // Button 0 ends the comic the way the script's EndComix does, with the clock paused as well.
  c.ButtonDepress(0);
  EXPECT_FALSE(c.Animate());
  EXPECT_TRUE(c.GetClock()->IsPaused());
}

}  // namespace
