/*
 * Checks how files are found, read and replaced on disk, and how stored preferences fare when a
 * save succeeds, fails or is cut short. Each test gets a temporary folder with an assets folder
 * inside, which a fresh file-utilities singleton resolves names against. The tests put real files,
 * folders, links and locks in place, call the code, and judge it mostly by reading the disk back.
 * Preferences are used either through their singleton, whose file lies in the writable folder, or
 * as objects built directly on a path.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/FileUtils.h"
#include "host/JniHelper.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

// Lists one level only, in no particular order, so callers sort the result, search it or just
// count it.
std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  return names;
}

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops any instance an earlier test left, so that its asset root and writable path cannot
    // leak into this one.
    host::FileUtils::destroyInstance();
    fu_ = host::FileUtils::getInstance();
    assets_ = dir_.file("assets");
    ASSERT_EQ(::mkdir(assets_.c_str(), 0755), 0);
    fu_->setAssetRoot(assets_);
  }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so both singletons go while the temporary
    // folder still exists.
    host::UserDefault::destroyInstance();
    host::FileUtils::destroyInstance();
  }

  TempDir dir_;
  std::string assets_;
  // Borrowed from the singleton and freed by destroyInstance, never by the fixture.
  host::FileUtils* fu_ = nullptr;
};

TEST_F(FileUtilsTest, FoldersEndInSlashAndTheWritableOneIsCreated) {
  EXPECT_EQ(fu_->getAssetRoot(), assets_ + "/");
  // None of the three levels exists yet, so the parents have to be created as well.
  const std::string data = dir_.file("app/data/nested");
  fu_->setWritablePath(data);
  EXPECT_EQ(fu_->getWritablePath(), data + "/");
  struct stat st;
  ASSERT_EQ(::stat(data.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(FileUtilsTest, PathsResolveAgainstTheAssetFolder) {
  ASSERT_TRUE(writeFile(assets_ + "/a.txt", "asset"));
  fu_->setWritablePath(dir_.file("data"));
  ASSERT_TRUE(writeFile(dir_.file("data/saved.txt"), "saved"));
  ASSERT_TRUE(writeFile(dir_.file("outside.txt"), "outside"));
  // A missing relative name still resolves to its asset path, so getting a path back is no proof
  // that the file exists.
  struct Case {
    std::string name;
    std::string full;
    bool exists;
  } cases[] = {
      {"a.txt", assets_ + "/a.txt", true},
      {"missing.txt", assets_ + "/missing.txt", false},
      {dir_.file("outside.txt"), dir_.file("outside.txt"), true},  // absolute stays
      {dir_.file("nowhere.txt"), dir_.file("nowhere.txt"), false},
      {"saved.txt", dir_.file("data/saved.txt"), true},  // only in the writable folder
      {"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fu_->fullPathForFilename(c.name), c.full);
    EXPECT_EQ(fu_->isFileExist(c.name), c.exists);
  }
  ASSERT_EQ(::mkdir((assets_ + "/folder").c_str(), 0755), 0);
  EXPECT_FALSE(fu_->isFileExist("folder")) << "a folder is not a file";
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndFailsOnTheRest) {
  std::string big(200000, '\0');
  // A fixed seed keeps failures repeatable. Random bytes include zeros and line ends, which a read
  // in text style would mangle or stop at.
  std::mt19937 rng(7);
  for (char& c : big) c = static_cast<char>(rng());
  ASSERT_TRUE(writeFile(assets_ + "/big.bin", big));
  ASSERT_TRUE(writeFile(assets_ + "/empty.bin", ""));
  ASSERT_EQ(::mkdir((assets_ + "/folder").c_str(), 0755), 0);

  std::vector<unsigned char> out;
  ASSERT_TRUE(fu_->getDataFromFile("big.bin", out));
  EXPECT_EQ(std::string(out.begin(), out.end()), big);
  // The vector still holds the first read, so an equal size shows that its contents are replaced
  // and not appended to.
  ASSERT_TRUE(fu_->getDataFromFile(assets_ + "/big.bin", out));
  EXPECT_EQ(out.size(), big.size());

  // An empty file is a success with no bytes; only the return value tells it apart from a failed
  // read.
  EXPECT_TRUE(fu_->getDataFromFile("empty.bin", out));
  EXPECT_TRUE(out.empty());

  // Filled beforehand, so the emptiness check proves that a failure clears the vector.
  out.assign(3, 'x');
  EXPECT_FALSE(fu_->getDataFromFile("missing.bin", out));
  EXPECT_TRUE(out.empty()) << "a failed read leaves nothing behind";
  out.assign(3, 'x');
  // On Linux a folder can be opened for reading and fails only at the read itself, so a check on
  // the open alone would not catch it.
  EXPECT_FALSE(fu_->getDataFromFile("folder", out));
  EXPECT_TRUE(out.empty());
}

TEST_F(FileUtilsTest, PreferencesSurviveANewInstance) {
  fu_->setWritablePath(dir_.file("data"));
  // These are texts XML tends to alter: markup needs escaping, a parser turns a raw "\r\n" into
  // "\n", blank text may be dropped, and raw tabs and line ends in an attribute, where the key is
  // kept, become spaces.
  struct Pair {
    std::string key, value;
  } pairs[] = {
      {"LocalLastLang", "de"},
      {"markup", "<a href=\"x\">&amp;</a> 'q'"},
      {"lines", "one\ntwo\r\nthree\ttab"},
      {"spaces", "   "},
      {"empty", ""},
      {"unicode", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"key with spaces & <stuff>", "v"},
      {"key\r\nover\tlines", "w"},
  };
  host::UserDefault* prefs = host::UserDefault::getInstance();
  EXPECT_EQ(prefs->getFilePath(), dir_.file("data/UserDefault.xml"));
  for (const Pair& p : pairs) ASSERT_TRUE(prefs->setStringForKey(p.key, p.value)) << p.key;
  ASSERT_TRUE(prefs->setStringForKey("LocalLastLang", "fr"));  // replaced, not added
  EXPECT_EQ(prefs->getStringForKey("LocalLastLang"), "fr");

  // Without this the values below would come from memory, and the file would go untested.
  host::UserDefault::destroyInstance();
  EXPECT_EQ(folderEntries(dir_.file("data")), std::vector<std::string>{"UserDefault.xml"})
      << "no temporary file is left behind";
  EXPECT_EQ(readFile(dir_.file("data/UserDefault.xml")).rfind("<?xml", 0), 0u);
  prefs = host::UserDefault::getInstance();
  for (const Pair& p : pairs) {
    if (p.key == "LocalLastLang") continue;
    // The fallback separates a stored empty value from a missing one: the key "empty" must give
    // "", not "fallback".
    EXPECT_EQ(prefs->getStringForKey(p.key, "fallback"), p.value) << p.key;
  }
  EXPECT_EQ(prefs->getStringForKey("LocalLastLang"), "fr");
  EXPECT_EQ(prefs->getStringForKey("never-set", "fallback"), "fallback");
}

TEST_F(FileUtilsTest, AnUnwritableFolderReportsFailure) {
  ASSERT_TRUE(writeFile(dir_.file("plain-file"), "x"));
  // The parent is a regular file: neither the folder nor the file can be made,
  // whoever runs the test.
  fu_->setWritablePath(dir_.file("plain-file/data"));
  testsupport::LogCapture log;
  host::UserDefault* prefs = host::UserDefault::getInstance();
  EXPECT_FALSE(prefs->setStringForKey("k", "v"));
  // A value that could not be saved must not be visible in memory either.
  EXPECT_EQ(prefs->getStringForKey("k", "fallback"), "fallback");
  EXPECT_TRUE(log.contains("could not write preferences file " + dir_.file("plain-file/data/")));
}

TEST_F(FileUtilsTest, AFailedWriteKeepsTheOldFileAndValue) {
  // The file's name fits the file system, but the longer temporary name next
  // to it does not, whoever runs the test: every write there fails.
  const std::string path = dir_.file("prefs" + std::string(245, 'x'));
  {
    host::UserDefault prefs(dir_.file("prefs.xml"));
    ASSERT_TRUE(prefs.setStringForKey("k", "old"));
  }
  // Even a first save under the long name would fail, so the file is written under a short one and
  // renamed, which needs no temporary.
  ASSERT_EQ(std::rename(dir_.file("prefs.xml").c_str(), path.c_str()), 0);
  const std::string before = readFile(path);
  ASSERT_FALSE(before.empty());
  {
    testsupport::LogCapture log;
    host::UserDefault prefs(path);
    EXPECT_FALSE(prefs.setStringForKey("k", "new"));
    EXPECT_EQ(prefs.getStringForKey("k"), "old");
  }
  EXPECT_EQ(readFile(path), before);
  host::UserDefault again(path);
  EXPECT_EQ(again.getStringForKey("k"), "old");
}

TEST_F(FileUtilsTest, ADamagedPreferencesFileStartsEmptyAndIsReplaced) {
  const std::string path = dir_.file("prefs.xml");
  // The closing tag is cut off. The whole file is then discarded, even the entry whose value is
  // still readable, but later saves must work.
  ASSERT_TRUE(writeFile(path, "<userDefaultRoot><entry key=\"a\">1</entr"));
  {
    testsupport::LogCapture log;
    host::UserDefault prefs(path);
    EXPECT_EQ(prefs.getStringForKey("a", "none"), "none");
    EXPECT_TRUE(log.contains("unreadable"));
    EXPECT_TRUE(prefs.setStringForKey("b", "2"));
  }
  host::UserDefault again(path);
  EXPECT_EQ(again.getStringForKey("b"), "2");
}

}  // namespace

namespace {

// A writer killed mid-save: a child process whose file-size limit stops it
// with SIGXFSZ part way through writing its temporary.
void killWriterMidSave(const std::string& path, size_t size) {
  // The signal ends the whole process, so the save runs in a child. A failed ASSERT here leaves
  // only this helper, not the calling test.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // SIGXFSZ dumps core by default, hence the core limit of zero. The size has to exceed 4096
    // bytes for the signal to come at all.
    const rlimit noCore{0, 0}, small{4096, 4096};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::string bytes(size, 'n');
    host::writeFileAtomically(path, bytes.data(), bytes.size());
    ::_exit(3);  // not killed
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child that finished its save exits with 3 and fails here, so the test cannot pass without a
  // real kill.
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
}

}  // namespace

TEST_F(FileUtilsTest, TheNextSaveRemovesAKilledWritersTemporary) {
  const std::string target = dir_.file("save.prf");
  ASSERT_TRUE(host::writeFileAtomically(target, "old", 3));
  killWriterMidSave(target, 1 << 20);
  // The writer died before its temporary could replace the target, so the old contents are intact.
  EXPECT_EQ(readFile(target), "old");
  std::vector<std::string> leftovers;
  for (const std::string& name : folderEntries(dir_.path()))
    if (name.rfind(".save.prf.", 0) == 0) leftovers.push_back(name);
  ASSERT_EQ(leftovers.size(), 1u);
  // Exactly the file-size limit, which shows that the writer was stopped part way.
  EXPECT_EQ(readFile(dir_.file(leftovers[0])).size(), 4096u);

  // Only the writer's own pattern for this target, and nothing a live writer
  // holds, is removed.
  const std::vector<std::string> kept = {
      ".save.prf.ab12c",  ".save.prf.ab12cde", ".save.prf.ab-12c",
      "save.prf.Ab12Cd",  ".other.prf.Ab12Cd", ".save.prf.Held99",
      ".save.prf.Dir123", ".save.prf.Lnk123",  ".save.prf.x.Ab12Cd",
  };
  // The first three endings have five characters, seven, and a hyphen; the next names lack the
  // leading dot or belong to another target. Held99, Dir123 and Lnk123 do fit the pattern and
  // survive only because one is locked, one is a folder and one is a link.
  for (const std::string& name : kept) {
    if (name == ".save.prf.Dir123") {
      ASSERT_EQ(::mkdir(dir_.file(name).c_str(), 0755), 0);
    } else if (name == ".save.prf.Lnk123") {
      // The link points at the leftover that is about to be removed, so it must stay even when it
      // leads nowhere.
      ASSERT_EQ(::symlink(dir_.file(leftovers[0]).c_str(), dir_.file(name).c_str()), 0);
    } else {
      ASSERT_TRUE(writeFile(dir_.file(name), "keep"));
    }
  }
  // flock belongs to the open file, not to the process, so this lock also blocks a second open
  // from the same process. It stands in for a live writer and must be held until the save returns.
  const int held = ::open(dir_.file(".save.prf.Held99").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_TRUE(host::writeFileAtomically(target, "new", 3));
  ::close(held);
  EXPECT_EQ(readFile(target), "new");
  // The killed writer's temporary is left out of the expected names, so the comparison also proves
  // that it was removed.
  std::vector<std::string> expected = kept;
  expected.push_back("assets");
  expected.push_back("save.prf");
  std::vector<std::string> entries = folderEntries(dir_.path());
  std::sort(entries.begin(), entries.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries, expected);
}

// Writers saving one file at once never take each other's temporaries.
TEST_F(FileUtilsTest, ConcurrentSavesOfOneFileAllSucceed) {
  const std::string target = dir_.file("shared.prf");
  constexpr int kThreads = 4, kSaves = 200;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Each thread writes a single letter of its own, so a file mixed from two writers would show
      // different letters.
      const std::string bytes(10000, char('a' + t));
      for (int i = 0; i < kSaves; ++i)
        if (!host::writeFileAtomically(target, bytes.data(), bytes.size())) ++failures;
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failures, 0);
  // Any thread may have saved last, so the file is checked against its own first letter.
  const std::string last = readFile(target);
  ASSERT_EQ(last.size(), 10000u);
  EXPECT_EQ(last, std::string(10000, last[0]));
  EXPECT_EQ(folderEntries(dir_.path()).size(), 2u);  // the assets folder and the file
}
