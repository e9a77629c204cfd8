/*
 * Checks how a downloaded update archive is unpacked, read in place of the packaged files, and
 * dropped again when one of its files is broken. Each test writes packaged assets and builds a tar
 * holding updatedFiles.xml, which names the files to take. It mounts that tar, calls UnpackArcive
 * inside onDevice, and then looks at the folder on disk and at the tables DataManager holds. Which
 * entries are written depends on the device's resolution folders, and for entries sharing a
 * target, on their order in the list.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "halvex/resource/MResource.h"
#include "tests/foundation/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using datatest::kRetinaPhone88;
using datatest::onDevice;
using datatest::TestApp;
using datatest::writeTree;
using Kivo::DataManager;
using testsupport::fileExists;
using testsupport::readFile;

// The boost element is never closed, so the end tag does not match and parsing fails.
const char kBrokenXml[] = "<root><boosters><boost type=\"upd\"></boosters>";

class ContentUpdateTest : public ::testing::Test {
 protected:
  // The packaged values differ from those in the updates ("packaged", "old", castle 1), so a test
  // can tell from the value which file was read.
  void SetUp() override {
    writeTree(dir_.file("assets"),
              {{"properties.json", datatest::kPropertiesJson},
               {"1024/img.png", "packaged 1024"},
               {"properties/bank.xml", R"(<root><bank><b bundle_id="old"/></bank></root>)"},
               {"properties/boosters.xml",
                R"(<root><boosters><boost type="packaged"/></boosters></root>)"},
               {"properties/castles.xml", R"(<castles><g name="1"><castle id="1"/></g></castles>)"},
               {"properties/daily_reward.json", R"({"level": 2, "rewards": [5, 6, 7]})"}});
  }

  // A tar made by Python's tarfile; updatedFiles.xml lists `listed`, and the
  // archive holds `files`.
  std::string makeUpdate(const std::string& name, const std::vector<std::string>& listed,
                         const std::map<std::string, std::string>& files) {
    // The names are put in as they are, without XML escaping, so they must hold no quotes,
    // ampersands or angle brackets.
    std::string xml = "<?xml version=\"1.0\"?>\n<files>\n";
    for (const std::string& l : listed) xml += "  <file name=\"" + l + "\"/>\n";
    xml += "</files>\n";
    std::map<std::string, std::string> all = files;
    // The list travels in the archive beside the files. With an empty `listed` it is still
    // written, only without entries.
    all["updatedFiles.xml"] = xml;
    const std::string staging = dir_.file("staging-" + name);
    std::string args;
    int i = 0;
    for (const auto& f : all) {
      // Contents go into numbered blobs because an entry name such as "../escape.txt" would lead
      // out of the staging folder. The first file has i = 0: its blob is "0", i becomes 1, and the
      // next line writes it under i - 1 = "0".
      const std::string blob = staging + "/" + std::to_string(i++);
      writeTree(staging, {{std::to_string(i - 1), f.second}});
      args += " " + testsupport::shellQuote(f.first) + " " + testsupport::shellQuote(blob);
    }
    const std::string tar = dir_.file(name);
    // The arguments after the tar's path come in pairs of entry name and blob. Giving arcname
    // stores the blob under the wanted name instead of its path on disk.
    const std::string script =
        "import sys, tarfile\n"
        "with tarfile.open(sys.argv[1], 'w', format=tarfile.GNU_FORMAT) as t:\n"
        "    args = sys.argv[2:]\n"
        "    for name, blob in zip(args[0::2], args[1::2]):\n"
        "        t.add(blob, arcname=name)\n";
    // EXPECT is used because ASSERT returns without a value, which a function returning a string
    // cannot do.
    EXPECT_EQ(testsupport::run(testsupport::python() + " -c " + testsupport::shellQuote(script) +
                               " " + testsupport::shellQuote(tar) + args),
              0);
    return tar;
  }

  static void mountOnly(const std::string& tar) {
    // Clears archives mounted earlier, so that what is read can come only from this one.
    MResource::cleanup();
    ASSERT_EQ(MResource::addArchive(Kivo::StringToKivoString(tar).c_str(), nullptr, 0, nullptr), 0);
  }

  std::string updates() const { return dir_.file("data/Co/Game/Updates/"); }
  // The version folder has to match the "Updates/v1.5.4" the tests hand to UnpackArcive.
  std::string folder() const { return updates() + "v1.5.4/"; }

  testsupport::TempDir dir_;
};

TEST_F(ContentUpdateTest, UnpacksThisDevicesFilesAndReloads) {
  // The list mixes the cases: one image in three resolutions, an empty name, names leading out of
  // the folder and one the archive does not hold. The map sorts the archive's entries by name, so
  // any effect of order comes from the list.
  const std::string tar = makeUpdate(
      "update.tar",
      {"1024/img.png", "2048/img.png", "2048/only.png", "", "1136/img.png", "960/hd.png",
       "properties/bank.xml", "properties/boosters.xml", "properties/castles.xml", "../escape.txt",
       "1024/../../escape2.txt", "/abs.txt", "missing.png"},
      {{"1024/img.png", "img 1024"},
       {"2048/img.png", "img 2048"},
       {"2048/only.png", "only 2048"},
       {"1136/img.png", "img 1136"},
       {"960/hd.png", "hd 960"},
       {"properties/bank.xml",
        R"(<root><bank><b bundle_id="new.a"/><b bundle_id="new.b"/></bank></root>)"},
       {"properties/boosters.xml", kBrokenXml},
       {"properties/castles.xml", R"(<castles><g name="1"><castle id="9"/></g></castles>)"},
       {"../escape.txt", "out"},
       {"1024/../../escape2.txt", "out"}});
  onDevice(kRetinaPhone88, dir_.file("assets"), dir_.file("data"), [&](TestApp&) {
    testsupport::LogCapture log;
    DataManager* d = DataManager::getInstance();
    // Reads these tables before the update is unpacked, so that reloadAll has old data to replace
    // or keep.
    ASSERT_EQ(d->getCastles().size(), 1u);
    ASSERT_EQ(d->getDailyRewards().size(), 3u);
    ASSERT_EQ(d->getBundles().size(), 1u);

    mountOnly(tar);
    d->UnpackArcive("Updates/v1.5.4");
    // Unmounted again, so that later reads find the unpacked files and not the archive.
    MResource::cleanup();

    // This device's folders without their prefix; the later listed copy of
    // one target wins; nothing of another resolution.
    EXPECT_EQ(readFile(folder() + "img.png"), "img 1136");
    EXPECT_EQ(readFile(folder() + "hd.png"), "hd 960");
    EXPECT_FALSE(fileExists(folder() + "only.png"));
    EXPECT_FALSE(fileExists(folder() + "missing.png"));
    // Unpacking copies the broken table byte for byte; its fault shows only when it is parsed
    // during the reload.
    EXPECT_EQ(readFile(folder() + "properties/boosters.xml"), kBrokenXml);
    // Names that would leave the folder are refused, and nothing lands
    // outside it.
    for (const char* name : {"../escape.txt", "1024/../../escape2.txt", "/abs.txt"})
      EXPECT_TRUE(log.contains(std::string("refused entry ") + name)) << name;
    // An empty output means that no such file exists anywhere below the test's folder. The
    // numbered staging blobs cannot match these names.
    EXPECT_EQ(testsupport::output("find " + testsupport::shellQuote(dir_.path()) +
                                  " -name 'escape*' -o -name abs.txt"),
              "");

    // Cleared so that the counts below come from reloadAll alone.
    datatest::profileCalls().clear();
    datatest::layoutReloads() = 0;
    d->reloadAll();
    EXPECT_TRUE(log.contains("DataManager reload all"));
    EXPECT_EQ(datatest::layoutReloads(), 1);
    // The new bank is in force (read before the broken boosters file).
    std::vector<std::string> ids;
    for (Bundle* b : d->getBundles()) ids.push_back(b->bundleId);
    // These come from the update although its folder is gone by now: dropping it does not undo
    // tables that were already read.
    EXPECT_EQ(ids, (std::vector<std::string>{"new.a", "new.b"}));
    // The broken update table cost the whole update: the folder is gone, the
    // profile forgot the version, and the packaged table was read.
    EXPECT_FALSE(fileExists(updates()));
    EXPECT_EQ(datatest::profileCalls(), (std::vector<std::string>{"version 0", "save"}));
    ASSERT_EQ(d->getBoosters().size(), 1u);
    EXPECT_EQ(d->getBoosters().begin()->first, "packaged");
    // Castles keep what was read before; daily rewards are not doubled.
    ASSERT_EQ(d->getCastles().size(), 1u);
    // The update's castle has id 9, so an id of 1 shows that reloadAll left this table alone.
    EXPECT_EQ(d->getCastles()[0]->id, 1);
    EXPECT_EQ(d->getDailyRewards(), (std::list<int>{5, 6, 7}));
    // The path lists wait for the next unpack.
    EXPECT_TRUE(d->mDeviceFolders.empty());
  });
}

TEST_F(ContentUpdateTest, LaterListedCopyWinsAndNoListMeansNothing) {
  // The same two copies as before in the opposite order. Now 1024 wins, so the list decides and
  // not the size of the art.
  const std::string reversed =
      makeUpdate("reversed.tar", {"1136/img.png", "1024/img.png"},
                 {{"1024/img.png", "img 1024"}, {"1136/img.png", "img 1136"}});
  const std::string unlisted = makeUpdate("unlisted.tar", {}, {{"1024/img.png", "img 1024"}});
  onDevice(kRetinaPhone88, dir_.file("assets"), dir_.file("data"), [&](TestApp&) {
    DataManager* d = DataManager::getInstance();
    mountOnly(reversed);
    d->UnpackArcive("Updates/v1.5.4");
    EXPECT_EQ(readFile(folder() + "img.png"), "img 1024");
    // Takes the first result away, otherwise its img.png would still be found after the next
    // unpack.
    ASSERT_TRUE(testsupport::run("rm -rf " + testsupport::shellQuote(updates())) == 0);

    mountOnly(unlisted);
    d->UnpackArcive("Updates/v1.5.4");
    // The archive holds the image but does not list it. Nothing at all is written, not even
    // updatedFiles.xml itself.
    EXPECT_EQ(testsupport::output("find " + testsupport::shellQuote(folder()) + " -type f"), "");
    // An archive without the list writes nothing either.
    MResource::cleanup();
    d->UnpackArcive("Updates/v1.5.4");
    EXPECT_FALSE(fileExists(folder() + "img.png"));
  });
}

TEST_F(ContentUpdateTest, OnlyABrokenFileFromTheUpdatesFolderDropsIt) {
  // A row gives the files on disk, the path asked for, whether a document comes out in the end,
  // and whether the Updates folder is removed. The third row adds an intact update file, so that
  // there is a folder whose survival can be seen.
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;  // under the test folder
    const char* path;
    bool parses;
    bool dropped;
  } cases[] = {
      {"broken update, good package",
       {{"data/Co/Game/Updates/v1.5.4/properties/t.xml", "<root><a>"},
        {"assets/properties/t.xml", "<root><packaged/></root>"}},
       "properties/t.xml",
       true,
       true},
      {"broken update, no package",
       {{"data/Co/Game/Updates/v1.5.4/properties/t.xml", "<root"}},
       "properties/t.xml",
       false,
       true},
      // A packaged file whose path merely holds the word.
      {"broken packaged file under an Updates folder",
       {{"assets/Updates/t.xml", "<root"}, {"data/Co/Game/Updates/v1.5.4/keep.xml", "<k/>"}},
       "Updates/t.xml",
       false,
       false},
      {"good update file",
       {{"data/Co/Game/Updates/v1.5.4/properties/t.xml", "<root><update/></root>"}},
       "properties/t.xml",
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder of its own for each case, since a dropped update would otherwise change what the
    // next case finds.
    testsupport::TempDir dir;
    std::map<std::string, std::string> files = c.files;
    files["assets/properties.json"] = datatest::kPropertiesJson;
    writeTree(dir.path(), files);
    onDevice(kRetinaPhone88, dir.file("assets"), dir.file("data"), [&](TestApp&) {
      datatest::profileCalls().clear();
      pugi::xml_document doc;
      // One call does all the work: it tries the update's copy, drops the folder when that is
      // broken, and goes on to the packaged one if there is one.
      pugi::xml_parse_result result = Kivo::TInstances::GetTInst().LoadFile(c.path, doc);
      EXPECT_EQ(static_cast<bool>(result), c.parses) << result.description();
      EXPECT_EQ(!fileExists(dir.file("data/Co/Game/Updates")), c.dropped);
      // Dropping makes the two profile calls, setting the version to 0 and saving; a load that
      // drops nothing makes none.
      EXPECT_EQ(datatest::profileCalls().size(), c.dropped ? 2u : 0u);
      if (c.parses && c.dropped) {
        // Parsing alone would not tell the sources apart; this element exists only in the packaged
        // file.
        EXPECT_TRUE(doc.child("root").child("packaged"));
      }
    });
  }
}

}  // namespace
