// The score road over a package of its own: 100-pixel road segments on a
// 600-pixel strip, the three stars and the friends of the social stand-in's
// file. Points drain batch by batch, the shown score steps towards the
// score by its gap, every checkpoint interval is one segment, and after the
// last checkpoint a virtual one follows every 5000 points. The needed
// score's star stands left of its figures.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/foundation/sprites/Sprite.h"
#include "game/match3/ui/AvatarPath.h"
#include "game/match3/ui/Match3Score.h"
#include "tests/shell/popups/PopupTestSupport.h"
#include "tests/support/gl/GLTestSupport.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/support/match3/FiguresFont.h"

namespace {

class ScoreRoadTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    popuptest::PopupTest::SetUp();
    picture("images/match3/interface/score_road_1", 100, 20, 0xFF806040u);
    picture("images/match3/interface/score_road_2", 100, 20, 0xFF806040u);
    picture("images/match3/interface/score_road_3", 100, 20, 0xFF806040u);
    picture("images/match3/interface/bar_cover_1", 20, 30, 0xFF202020u);
    picture("images/match3/interface/bar_cover_2", 20, 30, 0xFF202020u);
    picture("images/match3/interface/checkpoint", 10, 10, 0xFFFFFFFFu);
    for (int k = 1; k <= 3; ++k) picture("images/match3/interface/star" + std::to_string(k), 24, 24, 0xFFFFFF00u);
    picture("images/friends/silhouette", 32, 32, 0xFF808080u);
    picture("images/friends/silhouette_woman", 32, 32, 0xFF808080u);
    layout(R"(<TMatch3ScorePanel><text x="10" y="10" w="100" h="30"/><win x="700" y="10" w="80" h="30"/>
      <cover x="0" y="0"/><star y="20" texty="20"/></TMatch3ScorePanel>
      <TCarriageList><max speed_carr="10"/><ava size="40"/></TCarriageList>)");
  }
  void friends(const std::string& xml) {
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/level_friends.xml"), "<friends>" + xml + "</friends>"));
  }
  // A road from x 0 to 602 at y 500, set up as the board sets it.
  std::unique_ptr<TMatch3ScorePanel> Road(int s1, int s2, int s3) {
    auto road = std::make_unique<TMatch3ScorePanel>();
    road->SetImgCoordinates(Kivo::KivoVector3(0, 500, 600));
    road->CreateMyCoach();
    road->SetStars(s1, s2, s3, 1);
    return road;
  }
  static void Run(TMatch3ScorePanel& road, int frames) {
    for (int i = 0; i < frames; ++i) road.Update(1.0f / 60);
  }
};

TEST_F(ScoreRoadTest, TheStarsStandInTheirOrderWhateverTheOrderGiven) {
  auto road = Road(300, 100, 200);
  std::vector<std::pair<int, int>> got;
  for (const auto& cp : road->GetCheckpoints()) got.push_back({cp.score, cp.star});
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{0, 0}, {100, 1}, {200, 2}, {300, 3}}));
  EXPECT_EQ(road->GetNextScore(), 100);
  EXPECT_EQ(road->GetSegmentWidth(), 100);
  EXPECT_EQ(road->GetSegments().size(), 8u);
}

