/*
 * Checks that a store of settings comes back from an XML and a binary form, that writes which fail
 * leave the old file alone, and that strings files load in several encodings. The fill functions
 * build a store, the writer puts it into a temporary folder, the parser reads it into a fresh
 * store, and entriesOf turns a store into text lines that a table can hold. Bytes put together by
 * hand with le32 and str16 pin the binary layout independently of the writer. The locale and the
 * Unicode charset belong to the whole process, so the tests that change them set them back.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/properties/KivoProperties.h"
#include "KivoRavez/properties/KivoPropertiesParser.h"
#include "KivoRavez/properties/KivoPropertiesWriter.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "tests/support/TestSupport.h"

using Kivo::KivoProperties;
using Kivo::KivoPropertiesParser;
using Kivo::KivoPropertiesWriter;
using Kivo::KivoString;

namespace {

// One character, U+1F600, held as two UTF-16 units even where wchar_t is wide enough for the whole
// code point.
const KivoString kPair{wchar_t(0xD83D), wchar_t(0xDE00)};

// Comparing bits is stricter than comparing values: 0.0 equals -0.0 as a number but not here.
// memcpy reads the bits without breaking the aliasing rules.
uint64_t bitsOf(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

// What a string looks like after either form: the second and later blanks
// of a run come back as no-break spaces.
KivoString afterBlankRuns(const KivoString& s) {
  KivoString out;
  // The test looks back at s and not at out, so the third blank of "a   b" still sees a blank
  // before it: one plain blank comes first, then two no-break spaces.
  for (size_t i = 0; i < s.size(); ++i)
    out.push_back(s[i] == ' ' && i > 0 && s[i - 1] == ' ' ? wchar_t(0xA0) : s[i]);
  return out;
}

// Gives the UTF-8 bytes that the expected tables are written in; kPair, for one, becomes four
// bytes.
std::string narrow(const KivoString& s) {
  std::string out;
  Kivo::UTF8ToMultibyte(s, out);
  return out;
}

// gtest builds a new fixture for each test, so every test starts with an empty folder of its own.
class PropertiesFiles : public ::testing::Test {
 protected:
  KivoString path(const std::string& name) { return Kivo::StringToKivoString(tmp.file(name)); }
  KivoString write(const std::string& name, const std::string& bytes) {
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed write marks the
    // test as failed and the test runs on.
    EXPECT_TRUE(testsupport::writeFile(tmp.file(name), bytes));
    return path(name);
  }
  testsupport::TempDir tmp;
};

// Holds values that are easy to lose: both ends of the int range, a double too small for six
// decimals, markup characters, runs of blanks, a surrogate pair, and an empty string and vector
// that must come back as present keys. The key "neg" is used for an integer and a double at once.
void fillTypical(KivoProperties& p) {
  p.SetInteger(L"a", 1);
  p.SetInteger(L"neg", -5);
  p.SetInteger(L"max", INT_MAX);
  p.SetInteger(L"min", INT_MIN);
  p.SetBoolean(L"t", true);
  p.SetBoolean(L"f", false);
  p.SetDouble(L"pi", 3.14159265358979);
  p.SetDouble(L"neg", -0.5);
  p.SetDouble(L"big", 1e10);
  p.SetDouble(L"tiny", 1e-9);
  p.SetDouble(L"third", 1.0 / 3.0);
  p.SetString(L"plain", L"Hello world 42");
  p.SetString(L"symbols", L"a<b>c > d");
  // The text already looks like entities, so its "&" has to be escaped again; otherwise it would
  // come back as "& & <".
  p.SetString(L"amp", L"&amp; & &lt;");
  p.SetString(L"blanks", L"a   b  c");
  p.SetString(L"lines", L"line1\nline2");
  p.SetString(L"quotes", L"say \"hi\", it's");
  p.SetString(L"wide", L"caf\u00E9 \u20AC" + kPair + L"!");
  p.SetString(L"empty", L"");
  p.SetString(L"key with blank", L" lead");
  p.SetStringVector(L"v", {L"x", L"y  z", L"&lt;", kPair});
  p.SetStringVector(L"none", {});
}

// One key holds five values at the same time, because each kind has a map of its own and a write
// to one must not disturb the others.
void fillSameKey(KivoProperties& p) {
  p.SetInteger(L"k", 7);
  p.SetBoolean(L"k", true);
  p.SetDouble(L"k", 2.5);
  p.SetString(L"k", L"seven");
  p.SetStringVector(L"k", {L"s", L"e"});
}

void fillLong(KivoProperties& p) {
  // At 40,001 characters this fits a 16-bit count but is over 32,767, so a count handled as signed
  // would show up here.
  p.SetString(L"long", KivoString(40000, L'x') + kPair);
  p.SetStringVector(L"many", std::vector<KivoString>(300, L"item"));
  p.SetInteger(L"zero", 0);
  p.SetBoolean(L"b", false);
  p.SetDouble(L"z", 0.0);
}

TEST_F(PropertiesFiles, StoresRoundTripThroughBothForms) {
  struct Case {
    const char* what;
    void (*fill)(KivoProperties&);
  } cases[] = {
      {"typical", fillTypical},
      {"one key in every map", fillSameKey},
      {"long values", fillLong},
      {"empty", [](KivoProperties&) {}},
  };
  for (const Case& c : cases) {
    // The extension picks the form: "xml" in either case gives XML, while "kvb" and no extension
    // at all give the binary form.
    for (const char* ext : {"xml", "XML", "kvb", ""}) {
      SCOPED_TRACE(std::string(c.what) + " ." + ext);
      const bool xml = std::string(ext) == "xml" || std::string(ext) == "XML";
      KivoProperties original;
      c.fill(original);
      // The folder "dir" does not exist before the first write, so the writer has to make it.
      KivoString name = path(std::string("dir/store.") + ext);
      KivoPropertiesWriter writer(&original);
      ASSERT_TRUE(writer.WritePropertiesFile(name));
      EXPECT_FALSE(writer.HasFailed());
      if (!xml) {
        EXPECT_EQ(testsupport::readFile(tmp.file(std::string("dir/store.") + ext)).substr(0, 4),
                  "kvbp");
      }

      KivoProperties back;
      KivoPropertiesParser parser(&back);
      ASSERT_TRUE(parser.ParsePropertiesFile(name, true)) << narrow(parser.GetErrorText());

      EXPECT_EQ(back.Integers(), original.Integers());
      EXPECT_EQ(back.Booleans(), original.Booleans());
      ASSERT_EQ(back.Doubles().size(), original.Doubles().size());
      for (const auto& d : original.Doubles()) {
        // A key that was lost yields -99.0, which is in none of the stores, so the comparison
        // fails instead of matching a zero.
        double got = back.GetDouble(d.first, -99.0);
        if (xml) {
          // XML keeps six decimals, so rounding may move a value by half of 0.000001. 1.0 / 3.0
          // comes back as 0.333333, and 1e-9 comes back as 0.
          EXPECT_NEAR(got, d.second, 5e-7) << narrow(d.first);
        } else {
          // The binary form stores the eight bytes of the double, so not one bit may change.
          EXPECT_EQ(bitsOf(got), bitsOf(d.second)) << narrow(d.first);
        }
      }
      ASSERT_EQ(back.Strings().size(), original.Strings().size());
      for (const auto& s : original.Strings())
        EXPECT_EQ(back.GetString(s.first, L"<missing>"), afterBlankRuns(s.second))
            << narrow(s.first);
      ASSERT_EQ(back.StringVectors().size(), original.StringVectors().size());
      for (const auto& v : original.StringVectors()) {
        std::vector<KivoString> expected;
        // Items follow the same blank rule as single strings: "y  z" comes back with a no-break
        // space as its second blank.
        for (const KivoString& item : v.second) expected.push_back(afterBlankRuns(item));
        EXPECT_EQ(back.GetStringVector(v.first), expected) << narrow(v.first);
      }
    }
  }
}

// Lowest byte first, so 100 becomes 64 00 00 00 in hex. The braces build the string from four
// chars, which keeps the zero bytes.
std::string le32(uint32_t v) {
  return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}
// The count is taken from the bytes of s, which equals the number of characters only for ASCII
// text, so keep the arguments ASCII.
std::string str16(const std::string& s) {
  return std::string{char(s.size() & 0xFF), char(s.size() >> 8)} + s;
}

// SfxVolume is set before MusicVolume on purpose for the byte test: the files list keys in sorted
// order, not in the order they were set.
void fillSettings(KivoProperties& p) {
  p.SetInteger(L"SfxVolume", 100);
  p.SetInteger(L"MusicVolume", 80);
  p.SetBoolean(L"Muted", false);
  p.SetBoolean(L"IsWindowed", true);
  p.SetDouble(L"Scale", 1.5);
  p.SetString(L"UserFbId", L"");
  p.SetString(L"Lang", L"en");
  p.SetStringVector(L"Recent", {L"a", L"b"});
}

TEST_F(PropertiesFiles, GoldenBytes) {
  KivoProperties settings;
  fillSettings(settings);
  KivoPropertiesWriter writer(&settings);
  ASSERT_TRUE(writer.WritePropertiesFile(path("settings_reg.xml")));
  // Kinds come in a fixed order, with keys sorted inside each kind. The file opens with a UTF-8
  // mark, and an empty string still gets its own element.
  EXPECT_EQ(testsupport::readFile(tmp.file("settings_reg.xml")),
            "\xEF\xBB\xBF<Properties>\n"
            "\t<Integer id=\"MusicVolume\">80</Integer>\n"
            "\t<Integer id=\"SfxVolume\">100</Integer>\n"
            "\t<Boolean id=\"IsWindowed\">true</Boolean>\n"
            "\t<Boolean id=\"Muted\">false</Boolean>\n"
            "\t<Double id=\"Scale\">1.500000</Double>\n"
            "\t<String id=\"Lang\">en</String>\n"
            "\t<String id=\"UserFbId\"></String>\n"
            "\t<StringArray id=\"Recent\">\n"
            "\t\t<String>a</String>\n"
            "\t\t<String>b</String>\n"
            "\t</StringArray>\n"
            "</Properties>\n");

  ASSERT_TRUE(writer.WritePropertiesFile(path("settings.kvbp")));
  // After the header, each block has a word for its type and a word for its count, then the
  // entries. The type words run 2, 1, 3, 0, 4, which is the XML order of kinds and not numeric
  // order.
  std::string expected = "kvbp";
  expected += le32(2) + le32(2) + str16("MusicVolume") + le32(80) + str16("SfxVolume") + le32(100);
  // A boolean takes a single byte. The false one is built as string(1, '\0') because appending the
  // literal "\0" would add nothing.
  expected +=
      le32(1) + le32(2) + str16("IsWindowed") + "\x01" + str16("Muted") + std::string(1, '\0');
  // 1.5 is 3FF8000000000000 in hex, so with the lowest byte first F8 3F comes last. The length 8
  // is needed because the literal starts with zero bytes.
  expected += le32(3) + le32(1) + str16("Scale") + std::string("\0\0\0\0\0\0\xF8\x3F", 8);
  expected += le32(0) + le32(2) + str16("Lang") + str16("en") + str16("UserFbId") + str16("");
  expected += le32(4) + le32(1) + str16("Recent") + le32(2) + str16("a") + str16("b");
  EXPECT_EQ(testsupport::readFile(tmp.file("settings.kvbp")), expected);
}

struct Entry {
  const char* kind;  // I, B, D, S, V
  const wchar_t* key;
  const wchar_t* value;  // as text; vectors joined by "|"
};

// Lines are grouped by kind, and within a kind they follow the order of the map, so expected lists
// have to be sorted by key. The kind letter keeps equal keys in different maps apart.
std::vector<std::string> entriesOf(KivoProperties& p) {
  std::vector<std::string> out;
  for (const auto& e : p.Integers())
    out.push_back("I " + narrow(e.first) + "=" + std::to_string(e.second));
  for (const auto& e : p.Booleans())
    out.push_back("B " + narrow(e.first) + "=" + (e.second ? "1" : "0"));
  // %g shows six significant digits, so two doubles that differ further down give the same line.
  for (const auto& e : p.Doubles())
    out.push_back("D " + narrow(e.first) + "=" + Kivo::StrFormat("%g", e.second));
  for (const auto& e : p.Strings()) out.push_back("S " + narrow(e.first) + "=" + narrow(e.second));
  for (const auto& e : p.StringVectors()) {
    std::string joined;
    // Separators stand between items, so {"1", ""} becomes "1|". An empty vector and one with a
    // single empty item both give an empty text.
    for (size_t i = 0; i < e.second.size(); ++i) joined += (i ? "|" : "") + narrow(e.second[i]);
    out.push_back("V " + narrow(e.first) + "=" + joined);
  }
  return out;
}

TEST_F(PropertiesFiles, XmlReadingCases) {
  // Entries read before an error stay in the store, while the one in error and those after it are
  // left out: "a" ahead of the bad boolean survives and "c" behind it does not.
  struct Case {
    const char* what;
    // Integers may be in hex, so 0x10 reads as 16, but a double with an exponent such as 1e3 is
    // refused. An unknown entity leaves its "&" behind, and an entry without an id is stored under
    // the empty key.
    std::string xml;
    // Input that ends between entries, with Properties still open, is accepted; input that ends
    // inside an entry is an error.
    bool ok;
    // The whole message, or empty when the parse succeeds. Boolean words are shown in upper case,
    // so "maybe" is reported as 'MAYBE'.
    std::string error;
    // Sorted by key and not in document order: y, o, n, one in the input is listed as n, o, one,
    // y. When an id occurs twice, the later value wins, even across two Properties elements.
    std::vector<std::string> entries;
    // A further line that must be in the log besides the error itself; empty means that nothing
    // more is checked.
    std::string logged;
  } cases[] = {
      {"booleans in any case",
       "<Properties><Boolean id=\"y\">yes</Boolean><Boolean id=\"o\">On</Boolean>"
       "<Boolean id=\"n\">oFf</Boolean><Boolean id=\"one\">1</Boolean></Properties>",
       true,
       "",
       {"B n=0", "B o=1", "B one=1", "B y=1"},
       ""},
      {"bad boolean keeps what came before",
       "<Properties>\n<Integer id=\"a\">1</Integer>\n<Boolean id=\"b\">2</Boolean>\n"
       "<Integer id=\"c\">3</Integer></Properties>",
       false,
       "Invalid Boolean Value: '2' on Line 3",
       {"I a=1"},
       ""},
      {"bad boolean is shown in upper case",
       "<Properties><Boolean id=\"b\">maybe</Boolean></Properties>",
       false,
       "Invalid Boolean Value: 'MAYBE' on Line 1",
       {},
       ""},
      {"top-level section", "<Props></Props>", false, "Invalid Section 'Props' on Line 1", {}, ""},
      {"inner section",
       "<Properties><Integer id=\"a\">1</Integer><Float id=\"f\">1</Float></Properties>",
       false,
       "Invalid Section 'Float' on Line 1",
       {"I a=1"},
       ""},
      {"element inside String",
       "<Properties><Integer id=\"h\">0x10</Integer>"
       "<String id=\"s\">x<b/>y</String></Properties>",
       false,
       "Unexpected Section: 'b' on Line 1",
       {"I h=16"},
       "Error in default.xml in line with id= s"},
      {"ends before the end of Properties",
       "<Properties>\n<Integer id=\"a\">1</Integer>\n<String id=\"s\">t</String>\n",
       true,
       "",
       {"I a=1", "S s=t"},
       ""},
      {"bad integer",
       "<Properties><Integer id=\"i\">1.5</Integer></Properties>",
       false,
       "Invalid Integer Value: '1.5' on Line 1",
       {},
       ""},
      {"bad double",
       "<Properties><Double id=\"d\">1e3</Double><Double id=\"e\">2.5</Double></Properties>",
       false,
       "Invalid Double Value: '1e3' on Line 1",
       {},
       ""},
      {"text at the top",
       "hello<Properties/>",
       false,
       "Element Not Expected 'hello' on Line 1",
       {},
       ""},
      {"text inside Properties",
       "<Properties><Integer id=\"a\">1</Integer>oops<Integer id=\"b\">2</Integer></Properties>",
       false,
       "Element Not Expected 'oops' on Line 1",
       {"I a=1"},
       ""},
      {"syntax error from the reader",
       "<Properties>\n<Integer id=\"a\">1</Integer>\n<Integer id=\"b\">2</Intege>\n</Properties>",
       false,
       "End 'Intege' Doesn't Match Start 'Integer' on Line 3",
       {"I a=1"},
       ""},
      {"end of file inside an entry",
       "<Properties><String id=\"s\">abc",
       false,
       "Unexpected End of File on Line 1",
       {},
       ""},
      {"two Properties elements",
       "<Properties><Integer id=\"a\">1</Integer></Properties>\n"
       "<Properties><Integer id=\"a\">2</Integer><Integer id=\"b\">3</Integer></Properties>",
       true,
       "",
       {"I a=2", "I b=3"},
       ""},
      {"bad item in StringArray",
       "<Properties><StringArray "
       "id=\"v\"><String>x</String><Item>y</Item></StringArray></Properties>",
       false,
       "Invalid Section 'Item' on Line 1",
       {},
       ""},
      {"entries without id and entities",
       "<?xml version=\"1.0\"?><!-- settings --><Properties><String>&bogus;x</String>"
       "<String id=\"amp\">&amp;amp;</String><String id=\"sp\"> a&nbsp;b </String>"
       "<StringArray id=\"v\"><String>1</String><String></String></StringArray>"
       "<StringArray id=\"e\"/></Properties>",
       true,
       "",
       {"S =&x", "S amp=&amp;",
        "S sp= a\xC2\xA0"
        "b ",
        "V e=", "V v=1|"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The mark goes in front of every case and must not count as text, or each of them would end
    // in the "Element Not Expected" error. The name is reused, so each round overwrites the last
    // file.
    KivoString name = write("case.xml", "\xEF\xBB\xBF" + c.xml);
    KivoProperties store;
    KivoPropertiesParser parser(&store);
    testsupport::LogCapture log;
    EXPECT_EQ(parser.ParsePropertiesFile(name, true), c.ok);
    EXPECT_EQ(narrow(parser.GetErrorText()), c.error);
    EXPECT_EQ(entriesOf(store), c.entries);
    if (!c.error.empty()) {
      EXPECT_TRUE(log.contains("Kivo::KivoPropertiesParser::Fail :Error: " + c.error));
    }
    if (!c.logged.empty()) {
      EXPECT_TRUE(log.contains(c.logged));
    }
  }
}

TEST_F(PropertiesFiles, NonLocalFilesNameThemselvesInErrors) {
  KivoString name = write("remote.xml", "<Properties>\n<Boolean id=\"b\">x</Boolean></Properties>");
  KivoProperties store;
  KivoPropertiesParser parser(&store);
  // With false as the second argument the error ends with the file's path; the table above passes
  // true and gets the same kind of message without it.
  EXPECT_FALSE(parser.ParsePropertiesFile(name, false));
  EXPECT_EQ(narrow(parser.GetErrorText()),
            "Invalid Boolean Value: 'X' on Line 2 in File '" + tmp.file("remote.xml") + "'");
  // A missing file is no parse error.
  EXPECT_FALSE(parser.ParsePropertiesFile(path("absent.xml"), true));
  // The same parser failed on the boolean just before, so an empty text here also shows that a new
  // parse drops the earlier error.
  EXPECT_EQ(parser.GetErrorText(), L"");
}

TEST_F(PropertiesFiles, BinaryReadingCases) {
  // The word 9 is no known type and is skipped alone. If a count were skipped with it, the 0 that
  // opens the string block would be used up and "s" would be lost. The string also shows that
  // entities are resolved in the binary form.
  std::string good = "kvbp" + le32(2) + le32(1) + str16("i") + le32(5) + le32(9) + le32(0) +
                     le32(1) + str16("s") + str16("a&nbsp;b");
  // Only a bad header makes the parse fail. Counts larger than the remaining data end the reading
  // with true, and an entry that is not complete is dropped: the vector "v" has one of its items
  // in the file and is still not stored.
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    // The literals are split after \xA0 because a "b" directly behind it would be read as one more
    // hex digit.
    std::vector<std::string> entries;
  } cases[] = {
      {"unknown block type is one word",
       good,
       true,
       {"I i=5",
        "S s=a\xC2\xA0"
        "b"}},
      {"bad header", "kvbx" + good.substr(4), false, {"I old=1"}},
      {"too short for a header", "kv", false, {"I old=1"}},
      {"huge count with nothing after", "kvbp" + le32(0) + le32(0xFFFFFFFF), true, {}},
      {"vector count beyond the data",
       "kvbp" + le32(4) + le32(1) + str16("v") + le32(0x7FFFFFFF) + str16("a"),
       true,
       {}},
      {"string count beyond the data",
       "kvbp" + le32(0) + le32(1) + str16("k") +
           "\xFF\xFF"
           "ab",
       true,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KivoString name = write("case.bin", c.bytes);
    KivoProperties store;
    KivoPropertiesParser parser(&store);
    // For "kv" the comparison covers two characters against four and is unequal, so input too
    // short for a header counts as a bad header too.
    bool badHeader = c.bytes.compare(0, 4, "kvbp") != 0;
    // The earlier entry shows that a refused file leaves the store as it was.
    if (badHeader) store.SetInteger(L"old", 1);
    testsupport::LogCapture log;
    EXPECT_EQ(parser.ParsePropertiesFile(name, true), c.ok);
    std::vector<std::string> got = entriesOf(store);
    EXPECT_EQ(got, c.entries);
    // Compared with the flag and not just expected, so the message must also be absent when the
    // header is good.
    EXPECT_EQ(log.contains("Failed to Parse Binary Properties File \"" + tmp.file("case.bin") +
                           "\" with Bad Header."),
              badHeader);
  }

  KivoPropertiesParser noStore(nullptr);
  testsupport::LogCapture log;
  // A parser without a store still reports success for a readable file and merely logs the null
  // pointer, while a file that is not there fails as usual.
  EXPECT_TRUE(noStore.ParsePropertiesFileBinary(write("n.bin", good)));
  EXPECT_TRUE(log.contains("with NULL Properties Pointer."));
  EXPECT_FALSE(noStore.ParsePropertiesFileBinary(path("missing.bin")));
}

TEST_F(PropertiesFiles, CutShortBinaryKeepsWholeEntriesOnly) {
  KivoProperties original;
  fillTypical(original);
  KivoPropertiesWriter writer(&original);
  ASSERT_TRUE(writer.WritePropertiesFileBinary(path("full.bin")));
  const std::string full = testsupport::readFile(tmp.file("full.bin"));
  KivoProperties reference;
  // The reference is read back from the full file instead of taken from original, because runs of
  // blanks change on the way and "blanks" would match no line.
  KivoPropertiesParser(&reference).ParsePropertiesFile(path("full.bin"));
  const std::vector<std::string> all = entriesOf(reference);

  size_t previous = 0;
  // Starts at 4 because anything shorter has no complete header and is refused. From there each
  // length up to the full file is tried.
  for (size_t cut = 4; cut <= full.size(); ++cut) {
    SCOPED_TRACE(cut);
    KivoString name = write("cut.bin", full.substr(0, cut));
    KivoProperties store;
    ASSERT_TRUE(KivoPropertiesParser(&store).ParsePropertiesFile(name));
    std::vector<std::string> got = entriesOf(store);
    // A shortened text or a vector with some items missing would give a line that is not in the
    // full list.
    for (const std::string& e : got)
      ASSERT_NE(std::find(all.begin(), all.end(), e), all.end()) << e;
    // One more byte may complete an entry but must not cost one that was already there.
    ASSERT_GE(got.size(), previous);
    previous = got.size();
  }
  // The last round reads the uncut file, so by then all entries have to be present.
  EXPECT_EQ(previous, all.size());
}

TEST_F(PropertiesFiles, WritesThatCannotCompleteKeepTheOldFile) {
  KivoProperties store;
  fillSettings(store);
  ASSERT_TRUE(testsupport::writeFile(tmp.file("plain"), "old"));
  // A folder that bears the target's name and is not empty cannot be replaced by a file. The other
  // two targets fail earlier, since "plain" is a regular file and cannot hold anything.
  ASSERT_TRUE(Kivo::MkDir(tmp.file("settings.xml")));
  ASSERT_TRUE(testsupport::writeFile(tmp.file("settings.xml/inner"), "inner"));
  for (const char* target : {"plain/s.xml", "plain/s.bin", "settings.xml"}) {
    SCOPED_TRACE(target);
    KivoPropertiesWriter writer(&store);
    testsupport::LogCapture log;
    EXPECT_FALSE(writer.WritePropertiesFile(path(target)));
    EXPECT_TRUE(writer.HasFailed());
    EXPECT_TRUE(log.contains("Kivo::KivoPropertiesWriter::Fail :Error: "));
  }
  EXPECT_EQ(testsupport::readFile(tmp.file("plain")), "old");
  EXPECT_EQ(testsupport::readFile(tmp.file("settings.xml/inner")), "inner");

  // Replacing a good file leaves the new contents only.
  KivoString good = path("good.xml");
  ASSERT_TRUE(KivoPropertiesWriter(&store).WritePropertiesFile(good));
  KivoProperties smaller;
  smaller.SetInteger(L"x", 1);
  ASSERT_TRUE(KivoPropertiesWriter(&smaller).WritePropertiesFile(good));
  KivoProperties back;
  ASSERT_TRUE(KivoPropertiesParser(&back).ParsePropertiesFile(good));
  // None of the earlier settings show up, so the file was replaced and not merged.
  EXPECT_EQ(entriesOf(back), std::vector<std::string>{"I x=1"});

  // The binary form counts characters in 16 bits: a longer text (also one
  // that only its entities make longer) fails instead of being cut.
  ASSERT_TRUE(KivoPropertiesWriter(&store).WritePropertiesFile(path("good.bin")));
  const std::string before = testsupport::readFile(tmp.file("good.bin"));
  // 70,000 is over 65,535 as it stands. The 20,000 quotes go over it only because each is written
  // as an entity: at four characters apiece they would already make 80,000.
  for (const KivoString& tooLong : {KivoString(70000, L'x'), KivoString(20000, L'"')}) {
    KivoProperties big;
    big.SetString(L"text", tooLong);
    KivoPropertiesWriter writer(&big);
    testsupport::LogCapture log;
    EXPECT_FALSE(writer.WritePropertiesFile(path("good.bin")));
    EXPECT_TRUE(writer.HasFailed());
    EXPECT_TRUE(log.contains("a text is longer than 65535 characters."));
    // The refusal comes without any change to the good file that stands under the same name.
    EXPECT_EQ(testsupport::readFile(tmp.file("good.bin")), before);
    // The XML form has no such limit.
    ASSERT_TRUE(KivoPropertiesWriter(&big).WritePropertiesFile(path("big.xml")));
    KivoProperties back;
    ASSERT_TRUE(KivoPropertiesParser(&back).ParsePropertiesFile(path("big.xml")));
    EXPECT_EQ(back.GetString(L"text"), tooLong);
  }
  // Characters are counted, not UTF-16 units: 40,000 pairs fit.
  KivoString pairs;
  // The string has 80,000 units, so a limit checked against its size() would refuse it.
  for (int i = 0; i < 40000; ++i) pairs += kPair;
  KivoProperties wide;
  wide.SetStringVector(L"v", {pairs});
  ASSERT_TRUE(KivoPropertiesWriter(&wide).WritePropertiesFile(path("pairs.bin")));
  KivoProperties wideBack;
  ASSERT_TRUE(KivoPropertiesParser(&wideBack).ParsePropertiesFile(path("pairs.bin")));
  EXPECT_EQ(wideBack.GetStringVector(L"v"), std::vector<KivoString>{pairs});

  // Unlike the parser, the writer treats a null store as a failure, in both forms.
  KivoPropertiesWriter none(nullptr);
  EXPECT_FALSE(none.WritePropertiesFile(good));
  EXPECT_EQ(none.GetErrorText(), L"Error: Cannot write NULL Properties Pointer.");
  EXPECT_FALSE(none.WritePropertiesFileBinary(good));
}

// The XML form is never written when its own reader could not read it back
// (the reader would stop at the entry and lose every entry after it); the
// binary form stores the same values.
TEST_F(PropertiesFiles, XmlRefusesWhatItsReaderCannotReadBack) {
  // Adding the character to a KivoString keeps it even when it is zero, giving a text of three
  // characters; a plain literal with a zero in it would end there when converted.
  const auto with = [](wchar_t c) { return KivoString(L"a") + c + L"b"; };
  struct Case {
    const char* what;
    // Runs on a store that already holds the settings, so each case differs from a writable store
    // by what it adds.
    std::function<void(KivoProperties&)> add;
    const char* refusal;  // nullptr: the XML form reads back
  } cases[] = {
      {"U+0000 in a string", [&](KivoProperties& p) { p.SetString(L"s", with(0)); },
       "the string 's' holds a control character."},
      {"U+0001 in a string", [&](KivoProperties& p) { p.SetString(L"s", with(1)); },
       "the string 's' holds a control character."},
      {"U+001F in a string", [&](KivoProperties& p) { p.SetString(L"s", with(0x1F)); },
       "the string 's' holds a control character."},
      {"U+0008 in a vector item",
       [&](KivoProperties& p) {
         // The bad character sits in the second item, so looking at the first one is not enough.
         // The message names the vector and not the item.
         p.SetStringVector(L"v", {L"ok", with(8)});
       },
       "the string vector 'v' holds a control character."},
      {"U+0000 in a key", [&](KivoProperties& p) { p.SetInteger(with(0), 3); },
       "a key holds a zero character."},
      {"NaN", [](KivoProperties& p) { p.SetDouble(L"d", std::nan("")); },
       "the double 'd' is not a finite number."},
      {"infinity", [](KivoProperties& p) { p.SetDouble(L"d", HUGE_VAL); },
       "the double 'd' is not a finite number."},
      {"minus infinity", [](KivoProperties& p) { p.SetDouble(L"d", -HUGE_VAL); },
       "the double 'd' is not a finite number."},
      // What the reader does take.
      {"tab to carriage return, DEL, U+0085",
       [&](KivoProperties& p) {
         // The blank stands alone on purpose: a run would come back with no-break spaces, and the
         // comparison with the store would fail.
         p.SetString(L"s", KivoString(L"\t\v\f\r x\x7F\x85"));
         p.SetStringVector(L"v", {with(9), with(0x0D)});
       },
       nullptr},
      {"control characters in a key but U+0000",
       [&](KivoProperties& p) { p.SetBoolean(with(1) + with(0x1F), true); }, nullptr},
      {"the largest doubles", [](KivoProperties& p) { p.SetDouble(L"d", -DBL_MAX); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KivoProperties store;
    fillSettings(store);
    // A good file is written before the case is added, so that a refusal has something to
    // preserve.
    ASSERT_TRUE(KivoPropertiesWriter(&store).WritePropertiesFile(path("s.xml")));
    const std::string before = testsupport::readFile(tmp.file("s.xml"));
    c.add(store);

    testsupport::LogCapture log;
    KivoPropertiesWriter xml(&store);
    EXPECT_EQ(xml.WritePropertiesFile(path("s.xml")), c.refusal == nullptr);
    EXPECT_EQ(xml.HasFailed(), c.refusal != nullptr);
    KivoProperties back;
    // The file has to parse either way: after a refusal it is still the earlier one, otherwise it
    // is the new one.
    ASSERT_TRUE(KivoPropertiesParser(&back).ParsePropertiesFile(path("s.xml")));
    if (c.refusal) {
      EXPECT_TRUE(
          log.contains("Kivo::KivoPropertiesWriter::Fail :Error: Error: Cannot write file '" +
                       tmp.file("s.xml") + "': " + c.refusal));
      EXPECT_EQ(testsupport::readFile(tmp.file("s.xml")), before);
    } else {
      EXPECT_EQ(entriesOf(back), entriesOf(store));
    }

    ASSERT_TRUE(KivoPropertiesWriter(&store).WritePropertiesFile(path("s.bin")));
    KivoProperties binary;
    ASSERT_TRUE(KivoPropertiesParser(&binary).ParsePropertiesFile(path("s.bin")));
    // Comparing text lines lets NaN match, which it would not do as a double since it is unequal
    // to itself.
    EXPECT_EQ(entriesOf(binary), entriesOf(store));
  }
}

// The desktop host's JVM installs the user's locale, whose decimal point may
// be a comma; the reader takes only ".".
TEST_F(PropertiesFiles, DoublesAreWrittenWithADotWhateverTheLocale) {
  // The locale is compiled into the temporary folder, so the test does not depend on which locales
  // the machine has installed.
  const std::string locales = tmp.file("locales");
  if (testsupport::run("mkdir -p " + testsupport::shellQuote(locales) +
                       " && localedef -i de_DE -f UTF-8 " +
                       testsupport::shellQuote(locales + "/de_DE.UTF-8") + " >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "localedef cannot make de_DE.UTF-8 (Debian package locales)";
  // A destructor does the clean-up because a failing ASSERT returns early. Without it, later tests
  // in this process would format numbers with a comma.
  struct Restore {
    ~Restore() {
      std::setlocale(LC_ALL, "C");
      unsetenv("LOCPATH");
    }
  } restore;
  // LOCPATH has to be set before setlocale, which looks there for the compiled locale.
  setenv("LOCPATH", locales.c_str(), 1);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  // Guards against a test that proves nothing: if the comma were not in force, the dots below
  // would appear anyway.
  ASSERT_EQ(Kivo::StrFormat("%.1f", 1.5), "1,5") << "the locale is in force";

  KivoProperties store;
  store.SetDouble(L"Scale", 1.5);
  // 1.5 and a quarter are exact in binary and fit in six decimals, so the values read back can be
  // compared for equality.
  store.SetDouble(L"neg", -1234567.25);
  // Strings follow doubles in the file, so a double that the reader refused would stop it before
  // this entry.
  store.SetString(L"after", L"kept");
  ASSERT_TRUE(KivoPropertiesWriter(&store).WritePropertiesFile(path("s.xml")));
  const std::string text = testsupport::readFile(tmp.file("s.xml"));
  EXPECT_NE(text.find("<Double id=\"Scale\">1.500000</Double>"), std::string::npos) << text;
  EXPECT_NE(text.find("<Double id=\"neg\">-1234567.250000</Double>"), std::string::npos) << text;

  KivoProperties back;
  KivoPropertiesParser parser(&back);
  EXPECT_TRUE(parser.ParsePropertiesFile(path("s.xml"))) << narrow(parser.GetErrorText());
  EXPECT_EQ(back.GetDouble(L"Scale", 0), 1.5);
  EXPECT_EQ(back.GetDouble(L"neg", 0), -1234567.25);
  EXPECT_EQ(back.GetString(L"after"), L"kept");
}

TEST_F(PropertiesFiles, StringsFiles) {
  // Parsing strings files can change this global, so it is kept here and put back on the last
  // line.
  const KivoString saved = Kivo::GetUnicodeCharset();
  // A line is split at its first colon, so "K:a:b" gives "a:b" for K. Lines without a colon are
  // skipped, and so is a last line with no line end, which is why "last" is not expected.
  struct Case {
    const char* what;
    // Without a mark each byte stands for one character, so E9 becomes U+00E9. Under the UTF-8
    // mark, a C3 that starts no valid sequence is kept as U+00C3. The UTF-16 rows give their
    // length, 20 and 10 bytes, because the literals contain zeros.
    std::string bytes;
    std::vector<std::string> entries;
  } cases[] = {
      {"plain bytes",
       "TITLE:Hello\r\nnocolon\nK:a:b\nLATIN:caf\xE9\nlast:unended",
       {"S K=a:b", "S LATIN=caf\xC3\xA9", "S TITLE=Hello"}},
      {"utf-8 mark",
       "\xEF\xBB\xBFW:caf\xC3\xA9 &nbsp;x&cr;y \xF0\x9F\x98\x80\nZ:\xC3\n",
       {"S W=caf\xC3\xA9 \xC2\xA0x\ny \xF0\x9F\x98\x80", "S Z=\xC3\x83"}},
      {"utf-16 little-endian",
       std::string("\xFF\xFE"
                   "A\0:\0\xE9\0&\0c\0r\0;\0\r\0\n\0",
                   20),
       {"S A=\xC3\xA9\n"}},
      {"utf-16 big-endian", std::string("\xFE\xFF\0B\0:\0x\0\n", 10), {"S B=x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KivoProperties store;
    KivoPropertiesParser parser(&store);
    EXPECT_TRUE(parser.ParseStringsFile(write("strings.txt", c.bytes), true));
    EXPECT_EQ(entriesOf(store), c.entries);
  }

  // The old value shares no character with the file, so the result shows that the charset is
  // replaced and not extended.
  Kivo::SetUnicodeCharset(L"xyz");
  KivoProperties store;
  KivoPropertiesParser parser(&store);
  EXPECT_TRUE(parser.ParseStringsFile(write("s.txt", "A:ba\nB:ca\n"), false));
  // The values "ba" and "ca" give each character once, in sorted order; the keys A and B do not
  // count.
  EXPECT_EQ(Kivo::GetUnicodeCharset(), L"abc");
  // A strings file that is not there still returns true, and it empties the charset.
  EXPECT_TRUE(parser.ParseStringsFile(path("missing.txt"), false));
  EXPECT_EQ(Kivo::GetUnicodeCharset(), L"");
  Kivo::SetUnicodeCharset(saved);
}

TEST(Properties, GettersAndDefaults) {
  KivoProperties p;
  testsupport::LogCapture log;
  // GetString without a default is the one getter here that stays silent about an unknown key. The
  // others log a warning unless the caller passes a default.
  EXPECT_EQ(p.GetString(L"nope"), L"");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(p.GetInteger(L"nope", 4), 4);
  EXPECT_EQ(p.GetBoolean(L"nope", true), true);
  EXPECT_EQ(p.GetDouble(L"nope", 2.5), 2.5);
  EXPECT_EQ(p.GetString(L"nope", L"d"), L"d");
  EXPECT_TRUE(log.lines().empty());

  struct Missing {
    // Kept as a closure so that the getter runs after log.clear() and its warning is the one
    // checked.
    std::function<void()> call;
    std::string line;
  } missing[] = {
      {[&] { EXPECT_EQ(p.GetInteger(L"keyI"), 0); },
       "Kivo::KivoProperties::GetInteger :Warning: keyI Integer Variable not found. {Default = "
       "0;}"},
      {[&] { EXPECT_FALSE(p.GetBoolean(L"keyB")); },
       "Kivo::KivoProperties::GetBoolean :Warning: keyB Boolean Variable not found. {Default = "
       "false;}"},
      {[&] { EXPECT_EQ(p.GetDouble(L"keyD"), 0.0); },
       "Kivo::KivoProperties::GetDouble :Warning: keyD Double Variable not found. {Default = "
       "0.0;}"},
      {[&] { EXPECT_TRUE(p.GetStringVector(L"keyV").empty()); },
       "Kivo::KivoProperties::GetStringVector :Warning: keyV String Vector not found. Default = "
       "{}"},
  };
  for (const Missing& m : missing) {
    log.clear();
    m.call();
    EXPECT_TRUE(log.contains(m.line)) << m.line;
  }

  p.SetInteger(L"k", 3);
  p.SetString(L"k", L"three");
  EXPECT_TRUE(p.HasInteger(L"k"));
  EXPECT_TRUE(p.HasString(L"k"));
  EXPECT_FALSE(p.HasBoolean(L"k"));
  EXPECT_EQ(p.GetInteger(L"k"), 3);
  EXPECT_EQ(p.GetString(L"k"), L"three");
  // Changing the integer must leave the string under the same key alone.
  p.SetInteger(L"k", 4);
  EXPECT_EQ(p.GetString(L"k"), L"three");
  p.Clear();
  EXPECT_FALSE(p.HasInteger(L"k") || p.HasString(L"k"));
}

}  // namespace
