// The board's developer keys and its piece strip over a headless GL
// surface: nothing of them with the developer flag off, the strip's pieces,
// its toggle, a drag from the strip onto the board through the turn
// driver, the winning key, the developer panel and the pieces log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/foundation/data/TInstances.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BoardDraw.h"
#include "game/shell/dev/CheatsPanel.h"
#include "game/shell/dev/TMatch3CheatPanel.h"
#include "tests/match3/input/InputBoard.h"
#include "tests/shell/popups/PopupTestSupport.h"
#include "tests/support/TestSupport.h"

#ifdef HALVEX_DEVELOPER_TOOLS
#include "tests/shell/dev/CheatsTestSupport.h"
#endif

using inputtest::InputBoard;

namespace {

const int kDeveloperKeys[] = {4,  27, 32, 33, 36, 37, 40, 42, 43, 47, 50, 51,
                              52, 53, 54, 55, 56, 57, 59, 60, 83};

// The board with only the piece types 0, 2 and 5 on, its origin clear of
// the strip, which sits at (120, 100) of the phone screen.
void PrepareBoard(InputBoard& b) {
  for (bool& on : b.board.mTypeEnabled) on = false;
  for (int i : {0, 2, 5}) b.board.mTypeEnabled[i] = true;
  b.board.mCheatsAtlas = match3test::MakeAtlas({"0", "2", "5", "v0", "v2", "v5", "h0", "h2", "h5",
                                                "cb0", "cb2", "cb5", "multicolor"});
  b.board.mOriginX = 300;
  b.board.mOriginY = 50;
  match3test::LayOutCellRects(b.board);
  b.board.mScore = 100;
  b.board.mStar3Score = 3000;
}

class FlagOffTest : public popuptest::PopupTest {};

// Without the developer tools built in, the flag changes nothing either.
TEST_F(FlagOffTest, WithTheFlagOffNoKeyDoesAnythingAndNoStripIsMade) {
#ifdef HALVEX_DEVELOPER_TOOLS
  const bool flags[] = {false};
#else
  const bool flags[] = {false, true};
#endif
  testsupport::LogCapture log;
  for (bool flag : flags) for (int key : kDeveloperKeys) {
    SCOPED_TRACE(std::to_string(flag) + " " + std::to_string(key));
    Kivo::TInstances::GetTInst().mCheatMode = flag;
    InputBoard b({"bgo", "ywr", "gbo"});
    PrepareBoard(b);
#ifdef HALVEX_DEVELOPER_TOOLS
    b.board.InitCheat();
    b.board.ShowCheatsPanel();
    EXPECT_FALSE(b.board.mCheatPanelOpen);
#endif
    EXPECT_EQ(b.board.mCheatPanel, nullptr);
    b.board.KeyDown(key);
    EXPECT_EQ(b.board.mScore, 100);
    EXPECT_FALSE(b.board.mWinReached);
    EXPECT_FALSE(b.board.mWinAnim);
    EXPECT_FALSE(b.board.mLost);
    EXPECT_TRUE(b.board.mHasMoves);
    EXPECT_TRUE(b.board.GetChildren().empty());
    EXPECT_EQ(b.board.GetPiece(1, 1)->mType, L"4");
  }
  Kivo::TInstances::GetTInst().mCheatMode = false;
  EXPECT_FALSE(log.contains("START PIECES LOG"));
}

#ifdef HALVEX_DEVELOPER_TOOLS

class DeveloperToolsTest : public cheattest::CheatsTest {
 protected:
  void SetUp() override {
    cheattest::CheatsTest::SetUp();
    picture("images/match3/interface/cheatpanel", 68, 150, 0xFF202020u);
    Kivo::TInstances::GetTInst().mIsRetina = false;
  }
  void TearDown() override {
    Kivo::TInstances::GetTInst().mIsRetina = true;
    cheattest::CheatsTest::TearDown();
  }
  static std::vector<std::string> Names(const TMatch3CheatPanel& p) {
    std::vector<std::string> out;
    for (const auto* piece : p.pieces) out.push_back(piece->name);
    return out;
  }
};

TEST_F(DeveloperToolsTest, TheStripHoldsTheLevelsTypesAndKey40TogglesIt) {
  InputBoard b({"bgo", "ywr", "gbo"});
  PrepareBoard(b);
  b.board.InitCheat();
  ASSERT_NE(b.board.mCheatPanel, nullptr);
  EXPECT_EQ(Names(*b.board.mCheatPanel), (std::vector<std::string>{"0", "2", "5"}));
  EXPECT_FALSE(b.board.mCheatPanelOpen);
  EXPECT_FALSE(b.board.mCheatPanel->open);
  const bool expected[] = {true, false, true, false};
  for (bool open : expected) {
    b.board.KeyDown(40);
    EXPECT_EQ(b.board.mCheatPanelOpen, open);
    EXPECT_EQ(b.board.mCheatPanel->open, open);
  }
}

// Draws what the board's draw parts give the developer strip.
class StripHost : public Kivo::Widget {
 public:
  explicit StripHost(TMatch3Puzzle& board) : mBoard(board) {}
  void Draw(Kivo::Graphics* g) override { match3::GetBoardDrawParts().CheatPanel(mBoard, g); }

