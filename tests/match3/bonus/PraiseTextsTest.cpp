// The praise texts on the content script's three skeletons: the grade-1
// skip, the queue behind the win text, pausing, and which taunts raise the
// showing flag the turn flow waits for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/data/TInstances.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/match3/board/BoardRandom.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/TauntManager.h"
#include "tests/match3/board/ContentScriptTest.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

// 1/64 is exact in binary, so adding up steps makes no rounding error and times can be checked on
// the very step.
constexpr float kStep = 1 / 64.0f;

class PraiseTextsTest : public contenttest::ContentScriptTest {
 protected:
  PraiseTextsTest() : ContentScriptTest("make_praise_art.py") {}
  void SetUp() override {
    ContentScriptTest::SetUp();
    Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
    phone_ = inst.mIsPhone;
    language_ = inst.mLanguage;
    inst.mIsPhone = false;
    music_ = TMatch3Puzzle::sPlayMusic;
    // The hook is static and captures the fixture, so TearDown has to put the saved one back
    // before the fixture is gone.
    TMatch3Puzzle::sPlayMusic = [this](const std::string& name) { musics_.push_back(name); };
  }
  void TearDown() override {
    TMatch3Puzzle::sPlayMusic = music_;
    Kivo::TInstances::GetTInst().mIsPhone = phone_;
    Kivo::TInstances::GetTInst().mLanguage = language_;
    ContentScriptTest::TearDown();
  }
  void Make() {
    taunts_.SetRandom(&random_);
    taunts_.Init(Kivo::KivoVector2(480, 320));
  }
  // Updates of kStep for the seconds.
  void Run(float seconds) {
    // Rounds to whole steps: 1.984375 s is 127 of them, 0.03125 s is 2.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) taunts_.Update(kStep);
  }
  int Shown(const std::string& word) const {
    int n = 0;
    for (const std::string& l : log_.lines())
      if (l.find("SHOW TAUNT: " + word) != std::string::npos) ++n;
    return n;
  }
  testsupport::LogCapture log_;
  match3test::SoundRecorder sounds_;
  std::vector<std::string> musics_;
  // Declared before taunts_, which is handed its address, so that it is destroyed after it.
  TBoardRandom random_{5};
  TTauntManager taunts_;
  bool phone_ = true;
  std::string language_;
  std::function<void(const std::string&)> music_;
};

