// Chapter 1's castle driven through its four wins on the map: after each
// win a visit builds the castles again, queues what the tracker reports the
// way the map's event generation does, and runs the scene's frames until
// the queue is empty. The events run in their order, the castle goes from
// caged to open to built, and the actions reach the analytics in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/stage/Stage.h"
#include "game/map/bots/LocalBots.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/path/TMapPoint.h"
#include "game/map/path/TPathManager.h"
#include "game/map/scene/Scene.h"
#include "game/match3/ui/TutorialTextWindow.h"
#include "tests/map/bots/AnalyticsRecorder.h"
#include "tests/map/castles/CastleTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr float kDt = 1.0f / 64;

sEvent* Event(eEvents type, int priority, std::initializer_list<std::pair<const char*, int>> ints) {
  auto* e = new sEvent;
  e->type = type;
  e->priority = priority;
  for (const auto& [key, value] : ints) e->ints[key] = value;
  return e;
}

class CastleEventsTest : public castletest::CastleTest {
 protected:
  void SetUp() override {
    CastleTest::SetUp();
    Kivo::TInstances::GetTInst().mCheatMode = false;
    botstest::Reports().clear();
    path_ = std::make_unique<TPathManager>();
    Kivo::KivoVector2 offsets[3];
    path_->Init(TAtlasTexture::Create("atlases/map.xml", false), 12, 1, loader_.get(), offsets);
    scene_ = std::make_unique<Kivo::Scene>();
    scene_->mMapRoot = TSprite::Create(0);
    scene_->mMapWidth = 1920;
    scene_->mMapHeight = 4000;
    scene_->mMapScale = 1;
    scene_->mPathManager = path_.get();
    scene_->mVisibleChapter = 1;
  }
  // The castle tutorial's steps, as a player who has seen them.
  void TutorialSeen() {
    for (const char* step : {"CastleEvent_1", "CastleEvent_2", "CastleEvent_3"})
      profile_.AddTutorialEvenet(step);
  }
  void TearDown() override {
    scene_.reset();
    path_.reset();
    CastleTest::TearDown();
  }
  static LocalBots& T() { return *LocalBots::GetInstance(); }

  // The map shown again after a level: a new castle manager, the bots that
  // wait on their levels as the castle loading places them, and the scene's
  // own bot events of what the last win changed.
  TCastleManager& BuildCastles() {
    auto manager = std::make_unique<TCastleManager>();
    EXPECT_TRUE(manager->Init(1, loader_.get(), scene_->mMapRoot, TSprite::Create(0),
                              TSprite::Create(0), TSprite::Create(0)));
    scene_->UseCastleManager(std::move(manager));
    return *scene_->GetCastleManager();
  }
  void Visit() {
    BuildCastles();
    const GamePlay::TProfile::sCastleSave& record = *profile_.GetCastles().at(1);
    const sRemovedBot* removed = T().removedBot;
    const bool good = record.state == 1;
    const bool held = removed && !removed->wasGood && good;
    if (record.state != 2 && !held && T().freedStage == -1)
      for (int level : record.levels)
        if (level != T().newBadBotLevel && level != scene_->mFirstBotLevel)
          scene_->SetBotOnMapPoint(level, good, true);
    scene_->CheckBotsEvents();
  }
  // The castle-open window waits in the scene's window queue or shows.
  bool CastleWindowUp() const {
    for (const auto& w : scene_->GetQueue())
      if (w.name == L"CastleOpenWindow") return true;
    return VoruZuvuder::Stage::GetCenterStage()->IsActorExist(L"CastleOpenWindow");
  }
  // The castle-open window closes and the scene hears its result.
  void CloseCastleWindow() {
    VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage();
    for (const auto& actor : stage->GetActors())
      if (actor.GetActorName() == L"CastleOpenWindow") {
        stage->PopActor(actor.GetActorWidget(), 0, 0);
        break;
      }
    scene_->OnPop(L"CastleOpenWindow", 0);
  }
  // Frames until the queue is empty; the types in the order they came to
  // the front and ran. The castle-open window's result ends the victory,
  // as the window results do when it closes.
  std::vector<int> Run() {
    std::vector<int> ran;
    const sEvent* last = nullptr;
    for (int frame = 0; frame < 2000 && !scene_->CheckEventList(); ++frame) {
      const sEvent* front = scene_->GetEvents().Front();
      // The camera moves that show each step are not the steps.
      if (front != last && front->type != EVENT_CAMERA_MOVE) ran.push_back(front->type);
      last = front;
      scene_->UpdateF(kDt);
      if (scene_->GetEvents().Front() != front || !front->started) continue;
      if (front->type == EVENT_CASTLE_WIN) {
        if (CastleWindowUp()) CloseCastleWindow();
      } else {
        EXPECT_TRUE(scene_->mBusy);
      }
    }
    EXPECT_TRUE(scene_->CheckEventList());
    EXPECT_FALSE(scene_->mBusy);
    return ran;
  }
  void Win(int level) {
    T().GetBotInSceneByLevel(level);
    T().CheckCastle(true, level);
  }
  int State() { return profile_.GetBotState(1); }

