/*
 * Runs whole match-3 levels inside a test app, from generated files to a board on the stage. SetUp
 * installs hooks, profile, layout, pictures and a default level; a test may replace that level
 * with WriteLevel before StartLevel creates the board and pushes it. Step drives the widget
 * manager and then the deferred deletes, and the tap helpers go through the same manager. The
 * stage, not the test, ends the board's life, so the board pointer is cleared when the board is
 * popped and in TearDown.
 */
#include "tests/support/match3/LevelHarness.h"

#include <map>
#include <sstream>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/widgets/WidgetManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/stage/Stage.h"
#include "game/match3/board/BoardSound.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/TmxText.h"

namespace match3test {

namespace {

// The smallest layout the tests use; its 64-pixel cells match the cell size WriteLevelPackage
// writes.
const char kLayout[] =
    "<TMatch3Timer><cell w=\"64\" h=\"64\"/><shift x=\"96\" y=\"48\"/>"
    "<start_dragon x=\"10\" y=\"20\" rect_x=\"20\" rect_y=\"40\" rect_w=\"600\" rect_h=\"120\""
    " icons_y=\"200\" rect_x1=\"20\" rect_y1=\"40\"/><limit_moves x=\"5\" x2=\"3\"/></TMatch3Timer>";

const char kTexts[] =
    "<String id=\"M3_TYPE_ALL\">all</String><String id=\"M3_TARGET_SCORE\">score</String>";

const char kResources[] =
    "<root><group name=\"bgs\"><res name=\"bg0\" image=\"images/match3/bgs/bg0\" background=\"1\"/>"
    "</group><group name=\"match3_test\"/></root>";

}  // namespace

// The base set-up runs first because the rest relies on what it provides, such as dir_. A failed
// write of the resource list returns from here, leaving no default level.
void LevelTest::SetUp() {
  popuptest::PopupTest::SetUp();
  Kivo::TInstances::GetTInst().mCheatMode = false;
  TMatch3Puzzle::sSwrveEvent = [](const std::string&, const std::vector<std::string>&,
                                  const std::vector<std::string>&) {};
  TMatch3Puzzle::sUpsightEvent = [](const std::string&, const std::string&, const std::string&,
                                    const std::string&) {};
  // This hook and the sound player capture the test, so TearDown has to replace both before the
  // object goes.
  TMatch3Puzzle::sPlayMusic = [this](const std::string& name) { music.push_back(name); };
  TMatch3Puzzle::sRemoteSetting = [](const std::string&, const std::string&) {
    return std::string();
  };
  match3::SetSoundPlayer([this](const std::string& name) { sounds.push_back(name); });
  profile.SetFirstLaunchMatch3(false);
  GamePlay::TProfile::SetProfile(&profile);
  layout(kLayout);
  // Comes after the layout is in place, so that the reloaded settings can take it in.
  Kivo::Settings::Reload();
  texts(kTexts);
  picture("images/match3/bgs/bg0", 64, 64, 0xff203040);
  picture("images/match3/star_icon", 100, 100, 0xffffd060);
  picture("images/match3/start_task", 64, 36, 0xfff0e0c0);
  ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"), kResources));
  WriteLevel(LevelSpec());
}

// Global hooks, profile and puzzle data are undone before the base class tears down, so nothing
// keeps pointing at this test or its level.
void LevelTest::TearDown() {
  // The board leaves with the stage's actors and deletes itself.
  board = nullptr;
  match3::SetSoundPlayer(nullptr);
  GamePlay::TProfile::SetProfile(nullptr);
  Kivo::DataManager::getInstance()->unloadPuzzleData();
  TMatch3Puzzle::sPlayMusic = [](const std::string&) {};
  popuptest::PopupTest::TearDown();
}

void LevelTest::WriteLevel(const LevelSpec& spec) { WriteLevelPackage(dir_, spec); }

// Writes a one-level package from the spec. A failed assertion ends only this function, not the
// test that called it.
void WriteLevelPackage(const testsupport::TempDir& dir, const LevelSpec& spec) {
  const int h = static_cast<int>(spec.pieces.size());
  const int w = h ? static_cast<int>(spec.pieces[0].size()) : 0;
  // One drawing feeds two layers. The row "01.#" becomes "ccc." for the cells and "01.." for the
  // preset pieces, so '.' is a cell without a preset and '#' is no cell at all.
  std::vector<std::string> cells(spec.pieces), presets(spec.pieces);
  for (std::string& row : cells)
    for (char& c : row) c = c == '#' ? '.' : 'c';
  for (std::string& row : presets)
    for (char& c : row) c = (c >= '0' && c <= '3') ? c : '.';
  const std::string tmx =
      MakeTmx(w, h, {{'c', "field01"}, {'0', "0"}, {'1', "1"}, {'2', "2"}, {'3', "3"}},
              {{"Fon", cells}, {"Pieces", presets}});
  testsupport::run("mkdir -p " + testsupport::shellQuote(dir.file("levels")));
  ASSERT_TRUE(testsupport::writeFile(dir.file("levels/level_1.tmx"), tmx));
  std::ostringstream level;
  // The first star equals the win score and the others are multiples of it: 100 gives stars at
  // 100, 200 and 300. The bots text goes in as raw XML and has to be well formed.
  level << "<level name=\"1\" type=\"" << spec.type << "\" moves=\"" << spec.moves
        << "\" timer=\"" << spec.seconds << "\" win_score=\"" << spec.winScore
        << "\" star1=\"" << spec.winScore << "\" star2=\"" << spec.winScore * 2 << "\" star3=\""
        << spec.winScore * 3 << "\" file=\"level_1.tmx\" pieces_array=\"0,1,2,3\""
        << " win_condition=\"score\" comix_begin=\"" << spec.comic << "\" comix_end=\""
        << spec.endComic << "\">" << spec.bots << "</level>";
  // The bot table is written only for levels with bots. A table from an earlier call stays in the
  // directory.
  if (!spec.bots.empty()) {
    std::string table = "<root>";
    for (const char* kind : {"harmless", "drops", "butterfly", "freeze", "special", "flower"})
      table += std::string("<bot name=\"") + kind + "\" file=\"anim/" + kind + ".xml\"/>";
    ASSERT_TRUE(testsupport::writeFile(dir.file("properties/botpiece.xml"), table + "</root>"));
  }
  ASSERT_TRUE(testsupport::writeFile(
      dir.file("properties/match3_puzzle.xml"),
      "<root cell_w=\"64\" cell_h=\"64\"><pieces><piece name=\"0\" color=\"blue\"/>"
      "<piece name=\"1\" color=\"green\"/><piece name=\"2\" color=\"brown\"/>"
      "<piece name=\"3\" color=\"yellow\"/></pieces><levels>" +
          level.str() + "</levels></root>"));
  // Drops puzzle data that is already loaded, so that the next level is read from the files just
  // written.
  Kivo::DataManager::getInstance()->unloadPuzzleData();
}

// Writes a comic that waits 0.2 and then ends itself; next goes into the root attribute unchanged.
void LevelTest::WriteComic(const std::string& name, const std::string& next) {
  testsupport::run("mkdir -p " + testsupport::shellQuote(dir_.file("comix")));
  ASSERT_TRUE(testsupport::writeFile(
      dir_.file("comix/" + name + ".xml"),
      "<root next=\"" + next +
          "\"><pics/><animations><story copy=\"yes\">"
          "<phase>WaitTask({0.2}, true)</phase><phase>EndComix()</phase>"
          "</story></animations></root>"));
}

// The board is initialised before the stage receives it. The returned reference is good only until
// the board is popped, because the board then deletes itself.
TMatch3Puzzle& LevelTest::StartLevel(int level) {
  board = new TMatch3Puzzle(level, 0, 1, false);
  board->Init();
  stage_->Push(L"Match3Puzzle", board, &mListener, true, 0);
  return *board;
}

// The two frames let the pop finish and the deferred delete run. Without a board it only steps the
// frames.
void LevelTest::PopBoard() {
  if (board) stage_->PopActor(board, 1, 0);
  Steps(2);
  board = nullptr;
}

// Deletes come last, so a widget removed during either update is not freed while the manager is
// still working through it.
void LevelTest::Step(float dt) {
  app_->GetWidgetManager()->UpdateFrame(dt);
  app_->GetWidgetManager()->UpdateFrameF(dt);
  app_->ProcessSafeDeleteList();
}

void LevelTest::Steps(int n, float dt) {
  for (int i = 0; i < n; ++i) Step(dt);
}

// Checks before each step and once more after the last. A condition already true gives 0; with
// maxFrames 3, one that turns true in the third frame gives 3.
int LevelTest::StepUntil(const std::function<bool()>& done, int maxFrames, float dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return i;
    Step(dt);
  }
  return done() ? maxFrames : -1;
}

