// A board after its textures went (UnloadTextures): a restore without unloaded textures does
// nothing, the cycle's states, every piece's picture back (the fat bomb's
// too), and the tear-down that runs once, in order, deleting the cut-scene
// player it takes off the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/cutscene/TCutsceneManager.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Bot.h"
#include "tests/match3/construct/BoardTestPackage.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using constructtest::gStart;

class BoardRestoreTest : public constructtest::BoardPackageTest {};

TEST_F(BoardRestoreTest, RestoringLoadedTexturesDoesNothing) {
  TMatch3Puzzle board(1, 0, 1, false);
  // Capturing starts after the constructor, whose own log lines would otherwise break the check
  // for an empty log.
  testsupport::LogCapture log;
  board.RestoreTextures();
  EXPECT_EQ(board.mRestoreState, 0);
  EXPECT_FALSE(board.mRestoreWidgetShown);
  EXPECT_EQ(stage_->GetRestoreWidget(), nullptr);
  EXPECT_TRUE(log.lines().empty());
}

// One animation of one 8 x 8 frame, "main", under the name.
void Animation(const std::string& dir, const std::string& name) {
  // The name serves twice, for the XML file and for the picture it points to, so a picture of the
  // same name has to exist under images. A failed ASSERT leaves only this helper, not the test
  // that called it.
  ASSERT_TRUE(testsupport::writeFile(
      dir + "/images/" + name + ".xml",
      "<animsprite><img path=\"images/" + name + "\" regx=\"0\" regy=\"0\"/><framelist>"
      "<frame regx=\"4\" regy=\"4\" x=\"0\" y=\"0\" w=\"8\" h=\"8\" xform=\"1 0 0 1 0 0\"/>"
      "</framelist><func><anim name=\"main\" delay=\"80\" type=\"loop\">"
      "<framemap seq=\"0\"/></anim></func></animsprite>"));
}