  std::unique_ptr<TPathManager> path_;
  std::unique_ptr<Kivo::Scene> scene_;
};

TEST_F(CastleEventsTest, TheCastleFromItsFirstBadBotToItsVictoryThroughTheMapsEvents) {
  TutorialSeen();
  Won(6);
  scene_->mFirstBotLevel = T().CheckFirstBotInStage(7);
  ASSERT_EQ(scene_->mFirstBotLevel, 9);
  struct Step {
    const char* what;
    int won;  // 0: the first visit of the stage
    int state;
    std::vector<int> events;
  };
  const Step steps[] = {
      {"the first bad bot jumps out of the prison", 0, 0, {EVENT_PRISON_FIELD}},
      {"it dies, the next one jumps out", 9, 0, {EVENT_BOT_RETURN, EVENT_BAD_BOT_JUMP}},
      {"the last one dies, the cage opens, the good bots come out",
       10,
       1,
       {EVENT_BOT_RETURN, EVENT_FREE_CAGE, EVENT_CASTLE_BOTS}},
      {"a good bot runs home", 9, 1, {EVENT_BOT_RETURN}},
      {"the last one runs home, the castle wins", 11, 2, {EVENT_BOT_RETURN, EVENT_CASTLE_WIN}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.won) Win(s.won);
    EXPECT_EQ(State(), s.state);
    Visit();
    EXPECT_EQ(Run(), s.events);
    EXPECT_EQ(scene_->mFirstBotLevel, 0);
  }
  TCastleManager& m = *scene_->GetCastleManager();
  EXPECT_TRUE(m.GetPrison(1)->IsOpened());
  EXPECT_EQ(m.GetBotSprite(11), nullptr);  // home: the figure left the layer
  for (int i = 0; i < 64 && !m.GetCastle(1)->IsBuilt(); ++i) scene_->UpdateF(kDt);
  EXPECT_TRUE(m.GetCastle(1)->IsBuilt());
  EXPECT_EQ(T().completedCastle, -1);
  // The castle's five moves show on the levels of its stage, and only there.
  int shown = 0;
  for (int level = 1; level <= 12; ++level) {
    const TMapPoint* point = path_->GetMapPoint(level);
    if (!point) continue;
    SCOPED_TRACE(level);
    EXPECT_EQ(point->IsPrizeVisible(), Kivo::DataManager::getInstance()->getStageByLevel(level) == 2);
    shown += point->IsPrizeVisible();
  }
  EXPECT_GT(shown, 0);
  // The prizes wait, marked in the profile, for the map frame to grant once.
  EXPECT_EQ(profile_.GetPendingCastlePrizes(), std::vector<int>{1});
  std::vector<std::string> actions;
  for (const std::string& r : botstest::TakeCastleReports())
    if (r.find(".Actions ") != std::string::npos)
      actions.push_back(r.substr(r.rfind('[') + 1, r.size() - r.rfind('[') - 2));
  EXPECT_EQ(actions,
            (std::vector<std::string>{"#01_badbot1_krug1", "#02_badbot2_krug1", "#03_open_jail",
                                      "#04_goodbot1", "#05_goodbot2", "#06_collectALLBots"}));
}

