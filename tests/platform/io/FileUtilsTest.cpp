#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "host/FileUtils.h"
#include "host/JniHelper.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  return names;
}

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::FileUtils::destroyInstance();
    fu_ = host::FileUtils::getInstance();
    assets_ = dir_.file("assets");
    ASSERT_EQ(::mkdir(assets_.c_str(), 0755), 0);
    fu_->setAssetRoot(assets_);
  }
  void TearDown() override {
    host::UserDefault::destroyInstance();
    host::FileUtils::destroyInstance();
  }

  TempDir dir_;
  std::string assets_;
  host::FileUtils* fu_ = nullptr;
};

TEST_F(FileUtilsTest, FoldersEndInSlashAndTheWritableOneIsCreated) {
  EXPECT_EQ(fu_->getAssetRoot(), assets_ + "/");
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
  std::mt19937 rng(7);
  for (char& c : big) c = static_cast<char>(rng());
  ASSERT_TRUE(writeFile(assets_ + "/big.bin", big));
  ASSERT_TRUE(writeFile(assets_ + "/empty.bin", ""));
  ASSERT_EQ(::mkdir((assets_ + "/folder").c_str(), 0755), 0);

  std::vector<unsigned char> out;
  ASSERT_TRUE(fu_->getDataFromFile("big.bin", out));
  EXPECT_EQ(std::string(out.begin(), out.end()), big);
  ASSERT_TRUE(fu_->getDataFromFile(assets_ + "/big.bin", out));
  EXPECT_EQ(out.size(), big.size());

  EXPECT_TRUE(fu_->getDataFromFile("empty.bin", out));
  EXPECT_TRUE(out.empty());

  out.assign(3, 'x');
  EXPECT_FALSE(fu_->getDataFromFile("missing.bin", out));
  EXPECT_TRUE(out.empty()) << "a failed read leaves nothing behind";
  out.assign(3, 'x');
  EXPECT_FALSE(fu_->getDataFromFile("folder", out));
  EXPECT_TRUE(out.empty());
}

TEST_F(FileUtilsTest, PreferencesSurviveANewInstance) {
  fu_->setWritablePath(dir_.file("data"));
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

  host::UserDefault::destroyInstance();
  EXPECT_EQ(folderEntries(dir_.file("data")), std::vector<std::string>{"UserDefault.xml"})
      << "no temporary file is left behind";
  EXPECT_EQ(readFile(dir_.file("data/UserDefault.xml")).rfind("<?xml", 0), 0u);
  prefs = host::UserDefault::getInstance();
  for (const Pair& p : pairs) {
    if (p.key == "LocalLastLang") continue;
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