// Walks mRestoreState through its cycle: 1 after the unload, 2 once a restore is asked for, 3
// after a frame update, 4 after a drawn frame, and 0 again when DoRestore is through.
TEST_F(BoardRestoreTest, EveryPieceGetsItsPictureBack) {
  picture("images/multi", 8, 8, 0xffffffff);
  picture("images/v_blue", 8, 8, 0xff0000ff);
  Animation(dir_.path(), "multi");
  Animation(dir_.path(), "v_blue");
  // The group name has to match mResourceGroup below, and the res names are the ones
  // GetAnimTexture is asked for at the end.
  ASSERT_TRUE(testsupport::writeFile(
      dir_.file("properties/res.xml"),
      "<root><group name=\"level\"><res name=\"multi\" image=\"images/multi.xml\" ani=\"2\"/>"
      "<res name=\"v_blue\" image=\"images/v_blue.xml\" ani=\"2\"/></group></root>"));
  TMatch3Puzzle board(1, 0, 1, false);
  board.mResourceGroup = "level";
  auto gems = match3test::GemsAtlas();
  match3test::LayOut(board, {"bgob", "bgob"}, gems);
  // The line special of blue is drawn by the type table's blue vertical line.
  board.mPieceTypes.push_back({L"v_red", L"", 10, COLOR_RED, SPECIAL_VLINE});
  // The red row stands first with the same special, so a search by special alone would stop at
  // v_red; the color has to match too.
  board.mPieceTypes.push_back({L"v_blue", L"", 11, COLOR_BLUE, SPECIAL_VLINE});
  // Each mark sits over the gem in the same place: B is the bomb at (0,0), M the multi at (2,0), v
  // the vertical line at (3,0) and F the fat bomb at (1,1). A dot leaves the gem plain, as at
  // (1,0).
  match3test::Mark(board, {"B.Mv", ".F.."});
  TMatch3Piece* bomb = board.GetPiece(0, 0);
  TMatch3Piece* fat = board.GetPiece(1, 1);
  TMatch3Piece* plain = board.GetPiece(1, 0);
  TMatch3Piece* multi = board.GetPiece(2, 0);
  TMatch3Piece* line = board.GetPiece(3, 0);
  ASSERT_TRUE(bomb && fat && plain && multi && line);
  ASSERT_EQ(line->mColor, COLOR_BLUE);
  // Copied as strings before the unload, which empties the sprite's own frame name.
  const std::string fatFrame = fat->mSprite->frameName;
  const std::string plainFrame = plain->mSprite->frameName;
  // With an empty name here, the comparison after the restore would pass even if no picture came
  // back.
  ASSERT_FALSE(fatFrame.empty());

  board.mBoardRunning = true;  // a board that has run a frame
  board.UnloadTextures();
  ASSERT_EQ(board.mRestoreState, 1);
  ASSERT_TRUE(fat->mSprite->frameName.empty());

  // This only asks for the restore and puts up the widget; the state returns to 0 in DoRestore.
  board.RestoreTextures();
  EXPECT_EQ(board.mRestoreState, 2);
  EXPECT_TRUE(board.mRestoreWidgetShown);
  EXPECT_NE(stage_->GetRestoreWidget(), nullptr);
  match3test::TurnDriver(board).Frame(1.0f / 60);
  EXPECT_EQ(board.mRestoreState, 3);  // the frame update's step
  // Set by hand because the test updates the board but draws no frame.
  board.mRestoreState = 4;            // the drawn frame's

  testsupport::LogCapture log;
  board.DoRestore();
  EXPECT_TRUE(log.contains("DO RESTORE"));
  EXPECT_TRUE(log.contains("RESTORING FINISH"));
  EXPECT_EQ(board.mRestoreState, 0);
  EXPECT_FALSE(board.mTexturesUnloaded);
  EXPECT_FALSE(board.mRestoreWidgetShown);
  EXPECT_FALSE(board.mShowing);
  // The type is narrowed character by character, which is exact for plain ASCII names.
  EXPECT_EQ(bomb->mSprite->frameName, "bomb_" + std::string(bomb->mType.begin(), bomb->mType.end()));
  EXPECT_EQ(fat->mSprite->frameName, fatFrame);
  EXPECT_EQ(plain->mSprite->frameName, plainFrame);
  ASSERT_NE(multi->mAnimSprite, nullptr);
  // Comparing with the board's current texture shows that the sprite was given the one now loaded,
  // not left with an earlier pointer.
  EXPECT_EQ(multi->mAnimSprite->animatedTexture, board.GetAnimTexture(std::string("multi")));
  ASSERT_NE(line->mAnimSprite, nullptr);
  EXPECT_EQ(line->mAnimSprite->animatedTexture, board.GetAnimTexture(std::string("v_blue")));
  // Two null pointers would also satisfy the comparison above, so the texture itself is checked.
  EXPECT_NE(board.GetAnimTexture(std::string("v_blue")), nullptr);
}

// Reports its own deletion through a flag owned by the test, which therefore has to outlive the
// object.
class Cutscene : public TCutsceneManager {
 public:
  explicit Cutscene(bool* gone) : mGone(gone) {}
  ~Cutscene() override { *mGone = true; }
  bool* mGone;
};