// The queue after a visit, front to back: "type/priority", the bot records
// with their ints and the castle tutorials with their step.
std::vector<std::string> Queue(const Kivo::Scene& scene) {
  std::vector<std::string> out;
  for (const auto& record : scene.GetEvents().Records()) {
    const sEvent& e = *record;
    std::string line = std::to_string(e.type) + "/" + std::to_string(e.priority);
    if (e.type == EVENT_CAMERA_MOVE) {
      out.push_back(line);
      continue;
    }
    for (const auto& [key, value] : e.ints) line += " " + key + "=" + std::to_string(value);
    for (const auto& [key, value] : e.bools) line += " " + key + "=" + (value ? "1" : "0");
    for (const auto& [key, value] : e.intLists) {
      line += " " + key + "=";
      for (int v : value) line += std::to_string(v) + ",";
    }
    out.push_back(line);
  }
  return out;
}

TEST_F(CastleEventsTest, EachVisitQueuesWhatTheTrackerReportedAndTheTrackerForgetsIt) {
  TutorialSeen();
  Won(6);
  ASSERT_EQ(testsupport::runContentScript("make_map_bot_art.py", dir_.path()), 0);
  scene_->GetDecorations().CreateAnimations(*loader_, scene_->mMapRoot);
  scene_->mCurrentLevel = 7;
  scene_->SetPlayedLevel(3);  // not the level before: the star follow is the events' choice
  scene_->mFirstBotLevel = T().CheckFirstBotInStage(7);
  struct Step {
    const char* what;
    int won;  // 0: the first visit of the stage
    std::vector<std::string> queue;
  };
  // 2 is the camera move that shows the next record; the level exit queued
  // before each visit goes whenever a bot, cage or return was queued.
  const Step steps[] = {
      {"the first bad bot", 0, {"2/15", "20/16 id=1 level=9"}},
      {"it dies, the next one jumps out",
       9,
       {"2/8", "21/9 id=1 level=9 type=0", "2/10", "22/11 id=1 level=10"}},
      {"the cage opens",
       10,
       {"2/8", "21/9 id=1 level=10 type=0", "2/10", "23/11 id=1", "19/11 id=1 stage=2"}},
      {"a good bot runs home", 9, {"2/8", "21/9 id=1 level=9 type=1"}},
      {"the last one: home, and the castle's victory",
       11,
       {"2/8", "21/9 id=1 level=11 type=1", "25/9 id=1"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.won) Win(s.won);
    scene_->AddEvent(Event(EVENT_WIN_EXIT, 20, {}));
    Visit();
    EXPECT_EQ(Queue(*scene_), s.queue);
    EXPECT_FALSE(scene_->GetStarFollow());
    EXPECT_EQ(T().removedBot, nullptr);
    EXPECT_EQ(T().botInScene, nullptr);
    EXPECT_EQ(T().freedStage, -1);
    EXPECT_EQ(T().newBadBotLevel, -1);
    EXPECT_EQ(scene_->mFirstBotLevel, 0);
    Run();
  }
  // The victory's effect stands over the castle, lifted by its centre.
  ASSERT_NE(scene_->GetDecorations().GetFrontSpines(), nullptr);
  const Kivo::TSpineAnim* win = scene_->GetDecorations().GetFrontSpines()->GetAnim("castle_win");
  ASSERT_NE(win, nullptr);
  ASSERT_NE(win->sprite, nullptr);
  const Kivo::KivoVector2 castle = scene_->GetCastleManager()->GetPosById(1, true);
  const float k = 2.0f / Kivo::TInstances::GetTInst().GetFactorMap(false);
  EXPECT_FLOAT_EQ(win->sprite->spec.transform.m20, castle.x);
  EXPECT_FLOAT_EQ(win->sprite->spec.transform.m21, castle.y - 60 * k);

  // Nothing reported: nothing queued, and the level exit stays.
  scene_->AddEvent(Event(EVENT_WIN_EXIT, 20, {}));
  Visit();
  EXPECT_EQ(Queue(*scene_), std::vector<std::string>{"6/20"});
  EXPECT_TRUE(scene_->GetStarFollow());
}

TEST_F(CastleEventsTest, ReportsOfBotsThatAreNotOnThisMapQueueNothing) {
  TutorialSeen();
  Won(6);
  T().CheckFirstBotInStage(7);
  struct Case {
    const char* what;
    bool castles;
    int level;  // of the removed bot, the new bad bot and the first bot
  } cases[] = {{"the castles failed to load", false, 9},
               {"levels without a point on this map", true, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.castles)
      BuildCastles();
    else
      scene_->UseCastleManager(nullptr);
    T().SetRemovedBot(c.level, false);
    T().newBadBotLevel = c.level;
    T().freedStage = c.castles ? 5 : 2;  // a stage without a castle; a castle not loaded
    scene_->mFirstBotLevel = c.level;
    scene_->CheckBotsEvents();
    EXPECT_TRUE(Queue(*scene_).empty()) << Queue(*scene_).front();
    // The map does not wait for a bot that will never run.
    EXPECT_FALSE(scene_->mBusy);
    EXPECT_EQ(T().removedBot, nullptr);
    EXPECT_EQ(T().newBadBotLevel, -1);
    EXPECT_EQ(T().freedStage, -1);
  }
}

TEST_F(CastleEventsTest, TheCastleTutorialComesWithTheFirstBotAndWithTheOpenedCage) {
  Won(6);
  scene_->mFirstBotLevel = T().CheckFirstBotInStage(7);
  Visit();
  const std::vector<std::string> queue = Queue(*scene_);
  ASSERT_EQ(queue.size(), 4u);
  EXPECT_EQ(queue[1], "20/16 id=1 level=9");
  // The dialog over the point's half of the screen, the camera between.
  EXPECT_EQ(queue[2], "2/17");
  EXPECT_EQ(queue[3].rfind("24/18 step=1 window_up=", 0), 0u) << queue[3];
  EXPECT_NE(queue[3].find("levels=9,"), std::string::npos) << queue[3];
  EXPECT_TRUE(profile_.IsTutorialEvent("CastleEvent_1"));
  EXPECT_FALSE(profile_.IsTutorialEvent("CastleEvent_2"));
  scene_->RemoveAllEvents();

  Win(9);
  Visit();
  scene_->RemoveAllEvents();
  Win(10);  // the cage opens
  ASSERT_EQ(T().freedStage, 2);
  Visit();
  // Step 2 points at the good bots' levels; step 3 lights the castle.
  const sEvent* two = nullptr;
  const sEvent* three = nullptr;
  for (const auto& record : scene_->GetEvents().Records())
    if (record->type == EVENT_CASTLE_TUTORIAL) (record->ints.at("step") == 2 ? two : three) = record.get();
  ASSERT_NE(two, nullptr);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(two->priority, 13);
  EXPECT_EQ(two->intLists.at("levels"), profile_.GetCastles().at(1)->levels);
  EXPECT_EQ(three->priority, 14);
  EXPECT_EQ(three->ints.at("castleId"), 1);
  EXPECT_EQ(three->strings.at("textureName"), "castle1_1");
  for (const char* step : {"CastleEvent_2", "CastleEvent_3"}) EXPECT_TRUE(profile_.IsTutorialEvent(step));
  scene_->RemoveAllEvents();

  // Seen once, never again.
  Win(9);
  Visit();
  for (const std::string& line : Queue(*scene_)) EXPECT_NE(line.rfind("24/", 0), 0u) << line;
}

TEST_F(CastleEventsTest, TheCastleTutorialsThirdStepLightsTheCastleItNames) {
  Won(6);
  TCastleManager& m = BuildCastles();
  struct Case {
    const char* what;
    int castleId;
    bool shows;
  } cases[] = {{"a castle not on this map", 7, false}, {"the castle on the map", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sEvent* e = Event(EVENT_CASTLE_TUTORIAL, 14, {{"step", 3}, {"castleId", c.castleId}});
    e->strings["textureName"] = "castle1_1";
    scene_->AddEvent(e);
    scene_->UpdateF(kDt);
    Kivo::TTutorialTextWindow* w = scene_->GetTutorialWindow();
    EXPECT_EQ(scene_->IsCastleTutorial(), c.shows);
    EXPECT_EQ(scene_->CheckEventList(), !c.shows) << "a step without its castle ends at once";
    if (!c.shows) {
      EXPECT_EQ(w, nullptr);
      continue;
    }
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mEventId, EVENT_CASTLE_TUTORIAL);
    EXPECT_EQ(w->mType, Kivo::TTutorialTextWindow::TYPE_CASTLE);
    EXPECT_EQ(w->mCastleTextureName, "castle1_1");
    // The lit castle stands where the map's castle does (map scale 1, the
    // camera at the top).
    ASSERT_NE(w->mCastleHolder, nullptr);
    EXPECT_FLOAT_EQ(w->mCastleHolder->spec.transform.m20, m.GetCastle(1)->GetAnchor().x);
  }
}

TEST_F(CastleEventsTest, ANewChestReportsItsOpeningUnlessTheAnalyticsAreOff) {
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  scene_->SetNewBuildNameSource([] { return std::string("chest1"); });
  struct Case {
    const char* what;
    bool off;
    std::vector<std::string> reports;
  } cases[] = {
      {"analytics on", false, {"Swrve Chapters 1-5.Open chests [Levels,Name] [#0001,0]",
                               "Upsight Levels|Chapters 1-5|Open_chests|||1",
                               "Upsight Name|Chapters 1-5|Open_chests|||0"}},
      {"analytics off", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inst.mAnalyticsOff = c.off;
    botstest::Reports().clear();
    scene_->CheckBuildings();
    EXPECT_EQ(botstest::Reports(), c.reports);
    // The chest opens either way.
    ASSERT_NE(scene_->GetEvents().Find(EVENT_NEW_BUILD), nullptr);
    scene_->RemoveAllEvents();
  }
  inst.mAnalyticsOff = false;
}

TEST_F(CastleEventsTest, EachBotRecordEndsAtTheFirstFinishedUpdateAfterItsLevelFinished) {
  Won(6);
  T().CheckFirstBotInStage(7);
  TCastleManager& m = BuildCastles();
  // Two bad bots out at once on levels 9 and 10, each with its jump, and
  // two records waiting for the cage.
  m.ActivateBadBot(9);
  m.ActivateBadBot(10);
  scene_->AddEvent(Event(EVENT_BAD_BOT_JUMP, 11, {{"id", 1}, {"level", 9}}));
  scene_->AddEvent(Event(EVENT_BAD_BOT_JUMP, 11, {{"id", 1}, {"level", 10}}));
  scene_->AddEvent(Event(EVENT_FREE_CAGE, 12, {{"id", 1}}));
  scene_->AddEvent(Event(EVENT_FREE_CAGE, 12, {{"id", 1}}));
  const MapEventQueue& queue = scene_->GetEvents();
  auto stepUntil = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) scene_->UpdateF(kDt);
    return done();
  };
  scene_->UpdateF(kDt);
  ASSERT_TRUE(queue.Front()->started);
  EXPECT_TRUE(scene_->mBusy);
  // Only the front record starts: level 10's bot stands still meanwhile.
  EXPECT_FALSE(m.GetBotLayer()->GetBot(10)->moving);
  ASSERT_TRUE(stepUntil([&] { return queue.Size() == 3; }));
  EXPECT_EQ(queue.Front()->ints["level"], 10);
  EXPECT_FALSE(scene_->mBusy);
  // A later record of level 9, which finished before, ends at the next
  // update that finishes anything: with level 10's landing.
  sEvent* again = Event(EVENT_BOT_RETURN, 0, {{"level", 9}, {"id", 1}});
  scene_->AddEvent(again);
  ASSERT_TRUE(stepUntil([&] { return !queue.Find(EVENT_BAD_BOT_JUMP); }));
  EXPECT_FALSE(queue.Find(EVENT_BOT_RETURN));
  ASSERT_EQ(queue.Size(), 2u);
  // The cage breaks once; its id in the finished list stops both records
  // in the same frame.
  ASSERT_TRUE(stepUntil([&] { return queue.Size() < 2; }));
  EXPECT_TRUE(queue.Empty());
  const std::vector<int>& finished = m.GetFinishedList();
  EXPECT_EQ(std::count(finished.begin(), finished.end(), 1), 1);
  EXPECT_TRUE(m.GetPrison(1)->IsOpened());
}

