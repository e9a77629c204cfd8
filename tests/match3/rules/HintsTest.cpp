// The idle hint, the glow, the praise grades, the comic player and its
// episodes, and the centre list's clean-up, on ASCII boards.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/foundation/cutscene/TCutsceneManager.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/Updater.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/match3/rules/HintBoards.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using match3test::RecordingTaunts;
using match3test::StuckRows;

using Tutorial = match3test::TutorialSteps;

// The two fakes are declared before the board, so they are built first and destroyed last. The
// board holds plain pointers to them, and the destructor body clears those pointers before any
// member goes away.
struct Board {
  explicit Board(const std::vector<std::string>& rows, const std::vector<std::string>& marks = {})
      : board(4, 0, 0, false) {
    // A new board takes the clock's seed. A fixed one makes the random choices, such as the glow's
    // cell or a reshuffle, the same on each run.
    board.Random().Seed(3);
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    if (!marks.empty()) match3test::Mark(board, marks);
    board.CreateColorMap();
    board.mTauntManager = &taunts;
    board.mTutorial = &tutorial;
  }
  ~Board() {
    board.mTauntManager = nullptr;
    board.mTutorial = nullptr;
  }
  RecordingTaunts taunts;
  Tutorial tutorial;
  TMatch3Puzzle board;
};

TEST(HintsTest, TheHintGlowsAMoveHidesItOrReshuffles) {
  {
    // The one move here swaps (0, 0) with (1, 0): the top row b g b b becomes g b b b. The hint
    // therefore holds the three b pieces, at columns 0, 2 and 3, and all must share the colour of
    // (0, 0).
    Board b({"bgbb", "ogyw", "rwoy"});
    b.board.mIdleTime = 7.5f;
    b.board.ShowHint(true);
    EXPECT_TRUE(b.board.mHintShown);
    EXPECT_EQ(b.board.mIdleTime, 0.0f);
    ASSERT_EQ(b.board.mHintPieces.size(), 3u);
    EXPECT_EQ(b.board.mHintCount, 3);
    for (const TMatch3Piece* p : b.board.mHintPieces) {
      EXPECT_TRUE(p->mHinting);
      EXPECT_EQ(p->mColor, b.board.GetPiece(0, 0)->mColor);
    }
    // A copy, because hiding the hint empties the board's own list and the pieces must still be
    // reachable to see that their hinting flag was cleared.
    const std::list<TMatch3Piece*> shown = b.board.mHintPieces;
    b.board.ShowHint(false);
    EXPECT_FALSE(b.board.mHintShown);
    EXPECT_TRUE(b.board.mHintPieces.empty());
    EXPECT_EQ(b.board.mHintCount, 0);
    for (const TMatch3Piece* p : shown) EXPECT_FALSE(p->mHinting);
    EXPECT_FALSE(b.board.mShuffling);
  }
  {
    // No move: the game's own reshuffle, with its taunt.
    Board b(StuckRows(5, 5));
    b.board.ShowHint(true);
    EXPECT_FALSE(b.board.mHintShown);
    EXPECT_TRUE(b.board.mShuffling);
    // The order counts too: the taunts are resumed before the shuffle text is asked for.
    EXPECT_EQ(b.taunts.calls, (std::vector<std::string>{"resume", "shuffle"}));
  }
  {
    // A tutorial window up: the list is emptied and the idle time reset,
    // nothing else, even on a stuck board.
    for (bool stuck : {false, true}) {
      Board b(stuck ? StuckRows(5, 5) : std::vector<std::string>{"bgbb", "ogyw", "rwoy"});
      b.tutorial.window = true;
      TMatch3Piece* stale = b.board.GetPiece(1, 1);
      // Put in by hand while no hint is shown, so an empty list afterwards proves that the call
      // cleared it.
      b.board.mHintPieces.push_back(stale);
      b.board.mIdleTime = 9;
      b.board.ShowHint(true);
      EXPECT_TRUE(b.board.mHintPieces.empty());
      EXPECT_EQ(b.board.mIdleTime, 0.0f);
      EXPECT_FALSE(b.board.mHintShown);
      EXPECT_FALSE(b.board.mShuffling);
      EXPECT_TRUE(b.taunts.calls.empty());
    }
  }
}

