// The four open-file classes over a 12-byte entry "ABCDEFGHIJKL" that sits
// between other bytes: seeks may go anywhere, reads never leave the entry.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "halvex/resource/MResourceFiles.h"
#include "tests/support/TestSupport.h"

namespace {

const std::string kEntry = "ABCDEFGHIJKL";

// One call on a file and what must hold after it. Each step starts at the position the previous
// one left, so the order of steps is part of the test.
struct Step {
  enum Kind { kSeek, kRead } kind;
  MResourceWhence whence;
  int value;  // seek offset, or read length
  int code;
  std::string bytes;  // for reads: '#' marks a byte left as it was
  int position;       // tell() afterwards
};

// Seeks are not held to the entry: positions before its start or past its end are kept. INT_MAX
// from the end, at 12, must give INT_MAX and not wrap.
Step seekTo(MResourceWhence w, int offset, int position) {
  return {Step::kSeek, w, offset, 0, "", position};
}

// A read moves the position by the length asked for, not by the bytes delivered: ten bytes from 5
// deliver seven and leave 15. At INT_MAX the position stays put. Positions before the entry read
// as zeros, so five bytes from -3 give three zeros and "AB".
Step readN(int n, int code, std::string bytes, int position) {
  return {Step::kRead, MRESOURCE_SEEK_SET, n, code, std::move(bytes), position};
}

void runSteps(MResourceFile& file, const std::vector<Step>& steps) {
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(i++));
    if (s.kind == Step::kSeek) {
      EXPECT_EQ(file.seek(s.whence, s.value), 0);
    } else {
      // Filled beforehand so that bytes the read leaves alone can be told from zeros it writes.
      std::string buffer(static_cast<size_t>(s.value), '#');
      EXPECT_EQ(file.read(&buffer[0], s.value), s.code);
      EXPECT_EQ(buffer, s.bytes);
    }
    int position = 12345;
    EXPECT_EQ(file.tell(position), 0);
    EXPECT_EQ(position, s.position);
  }
}

// The explicit length is needed: built from the bare literal, the string would end at the first
// zero and be empty. Both constants stand before kStreamSteps because globals in one source file
// are initialised in the order of their definitions.
const std::string z3("\0\0\0", 3);
const std::string z4("\0\0\0\0", 4);

// Stream-backed classes leave the rest of the buffer alone at the end and
// report the read as short.
const std::vector<Step> kStreamSteps = {
    readN(4, 0, "ABCD", 4),
    seekTo(MRESOURCE_SEEK_CUR, 1, 5),
    readN(10, 3, "FGHIJKL###", 15),
    readN(3, 3, "###", 18),
    seekTo(MRESOURCE_SEEK_SET, -3, -3),
    readN(5, 0, z3 + "AB", 2),
    seekTo(MRESOURCE_SEEK_END, -2, 10),
    readN(2, 0, "KL", 12),
    seekTo(MRESOURCE_SEEK_END, 0, 12),
    readN(1, 3, "#", 13),
    seekTo(MRESOURCE_SEEK_SET, -100, -100),
    readN(4, 0, z4, -96),
    seekTo(MRESOURCE_SEEK_SET, INT_MAX, INT_MAX),
    readN(4, 3, "####", INT_MAX),
    seekTo(MRESOURCE_SEEK_END, INT_MAX, INT_MAX),
    seekTo(MRESOURCE_SEEK_CUR, INT_MIN, -1),
    readN(0, 0, "", -1),
    readN(13, 0, std::string(1, '\0') + kEntry, 12),
    seekTo(MRESOURCE_SEEK_SET, 0, 0),
    readN(12, 0, kEntry, 12),
};

// A 40-byte container: 10 bytes, the entry at 10, then 18 more.
class FileClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container = dir.file("container.bin");
    // Digits and z do not occur in the entry, so a byte read from outside it shows.
    testsupport::writeFile(container, "0123456789" + kEntry + "zzzzzzzzzzzzzzzzzz");
  }
  FILE* openContainer() {
    FILE* f = std::fopen(container.c_str(), "rb");
    EXPECT_NE(f, nullptr);
    return f;
  }
  testsupport::TempDir dir;
  std::string container;
};