TEST_F(CastleEventsTest, ABadBotWithTheCarriagesMoveEndsWithTheBotNotWithTheCarriage) {
  Won(6);
  T().CheckFirstBotInStage(7);
  TCastleManager& m = BuildCastles();
  Kivo::Scene& s = *scene_;
  s.mCarriages = std::make_unique<Kivo::TCarriageManager>(
      &s.mMapRoot->spec.transform.m20, &s.mMapRoot->spec.transform.m21, &s.mMapScale);
  m.ActivateBadBot(9);
  s.AddEvent(Event(EVENT_BAD_BOT_WITH_MOVE, 11, {{"id", 1}, {"level", 9}}));
  s.UpdateF(kDt);
  ASSERT_FALSE(s.CheckEventList());
  EXPECT_TRUE(s.GetEvents().Front()->started);
  EXPECT_TRUE(m.GetBotLayer()->GetBot(9)->moving);
  EXPECT_TRUE(s.mBusy);
  // The standing carriage arrived at once; the record waits for the bot.
  EXPECT_FALSE(s.mCarriageMoveLock);
  int frames = 1;
  while (!s.CheckEventList() && frames < 1000) {
    s.UpdateF(kDt);
    ++frames;
  }
  EXPECT_TRUE(s.CheckEventList());
  EXPECT_GT(frames, 128);  // at least the hop and the last jump
  EXPECT_FALSE(m.GetBotLayer()->GetBot(9)->moving);
  EXPECT_FALSE(s.mBusy);
}

