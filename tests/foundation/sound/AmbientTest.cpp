/*
 * Checks the ambient sound code from the text of a description file up to zones in a scrolling
 * scene. Lines become keys and values, values become numbers or random draws, and each element
 * then runs through the states "delay", "begin_play", "play" and "pause" as its manager is
 * updated. Nothing advances by itself: a case moves the clock and calls Update, and timers and
 * fades follow from that. The stream cases each run in a child process, since the ambient system
 * is one shared object that managers join and leave.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "KivoRavez/util/MTRand.h"
#include "game/foundation/ambient/TAmbient.h"
#include "game/foundation/data/TInstances.h"
#include "tests/foundation/sound/SoundTestSupport.h"

namespace {

using soundtest::SoundApp;

// Items are numbered from 1, so {"0.5", "abc"} gives values 1 and 2 and a count of 2.
sElementParam param(std::vector<std::string> items) {
  sElementParam p;
  for (auto& item : items) p.values[++p.count] = item;
  return p;
}

// A bracketed line gives the key "name" with the inner text. In other lines a known key may stand
// anywhere, the one character after it is skipped whatever it is, and the rest is the value with a
// comma added: "my delay:4" gives "delay" and "4,".
TEST(AmbientLines, EachLineGivesAKeyAndAValue) {
  struct {
    const char* line;
    const char* key;
    const char* value;
  } cases[] = {
      {"[bird]", "name", "bird"},
      {"  [owl.ogg] trailing", "name", "owl.ogg"},
      {"[frog", "name", "frog"},
      {"volume=0.5", "volume", "0.5,"},
      {"volume=0.2/0.6,1", "volume", "0.2/0.6,1,"},
      {"volume=0.5,", "volume", "0.5,,"},
      {"pause delay=3", "pause", "delay=3,"},  // pause comes first in the key list
      {"my delay:4", "delay", "4,"},
      {"volume=", "volume", ","},
      {"volume", "empty", "empty"},  // no longer than its key
      {"pan", "empty", "empty"},
      {"; a comment", "empty", "empty"},
  };
  for (const auto& c : cases) {
    TAmbientINIReader reader;
    reader.ReadStr(c.line);
    EXPECT_EQ(reader.GetKey(), c.key) << c.line;
    EXPECT_EQ(reader.GetValue(), c.value) << c.line;
  }
  EXPECT_EQ(TAmbientINIReader::ClearString("a\rb\n"), "ab");
}

TEST(AmbientValues, NumbersAndTenthRanges) {
  // A fixed seed makes the draws the same on each run, so a rarely drawn value cannot make the
  // case fail now and then.
  Kivo::SRand(7);
  const sElementParam p =
      param({"0.5", "0.2/0.6", "0.6/0.2", "0.51/0.55", "abc", "", "2/2", "inf", "nan", "-inf/-inf"});
  struct {
    int item;
    // A range is drawn in steps of a tenth from its lower end, and the upper end is left out:
    // 0.2/0.6 gives 0.2, 0.3, 0.4 or 0.5.
    std::set<float> allowed;
  } cases[] = {
      {1, {0.5f}},
      {2, {0.2f, 0.3f, 0.4f, 0.5f}},
      {3, {0.2f, 0.3f, 0.4f, 0.5f}},  // the ends in either order
      {4, {0.51f}},                    // both ends in one tenth
      {5, {0.0f}},
      {6, {0.0f}},
      {7, {2.0f}},
      {8, {1e6f}},   // no number past a million
      {9, {0.0f}},
      {10, {-1e6f}},
      {11, {0.0f}},  // no such item
  };
  for (const auto& c : cases) {
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
      const float v = p.GetValue(c.item);
      bool ok = false;
      for (float a : c.allowed)
        if (std::abs(v - a) < 1e-5f) {
          ok = true;
          // The listed value goes in, not the drawn one, so that a tiny rounding difference cannot
          // make the two sets unequal.
          seen.insert(a);
        }
      EXPECT_TRUE(ok) << "item " << c.item << " gave " << v;
    }
    EXPECT_EQ(seen, c.allowed) << "item " << c.item << " reaches every value";
  }
}

class AmbientTest : public soundtest::SoundTest {
 protected:
  void SetUp() override {
    for (const char* s : {"bird", "brook", "wind"}) sample("audio/ambients/" + std::string(s) + ".wav");
    // The line ends are mixed on purpose: the bird section has to give the same kind of names and
    // values whether or not a carriage return precedes the line feed.
    asset("audio/environmental/meadow",
          "volume=0.9\n"  // before any element: not read
          "[bird]\r\n"
          "volume=0.5\r\n"
          "pause=0.03\n"
          "delay=0.02\n"
          "[brook]\n"
          "volume=0.2\n"
          "volume=0.25\n"  // replaces the first
          "pause=0.01,0.01\n"
          "[wind]\n"
          "pause=5");  // after the last line feed: not read
    asset("audio/environmental/forest", "[brook]\nvolume=1\npause=1\n");
    asset("audio/environmental/blank", "");
    asset("audio/environmental/bare", "just words\n");
  }
  static TAmbientStream* stream(const std::string& name, size_t nth = 0) {
    // The counter only drops on a stream whose name matches, so nth counts streams of that name
    // from 0 and not places in the list.
    for (TAmbientStream* s : TAmbientSystem::GetInstance()->GetStreams())
      if (s->GetName() == name && nth-- == 0) return s;
    return nullptr;
  }
  // The stream must not be null. A missing element throws, since a reference has no way to say
  // that nothing was found.
  static TAmbientElement& element(TAmbientStream* s, const std::string& name) {
    for (auto& e : s->GetElements())
      if (e->GetName() == name) return *e;
    throw std::runtime_error("no element " + name);
  }
  // One 13 ms step of the clock and one manager update.
  static void step(SoundApp& app, Kivo::TAmbientManager& m, int times = 1) {
    for (int i = 0; i < times; ++i) {
      // The clock moves first so that Update finds 13 ms gone by, which timers and fades count as
      // 0.013 seconds.
      app.clock += 13;
      m.Update();
    }
  }
};

TEST_F(AmbientTest, TheDescriptionFileMakesElementsInFileOrder) {
  inChild([&](SoundApp&) {
    Kivo::TAmbientManager m;
    for (const char* n : {"meadow", "blank", "missing", "bare"}) m.LoadAmbientINI(n);
    // Of the four names "meadow" and "bare" make streams. A file with text but no bracketed line
    // still makes one, only without elements.
    ASSERT_EQ(TAmbientSystem::GetInstance()->GetStreams().size(), 2u) << "empty and missing files make none";
    EXPECT_TRUE(stream("bare")->GetElements().empty());
    TAmbientStream* s = stream("meadow");
    std::vector<std::string> names;
    for (auto& e : s->GetElements()) names.push_back(e->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"bird", "brook", "wind"}));
    EXPECT_EQ(element(s, "bird").GetParams().count("volume"), 1u);
    EXPECT_EQ(element(s, "brook").GetParams().at("volume").values.at(1), "0.25");
    EXPECT_EQ(element(s, "brook").GetParams().at("pause").count, 2);
    // The pause line is the last one and has no line feed, so wind ends up with no parameters at
    // all.
    EXPECT_TRUE(element(s, "wind").GetParams().empty());
    EXPECT_EQ(element(s, "wind").GetState(), "stop");
  });
}

// bird: delay 0.02 and pause 0.03, drawn anew at each start.
TEST_F(AmbientTest, AnElementCyclesDelayPlayAndPause) {
  inChild([&](SoundApp& app) {
    Kivo::TAmbientManager m;
    m.LoadAmbientINI("meadow");
    m.InitAmbient("meadow");
    m.PlayAmbient("meadow");
    TAmbientElement& bird = element(stream("meadow"), "bird");
    const int id = bird.GetSampleId();
    ASSERT_GE(id, 0);
    EXPECT_EQ(bird.GetState(), "delay");
    EXPECT_FLOAT_EQ(bird.GetVolume(), 0.5f);
    m.Update();  // the first update only notes the time
    struct {
      const char* state;
      bool playing;
    } expected[] = {
        {"delay", false},       // 0.007 left
        {"begin_play", false},  // delay over
        {"play", true},
        {"play", true},
    };
    for (const auto& e : expected) {
      // With a delay of 0.02, one step leaves 0.007 and the second uses it up. The sample only
      // starts on the third step, because "begin_play" takes an update of its own.
      step(app, m);
      EXPECT_EQ(bird.GetState(), e.state);
      EXPECT_EQ(app.sm().IsSamplePlaying(id), e.playing) << e.state;
    }
    // The fade rises 0.013 an update from the first update in "play"; the
    // volume set is the draw x 80 x the level before the update's rise.
    EXPECT_NEAR(bird.GetLevel(), 0.013f, 1e-5f);
    step(app, m, 40);
    // By now 41 updates have run in "play", and 41 x 0.013 = 0.533. The volume comes from the
    // level before the last rise: 0.5 x 80 x 0.52 = 20.8, cut to 20.
    EXPECT_NEAR(bird.GetLevel(), 0.533f, 1e-4f);
    EXPECT_EQ(app.sm().GetCurrentSampleVolume(id), 20);

    // The test sample lasts far longer than this case, so its end is brought about by hand; the
    // element notices on its next update.
    app.sm().StopSample(id);  // the sample ends
    step(app, m);
    EXPECT_EQ(bird.GetState(), "pause");
    step(app, m, 2);
    EXPECT_EQ(bird.GetState(), "pause") << "0.026 of 0.03";
    // The third step brings the pause to 0.039, past 0.03.
    step(app, m);
    EXPECT_EQ(bird.GetState(), "delay") << "a new cycle";
    step(app, m, 2);
    EXPECT_EQ(bird.GetState(), "begin_play");
    step(app, m);
    EXPECT_TRUE(app.sm().IsSamplePlaying(id));
    EXPECT_GT(bird.GetLevel(), 0.5f) << "the level goes on from where it was";

    // An element without a delay: its second update after the pause starts it.
    TAmbientElement& brook = element(stream("meadow"), "brook");
    const int b = brook.GetSampleId();
    app.sm().StopSample(b);
    step(app, m);
    ASSERT_EQ(brook.GetState(), "pause");
    // Both pause items of brook are 0.01, so one step of 0.013 outlasts whichever is used.
    step(app, m);
    EXPECT_EQ(brook.GetState(), "delay");
    step(app, m);
    EXPECT_EQ(brook.GetState(), "begin_play");
    step(app, m);
    EXPECT_TRUE(app.sm().IsSamplePlaying(b));
  });
}

TEST_F(AmbientTest, SilentStopsFadeOutAndLoadedPlaysComeBackAtOnce) {
  inChild([&](SoundApp& app) {
    Kivo::TAmbientManager m;
    m.LoadAmbientINI("meadow");
    m.LoadAmbientINI("forest");
    m.InitAmbient("meadow");
    m.InitAmbient("forest");
    m.PreLoadAmbient("meadow");
    m.PreLoadAmbient("forest");
    m.PlayLoadAmbient("meadow");
    m.Update();
    TAmbientElement& bird = element(stream("meadow"), "bird");
    TAmbientElement& forestBrook = element(stream("forest"), "brook");
    const int id = bird.GetSampleId();
    EXPECT_EQ(forestBrook.GetState(), "stop");
    step(app, m, 40);  // 0.52 s: the level is up at 0.5
    // The delay and the start take three of the 40 steps, which leaves 37 rises of 0.013, or
    // 0.481.
    EXPECT_NEAR(bird.GetLevel(), 0.48f, 0.02f);

    m.PlayLoadAmbient("forest");  // meadow fades, forest starts
    // The state turns to "stop" at once, but the element stays active while its level falls. Code
    // that asks whether it can still be heard has to use IsActive, not the state.
    EXPECT_EQ(bird.GetState(), "stop");
    EXPECT_TRUE(bird.IsActive());
    EXPECT_EQ(forestBrook.GetState(), "delay");
    step(app, m, 10);
    EXPECT_LT(bird.GetLevel(), 0.4f);
    EXPECT_TRUE(bird.IsActive());

    m.PlayLoadAmbient("meadow");  // back before the fade ends
    EXPECT_EQ(bird.GetState(), "delay");
    EXPECT_EQ(bird.GetSampleId(), id) << "not loaded again";

    m.StopSilenceAmbients();
    // 80 steps are 1.04 seconds, enough for the level to reach 0 and the element to turn inactive.
    step(app, m, 80);
    EXPECT_FALSE(bird.IsActive());
    EXPECT_FLOAT_EQ(bird.GetLevel(), 0);
    EXPECT_EQ(bird.GetSampleId(), id) << "a silent stop keeps the sample";
    EXPECT_FALSE(app.sm().IsSamplePlaying(id));

    m.StopAmbients();
    EXPECT_EQ(bird.GetSampleId(), -1) << "a hard stop releases it";
    // The id was kept from before the stop, so this shows that the sample itself is gone and not
    // only the element's note of it.
    EXPECT_EQ(app.sm().GetSampleSound(id), nullptr);
  });
}

TEST_F(AmbientTest, EachManagerKeepsItsOwnStreams) {
  inChild([&](SoundApp& app) {
    // Held by pointer so that the case can end this manager before the body does and look at the
    // system afterwards.
    auto map = std::make_unique<Kivo::TAmbientManager>();
    map->LoadAmbientINI("meadow");
    map->InitAmbient("meadow");
    {
      Kivo::TAmbientManager puzzle;
      puzzle.LoadAmbientINI("forest");
      puzzle.InitAmbient("forest");
      puzzle.InitAmbient("meadow");  // drives the map's stream as well
      puzzle.PlayAmbient("forest");
      // The manager made last is the current one. When it dies, the map's manager takes its place
      // again and only the forest stream goes with it.
      EXPECT_EQ(TAmbientSystem::GetInstance()->GetManager(), &puzzle);
      step(app, puzzle, 3);
    }
    // Get is asked here because it gives null once no system is left, as the last check needs.
    ASSERT_NE(TAmbientSystem::Get(), nullptr) << "the map's manager still lives";
    EXPECT_EQ(TAmbientSystem::Get()->GetManager(), map.get());
    ASSERT_EQ(TAmbientSystem::Get()->GetStreams().size(), 1u);
    ASSERT_EQ(map->GetList().size(), 1u);
    map->PlayAmbient("meadow");
    step(app, *map, 3);
    TAmbientElement& bird = element(stream("meadow"), "bird");
    EXPECT_EQ(bird.GetState(), "play");
    EXPECT_TRUE(app.sm().IsSamplePlaying(bird.GetSampleId()));
    map.reset();
    EXPECT_EQ(TAmbientSystem::Get(), nullptr) << "the last manager shuts the system down";
  });
}

TEST_F(AmbientTest, ZonesStartAsTheyComeIntoView) {
  inChild([&](SoundApp& app) {
    asset("audio/environmental/lake", "[wind]\n");
    Kivo::TInstances::GetTInst().mIsPhone = false;
    // With this factor a width of 1000 counts as 500 in the phone checks at the end.
    Kivo::TInstances::GetTInst().mIsRetina = false;  // a map factor of 2
    Kivo::TAmbientManager m;
    Kivo::TAmbientScene scene(&m);
    auto zone = [&](const char* name, int y) {
      auto* z = new sAmbient;
      z->name = name;
      z->y = y;
      scene.AddAmbients(z);
      // "empty" is a zone name with no description behind it, so there is nothing to load for it.
      if (z->name != "empty") {
        m.LoadAmbientINI(name);
        m.InitAmbient(name);
        m.PreLoadAmbient(name);
      }
      return z;
    };
    sAmbient* meadow = zone("meadow", 100);
    sAmbient* lake = zone("lake", 500);
    sAmbient* quiet = zone("empty", 900);
    // Each stream is watched through one element: lake has only a wind, meadow is followed by its
    // bird. The name is compared as a std::string, so the characters count and not the pointers.
    auto playing = [&](const char* name) { return element(stream(name), name == std::string("lake") ? "wind" : "bird").GetState(); };

    // A zone is picked when its y lies between top and bottom: 0 to 300 holds only the meadow at
    // 100, 400 to 800 only the lake at 500.
    scene.CheckAmbients(0, 300);
    EXPECT_EQ(scene.GetCurrent(), meadow);
    EXPECT_EQ(playing("meadow"), "delay");
    step(app, m, 3);
    scene.CheckAmbients(0, 300);  // already active: nothing restarts it
    // A restart would have put the element back to "delay".
    EXPECT_EQ(playing("meadow"), "begin_play");

    scene.CheckAmbients(400, 800);
    EXPECT_EQ(scene.GetCurrent(), lake);
    // The flag has to be cleared when another zone takes over, because an active zone is not
    // started again on its return.
    EXPECT_FALSE(meadow->active);
    EXPECT_EQ(playing("meadow"), "stop");
    EXPECT_EQ(playing("lake"), "delay");

    scene.CheckAmbients(800, 1000);
    EXPECT_EQ(scene.GetCurrent(), quiet);
    EXPECT_EQ(playing("lake"), "stop") << "an empty zone fades everything";

    scene.CheckAmbients(0, 300);
    EXPECT_EQ(scene.GetCurrent(), meadow) << "coming back starts it again";
    EXPECT_EQ(playing("meadow"), "delay");

    // On a phone the top moves down by the width over the map factor (2).
    scene.CheckAmbients(400, 800);
    ASSERT_EQ(scene.GetCurrent(), lake);
    Kivo::TInstances::GetTInst().mIsPhone = true;
    app.SetDimensions(1000, 600);
    // -300 + 500 = 200, and no zone lies between 200 and 300, so the current one stays. Without
    // the shift the meadow at 100 would be in view.
    scene.CheckAmbients(-300, 300);  // the top becomes 200
    EXPECT_EQ(scene.GetCurrent(), lake);
    // -450 + 500 = 50, which brings the meadow at 100 back into range.
    scene.CheckAmbients(-450, 300);  // the top becomes 50
    EXPECT_EQ(scene.GetCurrent(), meadow);
  });
}

}  // namespace