// The counters sit on both sides of each threshold: 11 gives no praise and 12 gives grade 1, then
// the grade rises at 18, 24 and 30. It stays at 4 from there on, as 45 shows. Grade 0 means that
// no call is made at all, not a call with 0.
TEST(HintsTest, TauntGrades) {
  const struct {
    int counter;
    int grade;
  } cases[] = {{3, 0}, {11, 0}, {12, 1}, {17, 1}, {18, 2}, {23, 2},
               {24, 3}, {29, 3}, {30, 4}, {45, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    Board b({"bgo"});
    b.board.mTauntCounter = c.counter;
    b.board.PlayTaunts();
    const std::vector<std::string> taunts =
        c.grade ? std::vector<std::string>{"combo " + std::to_string(c.grade)}
                : std::vector<std::string>{};
    EXPECT_EQ(b.taunts.calls, taunts);
  }
  Board b({"bgo"});
  b.board.ShowWinTaunt();
  EXPECT_EQ(b.taunts.calls, std::vector<std::string>{"win"});
}

TEST(HintsTest, TheGlowSkipsBotRidersAndEndsOnABoardOfThem) {
  {
    // Only (2, 1) carries no bot, so the random pick has one possible result. With cells of 64 the
    // sprite must stand at 128 + 19.2 = 147.2 across and 64 + 19.2 = 83.2 down.
    Board b({"bgo", "ywr"}, {"666", "66."});
    b.board.mGlowSprite = std::make_shared<TSprite>(0);
    b.board.GlowRandomPiece();
    EXPECT_TRUE(b.board.mGlowOn);
    EXPECT_FLOAT_EQ(b.board.mGlowSprite->spec.transform.m20, 64 * 2 + 64 * 0.3f);
    EXPECT_FLOAT_EQ(b.board.mGlowSprite->spec.transform.m21, 64 * 1 + 64 * 0.3f);
  }
  {
    // With a bot on all six cells there is nothing to pick. The call has to return with the glow
    // off instead of searching on.
    Board b({"bgo", "ywr"}, {"666", "666"});
    b.board.mGlowSprite = std::make_shared<TSprite>(0);
    b.board.GlowRandomPiece();
    EXPECT_FALSE(b.board.mGlowOn);
  }
}

TEST(HintsTest, TheGlowWaitsOnThePlayerAndGoesOutWhenTheBoardStopsWaiting) {
  // The last settle leaves the idle flag set; the glow must still go out
  // once the level is won or lost, or a window covers the board.
  const struct {
    const char* name;
    // Takes the whole fixture, not just the board, because the tutorial case changes the fake
    // manager.
    void (*apply)(Board&);
    bool glows;
  } cases[] = {
      {"waiting", [](Board&) {}, true},
      {"pre-win", [](Board& b) { b.board.bPreWin = true; }, false},
      {"star run", [](Board& b) { b.board.mStarsFlying = true; }, false},
      {"lost", [](Board& b) { b.board.mLost = true; }, false},
      {"popup", [](Board& b) { b.board.mBoardPopupOpen = true; }, false},
      {"tutorial window", [](Board& b) { b.tutorial.window = true; }, false},
  };
  // At this frame time the 200-frame limit is about 3.3 s, just over the wait for the glow, and
  // the 300 frames at the end are 5 s, long enough for a second wait to run out.
  constexpr float kFrame = 1.0f / 60;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Board b({"bgo", "ywr"});
    b.board.mGlowSprite = std::make_shared<TSprite>(0);
    b.board.mInputReady = true;
    // Three idle seconds light the glow; a quarter second in it shows.
    for (int i = 0; i < 200 && !b.board.mGlowOn; ++i) b.board.StepAfterTurnAnims(kFrame);
    // The glow must be lit, and visible a little later, before the state changes; otherwise the
    // dark cases would pass without anything having gone out.
    ASSERT_TRUE(b.board.mGlowOn);
    for (int i = 0; i < 15; ++i) b.board.StepAfterTurnAnims(kFrame);
    ASSERT_GT(b.board.mGlowSprite->spec.alpha, 0);
    c.apply(b);
    // A single frame has to be enough: flag and alpha are both checked right after it, which
    // leaves no room for a slow fade.
    b.board.StepAfterTurnAnims(kFrame);
    EXPECT_EQ(b.board.mGlowOn, c.glows);
    EXPECT_EQ(b.board.mGlowSprite->spec.alpha > 0, c.glows);
    // Nor does it light again while the board does not wait.
    bool relit = false;
    for (int i = 0; i < 300; ++i) {
      b.board.StepAfterTurnAnims(kFrame);
      // Latches on one visible frame, so the dark cases must stay at zero alpha through all 300
      // frames.
      relit = relit || b.board.mGlowSprite->spec.alpha > 0;
    }
    EXPECT_EQ(relit, c.glows);
  }
}