TEST_F(CastleEventsTest, TheVictoryWindowWaitsForMoreThanTwoSecondsAndBotEventsWithoutCastlesEnd) {
  sEvent* win = Event(EVENT_CASTLE_WIN, 0, {{"id", 1}});
  win->floats["timer"] = 0;
  scene_->AddEvent(win);
  T().completedCastle = 1;
  int frames = 0;
  while (!scene_->GetEvents().Front()->started && frames < 1000) {
    scene_->UpdateF(kDt);
    ++frames;
    EXPECT_EQ(CastleWindowUp(), scene_->GetEvents().Front()->started);
  }
  EXPECT_EQ(frames, 129);  // 128 steps make exactly 2 s: not yet
  EXPECT_TRUE(CastleWindowUp());
  EXPECT_EQ(T().completedCastle, -1);
  // The record waits for the window's result.
  for (int i = 0; i < 10; ++i) scene_->UpdateF(kDt);
  ASSERT_FALSE(scene_->CheckEventList());
  CloseCastleWindow();

  // The scene without a castle manager: nothing would ever finish them.
  for (eEvents type : {EVENT_BAD_BOT_JUMP, EVENT_PRISON_FIELD, EVENT_BOT_RETURN, EVENT_FREE_CAGE,
                       EVENT_CASTLE_BOTS}) {
    SCOPED_TRACE(static_cast<int>(type));
    scene_->AddEvent(Event(type, 0, {{"id", 1}, {"level", 9}}));
    scene_->UpdateF(kDt);
    EXPECT_TRUE(scene_->CheckEventList());
  }
}