TEST_F(PraiseTextsTest, TheThreeSkeletonsLoadAndTheShuffleWearsTheGameLanguage) {
  struct Case {
    const char* language;
    bool phone;
    const char* skin;
  } cases[] = {{"de", false, "de"}, {"ru", true, "ru"}, {"ja", false, "en"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Kivo::TInstances::GetTInst().mLanguage = c.language;
    Kivo::TInstances::GetTInst().mIsPhone = c.phone;
    // Made after the case's settings are in place, because the scale and skin depend on them. The
    // language ja has no skin and falls back to en.
    TTauntManager taunts;
    taunts.Init(Kivo::KivoVector2(480, 320));
    ASSERT_NE(taunts.Spine(), nullptr);
    ASSERT_EQ(taunts.Spine()->objects.size(), 3u);
    for (const char* name : {"win_taunt", "combos", "shuffle"}) {
      Kivo::TSpineAnim* a = taunts.Spine()->GetAnim(name);
      ASSERT_NE(a, nullptr) << name;
      EXPECT_NEAR(a->sprite->spec.transform.m00, c.phone ? 0.8f : 1.0f, 1e-6) << name;
    }
    // The skin the manager chose is there: choosing it again succeeds, and
    // a language without a skin has none.
    EXPECT_TRUE(taunts.Spine()->GetAnim("shuffle")->ChangeSkin(c.skin));
    EXPECT_FALSE(taunts.Spine()->GetAnim("shuffle")->ChangeSkin("ja"));
    // The words sit 72 art pixels above the point.
    EXPECT_FLOAT_EQ(taunts.Spine()->GetAnim("combos")->sprite->spec.transform.m21,
                    320 - 72.0f / Kivo::TInstances::GetTInst().GetFactorMap(false));
  }
  EXPECT_FALSE(log_.contains("SPINE ANIM FILE NOT FOUND"));
}

TEST_F(PraiseTextsTest, GradeOneWordsSkipTwoInARowUnlessAHigherGradeComesBetween) {
  struct Case {
    const char* name;
    std::vector<int> grades;
    std::vector<std::string> sounds;
  } cases[] = {
      {"four grade 1", {1, 1, 1, 1}, {"match3.combo1", "match3.combo1"}},
      {"a grade 2 between", {1, 2, 1}, {"match3.combo1", "match3.combo2", "match3.combo1"}},
      {"grade 7", {7}, {"match3.combo4"}},
      {"grades 3 and 4", {3, 4}, {"match3.combo3", "match3.combo4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    sounds_.played.clear();
    // A new manager for each case, so that what it remembers of grade-1 words doesn't carry over.
    TTauntManager taunts;
    taunts.Init(Kivo::KivoVector2(480, 320));
    // All grades are queued at once. Four of grade 1 give two sounds, a grade 2 between two of
    // them lets both be heard, and grade 7 plays the same sound as grade 4.
    for (int g : c.grades) taunts.ShowCombo(g);
    // Each taunt holds the queue for 1.2 s, shown or not.
    for (size_t i = 0; i < c.grades.size(); ++i) {
      // 76 steps are 1.1875 s and 77 are 1.203, so each round takes off one taunt. A skipped word
      // makes no sound but keeps its place for the full time.
      EXPECT_EQ(taunts.Queue().size(), c.grades.size() - i);
      for (int k = 0; k < 77; ++k) taunts.Update(kStep);  // 1.203 s
    }
    EXPECT_TRUE(taunts.Queue().empty());
    EXPECT_EQ(sounds_.played, c.sounds);
  }
  log_.clear();
  TTauntManager taunts;
  taunts.Init(Kivo::KivoVector2(480, 320));
  taunts.ShowCombo(7);
  EXPECT_EQ(Shown("sensational"), 1);
  EXPECT_EQ(taunts.Spine()->GetAnim("combos")->currentAnim, "brilliant");
  EXPECT_TRUE(taunts.IsShowing());
}

TEST_F(PraiseTextsTest, AComboQueuedInTheWinTextWaitsForItsTwoSeconds) {
  Make();
  taunts_.ShowWinText();
  // The win text plays its coin's animation and sound and starts the music,
  // and does not hold the win sequence.
  ASSERT_EQ(sounds_.played.size(), 1u);
  // Either coin may come up, so the test reads it from the end of the sound's name and then
  // expects the matching animation: idle for 1, idle1 for 0.
  const std::string coin = sounds_.played[0].substr(std::string("match3.win").size());
  EXPECT_TRUE(coin == "0" || coin == "1");
  EXPECT_EQ(taunts_.Spine()->GetAnim("win_taunt")->currentAnim, coin == "1" ? "idle" : "idle1");
  EXPECT_EQ(musics_, std::vector<std::string>{"match3.win_music"});
  EXPECT_FALSE(taunts_.IsShowing());
  taunts_.ShowCombo(2);
  // 127 steps, one short of 2 s. The combo is queued but not shown, so the showing flag stays
  // down; two more steps bring it to the front.
  Run(1.984375f);
  EXPECT_EQ(Shown("gorgeous"), 0);
  EXPECT_FALSE(taunts_.IsShowing());
  Run(0.03125f);
  EXPECT_EQ(Shown("gorgeous"), 1);
  EXPECT_TRUE(taunts_.IsShowing());
  // 80 steps, enough for the combo's own 1.2 s.
  Run(1.25f);
  EXPECT_FALSE(taunts_.IsShowing());
  EXPECT_TRUE(taunts_.Queue().empty());
}

TEST_F(PraiseTextsTest, APausedTauntNeitherAgesNorFadesAndGoesOnWhereItStopped) {
  Make();
  taunts_.ShowShuffle();
  EXPECT_EQ(sounds_.played, std::vector<std::string>{"match3.shuffle"});
  Run(0.5f);
  taunts_.Pause(true);
  // Ten seconds of updates while paused, far longer than the taunt lasts; its age must still be
  // 0.5.
  Run(10);
  ASSERT_EQ(taunts_.Queue().size(), 1u);
  EXPECT_FLOAT_EQ(taunts_.Queue().front()->elapsed, 0.5f);
  taunts_.Pause(false);
  // 0.5 + 1.5 makes exactly 2 s, and the taunt is still queued; it goes within the next two steps.
  Run(1.5f);
  ASSERT_EQ(taunts_.Queue().size(), 1u);
  Run(0.03125f);
  EXPECT_TRUE(taunts_.Queue().empty());
}

TEST_F(PraiseTextsTest, TheWordFadesInOverItsFirstFifthOfASecond) {
  Make();
  taunts_.ShowCombo(3);
  Kivo::TSpineAnim* combos = taunts_.Spine()->GetAnim("combos");
  ASSERT_NE(combos, nullptr);
  auto alpha = [&] { return combos->sprite->spec.alpha; };
  EXPECT_EQ(alpha(), 0);
  Run(0.125f);
  // Alpha is the age times 5 during the fade-in: 0.125 * 5 = 0.625.
  EXPECT_NEAR(alpha(), 0.625f, 1e-5);
  Run(0.5f);
  // The twelfth step, at 0.1875 s, is the last inside the fade; the thirteenth lies past 0.2 s and
  // sets nothing, so alpha stays at 0.9375 and doesn't reach 1.
  EXPECT_NEAR(alpha(), 0.9375f, 1e-5);  // last set at 0.1875 s
  Run(0.5f);
  // 72 steps in, at 1.125 s, the word is fading out over its last 0.2 s: 5 * 0.075 = 0.375.
  EXPECT_NEAR(alpha(), 5 * (1.2f - 1.125f), 1e-5);
}

}  // namespace
