// The tar index: the header walk over archives made by GNU tar, and the
// package's "fileset.map" text.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "halvex/resource/MTarIndex.h"
#include "tests/halvex/resource/ResourceTestSupport.h"

using namespace restest;

namespace {

using Entry = std::tuple<std::string, int32_t, int32_t>;

// Runs the walk over bytes held in memory. The first callback stands in for reading the file, the
// second collects name, data offset and size in the order the walk reports them. Pass isTar to get
// the walk's verdict as well; without it the verdict is dropped.
std::vector<Entry> walkData(const std::string& data, bool* isTar = nullptr) {
  std::vector<Entry> entries;
  const bool tar = MTarIndex::walk(
      [&data](int64_t position, void* buffer, size_t n) {
        // The sign is tested first because the sum is unsigned: position -512 with n 512 would
        // wrap to 0 and pass the size test. A read that runs past the end fails whole and copies
        // nothing.
        if (position < 0 || static_cast<uint64_t>(position) + n > data.size()) return false;
        std::copy(data.begin() + position, data.begin() + position + static_cast<int64_t>(n),
                  static_cast<char*>(buffer));
        return true;
      },
      static_cast<int64_t>(data.size()), "t.tar",
      [&entries](const std::string& name, int32_t offset, int32_t size) {
        entries.emplace_back(name, offset, size);
      });
  if (isTar) *isTar = tar;
  return entries;
}

std::vector<Entry> walkFile(const std::string& path) {
  return walkData(testsupport::readFile(path));
}

class TarWalkTest : public ResourceFixture {};

// The expected offsets follow from 512-byte blocks: a header, then data padded to a full block.
// For "two files", a.txt has its header at 0 and data at 512, its 3 bytes fill the block up to
// 1024, and b.txt's header there puts its data at 1536. A folder or an empty file takes a header
// and no data block.
TEST_F(TarWalkTest, IndexesRegularFilesOfGnuTar) {
  // 96 + 4 = 100 bytes fill the header's name field to the last byte, leaving no room for a
  // terminator.
  const std::string n100 = std::string(96, 'n') + ".txt";
  // At 120 bytes the name exceeds the field, so GNU tar writes a record for it first: record
  // header at 1024, the name at 1536, the real header at 2048 and the data at 2560.
  const std::string n120 = std::string(116, 'L') + ".txt";
  struct Case {
    const char* what;
    Files files;
    std::vector<Entry> expected;
  } cases[] = {
      {"two files",
       {{"a.txt", "abc"}, {"b.txt", std::string(600, 'b')}},
       {Entry{"a.txt", 512, 3}, Entry{"b.txt", 1536, 600}}},
      {"folders are skipped",
       {{"d/", ""}, {"d/x.txt", "x"}, {"d/e/", ""}},
       {Entry{"d/x.txt", 1024, 1}}},
      {"a 100-byte name keeps 99 bytes", {{n100, "hi"}}, {Entry{n100.substr(0, 99), 512, 2}}},
      {"a long name through its record",
       {{"a.txt", "abc"}, {n120, "long"}},
       {Entry{"a.txt", 512, 3}, Entry{n120, 2560, 4}}},
      {"an empty file",
       {{"e.txt", ""}, {"f.txt", "f"}},
       {Entry{"e.txt", 512, 0}, Entry{"f.txt", 1024, 1}}},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter gives each case an archive name of its own, since they share one directory.
    std::string tar = makeTar(dir, "w" + std::to_string(i++) + ".tar", c.files);
    EXPECT_EQ(walkFile(tar), c.expected);
  }
}

TEST_F(TarWalkTest, UstarPrefixIsNotPartOfTheName) {
  // ustar splits a long path into prefix and name; only the name field is
  // used for the index.
  const std::string folder = std::string(60, 'p') + "/" + std::string(50, 'q');
  std::string tar =
      makeTar(dir, "u.tar", {{folder + "/", ""}, {folder + "/f.txt", "f"}}, "--format=ustar");
  std::vector<Entry> expected = {Entry{"f.txt", 1024, 1}};
  EXPECT_EQ(walkFile(tar), expected);
}

TEST_F(TarWalkTest, LaterEntryOfTheSameNameWins) {
  std::string tar = makeTar(dir, "dup.tar", {{"same.txt", "old"}});
  // This replaces the staged copy that makeTar packed, so that tar -r appends a second same.txt
  // behind the old one.
  testsupport::writeFile(dir.file("stage-dup.tar/same.txt"), "newer");
  ASSERT_EQ(testsupport::run("tar --format=gnu -rf " + testsupport::shellQuote(tar) + " -C " +
                             testsupport::shellQuote(dir.file("stage-dup.tar")) + " same.txt"),
            0);
  // The walk itself reports duplicates, oldest first. They are merged later, when addArchive
  // builds its index, so the log speaks of one entry while the walk gives two.
  EXPECT_EQ(walkFile(tar).size(), 2u);
  ASSERT_EQ(MResource::addArchive(W(tar).c_str(), nullptr, 0, nullptr), 0);
  EXPECT_EQ(load("same.txt"), "newer");
  EXPECT_TRUE(log.contains("with 1 entry"));
}

// Each header's checksum is checked: a header that fails it ends the walk,
// and a first header that fails it means the data is no tar.
TEST_F(TarWalkTest, HeaderChecksums) {
  // Each of the two bytes counts 256 less when read as signed (0xC3 is 195 or -61), so the signed
  // and unsigned sums of this header differ by 512. With a plain ASCII name the two would agree
  // and the signed case would prove nothing.
  const std::string accented = "caf\xC3\xA9.txt";  // bytes above 127 in the name
  const std::string tar =
      testsupport::readFile(makeTar(dir, "sum.tar", {{accented, "abc"}, {"b.txt", "bee"}}));
  const std::vector<Entry> both = {Entry{accented, 512, 3}, Entry{"b.txt", 1536, 3}};
  const std::vector<Entry> first = {Entry{accented, 512, 3}};
  struct Case {
    const char* what;
    std::function<void(std::string&)> edit;
    std::vector<Entry> expected;
    bool isTar, warning;
  } cases[] = {
      {"as GNU tar wrote it", [](std::string&) {}, both, true, false},
      {"signed sum of an old writer", [](std::string& t) { sealHeader(t, 0, true); }, both, true,
       false},
      {"blank-padded field",  // GNU's leading zeros as blanks
       [](std::string& t) {
         // The checksum field is the 8 bytes from 148. The loop stops at the first digit that is
         // not 0, so the number itself stays as written.
         for (size_t i = 148; t[i] == '0'; ++i) t[i] = ' ';
       },
       both, true, false},
      {"second header's sum off by one", [](std::string& t) { sealHeader(t, 1024, false, 1); },
       first, true, true},
      {"second header's name changed", [](std::string& t) { t[1024] = 'c'; }, first, true, true},
      {"first header's sum off by one",
       [](std::string& t) { sealHeader(t, 0, false, -1); },
       {},
       false,
       true},
      {"first header's field blank",
       [](std::string& t) { t.replace(148, 8, 8, ' '); },
       {},
       false,
       true},
      {"first header's field with a letter", [](std::string& t) { t[150] = 'x'; }, {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a warning from an earlier case would count for this one.
    log.clear();
    std::string data = tar;
    c.edit(data);
    // Starts as the opposite of the expected verdict, so a walk that never set it would fail the
    // check.
    bool isTar = !c.isTar;
    EXPECT_EQ(walkData(data, &isTar), c.expected);
    EXPECT_EQ(isTar, c.isTar);
    EXPECT_EQ(log.contains("Resource: archive 't.tar' seems to be invalid, WARNING"), c.warning);
  }
  // The signed sum differs from the unsigned one here, so both forms were
  // really tried.
  std::string resealed = tar;
  sealHeader(resealed, 0, true);
  EXPECT_NE(resealed.substr(148, 8), tar.substr(148, 8));
}

// Data without entries still counts as a tar when it is empty or holds just zero blocks. Other
// data must be refused, even when it is too short for one header.
TEST(TarWalk, OnlyTarDataIsATar) {
  struct Case {
    const char* what;
    std::string data;
    bool isTar;
  } cases[] = {
      {"empty", "", true},
      {"end blocks only", std::string(1024, '\0'), true},
      {"one byte", "P", false},
      {"text", std::string(3000, 'j'), false},
      {"a zip's first bytes", "PK\x03\x04" + std::string(600, '\x01'), false},
  };
  testsupport::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool isTar = !c.isTar;
    EXPECT_TRUE(walkData(c.data, &isTar).empty());
    EXPECT_EQ(isTar, c.isTar);
  }
}

// The field is octal text: 1274 is 512 + 128 + 56 + 4 = 700. Leading blanks are skipped, a field
// of zero bytes is 0, and digits end at the first other character, so "7x" is 7. The largest size
// is 0x7FFFFFFF, as the index keeps 32-bit signed sizes; one more, octal 20000000000, gives -1.
TEST(TarSizeField, OctalDigitsWithinTheIndexRange) {
  struct Case {
    std::string field;
    int64_t size;
  } cases[] = {
      {"00000001274", 700},        {"        12 ", 10}, {std::string(12, '\0'), 0},
      {"17777777777", 0x7FFFFFFF}, {"20000000000", -1}, {"77777777777", -1},
      {"000000000000", 0},         {"7x", 7},           {"\x80\0\0\0\0\0\0\0\0\0\x10\0", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MTarIndex::parseSize(c.field.data(), c.field.size()), c.size) << c.field;
}

std::vector<Entry> parseMap(const std::string& text, int64_t tarSize) {
  std::vector<Entry> entries;
  MTarIndex::parseMap(text.data(), text.size(), tarSize,
                      [&entries](const std::string& name, int32_t offset, int32_t size) {
                        entries.emplace_back(name, offset, size);
                      });
  return entries;
}

// A bad line is dropped by itself and the lines after it are still read, which is why most cases
// place the bad line before a good one and expect the same two entries.
TEST(FilesetMap, LinesAfterTheCountBecomeEntries) {
  const std::vector<Entry> xy = {Entry{"x.png", 512, 10}, Entry{"y.png", 1024, 20}};
  struct Case {
    const char* what;
    std::string text;
    std::vector<Entry> expected;
  } cases[] = {
      {"count 2", "2\nx.png|512|10\ny.png|1024|20\n", xy},
      {"the count is not used", "7\nx.png|512|10\ny.png|1024|20\n", xy},
      {"no final line break", "2\nx.png|512|10\ny.png|1024|20", xy},
      {"CRLF lines", "2\r\nx.png|512|10\r\ny.png|1024|20\r\n", xy},
      {"lines without a bar are skipped", "2\nx.png|512|10\n\ngarbage\ny.png|1024|20\n", xy},
      {"past the tar's end", "2\nx.png|512|10\nz.png|10000|241\ny.png|1024|20\n", xy},
      {"negative numbers", "2\nx.png|512|10\nn.png|-1|5\nm.png|5|-5\ny.png|1024|20\n", xy},
      {"huge numbers", "1\nh.png|99999999999999999999|1\nx.png|512|10\ny.png|1024|20\n", xy},
      {"names keep their bytes", "1\n\xc3\xa9 t.png|0|1\n", {Entry{"\xc3\xa9 t.png", 0, 1}}},
      {"a missing size is 0", "1\nq|7\n", {Entry{"q", 7, 0}}},
      {"only a count", "2", {}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tar size of 10240 decides the "past the tar's end" case: 10000 + 241 = 10241 is one byte
    // too many, so z.png is dropped.
    EXPECT_EQ(parseMap(c.text, 10240), c.expected);
  }
}

}  // namespace