TEST_F(CastleEventsTest, ABotRecordWhoseBotCannotFinishEndsAtOnce) {
  Won(6);
  T().CheckFirstBotInStage(7);
  TCastleManager& m = BuildCastles();
  struct Case {
    const char* what;
    eEvents type;
    int level, id;
  };
  const Case cases[] = {
      {"a jump without a bot", EVENT_BAD_BOT_JUMP, 10, 1},
      {"a prison field without a bot", EVENT_PRISON_FIELD, 10, 1},
      {"a return without a bot", EVENT_BOT_RETURN, 10, 1},
      {"a cage of no prison", EVENT_FREE_CAGE, 0, 7},
      {"a jump of a bot already there", EVENT_BAD_BOT_JUMP, 11, 1},
  };
  const Kivo::KivoVector2 there = scene_->GetBotTarget(11);
  m.AddBot(11, there, there, false, false, false, TSceneBotsFx::IDLE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene_->AddEvent(Event(c.type, 0, {{"id", c.id}, {"level", c.level}}));
    scene_->UpdateF(kDt);
    EXPECT_TRUE(scene_->CheckEventList());
    EXPECT_FALSE(scene_->mBusy);
  }
}

TEST_F(CastleEventsTest, CastleBotsOfACastleThatIsNotTheProfilesEndAtOnce) {
  Won(6);
  BuildCastles();
  struct Case {
    const char* what;
    int id, stage;
  };
  const Case cases[] = {{"no record", 1, 2}, {"another stage", 1, 3}, {"no such castle", 7, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene_->AddEvent(Event(EVENT_CASTLE_BOTS, 0, {{"id", c.id}, {"stage", c.stage}}));
    scene_->UpdateF(kDt);
    EXPECT_TRUE(scene_->CheckEventList());
    EXPECT_EQ(scene_->GetCastleManager()->GetBotLayer()->GetRandomBotLevel(), 0);
    T().CheckFirstBotInStage(7);  // the castle has its record from now on
  }
}

TEST_F(CastleEventsTest, TheRemovedBotKeyTakesAMapBotAwayOnlyWithTheDeveloperFlagAndABot) {
  Won(6);
  const struct Case {
    const char* what;
    bool developer, botOnMap;
    bool removed;
  } cases[] = {
      {"no developer flag", false, true, false},
      {"no bot on the map", true, false, false},
      {"a bot on the map", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kivo::TInstances::GetTInst().mCheatMode = c.developer;
    TCastleManager& m = BuildCastles();
    scene_->RemoveAllEvents();
    T().ReleaseRemovedBot();
    if (c.botOnMap) scene_->SetBotOnMapPoint(9, false, true);
    ASSERT_EQ(m.GetRandomBotLevel() > 0, c.botOnMap);
    testsupport::LogCapture log;
    scene_->KeyDown(28);
    // A removed good bot of no level, as a won level leaves one. The bot
    // events that follow take it over and forget it; a bot of no level
    // stands on no point of this map, so they only say so and queue nothing.
    const bool removed = log.contains("Scene: the bot of level -1 is not on this map");
    EXPECT_EQ(removed, c.removed);
    EXPECT_EQ(T().removedBot, nullptr);
    EXPECT_EQ(scene_->GetEvents().Find(EVENT_BOT_RETURN), nullptr);
  }
  Kivo::TInstances::GetTInst().mCheatMode = false;
  T().ReleaseRemovedBot();
}

}  // namespace
