// MResource over real archives: mount order, the file-system fall-back,
// which kind opens a file, and damaged archives.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "halvex/resource/MResource.h"
#include "tests/halvex/resource/ResourceTestSupport.h"

using namespace restest;

namespace {

class MountTest : public ResourceFixture {
 protected:
  void SetUp() override {
    ResourceFixture::SetUp();
    bin = binary(70000, 7);
    makeTar(dir, "one.tar",
            {{"a.png", "one:a"},
             {"t1.txt", "t1"},
             {"sub/", ""},
             {"sub/deep.txt", "deep"},
             {"bin.dat", bin}});
    makeZip(dir, "pack.zip",
            {{"a.png", "zip:a"}, {"z.txt", "zz"}, {"t1.txt", "zip:t1"}, {"zbin.dat", bin}});
    twoPath = makeTar(dir, "two.tar", {{"a.png", "two:a"}, {"t2.txt", "t2"}});
    testsupport::writeFile(dir.file("a.png"), "fs:a");
    testsupport::writeFile(dir.file("fs.txt"), "fsdata");
    testsupport::writeFile(dir.file("t2.txt"), "fs:t2");
  }
  std::string bin;
  std::string twoPath;
};

TEST_F(MountTest, FirstArchiveThatHoldsThePathAnswers) {
  ASSERT_EQ(MResource::addArchive(L"one.tar", nullptr, 0, nullptr), 0);
  ASSERT_EQ(MResource::addArchive(L"pack.zip", nullptr, 0, nullptr), 0);
  ASSERT_EQ(MResource::addArchive(W(twoPath).c_str(), nullptr, 0, nullptr), 0);

  struct Case {
    const char* path;
    bool found;
    std::string bytes;
    int openCode;  // 0 from an archive, 4 from the file system
  } cases[] = {
      {"a.png", true, "one:a", 0}, {"t1.txt", true, "t1", 0},         {"z.txt", true, "zz", 0},
      {"t2.txt", true, "t2", 0},   {"sub/deep.txt", true, "deep", 0}, {"bin.dat", true, bin, 0},
      {"zbin.dat", true, bin, 0},  {"fs.txt", true, "fsdata", 4},     {"missing.txt", false, "", 4},
      {"sub", false, "", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(MResource::fileExists(W(c.path).c_str()), c.found);
    bool found = false;
    EXPECT_EQ(load(c.path, &found), c.bytes);
    EXPECT_EQ(found, c.found);
    MResource r;
    EXPECT_EQ(r.open(W(c.path).c_str()), c.openCode);
    if (c.found)
      EXPECT_EQ(readOpened(r), c.bytes);
    else
      EXPECT_EQ(r.seek(MRESOURCE_SEEK_SET, 0), MRESOURCE_NO_FILE);
  }
}

TEST_F(MountTest, OrderOfAddingDecidesAndCleanupUnmountsAll) {
  ASSERT_EQ(MResource::addArchive(L"pack.zip", nullptr, 0, nullptr), 0);
  ASSERT_EQ(MResource::addArchive(L"one.tar", nullptr, 0, nullptr), 0);
  EXPECT_EQ(load("a.png"), "zip:a");
  EXPECT_EQ(load("t1.txt"), "zip:t1");
  MResource::cleanup();
  EXPECT_EQ(load("a.png"), "fs:a");
  EXPECT_FALSE(MResource::fileExists(L"t1.txt"));
  // The managers come back on the next mount.
  ASSERT_EQ(MResource::addArchive(L"one.tar", nullptr, 0, nullptr), 0);
  EXPECT_EQ(load("t1.txt"), "t1");
}

// A font or a particle file stays open while the content-update intake
// rebuilds the archive list: what was opened keeps reading.
TEST_F(MountTest, OpenFilesOutliveCleanup) {
  ASSERT_EQ(MResource::addArchive(L"one.tar", nullptr, 0, nullptr), 0);
  ASSERT_EQ(MResource::addArchive(L"pack.zip", nullptr, 0, nullptr), 0);
  MResource fromTar, fromZip;
  ASSERT_EQ(fromTar.open(L"bin.dat"), 0);
  ASSERT_EQ(fromZip.open(L"z.txt"), 0);
  MResource::cleanup();
  EXPECT_FALSE(MResource::fileExists(L"bin.dat"));
  EXPECT_TRUE(readOpened(fromTar) == bin);
  EXPECT_EQ(readOpened(fromZip), "zz");
  ASSERT_EQ(MResource::addArchive(L"one.tar", nullptr, 0, nullptr), 0);
  EXPECT_TRUE(readOpened(fromTar) == bin);
}

// The loading thread reads pictures while the GL thread reads other files
// of the same tar; each read gets its own entry's bytes.
TEST_F(MountTest, TwoThreadsReadOneTar) {
  ASSERT_EQ(MResource::addArchive(L"one.tar", nullptr, 0, nullptr), 0);
  MResource open;
  ASSERT_EQ(open.open(L"bin.dat"), 0);
  int wrong[2] = {0, 0};
  auto reader = [&](int k) {
    for (int i = 0; i < 300; ++i) {
      if (k == 0) {
        if (load("bin.dat") != bin) ++wrong[k];
      } else {
        if (load("t1.txt") != "t1" || load("sub/deep.txt") != "deep") ++wrong[k];
      }
    }
  };
  std::thread loading(reader, 0);
  reader(1);
  loading.join();
  EXPECT_EQ(wrong[0], 0);
  EXPECT_EQ(wrong[1], 0);
}

class AddArchiveTest : public ResourceFixture {};

// Files starting with "PK" try the package's tar, then zip, then tar; any
// other file tries tar first. Tar takes only a file whose first header is a
// tar header, so other files are mounted by no kind.
TEST_F(AddArchiveTest, KindIsTriedInOrderOfTheFirstTwoBytes) {
  makeTar(dir, "plain.tar", {{"a.txt", "A"}});
  makeZip(dir, "z.zip", {{"a.txt", "Z"}});
  makeTar(dir, "pk.tar", {{"PK.txt", "P"}, {"a.txt", "A"}});
  makeZip(dir, "zip-named.tar", {{"a.txt", "Z"}});
  testsupport::writeFile(dir.file("junk.bin"), std::string(3000, 'j'));
  testsupport::writeFile(dir.file("one-byte"), "P");
  struct Case {
    const char* path;
    int code;
    std::string aTxt;   // what a.txt loads as afterwards ("" not found)
    std::string added;  // the tar walk's log line, "" when no tar opened it
  } cases[] = {
      {"plain.tar", 0, "A", "Resource: added archive 'plain.tar' with 1 entry"},
      {"z.zip", 0, "Z", ""},
      {"pk.tar", 0, "A", "Resource: added archive 'pk.tar' with 2 entries"},  // not a zip
      {"zip-named.tar", 0, "Z", ""},
      {"junk.bin", MRESOURCE_NOT_FOUND, "", ""},
      {"one-byte", MRESOURCE_NOT_FOUND, "", ""},
      {"missing.tar", MRESOURCE_NOT_FOUND, "", ""},
      {"android_tar_inside_apk", MRESOURCE_NOT_FOUND, "", ""},  // no activity
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    MResource::cleanup();
    log.clear();
    EXPECT_EQ(MResource::addArchive(W(c.path).c_str(), nullptr, 0, nullptr), c.code);
    EXPECT_EQ(load("a.txt"), c.aTxt);
    bool walked = false;
    for (const std::string& line : log.lines())
      if (line.find("Resource: added archive") != std::string::npos) {
        walked = true;
        EXPECT_NE(line.find(c.added), std::string::npos) << line;
      }
    EXPECT_EQ(walked, !c.added.empty());
  }
}

TEST_F(AddArchiveTest, NotFoundIsLoggedOnlyWithOpenLogging) {
  EXPECT_EQ(MResource::addArchive(L"nothing.zip", nullptr, 0, nullptr), MRESOURCE_NOT_FOUND);
  EXPECT_FALSE(log.contains("nothing.zip"));
  MResource::logOpens(true);
  EXPECT_TRUE(MResource::getLogOpens());
  EXPECT_EQ(MResource::addArchive(L"nothing.zip", nullptr, 0, nullptr), MRESOURCE_NOT_FOUND);
  EXPECT_TRUE(log.contains("nothing.zip"));
  MResource::cleanup();
  EXPECT_FALSE(MResource::getLogOpens());
}

class FileSystemTest : public ResourceFixture {};

TEST_F(FileSystemTest, EmptyFileLoadsAsFailureAndOpenLoggingNamesIt) {
  testsupport::writeFile(dir.file("empty.txt"), "");
  testsupport::writeFile(dir.file("full.txt"), "x");
  MResource::logOpens(true);
  bool found = true;
  load("empty.txt", &found);
  EXPECT_FALSE(found);
  EXPECT_TRUE(log.contains("Resource: 'empty.txt' (filesystem) size error!"));
  EXPECT_EQ(load("full.txt"), "x");
  EXPECT_TRUE(log.contains("Resource: opened 'full.txt' (archive)"));
  EXPECT_TRUE(MResource::fileExists("empty.txt"));
}

TEST_F(FileSystemTest, MissingPathOpensNothing) {
  MResource r;
  EXPECT_EQ(r.open(L"nope.bin"), MRESOURCE_NOT_FOUND);
  int pos = 0;
  char c;
  EXPECT_EQ(r.seek(MRESOURCE_SEEK_SET, 0), MRESOURCE_NO_FILE);
  EXPECT_EQ(r.tell(pos), MRESOURCE_NO_FILE);
  EXPECT_EQ(r.read(&c, 1), MRESOURCE_NO_FILE);
  // A later open of another path replaces the earlier file.
  testsupport::writeFile(dir.file("f.txt"), "abc");
  EXPECT_EQ(r.open(L"f.txt"), MRESOURCE_NOT_FOUND);
  EXPECT_EQ(readOpened(r), "abc");
  EXPECT_EQ(r.open(L"nope.bin"), MRESOURCE_NOT_FOUND);
  EXPECT_EQ(r.seek(MRESOURCE_SEEK_SET, 0), MRESOURCE_NO_FILE);
}

TEST_F(FileSystemTest, MakeDirectory) {
  const std::string path = dir.file("new-dir");
  EXPECT_TRUE(MResource::makeDirectory(W(path).c_str()));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777 & ~0755, 0u);
  EXPECT_FALSE(MResource::makeDirectory(W(path).c_str()));  // already there
  EXPECT_FALSE(MResource::makeDirectory(W(dir.file("no/such/parent")).c_str()));
}

TEST_F(FileSystemTest, FullPathResolvesAgainstTheAssets) {
  testsupport::writeFile(dir.file("here.txt"), "h");
  EXPECT_EQ(MResource::fullPathForFilename(L"here.txt"), W(dir.file("here.txt")));
  EXPECT_EQ(MResource::fullPathForFilename(L"/abs/x"), L"/abs/x");
}

// An asset folder given relative to the working folder: every way in finds
// the file (resolving an already resolved path would look in assets/assets/).
TEST_F(FileSystemTest, RelativeAssetFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  std::filesystem::create_directories(dir.file("assets"));
  testsupport::writeFile(dir.file("assets/f.txt"), "abc");
  host::FileUtils::getInstance()->setAssetRoot("assets");
  EXPECT_TRUE(MResource::fileExists(L"f.txt"));
  EXPECT_EQ(load("f.txt"), "abc");
  MResource r;
  EXPECT_EQ(r.open(L"f.txt"), MRESOURCE_NOT_FOUND);
  EXPECT_EQ(readOpened(r), "abc");
  std::filesystem::current_path(before);
}

// A 12-byte zip entry read through an open resource.
TEST_F(ResourceFixture, ZipEntryReadPastItsEndFillsZeros) {
  makeZip(dir, "r.zip", {{"e.bin", "ABCDEFGHIJKL"}});
  ASSERT_EQ(MResource::addArchive(L"r.zip", nullptr, 0, nullptr), 0);
  MResource r;
  ASSERT_EQ(r.open(L"e.bin"), 0);
  ASSERT_EQ(r.seek(MRESOURCE_SEEK_SET, 5), 0);
  char buf[10];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(r.read(buf, 10), 0);
  EXPECT_EQ(std::string(buf, 10), std::string("FGHIJKL\0\0\0", 10));
  EXPECT_EQ(r.read(buf, 10), MRESOURCE_SHORT_READ);
}

class DamagedTest : public ResourceFixture {
 protected:
  // Writes `bytes` over the archive at `offset`, or cuts it there when
  // `bytes` is empty; then reseals the header at `seal` unless it is npos.
  std::string damaged(const std::string& archive, size_t offset, const std::string& bytes,
                      size_t seal = std::string::npos) {
    std::string data = testsupport::readFile(archive);
    if (bytes.empty())
      data.resize(offset);
    else
      data.replace(offset, bytes.size(), bytes);
    if (seal != std::string::npos) sealHeader(data, seal);
    std::string out = archive + ".bad";
    testsupport::writeFile(out, data);
    return out;
  }
};

// first.txt's header is at 0, second.txt's at 1024 (its data at 1536, 700
// bytes), third.txt's at 2560, the long name's record at 3584 (its text at
// 4096) and the long-named entry's header at 4608.
TEST_F(DamagedTest, DamagedTarKeepsTheEntriesBeforeTheDamage) {
  const std::string tar = makeTar(dir, "d.tar",
                                  {{"first.txt", "first-data"},
                                   {"second.txt", binary(700, 3)},
                                   {"third.txt", "third"},
                                   {std::string(120, 'L'), "long"}});
  const size_t second = 1024, secondSize = second + 124;
  const size_t none = std::string::npos;
  const std::string longName(120, 'L');
  struct Case {
    const char* what;
    size_t offset;
    std::string bytes;
    size_t seal;  // the header resealed after the edit, or none
    std::vector<std::string> found, missing;
    bool warning;
  } cases[] = {
      {"intact", 0, "", none, {"first.txt", "second.txt", "third.txt", longName}, {}, false},
      {"size past the end",
       secondSize,
       "00077777777",
       second,
       {"first.txt"},
       {"second.txt", "third.txt"},
       false},
      {"size beyond 32 bits",
       secondSize,
       "37777777777",
       second,
       {"first.txt"},
       {"second.txt", "third.txt"},
       true},
      {"negative base-256 size",
       secondSize,
       std::string(12, '\xff'),
       second,
       {"first.txt"},
       {"second.txt", "third.txt"},
       true},
      // Without a checksum a changed header, or any block in its place,
      // would be indexed.
      {"one byte of a header changed",
       second + 3,
       "X",
       none,
       {"first.txt"},
       {"second.txt", "sexond.txt", "third.txt"},
       true},
      {"a size changed, not resealed",
       secondSize + 8,
       "1",
       none,
       {"first.txt"},
       {"second.txt", "third.txt"},
       true},
      {"garbage in place of a header",
       2560,
       binary(512, 4),
       none,
       {"first.txt", "second.txt"},
       {"third.txt", longName},
       true},
      {"cut inside a header", 1024 + 100, "", none, {"first.txt"}, {"second.txt"}, false},
      {"cut inside data", 1536 + 300, "", none, {"first.txt"}, {"second.txt", "third.txt"}, false},
      {"cut inside a long name",
       3584 + 512 + 60,
       "",
       none,
       {"first.txt", "third.txt"},
       {longName},
       false},
      {"cut after a long-name header",
       3584 + 512 + 512,
       "",
       none,
       {"first.txt", "third.txt"},
       {longName},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MResource::cleanup();
    log.clear();
    std::string path = c.offset ? damaged(tar, c.offset, c.bytes, c.seal) : tar;
    ASSERT_EQ(MResource::addArchive(W(path).c_str(), nullptr, 0, nullptr), 0);
    for (const std::string& name : c.found)
      EXPECT_TRUE(MResource::fileExists(W(name).c_str())) << name;
    for (const std::string& name : c.missing)
      EXPECT_FALSE(MResource::fileExists(W(name).c_str())) << name;
    EXPECT_EQ(load("first.txt"), "first-data");
    EXPECT_EQ(log.contains("seems to be invalid, WARNING"), c.warning);
  }
}

TEST_F(DamagedTest, DamagedZipIsNoTarAndLooksFurther) {
  const std::string good = binary(5000, 9);
  const std::string zip = makeZip(dir, "z.zip", {{"a.bin", good}, {"b.txt", "bee"}});
  testsupport::writeFile(dir.file("a.bin"), "fs copy");
  testsupport::writeFile(dir.file("b.txt"), "fs bee");
  const std::string data = testsupport::readFile(zip);

  // Cut in half: the central directory is gone, and the first local header
  // is no tar header either, so nothing mounts it.
  std::string cut = zip + ".cut";
  testsupport::writeFile(cut, data.substr(0, data.size() / 2));
  EXPECT_EQ(MResource::addArchive(W(cut).c_str(), nullptr, 0, nullptr), MRESOURCE_NOT_FOUND);
  EXPECT_TRUE(log.contains("seems to be invalid, WARNING"));
  EXPECT_FALSE(log.contains("Resource: added archive"));
  EXPECT_EQ(load("a.bin"), "fs copy");
  EXPECT_EQ(load("b.txt"), "fs bee");

  // The first entry's compressed bytes spoiled: that entry fails its check,
  // the other is still read from the zip.
  MResource::cleanup();
  std::string spoiled = data;
  for (size_t i = 200; i < 260; ++i) spoiled[i] = static_cast<char>(spoiled[i] ^ 0x5A);
  std::string bad = zip + ".bad";
  testsupport::writeFile(bad, spoiled);
  ASSERT_EQ(MResource::addArchive(W(bad).c_str(), nullptr, 0, nullptr), 0);
  EXPECT_EQ(load("a.bin"), "fs copy");
  EXPECT_EQ(load("b.txt"), "bee");
  MResource r;
  EXPECT_EQ(r.open(L"a.bin"), MRESOURCE_NOT_FOUND);
  EXPECT_EQ(readOpened(r), "fs copy");
  EXPECT_EQ(r.open(L"b.txt"), 0);
  EXPECT_EQ(readOpened(r), "bee");
}

}  // namespace