TEST_F(FileClassTest, TarFile) {
  MResourceFileTar file(std::shared_ptr<FILE>(openContainer(), std::fclose), 10, 12);
  runSteps(file, kStreamSteps);
}

TEST_F(FileClassTest, PackageFile) {
  MResourceFileAndroid file(openContainer(), nullptr, 10, 12);
  runSteps(file, kStreamSteps);
}

TEST_F(FileClassTest, PackageTarEntry) {
  // The package's tar starts at 4 in the package file; the entry at 6 in it.
  auto parent = std::make_shared<MResourceFileAndroid>(openContainer(), nullptr, 4, 30);
  // 4 + 6 is byte 10 of the container, the same entry the other two classes read, so the same
  // steps apply.
  MResourceFileTarInAssets file(parent, 6, 12);
  runSteps(file, kStreamSteps);
  // The entry reads by position: the parent's own position is untouched.
  int position = -1;
  parent->tell(position);
  EXPECT_EQ(position, 0);
}

// Unlike the stream classes, this one fills the rest of the buffer with zeros and returns 3 only
// when a read starts at or past the end: ten bytes from 5 return 0, three from 15 return 3.
TEST(MemoryFile, ZerosPastTheEndAndShortOnlyWhenStartedThere) {
  unsigned char* bytes = new unsigned char[12];
  std::memcpy(bytes, kEntry.data(), 12);
  MResourceFileZip file(bytes, 12);
  runSteps(file, {
                     readN(4, 0, "ABCD", 4),
                     seekTo(MRESOURCE_SEEK_SET, 5, 5),
                     readN(10, 0, "FGHIJKL" + z3, 15),
                     readN(3, 3, z3, 18),
                     seekTo(MRESOURCE_SEEK_SET, -3, -3),
                     readN(5, 0, z3 + "AB", 2),
                     seekTo(MRESOURCE_SEEK_END, -2, 10),
                     readN(2, 0, "KL", 12),
                     readN(1, 3, std::string(1, '\0'), 13),
                     readN(0, 0, "", 13),
                     seekTo(MRESOURCE_SEEK_SET, -100, -100),
                     readN(4, 0, z4, -96),
                     seekTo(MRESOURCE_SEEK_SET, INT_MAX, INT_MAX),
                     readN(4, 3, z4, INT_MAX),
                     seekTo(MRESOURCE_SEEK_SET, -1, -1),
                     readN(14, 0, std::string(1, '\0') + kEntry + std::string(1, '\0'), 13),
                 });
}

TEST(MemoryFile, EmptyBuffer) {
  // With length 0 the end is position 0, so even the first read starts at the end and returns 3.
  MResourceFileZip file(new unsigned char[1], 0);
  char c = '#';
  EXPECT_EQ(file.read(&c, 1), 3);
  EXPECT_EQ(c, '\0');
  EXPECT_EQ(file.seek(MRESOURCE_SEEK_END, 0), 0);
  int position = -1;
  file.tell(position);
  EXPECT_EQ(position, 0);
}

TEST(FileWithoutStream, AnswersNoFile) {
  // A length of 10 and reads of 4 rule out a short read, so the code can only come from the null
  // stream or parent.
  MResourceFileTar tar(nullptr, 0, 10);
  MResourceFileAndroid package(nullptr, nullptr, 0, 10);
  MResourceFileTarInAssets entry(nullptr, 0, 10);
  char buffer[4];
  EXPECT_EQ(tar.read(buffer, 4), MRESOURCE_NO_FILE);
  EXPECT_EQ(package.read(buffer, 4), MRESOURCE_NO_FILE);
  EXPECT_EQ(entry.read(buffer, 4), MRESOURCE_NO_FILE);
}

}  // namespace
