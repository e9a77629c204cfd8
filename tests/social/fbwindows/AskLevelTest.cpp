// The ask window in a level: the board opens it when its buy-lives popup
// answers the ask-friends choice; a login made there through the desktop
// provider sets the board's after-login flag, and the close that follows
// takes the level back to the map instead of reopening the buy-lives popup.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/economy/contract/EconomyWindows.h"
#include "game/foundation/data/DataManager.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/rules/LevelEndServices.h"
#include "tests/social/fbwindows/FBWindowsTestSupport.h"
#include "tests/support/match3/LevelHarness.h"

namespace fbwindowstest {
namespace {

using Kivo::AskWindow2;

class AskLevelTest : public FBWindowsTest {
 protected:
  void SetUp() override {
    FBWindowsTest::SetUp();
    AskWindowOnTheRig();
    TMatch3Puzzle::sPlayMusic = [](const std::string&) {};
    match3::SetSoundPlayer([](const std::string&) {});
    levelProfile_.SetFirstLaunchMatch3(false);
    GamePlay::TProfile::SetProfile(&levelProfile_);
    match3test::WriteLevelPackage(dir_, match3test::LevelSpec());
  }
  void TearDown() override {
    FBWindowsTest::TearDown();
    Kivo::BuyLivesPopup::sCloseCode = 1;
    match3::SetSoundPlayer(nullptr);
    GamePlay::TProfile::SetProfile(nullptr);
    Kivo::DataManager::getInstance()->unloadPuzzleData();
  }
  // The level on the centre stage, its buy-lives popup made as the board
  // makes it and answering the ask-friends choice; the ask window the board
  // opened then.
  AskWindow2* AskFromTheLevel() {
    board_ = new TMatch3Puzzle(1, 0, 1, false);
    board_->Init();
    stage_->Push(L"Match3Puzzle", board_, &map_, true, 0);
    Frames(2);
    Kivo::BuyLivesPopup::sCloseCode = -20;
    stage_->Push(L"BuyLivesPopup", match3::GetLevelEndServices().MakeBuyLivesPopup(*board_, true, false), board_,
                 false, 0);
    EXPECT_TRUE(FramesUntil([&] { return Top() == Kivo::kAskWindowLevelName; }, nullptr, 60));
    // A buy-lives popup opened again closes with 1: the level restarts.
    Kivo::BuyLivesPopup::sCloseCode = 1;
    auto* w = dynamic_cast<AskWindow2*>(stage_->GetActors().back().GetActorWidget());
    EXPECT_NE(w, nullptr);
    Frames(40);
    return w;
  }
  std::wstring Top() const {
    const auto& actors = stage_->GetActors();
    return actors.empty() ? L"" : actors.back().GetActorName();
  }
  bool AskWindowUp() const { return stage_->IsActorExist(Kivo::kAskWindowLevelName); }

  Kivo::ProfileStandIn levelProfile_;
  TMatch3Puzzle* board_ = nullptr;
  popuptest::Owner map_;
};

TEST_F(AskLevelTest, ALoginInTheAskWindowTakesTheLevelToTheMapAtTheNextClose) {
  struct Case {
    bool login;
    bool reopened;    // the buy-lives popup comes back
    const char* pop;  // how the level leaves: 1 to the map, 5 again (the reopened popup's 1)
  } cases[] = {{false, true, "Match3Puzzle 5"}, {true, false, "Match3Puzzle 1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.login ? "logged in there" : "closed logged out");
    map_.pops.clear();
    AskWindow2* w = AskFromTheLevel();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(board_->mLoginFromAsk);
    if (c.login) {
      LogInThroughTheWindow(w, nullptr);
      EXPECT_TRUE(board_->mLoginFromAsk);
      EXPECT_TRUE(map_.pops.empty()) << "the level stays while the window is open";
    }
    forward_.calls.clear();
    w->KeyUp(98);
    ASSERT_TRUE(FramesUntil([&] { return !map_.pops.empty(); }, nullptr, 300));
    const auto& calls = forward_.calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Push BuyLivesPopup"), c.reopened ? 1 : 0);
    EXPECT_EQ(map_.pops, std::vector<std::string>{c.pop});
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    board_ = nullptr;
  }
}

}  // namespace
}  // namespace fbwindowstest
