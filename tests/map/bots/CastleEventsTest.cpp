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
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/stage/Stage.h"
#include "game/map/bots/LocalBots.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/path/TPathManager.h"
#include "game/map/scene/Scene.h"
#include "tests/map/bots/AnalyticsRecorder.h"
#include "tests/map/castles/CastleTestSupport.h"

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
  }
  void TearDown() override {
    scene_.reset();
    path_.reset();
    CastleTest::TearDown();
  }
  static LocalBots& T() { return *LocalBots::GetInstance(); }

  // The map shown again after a level: a new castle manager, the bots that
  // wait on their levels, the bot events of what the last win changed.
  TCastleManager& BuildCastles() {
    auto manager = std::make_unique<TCastleManager>();
    EXPECT_TRUE(manager->Init(1, loader_.get(), scene_->mMapRoot, TSprite::Create(0),
                              TSprite::Create(0), TSprite::Create(0)));
    scene_->UseCastleManager(std::move(manager));
    return *scene_->GetCastleManager();
  }
  void Visit() {
    TCastleManager& m = BuildCastles();
    const GamePlay::TProfile::sCastleSave& record = *profile_.GetCastles().at(1);
    const sRemovedBot* removed = T().removedBot;
    const bool good = record.state == 1;
    const bool held = removed && !removed->wasGood && good;
    if (record.state != 2 && !held && T().freedStage == -1)
      for (int level : record.levels)
        if (level != T().newBadBotLevel && level != scene_->mFirstBotLevel)
          scene_->SetBotOnMapPoint(level, good, true);
    if (T().newBadBotLevel != -1) {
      m.ActivateBadBot(T().newBadBotLevel);
      scene_->AddEvent(Event(EVENT_BAD_BOT_JUMP, 11, {{"id", 1}, {"level", T().newBadBotLevel}}));
    }
    if (T().freedStage != -1) {
      scene_->AddEvent(Event(EVENT_FREE_CAGE, 11, {{"id", 1}}));
      scene_->AddEvent(Event(EVENT_CASTLE_BOTS, 11, {{"id", 1}, {"stage", T().freedStage}}));
    }
    if (const int first = scene_->mFirstBotLevel) {
      m.ActivateBadBot(first);
      scene_->AddEvent(Event(EVENT_PRISON_FIELD, 16, {{"id", 1}, {"level", first}}));
    }
    if (removed) {
      sEvent* e = Event(EVENT_BOT_RETURN, 9, {{"level", removed->level}, {"id", 1}});
      e->bools["type"] = removed->wasGood;
      scene_->AddEvent(e);
      scene_->SetBotOnMapPoint(removed->level, removed->wasGood, false);
      if (removed->goodState || removed->wasGood) m.PreloadGoodBot(removed->level);
    }
    if (T().completedCastle != -1) {
      sEvent* e = Event(EVENT_CASTLE_WIN, 9, {{"id", T().completedCastle}});
      e->floats["timer"] = 0;
      scene_->AddEvent(e);
    }
    T().ReleaseRemovedBot();
    T().freedStage = -1;
    T().newBadBotLevel = -1;
  }
  // The castle-open window waits in the scene's window queue or shows.
  bool CastleWindowUp() const {
    for (const auto& w : scene_->GetQueue())
      if (w.name == L"CastleOpenWindow") return true;
    return VoruZuvuder::Stage::GetCenterStage()->IsActorExist(L"CastleOpenWindow");
  }
  // What the window results do when the castle-open window closes.
  void CloseCastleWindow() {
    VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage();
    for (const auto& actor : stage->GetActors())
      if (actor.GetActorName() == L"CastleOpenWindow") {
        stage->PopActor(actor.GetActorWidget(), 0, 0);
        break;
      }
    scene_->mShowing = false;
    scene_->StopEvent(EVENT_CASTLE_WIN, "");
  }
  // Frames until the queue is empty; the types in the order they came to
  // the front and ran. The castle-open window's result ends the victory,
  // as the window results do when it closes.
  std::vector<int> Run() {
    std::vector<int> ran;
    const sEvent* last = nullptr;
    for (int frame = 0; frame < 2000 && !scene_->CheckEventList(); ++frame) {
      const sEvent* front = scene_->GetEvents().Front();
      if (front != last) ran.push_back(front->type);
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
    scene_->KeyDown(28);
    // A removed good bot of no level, as a won level leaves one; the bot
    // events that follow take it over when they make its return.
    const sRemovedBot* kept = T().removedBot;
    const sEvent* back = scene_->GetEvents().Find(EVENT_BOT_RETURN);
    const bool removed = (kept && kept->level == -1 && kept->goodState) ||
                         (back && back->ints.at("level") == -1);
    EXPECT_EQ(removed, c.removed);
  }
  Kivo::TInstances::GetTInst().mCheatMode = false;
  T().ReleaseRemovedBot();
}

}  // namespace