TEST_F(ScoreRoadTest, TheShownScoreStepsByItsGap) {
  const struct {
    int gap, step;
  } cases[] = {{5001, 100}, {5000, 50}, {1001, 50}, {1000, 45}, {501, 25}, {201, 10},
               {200, 5},    {101, 5},   {100, 1},   {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    auto road = Road(100, 200, 300);
    road->AddScore(c.gap, false);
    road->Update(1.0f);  // the whole batch in one frame
    EXPECT_EQ(road->GetScore(), c.gap);
    EXPECT_EQ(road->GetShownScore(), c.step);
  }
}

TEST_F(ScoreRoadTest, ABatchDrainsFasterTheMoreAreQueuedAheadOfIt) {
  auto road = Road(100, 200, 300);
  for (int i = 0; i < 3; ++i) road->AddScore(10, false);
  std::vector<float> rates;
  for (const ssScore& s : road->GetQueue()) rates.push_back(s.rate);
  EXPECT_EQ(rates, (std::vector<float>{320, 640, 960}));
  // 320 points a second: 3 points in a hundredth, then the rest.
  road->Update(0.01f);
  EXPECT_EQ(road->GetScore(), 3);
  road->Update(0.1f);
  EXPECT_EQ(road->GetScore(), 10);
  EXPECT_EQ(road->GetQueue().size(), 2u);
  Run(*road, 10);
  EXPECT_EQ(road->GetScore(), 30);
  EXPECT_TRUE(road->GetQueue().empty());
}

TEST_F(ScoreRoadTest, PastTheLastStarACheckpointFollowsEveryFiveThousandPoints) {
  auto road = Road(100, 200, 300);
  road->AddScore(12000, false);
  Run(*road, 600);
  ASSERT_EQ(road->GetShownScore(), 12000);
  EXPECT_EQ(road->GetPreviousScore(), 10300);
  EXPECT_EQ(road->GetNextScore(), 15300);
  EXPECT_TRUE(std::isfinite(road->GetCarriageX()));
  // The carriage never stands right of the road's end less half a segment.
  EXPECT_LE(road->GetCarriageX(), 602 - 50);
}

TEST_F(ScoreRoadTest, CheckpointsOnOneScoreAreEachPassedWithoutAFault) {
  // Three equal thresholds and a friend on them: no interval between the
  // checkpoints, which keep the order they were added in.
  friends(R"(<friend id="1" gender="female" carriage="1"><score level="1" value="200"/></friend>
             <friend id="2" gender="male" carriage="2"><score level="2" value="50"/></friend>)");
  testsupport::LogCapture log;
  match3test::SoundRecorder sounds;
  auto road = Road(200, 200, 200);
  std::vector<std::pair<int, int>> got;
  for (const auto& cp : road->GetCheckpoints()) got.push_back({cp.score, cp.kind == 3 ? -1 : cp.star});
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{0, 0}, {200, 1}, {200, 2}, {200, 3}, {200, -1}}));
  // The friend has no avatar file: a silhouette, and the two lines.
  EXPECT_TRUE(log.contains("TMatch3ScorePanel::SetStars() BAD AVATAR gender = female"));
  EXPECT_TRUE(log.contains("TMatch3ScorePanel::SetStars() (*it)->avatar->loaded = 1"));
  road->AddScore(1500, false);
  Run(*road, 900);
  EXPECT_EQ(road->GetShownScore(), 1500);
  EXPECT_EQ(road->GetPreviousScore(), 200);
  EXPECT_EQ(road->GetNextScore(), 5200);
  EXPECT_TRUE(std::isfinite(road->GetCarriageX()));
  // Each star was reached and the friend passed, with the star's sound.
  for (size_t i = 1; i < road->GetCheckpoints().size(); ++i)
    EXPECT_LT(road->GetCheckpoints()[i].kind, 2) << i;
  EXPECT_GE(std::count(sounds.played.begin(), sounds.played.end(), "match3.star"), 4);
}

TEST_F(ScoreRoadTest, TheTargetBoxCountsDownAndTheLoseCheckSeesTheGoalsProgress) {
  auto road = Road(100, 200, 300);
  road->SetWinScore(100);
  int score = -1, target = -1;
  road->AddScore(60, false);
  Run(*road, 30);
  road->GetResourceData(&score, &target);
  EXPECT_EQ(score, 60);
  EXPECT_EQ(target, 100);
  EXPECT_EQ(road->GetNeeded(), 40);
  road->AddScore(60, false);
  Run(*road, 30);
  road->GetResourceData(&score, &target);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(target, 0);
  EXPECT_EQ(road->GetNeeded(), 0);
}

