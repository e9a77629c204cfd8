// The game's application object booted with Init on its real display over a
// headless surface, against the recording neighbours and a small content
// folder made for the test: the start-up manifest (cursor pictures drawn
// with Pillow, DejaVu fonts), the texts and the layout numbers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/shell/Client.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/RoraduManager.h"
#include "halvex/display/MDisplay.h"
#include "tests/shell/app/RecordingNeighbours.h"
#include "tests/kivo/appframe/AppFrameSupport.h"
#include "tests/support/TestSupport.h"

namespace shelltest {

// Gives tests a running game whose calls to its neighbours can be read back. The fixture installs
// the recorder's neighbours during set-up but does not start the game, so a test first writes the
// content folder, then starts, steps frames and looks at the recorded calls. The client subclass
// only adds a view of the focus flag, and the constant texts below are the files that the content
// step writes.
class TestClient : public appframe::EndsWithoutTerminate<Kivo::Client> {
 public:
  // Lets a test call GotFocus only when the game is really away, as the time-out test does while
  // stepping through its moments.
  bool FocusLost() const { return mFocusLost; }
};

// DEJAVU70 is a placeholder that writeContent replaces before the file is written. The image paths
// must match the names of the cursor pictures drawn there.
const char kManifest[] = R"(<?xml version="1.0"?>
<ResourceManifest>
  <Resources id="Game">
    <SetDefaults path="images" idprefix="IMAGE_"/>
    <Image id="CUSTOM_POINTER" path="cursor_pointer.png"/>
    <Image id="CUSTOM_HAND" path="cursor_hand.png"/>
    <Image id="CUSTOM_DRAGGING" path="cursor_dragging.png"/>
    <Image id="CUSTOM_TEXT" path="cursor_text.png"/>
    <SetDefaults path="fonts" idprefix="FONT_"/>
    <Font id="ZEZOZ_IVU_56" path="DejaVuSans-Bold.ttf" variant="56" size="56"/>
    <Font id="ZEZOZ_IVU_70" path="DEJAVU70" variant="70" size="70"/>
    <Font id="ZEZOZ_IVU_75" path="DejaVuSans-Bold.ttf" variant="75" size="75"/>
  </Resources>
</ResourceManifest>
)";

const char kTexts[] = R"(<Properties>
  <String id="UPDATE_PROGRESS_TEXT">Loading news: step</String>
  <String id="UPDATE_PROGRESS_FAIL">No update</String>
  <String id="IDS_PLAYER_NAME">Me</String>
</Properties>
)";

const char kPanels[] = R"(<PanelSettings>
  <LoadingScreen><loading offset_x="0"/><text y="500"/></LoadingScreen>
  <FriendManager><ava edge="40"/></FriendManager>
</PanelSettings>
)";

class ClientTest : public appframe::AppSurfaceTest<TestClient> {
 protected:
  void SetUp() override {
    AppSurfaceTest::SetUp();
    // Done before any start, so a derived fixture can still swap a single neighbour first, as the
    // backend wiring test does with the profile.
    Kivo::SetNeighbours(rec_.neighbours());
  }

  // The content folder; a font path "DEJAVU70" is the real font unless
  // missingFont asks for a name no file has.
  void writeContent(bool missingFont = false) {
    std::string manifest = kManifest;
    const std::string font70 = missingFont ? "NoSuchFont.ttf" : "DejaVuSans-Bold.ttf";
    // 8 is the length of "DEJAVU70"; the new name may be longer. The placeholder must stay in
    // kManifest, since replace throws when find returns npos.
    manifest.replace(manifest.find("DEJAVU70"), 8, font70);
    write("properties/resources.xml", manifest);
    write("properties/default.xml", kTexts);
    write("properties/panels_settings.xml", kPanels);
    write("properties/settings.xml",
          "<Settings><MaxValueForTimerToRestoreLife timer=\"1500\"/></Settings>");
    // The font comes from the system's DejaVu folder, so the machine needs it installed.
    // NoSuchFont.ttf is never copied, which is what makes the missing-font case fail to find a
    // file.
    testsupport::run("mkdir -p " + testsupport::shellQuote(dir_.file("assets/fonts")) +
                     " && cp /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf " +
                     testsupport::shellQuote(dir_.file("assets/fonts/")));
    // The script travels as one quoted argument and gets the assets folder as sys.argv[1]. The
    // avatar frame is 50 x 50 with a 4 pixel red border, leaving a transparent middle of 42 x 42
    // through which a picture behind it can show.
    testsupport::run(testsupport::python() + " -c " +
                     testsupport::shellQuote(
                         "import sys\nfrom PIL import Image\nd=sys.argv[1]\n"
                         "import os\nos.makedirs(d+'/images',exist_ok=True)\n"
                         "for n in ('pointer','hand','dragging','text'):\n"
                         "  Image.new('RGBA',(8,8),(255,255,255,255)).save(d+'/images/cursor_'+n+'.png')\n"
                         "os.makedirs(d+'/images/friends',exist_ok=True)\n"
                         "os.makedirs(d+'/images/map',exist_ok=True)\n"
                         "from PIL import ImageDraw\n"
                         "f=Image.new('RGBA',(50,50),(0,0,0,0))\n"
                         "ImageDraw.Draw(f).rectangle([0,0,49,49],outline=(200,0,0,255),width=4)\n"
                         "f.save(d+'/images/friends/ava_frame.png')\n"
                         "Image.new('RGBA',(20,40),(0,0,200,255)).save(d+'/images/map/ava.png')\n") +
                     " " + testsupport::shellQuote(dir_.file("assets")));
  }
  void write(const std::string& name, const std::string& bytes) {
    // Makes the parent folders without splitting the name: for "properties/resources.xml" it
    // creates a folder of that full name, then removes the last part and leaves "properties". If
    // the file already exists, mkdir fails, rmdir is skipped and the file is left for the write
    // below.
    testsupport::run("mkdir -p " + testsupport::shellQuote(dir_.file("assets/" + name)) +
                     " && rmdir " + testsupport::shellQuote(dir_.file("assets/" + name)));
    ASSERT_TRUE(testsupport::writeFile(dir_.file("assets/" + name), bytes));
  }

  void start() { startApp(); }
  void stop() { stopApp(); }

  // Runs frames until the call is recorded, at most n.
  bool framesUntil(const std::string& call, int n = 60) {
    // The check comes before each frame, so a call already recorded costs no frame.
    for (int i = 0; i < n; ++i) {
      if (rec_.called(call)) return true;
      frame();
    }
    // Catches a call made by the last frame, which the loop has not looked at; with n = 0 this is
    // the only check.
    return rec_.called(call);
  }
  // The recorded calls that are in the list, in their recorded order.
  std::vector<std::string> only(const std::vector<std::string>& wanted) const {
    std::vector<std::string> out;
    // Repeats are kept and the order of the wanted list does not matter: calls A, B, A, C with
    // wanted {C, A} give A, A, C.
    for (const auto& c : rec_.calls)
      if (std::find(wanted.begin(), wanted.end(), c) != wanted.end()) out.push_back(c);
    return out;
  }
  Kivo::LoadingScreen* loadingScreen() {
    // Looks only at the stage's direct children and goes by their real type; null means no loading
    // screen is there at the moment.
    for (auto* w : rec_.GetStageWidget()->GetChildren())
      if (auto* s = dynamic_cast<Kivo::LoadingScreen*>(w)) return s;
    return nullptr;
  }

  // GoogleTest builds a new fixture for each test, so recorded calls do not carry over from one
  // test to the next.
  Recorder rec_;
};

}  // namespace shelltest
