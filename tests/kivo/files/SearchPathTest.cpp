/*
 * Checks which of several same-named files Kivo::OpenFile picks for a given device, language and
 * file kind, and the full candidate order that LoadSearchPaths produces. The fixture fills a
 * temporary tree in which the listed files contain their own relative path, so the bytes read
 * prove which one was opened. Lookups run in child processes, because the language, the file roots
 * and the device facts are process-wide state that must be set before the app object is used.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/files/FileAccess.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/display/MDisplay.h"
#include "host/FileUtils.h"
#include "tests/halvex/bridge/TestActivity.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::inChild;

// The two flags are fed to the Java activity's static fields, while the suffix becomes the
// supported dimension's key; together they decide which device folders are searched.
struct Device {
  bool phone, fireTV;
  const char* suffix;
  const char* lang;  // the device's LANG
};

// A tree of candidate folders: the package root, device folders, "1024/",
// language variants, and the downloaded updates folder.
class SearchPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* files[] = {
        "assets/img.png",
        "assets/1024/img.png",
        "assets/960/img.png",
        "assets/1334/img_fr.png",
        "assets/1366/img.png",
        "assets/rootonly.png",
        "assets/data.v2.json",
        "assets/data.v2_fr.json",
        "assets/2048/tv.png",
        "assets/tv.png",
        "assets/480/img.png",
        "assets/plain",
        "data/Co/Game/Updates/v1.5.4/upd.png",
        "data/Co/Game/Updates/v1.5.4/960/img.png",
    };
    for (const char* f : files) {
      // The path doubles as the content, which lets expectFound tell identical names in different
      // folders apart.
      std::string path = dir_.file(f);
      testsupport::run("mkdir -p " + testsupport::shellQuote(path.substr(0, path.rfind('/'))));
      ASSERT_TRUE(testsupport::writeFile(path, f));
    }
    // Company and folder_title form the updates path "Co/Game/Updates"; game_title is deliberately
    // different, so using it by mistake would miss the folder.
    ASSERT_TRUE(testsupport::writeFile(
        dir_.file("assets/properties.json"),
        R"({"config": {"company": "Co", "game_title": "T", "folder_title": "Game"}})"));
    ASSERT_TRUE(testsupport::writeFile(dir_.file("assets/languages.json"),
                                       R"([{"lang": "fr", "types": ["fr"]}])"));
  }

  // Finds the name on the given device, in a child process of its own.
  void expectFound(const Device& d, const std::string& name, Kivo::eFileType kind,
                   const std::string& expected) {
    SCOPED_TRACE(name + " on " + d.suffix + " " + d.lang);
    // The lambda captures by reference and may change environment and singletons freely, since the
    // parent process keeps its own copies for the next case.
    inChild([&] {
      setenv("LANG", d.lang, 1);
      host::FileUtils::getInstance()->setAssetRoot(dir_.file("assets/"));
      host::FileUtils::getInstance()->setWritablePath(dir_.file("data/"));
      TESTJVM_REQUIRE();
      ASSERT_TRUE(testactivity::install());
      testactivity::setStaticBool("phone", d.phone);
      testactivity::setStaticBool("fireTV", d.fireTV);
      MDisplay::supportedDimension.key = d.suffix;
      struct App : Kivo::KivoAppBase {
      } app;
      // The version selects the updates subfolder: "1.5.4" leads to "Updates/v1.5.4/".
      app.SetVersion("1.5.4");

      // The marker text shows whether a failed open leaves the output path alone; an empty start
      // value could not tell that from being cleared.
      Kivo::KivoString n = Kivo::StringToKivoString(name), found = L"untouched";
      unsigned char* data = nullptr;
      unsigned int size = 0;
      bool ok = Kivo::OpenFile(n, data, size, kind, &found);
      // An empty expectation means that no candidate may open. The return ends the child's lambda,
      // before the checks on a found file.
      if (expected.empty()) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(found, L"untouched");
        EXPECT_EQ(data, nullptr);
        return;
      }
      ASSERT_TRUE(ok);
      std::string path = Kivo::KivoStringToString(found);
      // Packaged paths are relative; the updates folder is absolute.
      std::string shown =
          path.rfind(dir_.path(), 0) == 0 ? path.substr(dir_.path().size() + 1) : path;
      EXPECT_EQ(shown, expected);
      std::string content(reinterpret_cast<char*>(data), size);
      // Names under "data/" already match the written content, while package names lack their
      // root: "1334/img_fr.png" has the content "assets/1334/img_fr.png".
      EXPECT_EQ(content, (expected.rfind("data/", 0) == 0 ? "" : "assets/") + expected);
      // On success the buffer belongs to the caller and is released as an array.
      delete[] data;
    });
  }

  testsupport::TempDir dir_;
};

// The same suffix can lead to different folders: "_171" finds "1366/" on the tablet but "2048/" on
// the FireTV. "_999" stands for a key with no folder of its own, which ends up at "1024/".
const Device kPhone187En{true, false, "_187", "en_US.UTF-8"};
const Device kPhone187Fr{true, false, "_187", "fr_FR.UTF-8"};
const Device kPhone88En{true, false, "_88", "C"};
const Device kTablet171{false, false, "_171", "en_US.UTF-8"};
const Device kTabletOther{false, false, "_999", "en_US.UTF-8"};
const Device kFireTV171{false, true, "_171", "en_US.UTF-8"};

// Expected paths are relative to the package, or start with "data/" when the updates folder wins;
// an empty one means not found.
TEST_F(SearchPathTest, WinningCandidate) {
  struct Case {
    const Device& device;
    const char* name;
    Kivo::eFileType kind;
    const char* expected;
  } cases[] = {
      // "1334/" holds only the French variant; English goes on to "960/", where
      // the updates folder's copy comes before the package's.
      {kPhone187En, "img", Kivo::eFileTypeImage, "data/Co/Game/Updates/v1.5.4/960/img.png"},
      // The language variant in the first device folder wins.
      {kPhone187Fr, "img", Kivo::eFileTypeImage, "1334/img_fr.png"},
      {kPhone88En, "upd", Kivo::eFileTypeImage, "data/Co/Game/Updates/v1.5.4/upd.png"},
      {kTabletOther, "upd", Kivo::eFileTypeImage, "data/Co/Game/Updates/v1.5.4/upd.png"},
      {kTablet171, "img", Kivo::eFileTypeImage, "1366/img.png"},
      {kTabletOther, "img", Kivo::eFileTypeImage, "1024/img.png"},
      {kTabletOther, "rootonly", Kivo::eFileTypeImage, "rootonly.png"},
      {kFireTV171, "tv", Kivo::eFileTypeImage, "2048/tv.png"},
      // Kind 1 keeps the name up to its last dot and tries the variant first.
      {kPhone187Fr, "data.v2.json", Kivo::eFileTypeOwnExtension, "data.v2_fr.json"},
      {kPhone187En, "data.v2.json", Kivo::eFileTypeOwnExtension, "data.v2.json"},
      // Without a dot kind 1 tries the name as it is.
      {kPhone187En, "plain", Kivo::eFileTypeOwnExtension, "plain"},
      {kPhone187En, "missing", Kivo::eFileTypeImage, ""},
  };
  for (const Case& c : cases) expectFound(c.device, c.name, c.kind, c.expected);
}

// None of the names listed here exist on disk, so this checks the list itself, including
// candidates that an open would skip.
TEST_F(SearchPathTest, CandidateOrder) {
  inChild([&] {
    setenv("LANG", "fr_FR.UTF-8", 1);
    host::FileUtils::getInstance()->setAssetRoot(dir_.file("assets/"));
    host::FileUtils::getInstance()->setWritablePath(dir_.file("data/"));
    TESTJVM_REQUIRE();
    ASSERT_TRUE(testactivity::install());
    MDisplay::supportedDimension.key = "_171";  // tablet, not retina: "1366/"
    struct App : Kivo::KivoAppBase {
    } app;
    app.SetVersion("2.0");
    std::vector<Kivo::KivoString> out;
    Kivo::KivoString name = L"a.b.txt";
    Kivo::LoadSearchPaths(&out, &name, Kivo::eFileTypeOwnExtension);
    // The name is changed in place: the extension after the last dot is removed and put back on
    // the candidates, behind the language suffix.
    EXPECT_EQ(name, L"a.b");
    std::string u = dir_.file("data/Co/Game/Updates/v2.0/");
    std::vector<std::string> expected;
    // Folder is the outer loop, so the plain name in "1366/" comes before the French one in
    // "1024/". Three folders, two suffixes and three places give 18 entries. For the empty folder
    // the first two coincide, so the list holds duplicates, and the comparison requires them.
    for (std::string f : {"1366/", "1024/", ""}) {
      for (std::string suffix : {"_fr", ""}) {
        expected.push_back(u + "a.b" + suffix + ".txt");
        expected.push_back(u + f + "a.b" + suffix + ".txt");
        expected.push_back(f + "a.b" + suffix + ".txt");
      }
    }
    std::vector<std::string> got;
    for (const Kivo::KivoString& s : out) got.push_back(Kivo::KivoStringToString(s));
    EXPECT_EQ(got, expected);
  });
}

}  // namespace
