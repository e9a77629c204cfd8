// The transition loading screen's steps for both frames, against recording
// steps (with the analytics flush and the crash flag of freshly updated
// content), and the loading tips on a booted game: the plate composed from its
// three pieces into the app-data folder (read back from the written PNG),
// reused, composed again when the file is cut, the tip kept until the menu
// asks for a new one, the tip written inside its plate at the tips font's
// scale, and that scale by device.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/MainMenu.h"
#include "game/shell/TransitionLoading.h"
#include "tests/shell/app/ClientHarness.h"
#include "tests/support/gl/GLTestSupport.h"

using shelltest::ClientTest;

namespace {

// Plays both step interfaces and logs into the recorder's list, so steps can be compared in order
// with stage pushes and statistics calls. ClearData and ReleasePuzzle write the same text here as
// in the recorder, so the log alone does not tell which of the two was called.
struct Steps : Kivo::MapLoadingSteps, Kivo::LevelLoadingSteps {
  explicit Steps(shelltest::Recorder& r) : rec(r) {}
  shelltest::Recorder& rec;
  void RefreshDataFromServer() override { rec.rec("RefreshDataFromServer"); }
  void UnloadPuzzle() override { rec.rec("UnloadPuzzle"); }
  // The quotes make an empty id visible as '' and set this entry apart from the recorder's own
  // "CheckRequests".
  void CheckRequests(const std::string& id) override { rec.rec("CheckRequests '" + id + "'"); }
  // A bool passes through to_string as an int, so true is logged as 1 and false as 0.
  void PreloadMap(bool fromLevel) override { rec.rec("PreloadMap " + std::to_string(fromLevel)); }
  void CheckBuild(bool fromMenu) override { rec.rec("CheckBuild " + std::to_string(fromMenu)); }
  void RecalcData(bool fromMenu) override { rec.rec("RecalcData " + std::to_string(fromMenu)); }
  void Synchronize() override { rec.rec("Synchronize"); }
  void UnloadMap() override { rec.rec("UnloadMap"); }
  void ClearData() override { rec.rec("ClearData"); }
  void ReleasePuzzle() override { rec.rec("ReleasePuzzle"); }
  void CreatePuzzle() override { rec.rec("CreatePuzzle"); }
  void CheckPuzzle() override { rec.rec("CheckPuzzle"); }
};

const char kTipTexts[] = R"(<Properties>
  <String id="UPDATE_PROGRESS_TEXT">Loading news: step</String>
  <String id="UPDATE_PROGRESS_FAIL">No update</String>
  <String id="IDS_PLAYER_NAME">Me</String>
  <String id="GAME_HELP_0">First tip</String>
  <String id="GAME_HELP_1">Second tip</String>
  <String id="GAME_HELP_2">Third tip</String>
  <String id="GAME_HELP_4">Never read: the count stops at the gap</String>
</Properties>
)";