TEST_F(ScoreRoadTest, TheNeededScoresStarStandsJustLeftOfItsFiguresAndFadesWithTheRoad) {
  match3test::FiguresFont font(dir_, 24);
  picture("images/match3/sls_01", 24, 24, 0xFFFF8000u);
  auto road = Road(100, 200, 300);
  road->SetWinScore(100);
  // The goal's box at x 700..780, y 10..40: the star orange, the figures
  // white; the star's right edge, the figures' left edge and their count.
  struct Seen {
    int starRight = -1, figuresLeft = 9999, figures = 0;
  };
  auto drawn = [&road](float alpha) {
    road->SetAlpha(alpha);
    Kivo::Graphics g(nullptr);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    road->Draw(&g);
    Kivo::Graphics::Finalize();
    const gltest::Image frame = gltest::readFrame();
    Seen seen;
    for (int y = 0; y < 70; ++y)
      for (int x = 600; x < 800; ++x) {
        const gltest::RGBA c = frame.at(x, y);
        if (c.r > 200 && c.g > 90 && c.g < 170 && c.b < 60) seen.starRight = std::max(seen.starRight, x);
        if (c.r > 200 && c.g > 200 && c.b > 200) seen.figuresLeft = std::min(seen.figuresLeft, x), ++seen.figures;
      }
    return seen;
  };
  const Seen shown = drawn(1);
  ASSERT_GT(shown.figures, 30) << "no figures drawn";
  ASSERT_GE(shown.starRight, 0) << "no star drawn";
  EXPECT_LT(shown.starRight, shown.figuresLeft) << "the star sits on the figures";
  EXPECT_GT(shown.starRight, shown.figuresLeft - 12) << "the star stands apart from its figures";
  EXPECT_EQ(drawn(0).starRight, -1) << "the star shows before the road has faded in";
}

TEST_F(ScoreRoadTest, AScoreGoalGainsEveryPointAndThePreWinTakesTheBoardsScore) {
  std::vector<sTaskStart> goals(2);
  goals[0].kind = Kivo::COND_SCORE;
  goals[1].kind = Kivo::COND_BACK;
  int boardScore = 777;
  bool preWin = false;
  auto road = Road(100, 200, 300);
  road->SetGoals(&goals);
  road->SetBoardScore(&boardScore, &preWin);
  road->AddScore(25, false);
  EXPECT_EQ(goals[0].zero, 25);
  EXPECT_EQ(goals[1].zero, 0);
  Run(*road, 10);
  EXPECT_EQ(road->GetScore(), 25);
  preWin = true;
  road->Update(1.0f / 60);
  EXPECT_EQ(road->GetScore(), 777);
}

TEST_F(ScoreRoadTest, OnAPhoneAFiveFigureScoreShrinksOnceItsBumpHasRun) {
  Kivo::TInstances::GetTInst().mIsPhone = true;
  auto road = Road(100, 200, 300);
  road->AddScore(10000, false);
  Run(*road, 30);
  EXPECT_FLOAT_EQ(road->GetScoreTextScale(), 0.85f);
  Kivo::TInstances::GetTInst().mIsPhone = false;
  auto tablet = Road(100, 200, 300);
  tablet->AddScore(10000, false);
  Run(*tablet, 30);
  EXPECT_FLOAT_EQ(tablet->GetScoreTextScale(), 1.0f);
}

TEST(AvatarPathTest, OnlyAPlainFileOfTheAvatarFolderNamesAPicture) {
  const std::string dir = "/data/halvex/avatars/";
  const struct {
    std::string path;
    bool ok;
  } cases[] = {{dir + "1000001.jpg", true},
               {dir + "../settings_reg.xml", false},
               {dir + "..", false},
               {dir + "sub/1.jpg", false},
               {dir + "a\\..\\b", false},
               {dir, false},
               {"/etc/passwd", false},
               {"images/friends/silhouette", false},
               {"/data/halvex/avatarsX/1.jpg", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(match3ui::IsAvatarFile(c.path, dir), c.ok) << c.path;
  // Without an app-data folder nothing qualifies.
  EXPECT_FALSE(match3ui::IsAvatarFile("/x/avatars/1.jpg", ""));
}

}  // namespace