TEST(HintsTest, PlayComixShowsTheLevelsOnePlayer) {
  Board b({"bgo"});
  b.board.PlayComix("");
  EXPECT_EQ(b.board.mCutscene, nullptr);
  EXPECT_FALSE(b.board.mComicStarted);

  // Made by the test and not yet a child of the board. PlayComix must keep this same player and
  // only add it.
  auto* player = new TCutsceneManager;
  b.board.mCutscene = player;
  b.board.PlayComix("comics/second.xml");
  EXPECT_EQ(b.board.mCutscene, player);
  EXPECT_TRUE(b.board.HasWidget(player));
  EXPECT_TRUE(b.board.mComicStarted);
  EXPECT_TRUE(player->GetPics().empty());
  EXPECT_FALSE(player->Animate());
  b.board.RemoveWidget(player);
  b.board.PlayComix("comics/second.xml");
  EXPECT_TRUE(b.board.HasWidget(player));
  // Already shown: still one child.
  const size_t children = b.board.GetChildren().size();
  b.board.PlayComix("comics/second.xml");
  EXPECT_EQ(b.board.GetChildren().size(), children);
  // The player is detached while both objects still exist, and the board's pointer is cleared so
  // that it does not outlive the player.
  b.board.RemoveWidget(player);
  b.board.mCutscene = nullptr;
  delete player;

  // None yet: one is made for the episode, whose file here is missing, so
  // it shows nothing and plays nothing.
  b.board.PlayComix("episode_missing");
  ASSERT_NE(b.board.mCutscene, nullptr);
  EXPECT_TRUE(b.board.HasWidget(b.board.mCutscene));
  EXPECT_TRUE(b.board.mCutscene->GetPics().empty());
  EXPECT_EQ(b.board.mCutscene->GetNextEpisode(), "");
  b.board.RemoveWidget(b.board.mCutscene);
  delete b.board.mCutscene;
  b.board.mCutscene = nullptr;
}

TEST(HintsTest, EveryLevelsComicShipsAnEpisodeThatEnds) {
  // A bare name gets the folder and the extension; a name that is already a path comes back
  // unchanged.
  EXPECT_EQ(TMatch3Puzzle::ComixFile("episode_2"), "comix/episode_2.xml");
  EXPECT_EQ(TMatch3Puzzle::ComixFile("comix/other.xml"), "comix/other.xml");
  const std::filesystem::path assets =
      std::filesystem::path(testsupport::sourceDir()) / "content" / "assets";
  pugi::xml_document table;
  ASSERT_TRUE(table.load_file((assets / "properties" / "match3_puzzle.xml").c_str()));
  std::set<std::string> names;
  for (const pugi::xpath_node& level : table.select_nodes("//level")) {
    for (const char* key : {"comix_begin", "comix_end"}) {
      const std::string name = level.node().attribute(key).value();
      // A level without the attribute yields an empty string and is skipped; the set keeps an
      // episode shared by several levels from being checked twice.
      if (!name.empty()) names.insert(name);
    }
  }
  // Without a minimum, a table that yielded no names would let the loop below pass with nothing
  // checked.
  EXPECT_GE(names.size(), 3u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    pugi::xml_document episode;
    ASSERT_TRUE(episode.load_file((assets / TMatch3Puzzle::ComixFile(name)).c_str()));
    const pugi::xml_node root = episode.child("root");
    EXPECT_TRUE(root.child("pics").first_child());
    bool ends = false;
    for (const pugi::xpath_node& phase : root.select_nodes("animations/*/phase")) {
      // One phase containing the call is enough, in whichever animation it stands.
      ends = ends || std::string(phase.node().child_value()).find("EndComix()") != std::string::npos;
    }
    EXPECT_TRUE(ends);
  }
}

struct PlainUpdater : Updater {
  void Update() override {}
};

TEST(HintsTest, LeavingTakesTheEmittersOffTheCentreList) {
  UpdaterList& centre = UpdaterList::Centre();
  // The centre list is shared by the whole process, so entries left by earlier tests would upset
  // the counts.
  centre.Clear();
  PlainUpdater first, last;
  auto emitter = std::make_shared<TMyPyro>(0);
  centre.AdoptUpdater(&first);
  centre.AdoptUpdater(emitter.get());
  centre.AdoptUpdater(&last);
  // Adopted a second time, so the emitter stands both between the plain updaters and at the tail.
  // Removal must not stop at the first match: exactly the two plain ones may remain.
  centre.AdoptUpdater(emitter.get());
  Board b({"bgo"});
  b.board.RemoveParticlesFromWidgetManager();
  EXPECT_EQ(centre.GetCount(), 2u);
  // Only the plain ones are left.
  centre.OrfanUpdater(&first);
  EXPECT_EQ(centre.GetCount(), 1u);
  centre.OrfanUpdater(&last);
  EXPECT_EQ(centre.GetCount(), 0u);
  centre.AdoptUpdater(&first);
  centre.AdoptUpdater(emitter.get());
  // Unlike the call above, this one takes plain updaters as well, which also leaves no pointers to
  // this test's locals in the shared list.
  b.board.RemoveAllUpdatersFromWM();
  EXPECT_EQ(centre.GetCount(), 0u);
}

}  // namespace