// Boots a game whose loading plate has known colours and sizes, so a plate can be checked by
// reading a few pixels.
class TransitionTest : public ClientTest {
 protected:
  // Boots to the menu state with the plate pieces: left red 10 x h, right
  // blue 12 x h, middle green 4 x h.
  void boot(bool tips = true, int plateHeight = 20, const char* texts = kTipTexts) {
    writeContent();
    // Overwrites the texts from the common content, so it has to come after writeContent. With
    // tips set to false those texts stay.
    if (tips) write("properties/default.xml", texts);
    const std::string h = std::to_string(plateHeight);
    testsupport::run(testsupport::python() + " -c " +
                     testsupport::shellQuote(
                         "import sys,os\nfrom PIL import Image\nd=sys.argv[1]+'/loading'\n"
                         "os.makedirs(d,exist_ok=True)\n"
                         "Image.new('RGBA',(10," + h + "),(255,0,0,255)).save(d+'/left.png')\n"
                         "Image.new('RGBA',(12," + h + "),(0,0,255,255)).save(d+'/right.png')\n"
                         "Image.new('RGBA',(4," + h + "),(0,255,0,255)).save(d+'/center.png')\n") +
                     " " + testsupport::shellQuote(dir_.file("assets")));
    // The pieces must be on disk by now, because the start-up screen composes the plate from them.
    start();
    // A fatal assertion in a helper leaves the helper only; the test that called boot goes on
    // after it.
    ASSERT_TRUE(framesUntil("TMainMenu"));
    // Pops the menu through the real stage, so no "Pop 0" enters the log; the step tests count
    // that entry.
    rec_.real->Pop(0, 0);
    frame();
    rec_.calls.clear();
  }
  std::string platePath() {
    return Kivo::KivoStringToString(Kivo::GetAppDataFolder()) + "arts_window/gameTipsWindow.png";
  }
  // "W H" and the colours at x = 2, the middle and w - 3 on the middle row,
  // as Pillow reads the file; "bad" when it cannot.
  std::string readPlate() {
    // The result travels through a text file, read by a library other than the game's own, so an
    // error in the game's PNG code cannot hide itself. With pieces 10 and 12 wide, x = 2 falls in
    // the left end and w - 3 in the right end.
    const std::string out = dir_.file("plate.txt");
    testsupport::run(testsupport::python() + " -c " +
                     testsupport::shellQuote(
                         "import sys\nfrom PIL import Image\n"
                         "try:\n  im=Image.open(sys.argv[1]).convert('RGB')\n"
                         "  w,h=im.size\n  s='%d %d' % (w,h)\n"
                         "  for x in (2,w//2,w-3): s+=' %02x%02x%02x' % im.getpixel((x,h//2))\n"
                         "except Exception:\n  s='bad'\n"
                         "open(sys.argv[2],'w').write(s)\n") +
                     " " + testsupport::shellQuote(platePath()) + " " +
                     testsupport::shellQuote(out));
    std::ifstream f(out);
    // Stays empty if the script wrote no file at all, which differs from both "bad" and a real
    // plate.
    std::string s;
    std::getline(f, s);
    return s;
  }
};

// One way into the transition screen: which frame it loads, where it comes from, and the calls and
// pop transition that must follow.
struct StepCase {
  const char* label;
  bool map;
  bool fromMenu;
  bool updated;  // a content update was installed in this run
  std::vector<std::string> calls;
  int transition;
};

class TransitionStepTest : public TransitionTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TransitionStepTest, OneStepAFrameThenPopsItself) {
  const StepCase& c = GetParam();
  boot();
  // Set before the screen is built, because its constructor already raises the crash flag: the
  // expected entry stands ahead of the push.
  Kivo::TInstances::GetTInst().mUpdateApplied = c.updated;
  // The screen works through this object while it is up, so it is declared first and has to
  // outlive the screen.
  Steps steps(rec_);
  // The cast picks the constructor, and with it the map or level variant. A plain Steps pointer
  // converts to both interfaces, so the call would be ambiguous.
  Kivo::TLoadingScreen* screen =
      c.map ? new Kivo::TLoadingScreen(static_cast<Kivo::MapLoadingSteps*>(&steps), c.fromMenu)
            : new Kivo::TLoadingScreen(static_cast<Kivo::LevelLoadingSteps*>(&steps), c.fromMenu);
  rec_.Push(c.map ? L"MapLoading" : L"Match3_Loading", screen, nullptr, true, 0);
  // Lowering the crash flag is the last expected call, so the loop stops there; a screen that gets
  // stuck ends after 40 frames.
  for (int i = 0; i < 40 && !rec_.called("SetDynamicCrashFlag 0"); ++i) frame();
  // The instance is shared by the whole process, so the flag is reset for the tests that follow.
  Kivo::TInstances::GetTInst().mUpdateApplied = false;
  std::vector<std::string> seen = rec_.calls;
  // Cuts the log to the expected length, so calls made after the screen has finished do not
  // matter: with 11 expected and 13 logged, the last two go. The min keeps the start of the erased
  // range inside a log that is too short, which then fails the comparison.
  seen.erase(seen.begin() + static_cast<long>(std::min<size_t>(seen.size(), c.calls.size())),
             seen.end());
  EXPECT_EQ(seen, c.calls);
  EXPECT_EQ(rec_.lastPopTransition, c.transition);
  // Looks at the uncut log, so a second pop after the expected calls would be caught.
  EXPECT_EQ(only({"Pop 0"}).size(), 1u);
}

