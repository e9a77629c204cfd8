/*
 * Builds zip archives with Python's zipfile, reads them back through the zip reader and checks
 * both the contents and the refusals. makeZip() writes the payload files and a generated script,
 * runs it and returns the archive's path; the script can also change the bytes of the finished
 * archive. Tests compare the reader's answers with the entries that the fixture set up, so that
 * list is the reference for names, order and contents.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/ZipFile.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::TempDir;

// Builds a zip with Python's zipfile. Each entry: name, payload file, and
// whether it is stored (else deflated). The script may then damage it.
struct Entry {
  std::string name;
  std::string data;
  bool stored;
};

std::string bytesOf(const std::vector<unsigned char>& v) { return std::string(v.begin(), v.end()); }

class ZipFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed gives the same bytes on each run. Noise hardly shrinks when deflated, while the
    // numbered lines below, 38890 bytes, shrink a lot, so both kinds of deflated data are covered.
    std::mt19937 rng(3);
    std::string noise(5000, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    std::string text;
    for (int i = 0; i < 4000; ++i) text += "line " + std::to_string(i) + "\n";
    entries_ = {
        {"readme.txt", "hello zip\n", true},
        {"data/levels/level_001.xml", text, false},
        {"empty.dat", "", true},
        {"noise.bin", noise, false},
        {"stored.bin", noise.substr(0, 777), true},
    };
  }

  // Writes the archive; `damage` is Python run on the bytes `b` (a bytearray)
  // before they are saved again.
  std::string makeZip(const std::string& name, const std::string& damage = "") {
    std::string script = "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n";
    script += "z.writestr(zipfile.ZipInfo('data/'), b'')\n";  // a folder entry
    for (size_t i = 0; i < entries_.size(); ++i) {
      std::string payload = dir_.file("payload" + std::to_string(i));
      EXPECT_TRUE(testsupport::writeFile(payload, entries_[i].data));
      script += "z.write(" + pyString(payload) + ", " + pyString(entries_[i].name) + ", " +
                (entries_[i].stored ? "zipfile.ZIP_STORED" : "zipfile.ZIP_DEFLATED") + ")\n";
    }
    // Closing writes the central directory, so it must come before the damage step reads the file
    // back.
    script += "z.close()\n";
    if (!damage.empty()) {
      script += "b = bytearray(open(sys.argv[1], 'rb').read())\n" + damage +
                "\nopen(sys.argv[1], 'wb').write(bytes(b))\n";
    }
    std::string py = dir_.file(name + ".py");
    EXPECT_TRUE(testsupport::writeFile(py, script));
    std::string zip = dir_.file(name);
    EXPECT_EQ(testsupport::run(testsupport::shellQuote(testsupport::python()) + " " +
                               testsupport::shellQuote(py) + " " + testsupport::shellQuote(zip)),
              0);
    return zip;
  }

  static std::string pyString(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
      // A quote or backslash would otherwise end or change the Python literal: it's becomes
      // 'it\'s'.
      if (c == '\'' || c == '\\') out += '\\';
      out += c;
    }
    return out + "'";
  }

  TempDir dir_;
  std::vector<Entry> entries_;
};

TEST_F(ZipFileTest, ReadsEveryEntryBack) {
  host::ZipFile zip(makeZip("good.zip"));
  ASSERT_TRUE(zip.isOpen());
  std::vector<std::string> names;
  for (const Entry& e : entries_) names.push_back(e.name);
  EXPECT_EQ(zip.entryNames(), names) << "file entries in archive order, folders left out";
  for (const Entry& e : entries_) {
    SCOPED_TRACE(e.name);
    EXPECT_TRUE(zip.fileExists(e.name));
    // Filled beforehand, so that data appended to old contents, or an empty entry that leaves them
    // alone, would fail the comparison.
    std::vector<unsigned char> out(5, 'x');
    ASSERT_TRUE(zip.getFileData(e.name, out));
    EXPECT_EQ(bytesOf(out), e.data);
  }
}

TEST_F(ZipFileTest, NamesMatchExactly) {
  host::ZipFile zip(makeZip("good.zip"));
  ASSERT_TRUE(zip.isOpen());
  // Near misses: other case, the name without its folder, a leading slash, a folder, and a
  // trailing space.
  for (const char* name :
       {"README.TXT", "level_001.xml", "/readme.txt", "data/levels", "", "readme.txt "}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(zip.fileExists(name));
    std::vector<unsigned char> out(5, 'x');
    EXPECT_FALSE(zip.getFileData(name, out));
    EXPECT_TRUE(out.empty());
  }
}

// In the Python helpers, local() returns the offsets of an entry's header and of its data: the
// header has 30 fixed bytes, then the name and an extra field, so the data of readme.txt with no
// extra field starts at 40. central() finds the directory record, whose bytes 24 to 27 hold the
// unpacked size. The size cases change only that field of noise.bin, really 5000 bytes, to 6000,
// 100 and 0xFFFFFFF0.
TEST_F(ZipFileTest, DamagedArchivesAreRefusedOrAnswerFalse) {
  // Offsets of an entry's headers, found from its name.
  const std::string find =
      "def local(name):\n"
      "    i = b.find(b'PK\\x03\\x04' + b'', 0)\n"
      "    while i >= 0:\n"
      "        n = int.from_bytes(b[i+26:i+28], 'little')\n"
      "        x = int.from_bytes(b[i+28:i+30], 'little')\n"
      "        if bytes(b[i+30:i+30+n]) == name: return i, i + 30 + n + x\n"
      "        i = b.find(b'PK\\x03\\x04', i + 4)\n"
      "def central(name):\n"
      "    i = b.find(b'PK\\x01\\x02')\n"
      "    while i >= 0:\n"
      "        n = int.from_bytes(b[i+28:i+30], 'little')\n"
      "        if bytes(b[i+46:i+46+n]) == name: return i\n"
      "        i = b.find(b'PK\\x01\\x02', i + 4)\n";
  struct Case {
    const char* what;
    std::string damage;
    // False where the archive has no closing record: it takes 22 bytes at the end, so cutting 40
    // removes it whole. Damage inside one entry leaves the archive openable.
    bool opens;
    const char* broken;  // the entry that must answer false
  } cases[] = {
      {"truncated", "b = b[:len(b) - 40]", false, nullptr},
      {"cut in half", "b = b[:len(b) // 2]", false, nullptr},
      {"not a zip", "b = bytearray(b'PK' + bytes(range(256)) * 4)", false, nullptr},
      {"flipped byte in deflated data",
       find + "h, d = local(b'data/levels/level_001.xml')\nb[d + 100] ^= 0x55", true,
       "data/levels/level_001.xml"},
      {"flipped byte in stored data", find + "h, d = local(b'stored.bin')\nb[d + 10] ^= 0x01", true,
       "stored.bin"},
      {"size claims more than there is",
       find + "c = central(b'noise.bin')\nb[c+24:c+28] = (6000).to_bytes(4, 'little')", true,
       "noise.bin"},
      {"size claims less than there is",
       find + "c = central(b'noise.bin')\nb[c+24:c+28] = (100).to_bytes(4, 'little')", true,
       "noise.bin"},
      {"size claims four gigabytes",
       find + "c = central(b'noise.bin')\nb[c+24:c+28] = (0xFFFFFFF0).to_bytes(4, 'little')", true,
       "noise.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::ZipFile zip(makeZip("bad.zip", c.damage));
    EXPECT_EQ(zip.isOpen(), c.opens);
    std::vector<unsigned char> out;
    if (!zip.isOpen()) {
      EXPECT_FALSE(zip.fileExists("readme.txt"));
      EXPECT_FALSE(zip.getFileData("readme.txt", out));
      EXPECT_TRUE(zip.entryNames().empty());
      continue;
    }
    EXPECT_FALSE(zip.getFileData(c.broken, out));
    // A failed read must leave no partial data, such as the part unpacked before the bad byte.
    EXPECT_TRUE(out.empty());
    // The rest of the archive stays readable.
    ASSERT_TRUE(zip.getFileData("readme.txt", out));
    EXPECT_EQ(bytesOf(out), "hello zip\n");
  }
}

TEST(ZipFile, AMissingFileIsNotOpen) {
  TempDir dir;
  // The constructor has no return value, so the failure shows through isOpen().
  host::ZipFile zip(dir.file("nothing.zip"));
  EXPECT_FALSE(zip.isOpen());
  std::vector<unsigned char> out;
  EXPECT_FALSE(zip.getFileData("a", out));
}

}  // namespace