void LevelTest::Tap(int x, int y) {
  app_->GetWidgetManager()->MouseDown(x, y, 1);
  app_->GetWidgetManager()->MouseUp(x, y, 1);
}

// Asks the board for the position instead of computing it from the cell size, and needs a started
// level, as board is used unchecked.
Kivo::TPoint<int> LevelTest::CellCentre(int x, int y) const {
  const Kivo::KivoVector2 at = board->GetFieldAbsCoord(Kivo::TPoint<int>(x, y), true);
  return Kivo::TPoint<int>(static_cast<int>(at.x), static_cast<int>(at.y));
}

void LevelTest::TapCell(int x, int y) {
  const Kivo::TPoint<int> at = CellCentre(x, y);
  Tap(at.x, at.y);
}

// The last actor is the top one. False when the board is gone or a window lies over it.
bool LevelTest::BoardOnTop() const {
  const auto& actors = stage_->GetActors();
  return board && !actors.empty() && actors.back().GetActorWidget() == board;
}

void LevelTest::DrawBoard() {
  Kivo::Graphics g(nullptr);
  board->Draw(&g);
  Kivo::Graphics::Finalize();
}

// Logs name and code, so PopBoard leaves "Match3Puzzle 1". Pops of other actors are logged too but
// leave the board pointer alone.
void LevelTest::Listener::OnPop(Kivo::KivoString name, int code) {
  mTest.pops.push_back(Kivo::KivoStringToString(name) + " " + std::to_string(code));
  // A popped board deletes itself at the end of the frame.
  if (name == L"Match3Puzzle") mTest.board = nullptr;
}

}  // namespace match3test