// Coming from a level uses transition 4 and from the menu 0. PreloadMap is given the opposite of
// the from-menu flag that CheckBuild and RecalcData get, and only the map reached from a level
// refreshes the notifications.
INSTANTIATE_TEST_SUITE_P(
    Looks, TransitionStepTest,
    ::testing::Values(
        StepCase{"MapFromLevel", true, false, false,
                 {"StatsInterface::Sync", "Notifications::Refresh", "Push MapLoading",
                  "RefreshDataFromServer", "UnloadPuzzle", "CheckRequests ''", "PreloadMap 1",
                  "CheckBuild 0", "RecalcData 0", "Pop 0", "SetDynamicCrashFlag 0"},
                 4},
        StepCase{"MapFromMenu", true, true, false,
                 {"StatsInterface::Sync", "Push MapLoading", "RefreshDataFromServer",
                  "UnloadPuzzle", "CheckRequests ''", "PreloadMap 0", "CheckBuild 1",
                  "RecalcData 1", "Pop 0", "SetDynamicCrashFlag 0"},
                 0},
        StepCase{"LevelFromMenu", false, true, false,
                 {"StatsInterface::Sync", "Push Match3_Loading", "Synchronize", "UnloadMap",
                  "ClearData", "ReleasePuzzle", "CreatePuzzle", "CheckPuzzle", "Pop 0",
                  "SetDynamicCrashFlag 0"},
                 0},
        // Freshly updated content: the crash flag stands while the screen is up.
        StepCase{"LevelAfterAnUpdate", false, false, true,
                 {"SetDynamicCrashFlag 1", "StatsInterface::Sync", "Push Match3_Loading",
                  "Synchronize", "UnloadMap", "ClearData", "ReleasePuzzle", "CreatePuzzle",
                  "CheckPuzzle", "Pop 0", "SetDynamicCrashFlag 0"},
                 4}),
    [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.label); });