 private:
  TMatch3Puzzle& mBoard;
};

TEST_F(DeveloperToolsTest, TheBoardDrawsItsStripOnlyWhileItIsOpen) {
  InputBoard b({"bgo", "ywr", "gbo"});
  PrepareBoard(b);
  b.board.InitCheat();
  StripHost host(b.board);
  host.Resize(0, 0, kW, kH);
  app_->GetWidgetManager()->AddWidget(&host);
  Screen();
  const gltest::Image shut = Screen();
  b.board.ShowCheatsPanel();
  Screen();
  const gltest::Image shown = Screen();
  app_->GetWidgetManager()->RemoveWidget(&host);
  EXPECT_EQ(shut.at(130, 110).r, 255) << "the white board alone";
  EXPECT_EQ(shown.at(130, 110).r, 0x20) << "the strip's plate";
}

TEST_F(DeveloperToolsTest, TheDeveloperPanelReachesTheBoardUntilItGoes) {
  {
    InputBoard b({"bgo", "ywr", "gbo"});
    PrepareBoard(b);
    b.board.mStar2Score = 2000;
    b.board.InitCheat();
    Kivo::CheatBoard* board = Kivo::GetCheatServices().board;
    ASSERT_NE(board, nullptr);
    EXPECT_NE(board, static_cast<Kivo::CheatBoard*>(&fakes_));
    board->SetScore(board->GetStarScore(2));
    EXPECT_EQ(b.board.mScore, 2000);
    board->ShowCheatsPanel();
    EXPECT_TRUE(b.board.mCheatPanelOpen);
    board->ShowDifficulty();
    EXPECT_TRUE(b.board.mShowDifficulty);
  }
  // The board's tear-down leaves no dangling board behind.
  EXPECT_EQ(Kivo::GetCheatServices().board, nullptr);
}

TEST_F(DeveloperToolsTest, TheOpenStripKeepsATouchOnItsPlateFromTheBoard) {
  // With the origin at (100, 50), cell (0, 1) lies under the strip's plate
  // (120..187 x 100..249) at (130, 120), above its first piece.
  for (bool open : {true, false}) {
    SCOPED_TRACE(open);
    InputBoard b({"bgo", "ywr", "gbo"});
    PrepareBoard(b);
    b.board.mOriginX = 100;
    match3test::LayOutCellRects(b.board);
    b.board.InitCheat();
    if (open) b.board.ShowCheatsPanel();
    b.driver.Press(130, 120);
    EXPECT_EQ(b.board.mPicked, !open);
    EXPECT_FALSE(b.board.mCheatPanel->dragging);
  }
}

TEST_F(DeveloperToolsTest, APieceDraggedOffTheStripBecomesThePieceUnderTheFinger) {
  // The strip's first piece "0" (blue) sits at (120, 168). Cell (1, 1), a
  // grey gem between two blue ones, covers 364..427 x 114..177 of the
  // screen; a drop or a diamond there keeps its kind, and a closed strip
  // takes nothing.
  enum Kind { PLAIN, DROP, DIAMOND };
  struct Case {
    const char* name;
    bool open;
    Kind kind;
    const char* type;
    eColor colour;
    bool lineFound;
  };
  const Case cases[] = {{"a gem", true, PLAIN, "0", COLOR_BLUE, true},
                        {"a drop", true, DROP, "4", COLOR_GREY, false},
                        {"a diamond", true, DIAMOND, "4", COLOR_GREY, false},
                        {"the strip closed", false, PLAIN, "4", COLOR_GREY, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputBoard b({"ygo", "bwb", "gyo"});
    PrepareBoard(b);
    b.board.InitCheat();
    if (c.open) b.board.ShowCheatsPanel();
    TMatch3Piece* piece = b.At(1, 1);
    piece->mIsDrop = c.kind == DROP;
    piece->mIsDiamond = c.kind == DIAMOND;
    b.driver.Press(130, 180);
    // An open strip keeps the touch from the board.
    EXPECT_FALSE(b.board.mPicked);
    b.driver.Move(396, 146);
    b.driver.Release(396, 146);
    EXPECT_EQ(piece->mType, std::wstring(c.type, c.type + std::string(c.type).size()));
    EXPECT_EQ(piece->mColor, c.colour);
    // The board looked again: the new blue makes a line of three, which
    // goes at once.
    EXPECT_EQ(piece->mDestroyed, c.lineFound);
    EXPECT_EQ(b.board.mDestroyingCount > 0, c.lineFound) << b.board.mDestroyingCount;
    if (!c.lineFound) {
      EXPECT_EQ(b.At(1, 1), piece);
      EXPECT_EQ(b.board.GetColorMap(1, 1), c.colour);
    }
    // The strip's piece went home.
    EXPECT_FLOAT_EQ(b.board.mCheatPanel->pieces[0]->y, b.board.mCheatPanel->pieces[0]->homeY);
    EXPECT_FALSE(b.board.mCheatPanel->dragging);
  }
}

TEST_F(DeveloperToolsTest, KeysWinLoseOpenThePanelGiveCoinsAndLogThePieces) {
  testsupport::LogCapture log;
  {
    InputBoard b({"bgo", "ywr", "gbo"});
    PrepareBoard(b);
    b.board.KeyDown(47);
    EXPECT_EQ(b.board.mScore, 3000);
    EXPECT_TRUE(b.board.mWinReached);
    EXPECT_TRUE(b.board.mWinAnim);
    EXPECT_EQ(b.board.mWinAnimStep, 1);
  }
  {
    InputBoard b({"bgo", "ywr", "gbo"});
    PrepareBoard(b);
    b.board.KeyDown(27);
    ASSERT_EQ(b.board.GetChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<Kivo::CheatsPanel*>(b.board.GetChildren().front()), nullptr);
    b.board.RemoveAllWidgets(true);
  }
  {
    InputBoard b({"bgo", "ywr", "gbo"});
    PrepareBoard(b);
    fakes_.calls.clear();
    b.board.KeyDown(83);
    EXPECT_EQ(fakes_.calls, (cheattest::Calls{"AddCoins 1000 0"}));
    b.board.KeyDown(4);
    EXPECT_TRUE(b.board.mAutoPlay);
    b.board.KeyDown(4);
    EXPECT_FALSE(b.board.mAutoPlay);
  }
  {
    InputBoard b({"bg", "yr"});
    PrepareBoard(b);
    log.clear();
    b.board.KeyDown(33);
    std::vector<std::string> lines;
    for (const std::string& line : log.lines()) {
      if (line.find("PIECE") != std::string::npos) lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[0].find("---------START PIECES LOG---------"), std::string::npos);
    EXPECT_NE(lines[5].find("---------END PIECES LOG---------"), std::string::npos);
    std::vector<std::string> expected = {"PIECE x=0 y=0 color=1", "PIECE x=1 y=0 color=2",
                                         "PIECE x=0 y=1 color=4", "PIECE x=1 y=1 color=6"};
    std::vector<std::string> seen(lines.begin() + 1, lines.end() - 1);
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NE(seen[i].find(expected[i]), std::string::npos);
  }
}

#endif

}  // namespace