TEST_F(BoardRestoreTest, TearDownRunsOnceInOrderAndDeletesWhatItTakesOff) {
  // Compared as a whole list, so a missing, repeated or moved step fails. The texts must equal the
  // log's letter for letter, odd spellings included.
  const std::vector<std::string> order = {
      "MATCH3 CLEARRES",
      "MATCH3 CLEARRES CLEARPIECELIST",
      "MATCH3 CLEARRES DELETE FIELDLIST",
      "MATCH3 CLEARRES DELETE FXLIST",
      "MATCH3 CLEARRES DELETE BOTMAN",
      "MATCH3 CLEARRES DELETE BOTMAN2",
      "MATCH3 CLEARRES DELETE SCOREPANEL",
      "MATCH3 CLEARRES DELETE TIMER PANEL",
      "MATCH3 CLEARRES DELETE ANIMMANAGER",
      "MATCH3 CLEARRES DELETE STARSLIST",
      "MATCH3 CLEARRES DELETE ANIMMAP",
      "MATCH3 CLEARRES DELELTE BUTMAN",
      "MATCH3 CLEARRES BOTS DELETE",
      "MATCH3 CLEARRES FXMAN DELETE",
      "MATCH3 CLEARRES DEL INV",
      "MATCH3 CLEARRES STARS",
      "MATCH3 CLEARRES CLEARUPDATES",
      "MATCH3 CLEARRES REMOVEWIDGETS",
      "MATCH3 CLEARRES SAVE...",
      "MATCH3 CLEARRES DEL DESTROY FX",
      "MATCH3 CLEARRES DEL TMX LIST",
      "MATCH3 CLEARRES FADE DEL",
      "MATCH3 CLEARRES REMOVE CUTMAN",
  };
  bool cutsceneGone = false;
  testsupport::LogCapture log;
  {
    // Made with new so that the test can call ClearResources first and then watch the destructor
    // separately.
    auto* board = new TMatch3Puzzle(1, 0, 1, false);
    board->Init();
    board->mHasFactories = true;
    board->mBots.push_back(new sBot());  // owned: the sanitizers see it go
    board->mCutscene = new Cutscene(&cutsceneGone);
    // The player is now known to the board twice, as mCutscene and as a widget; the tear-down has
    // to take it off and delete it.
    board->AddWidget(board->mCutscene);
    // Init has logged and started the level's music by now; both records are emptied so that only
    // the tear-down's entries are compared.
    log.clear();
    music.clear();
    board->ClearResources();
    std::vector<std::string> seen;
    for (const std::string& line : log.lines()) {
      // Drops whatever the log puts before the marker but keeps the rest of the line, so extra
      // text after a marker would fail the comparison.
      const size_t at = line.find("MATCH3 CLEARRES");
      if (at != std::string::npos) seen.push_back(line.substr(at));
    }
    EXPECT_EQ(seen, order);
    EXPECT_TRUE(board->mResourcesCleared);
    EXPECT_EQ(board->mInterface, nullptr);
    EXPECT_EQ(board->mCutscene, nullptr);
    EXPECT_TRUE(board->mPieces.empty());
    EXPECT_TRUE(board->mBots.empty());
    EXPECT_EQ(board->mLayout, nullptr);
    EXPECT_EQ(board->mContinues, 1);
    EXPECT_EQ(music, std::vector<std::string>{"town.music_1"});
    EXPECT_EQ(gStart.removedBools, std::vector<std::string>{"bBooster"});
    // Emptied again so that any tear-down line found after the delete must come from the
    // destructor, which has to skip the work already done.
    log.clear();
    delete board;
    EXPECT_FALSE(log.contains("MATCH3 CLEARRES"));
  }
  // The player's flag is read only after this list is processed, since an object handed to it for
  // deletion may live until then.
  app_->ProcessSafeDeleteList();
  EXPECT_TRUE(cutsceneGone);
}

// The counterpart of the test above: without a call to ClearResources the destructor does the
// tear-down itself, even for a board that never ran Init.
TEST_F(BoardRestoreTest, ABoardNobodyTookDownIsTakenDownByItsDestructor) {
  testsupport::LogCapture log;
  { TMatch3Puzzle board(1, 0, 1, false); }
  EXPECT_TRUE(log.contains("MATCH3 CLEARRES"));
  // The whole list is compared, so the town music is started exactly once and building the board
  // adds no music of its own.
  EXPECT_EQ(music, std::vector<std::string>{"town.music_1"});
}

}  // namespace