TEST_F(TransitionTest, ThePlateIsComposedOnceThenReusedAndComposedAgainWhenCut) {
  boot();
  // The start-up screen's tips composed it: red end, green middle, blue end.
  const int w = Kivo::gKivoAppBase->GetWidth();
  const std::string composed = std::to_string(w) + " 20 ff0000 00ff00 0000ff";
  EXPECT_EQ(readPlate(), composed);

  // A plate already there is taken as it is.
  testsupport::run(testsupport::python() + " -c " +
                   testsupport::shellQuote("import sys\nfrom PIL import Image\n"
                                           "Image.new('RGBA',(100,30),(255,255,0,255)).save(sys.argv[1])\n") +
                   " " + testsupport::shellQuote(platePath()));
  {
    // The tips live in a block of their own, so this plate is released before the file is changed
    // again.
    Kivo::TGameTips tips;
    ASSERT_TRUE(tips.GetPlate().Get());
    // Width 100 cannot come from composing, which gives the screen width, so it proves the file
    // was taken from disk.
    EXPECT_EQ(tips.GetPlate()->GetWidth(), 100) << tips.GetPlate()->GetHeight();
    // The plate stands on the bottom edge: its top is the screen height less its own height of 30.
    EXPECT_EQ(tips.GetTipsPosition().y, Kivo::gKivoAppBase->GetHeight() - 30);
  }
  frame();

  // A cut file is composed and written again.
  std::string bytes;
  {
    std::ifstream f(platePath(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(f), {});
  }
  // Forty bytes keep the PNG signature (8) and the whole header chunk (25) but no complete image
  // data. The file thus exists and still names its size of 100 by 30, so a check of existence or
  // header alone would accept it.
  ASSERT_TRUE(testsupport::writeFile(platePath(), bytes.substr(0, 40)));
  {
    Kivo::TGameTips tips;
    ASSERT_TRUE(tips.GetPlate().Get());
    EXPECT_EQ(tips.GetPlate()->GetWidth(), w);
    EXPECT_EQ(tips.GetTipsPosition().x, 0);
  }
  EXPECT_EQ(readPlate(), composed);
  // The plate is written under this side name on its way to the final one, and nothing of it may
  // remain afterwards.
  EXPECT_FALSE(Kivo::FileExists(Kivo::GetAppDataFolder() + L"arts_window/gameTipsWindow.part.png"));
}

TEST_F(TransitionTest, OneTipStaysUntilTheMenuAsksForANewOne) {
  boot();
  Kivo::DataManager* data = Kivo::DataManager::getInstance();
  std::wstring first;
  {
    Kivo::TGameTips tips;
    // The block ends the first tips object, so the repeats below have to get the text from state
    // that outlives it.
    first = tips.GetRandomString();
  }
  EXPECT_TRUE(first == L"First tip" || first == L"Second tip" || first == L"Third tip");
  for (int i = 0; i < 10; ++i) {
    Kivo::TGameTips tips;
    // Ten fresh objects repeat the text. With three tips picked evenly at random that would happen
    // by chance once in 59049 runs, so a pass means the tip is kept.
    EXPECT_EQ(tips.GetRandomString(), first);
    EXPECT_TRUE(tips.GetTips().Get());
    EXPECT_FALSE(tips.Update());
  }
  { Kivo::TMainMenu menu; }
  // False asks for a new tip and is left by building the menu; picking a tip turns it back to
  // true, as the last lines check. The picked text is not compared, since a random pick may repeat
  // the old one.
  EXPECT_FALSE(data->getChangeTips());
  Kivo::TGameTips tips;
  tips.GetRandomString();
  EXPECT_TRUE(data->getChangeTips());
}

TEST_F(TransitionTest, NoTipsGiveAnEmptyTipOnThePlate) {
  boot(false);
  Kivo::TGameTips tips;
  EXPECT_EQ(tips.GetRandomString(), L"");
  Kivo::SharedItemRef<Kivo::KivoImage> tip = tips.GetTips();
  // An empty text still yields a picture, as wide as the screen, so callers can draw it without a
  // special case.
  ASSERT_TRUE(tip.Get());
  EXPECT_EQ(tip->GetWidth(), Kivo::gKivoAppBase->GetWidth());
}

// Holds a single tip, so the random pick has one possible result and the text can be measured
// beforehand.
const char kLongTip[] = R"(<Properties>
  <String id="UPDATE_PROGRESS_TEXT">Updating: </String>
  <String id="GAME_HELP_0">Line up four gems to make a striped gem that clears a whole row.</String>
</Properties>
)";

TEST_F(TransitionTest, TheTipIsWrittenInsideItsPlateAtTheTipsScale) {
  // The height of 150 sets the text margins and leaves room for two scaled lines but not for two
  // at full size.
  boot(true, 150, kLongTip);
  Kivo::TInstances::GetTInst().mIsRetina = false;
  Kivo::KivoFont* font = Kivo::FONT_ZEZOZ_IVU_70;
  ASSERT_TRUE(font);
  const std::wstring tip = L"Line up four gems to make a striped gem that clears a whole row.";
  // Measured before the tips object exists, because the tips scale this very font while they live.
  const int fullWidth = font->StringWidth(tip);
  const int fullHeight = font->GetHeight();
  Kivo::TGameTips tips;
  ASSERT_EQ(tips.GetRandomString(), tip);
  Kivo::SharedItemRef<Kivo::KivoImage> picture = tips.GetTips();
  ASSERT_TRUE(picture.Get());
  // Given without an extension: the save adds ".png", which is why the file is decoded under the
  // longer name.
  const std::string path = dir_.file("tip");
  ASSERT_TRUE(picture->saveTexture(Kivo::StringToKivoString(path)));
  const gltest::Image img = gltest::decodePNG(path + ".png");
  const int w = img.width, h = img.height;
  ASSERT_EQ(h, 150);
  // At full size the tip takes more than two lines and two lines are more
  // than the plate: only the scale 0.45 puts it on the plate.
  ASSERT_GT(fullWidth, 2 * (w - 90));
  ASSERT_GT(2 * fullHeight, h);
  // White ink over the plate's pure red, green and blue; rows from the top.
  struct {
    // Starts as an inverted box so that the first inked pixel sets all four sides; right stays at
    // -1 if there is no ink, which is checked after the loop.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  } ink;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const gltest::RGBA c = img.at(x, y);
      // The plate's colours each have a channel at 0, so their minimum is 0 and they are skipped.
      // White is 255 in all three, and a soft edge such as (128, 255, 128) over green still counts
      // as ink.
      if (std::min({c.r, c.g, c.b}) <= 100) continue;
      ink.left = std::min(ink.left, x);
      // One past the last inked column, and bottom likewise, so right - left and bottom - top are
      // sizes without a correction.
      ink.right = std::max(ink.right, x + 1);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  ASSERT_GE(ink.right, 0);
  // For the height of 150 this is 45 on each side, 90 together, the amount taken off the width
  // above. The checks allow one pixel of rounding.
  const int margin = static_cast<int>(0.3f * h);
  EXPECT_GE(ink.left, margin - 1);
  EXPECT_LE(ink.right, w - margin + 1);
  EXPECT_GT(ink.top, 0);
  EXPECT_LT(ink.bottom, h);
  // For a font 80 high this allows 2 * 80 * 0.45 + 4 = 76 pixels, so a third line or a larger
  // scale would show.
  EXPECT_LT(ink.bottom - ink.top, 2 * fullHeight * 0.45f + 4) << "two lines";
  // The plate shows around the text: the middle colour above the first line.
  EXPECT_EQ(img.at(w / 2, ink.top - 1), (gltest::RGBA{0, 255, 0, 255}));
}

// One kind of device and the factor by which its tips font should shrink.
struct ScaleCase {
  const char* label;
  bool retina;
  bool phone;
  float scale;
};

class TipsFontTest : public TransitionTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TipsFontTest, TheTipsFontIsScaledWhileTheTipsLive) {
  const ScaleCase& c = GetParam();
  boot();
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  // The flags are set after the boot, which may use its own, and before the tips object that reads
  // them is built.
  inst.mIsRetina = c.retina;
  inst.mIsPhone = c.phone;
  Kivo::KivoFont* font = Kivo::FONT_ZEZOZ_IVU_70;
  ASSERT_TRUE(font);
  // A long text keeps the rounding to whole pixels small next to the tolerance of 0.03.
  const std::wstring text = L"WWWWWWWWWWWWWWWWWWWW";
  const float full = static_cast<float>(font->StringWidth(text));
  ASSERT_GT(full, 0);
  {
    // The block ends the object's life before the last check, which then finds the font back at
    // full size; without that, other users of this shared font would draw it small.
    Kivo::TGameTips tips;
    EXPECT_NEAR(font->StringWidth(text) / full, c.scale, 0.03);
  }
  EXPECT_NEAR(font->StringWidth(text) / full, 1.0f, 0.01);
}

// Only the retina tablet gets 0.6. The retina phone shows that the first flag alone does not
// decide, and the plain tablet that being a tablet does not either.
INSTANTIATE_TEST_SUITE_P(Devices, TipsFontTest,
                         ::testing::Values(ScaleCase{"RetinaTablet", true, false, 0.6f},
                                           ScaleCase{"RetinaPhone", true, true, 0.45f},
                                           ScaleCase{"PlainTablet", false, false, 0.45f}),
                         [](const ::testing::TestParamInfo<ScaleCase>& i) {
                           return std::string(i.param.label);
                         });

}  // namespace
