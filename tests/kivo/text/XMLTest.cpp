/*
 * Writes small XML files into a temporary directory, reads them back through the pull parser, and
 * checks the writer by the exact bytes it leaves on disk. The drain helper flattens a whole parse
 * into printable lines, so a table row can state the complete event sequence including how it
 * ended. The writer tests pin down that failure is sticky and that the target file is replaced
 * only by a successful close. The last test feeds writer output to the parser, which ties both
 * halves together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/xml/XMLParser.h"
#include "KivoRavez/xml/XMLWriter.h"
#include "tests/support/TestSupport.h"

using Kivo::KivoString;
using Kivo::XMLElement;
using Kivo::XMLParser;
using Kivo::XMLWriter;

namespace {

std::string narrow(const KivoString& s) {
  std::string out;
  for (wchar_t c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c < 0x80)
      out.push_back(static_cast<char>(c));
    else
      out += "\\u" + Kivo::StrFormat("%04X", static_cast<unsigned>(c));
  }
  return out;
}

// Every item as one line, then how reading ended.
std::vector<std::string> drain(XMLParser& p) {
  // Starts print as S[path]name{attributes}, ends as E[path]name, text as T: and instructions as
  // I:name|text. Text items carry no path.
  std::vector<std::string> items;
  XMLElement el;
  // Bounds the loop, so a parser that kept returning items would fail the comparison instead of
  // hanging the test.
  int guard = 0;
  while (p.NextElement(&el) && ++guard < 1000) {
    std::string path = "[" + narrow(el.mSectionPath) + "]";
    switch (el.mKind) {
      case XMLElement::KindStart: {
        std::string s = "S" + path + narrow(el.mValue);
        if (!el.mAttributeMap.empty()) {
          s += "{";
          bool first = true;
          // Attributes print in the map's iteration order, which expected strings have to follow.
          for (const auto& a : el.mAttributeMap) {
            s += (first ? "" : ",") + narrow(a.first) + "=" + narrow(a.second);
            first = false;
          }
          s += "}";
        }
        items.push_back(s);
        break;
      }
      case XMLElement::KindEnd: items.push_back("E" + path + narrow(el.mValue)); break;
      case XMLElement::KindText: items.push_back("T:" + narrow(el.mValue)); break;
      case XMLElement::KindInstruction:
        items.push_back("I:" + narrow(el.mValue) + "|" + narrow(el.mInstructionText));
        break;
      default: items.push_back("?"); break;
    }
  }
  // NextElement returns false both at the end of input and on an error, so only HasFailed tells
  // the two apart.
  if (p.HasFailed())
    items.push_back("FAIL:" + narrow(p.GetErrorText()) + "@" +
                    std::to_string(p.GetCurrentLineNum()));
  else
    items.push_back("END");
  return items;
}

// The framework builds a new fixture for each test, so each starts with its own directory object
// and file names may repeat between tests.
class XMLFiles : public ::testing::Test {
 protected:
  // The bytes go to disk unchanged, which lets callers supply marks and damaged UTF-8. The return
  // value is the wide path the reader and writer expect.
  KivoString write(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(testsupport::writeFile(tmp.file(name), bytes));
    return Kivo::StringToKivoString(tmp.file(name));
  }
  testsupport::TempDir tmp;
};

// A self-closing tag yields a start and an end. The path of a start leaves out the element itself,
// that of an end includes it: for c in a/b the start shows [a/b], the end [a/b/c]. A repeated
// attribute keeps its last value, and one without a value is empty. Text of blanks only is
// dropped, but blanks around other text stay. Quotes protect angle brackets inside text.
TEST_F(XMLFiles, ReaderCases) {
  struct Case {
    std::string xml;
    std::vector<std::string> items;
  } cases[] = {
      {"<a/>", {"S[]a", "E[a]a", "END"}},
      {"<a />", {"S[]a", "E[a]a", "END"}},
      {"<a b=\"1\"/>", {"S[]a{b=1}", "E[a]a", "END"}},
      {"<a b=\"1\" />", {"S[]a{b=1}", "E[a]a", "END"}},
      {"<a path=\"x/\">", {"S[]a{path=x}", "E[a]a", "END"}},
      {"<a b=1 c = \"2\" d></a>", {"S[]a{b=1,c=2,d=}", "E[a]a", "END"}},
      {"<a c = \"23\" e= 45 f=\"x y\"></a>", {"S[]a{c=23,e=45,f=x y}", "E[a]a", "END"}},
      {"<a t=\"&lt;x&gt;\" t=\"2\"/>", {"S[]a{t=2}", "E[a]a", "END"}},
      {"<a q=\"&lt;&amp;amp;\"/>", {"S[]a{q=<&amp;}", "E[a]a", "END"}},
      {"<!-- note --><a></a>", {"S[]a", "E[a]a", "END"}},
      {"<a><!-- one -- two --></a>", {"S[]a", "E[a]a", "END"}},
      {"<!--x--><a/>", {"S[]!--x--", "S[!--x--]a", "E[!--x--/a]a", "END"}},
      {"<a> x </a>", {"S[]a", "T: x ", "E[a]a", "END"}},
      {"<a>one\n two</a>", {"S[]a", "T:one\\n two", "E[a]a", "END"}},
      {"<a>  </a>\n  \n", {"S[]a", "E[a]a", "END"}},
      {"<a>\"<b> and >\"</a>", {"S[]a", "T:\"<b> and >\"", "E[a]a", "END"}},
      {"<a>x > y</a>", {"S[]a", "FAIL:Unexpected '>'@1"}},
      {"<a>text", {"S[]a", "FAIL:Unexpected End of File@1"}},
      {"<a", {"FAIL:Unexpected End of File@1"}},
      {"<a>&lt;&amp;&gt;&quot;&apos;&nbsp;&cr;&zz;x</a>",
       {"S[]a", "T:<&>\"'\\u00A0\\n&x", "E[a]a", "END"}},
      {"<a>\n<b>\n</a>", {"S[]a", "S[a]b", "FAIL:End 'a' Doesn't Match Start 'b'@3"}},
      {"<a></b>", {"S[]a", "FAIL:End 'b' Doesn't Match Start 'a'@1"}},
      {"</a>", {"FAIL:Unexpected End@1"}},
      {"<a\x01>", {"FAIL:Illegal Character@1"}},
      {"<a<b>", {"FAIL:Unexpected '<'@1"}},
      {"<?xml version=\"1.0\"?><a/>", {"I:xml| version=\"1.0\"", "S[]a", "E[a]a", "END"}},
      {"<?go?>", {"I:go|", "END"}},
      {"<a><b><c/></b></a>", {"S[]a", "S[a]b", "S[a/b]c", "E[a/b/c]c", "E[a/b]b", "E[a]a", "END"}},
      {"<a>\t<b/>\n</a>", {"S[]a", "S[a]b", "E[a/b]b", "E[a]a", "END"}},
      {"", {"END"}},
  };
  // Gives each row its own file, so no row can read what another one left.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    XMLParser p;
    KivoString name = write("case" + std::to_string(n++) + ".xml", c.xml);
    bool opened = p.OpenFile(name);
    if (c.xml.empty()) {
      EXPECT_FALSE(opened);
      EXPECT_EQ(narrow(p.GetErrorText()), "Unable to open file " + narrow(name));
      EXPECT_EQ(p.GetCurrentLineNum(), 0);
      continue;
    }
    EXPECT_TRUE(opened);
    EXPECT_EQ(drain(p), c.items);
  }
}

// OpenFile recognises only the UTF-8 mark, while OpenNonLocalFile also takes both UTF-16 marks.
// Without a mark each byte becomes one character, so the two bytes C3 A9 read as U+00C3 U+00A9
// instead of U+00E9.
TEST_F(XMLFiles, ByteOrderMarks) {
  // "<a>é😀</a>" in each form the readers know.
  const std::string utf8 = "<a>\xC3\xA9\xF0\x9F\x98\x80</a>";
  // Puts the mark first, then each 16-bit unit in the chosen byte order: 0xD83D is written as 3D
  // D8 after FF FE and as D8 3D after FE FF. The braces build strings from characters, so the zero
  // bytes of ASCII units are kept.
  auto utf16 = [](bool big) {
    std::vector<uint16_t> units = {'<', 'a', '>', 0xE9, 0xD83D, 0xDE00, '<', '/', 'a', '>'};
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    for (uint16_t u : units) {
      char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      out += big ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
  };
  const std::string pair = "T:\\u00E9\\uD83D\\uDE00";
  const std::string bytes = "T:\\u00C3\\u00A9\\u00F0\\u009F\\u0098\\u0080";
  struct Case {
    const char* what;
    std::string file;
    bool nonLocal;
    std::string text;
  } cases[] = {
      {"local utf-8 mark", "\xEF\xBB\xBF" + utf8, false, pair},
      {"local no mark", utf8, false, bytes},
      {"local utf-16 is bytes", utf16(false).substr(0, 2) + "<a>x</a>", false,
       "T:x"},  // FF FE then the bytes: the marks' bytes are characters before "<"
      {"non-local utf-8 mark", "\xEF\xBB\xBF" + utf8, true, pair},
      {"non-local FF FE", utf16(false), true, pair},
      {"non-local FE FF", utf16(true), true, pair},
      {"non-local no mark", utf8, true, bytes},
      {"local zero byte ends the input", "\xEF\xBB\xBF<a>x</a>" + std::string(1, '\0') + "<b>",
       false, "T:x"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KivoString name = write("bom" + std::to_string(n++) + ".xml", c.file);
    XMLParser p;
    ASSERT_TRUE(c.nonLocal ? p.OpenNonLocalFile(name) : p.OpenFile(name));
    // Only the non-local open records a file name; after OpenFile it is empty.
    EXPECT_EQ(p.GetFileName(), c.nonLocal ? Kivo::WStringToString(name) : "");
    std::vector<std::string> items = drain(p);
    // Here the two mark bytes become text before the first tag, so the common expectation does not
    // fit and only the first item is compared.
    if (std::string(c.what) == "local utf-16 is bytes") {
      EXPECT_EQ(items.front(), "T:\\u00FF\\u00FE");
      continue;
    }
    EXPECT_EQ(items, (std::vector<std::string>{"S[]a", c.text, "E[a]a", "END"}));
  }

  // The mark's three bytes alone are read as characters and dropped.
  XMLParser p;
  ASSERT_TRUE(p.OpenFile(write("markonly.xml", "\xEF\xBB\xBF")));
  EXPECT_EQ(drain(p), std::vector<std::string>{"END"});

  // Damaged UTF-8 costs one character, not the rest of the file.
  XMLParser damaged;
  // The file opens with a UTF-8 mark, so its bytes are decoded, and the single FF turns into
  // U+FFFD between x and y.
  ASSERT_TRUE(damaged.OpenFile(write("bad.xml", "\xEF\xBB\xBF<a>x\xFFy</a><b/>")));
  EXPECT_EQ(drain(damaged),
            (std::vector<std::string>{"S[]a", "T:x\\uFFFDy", "E[a]a", "S[]b", "E[b]b", "END"}));
}

TEST_F(XMLFiles, ReadingCollectsCharactersAboveZ) {
  const KivoString saved = Kivo::GetUnicodeCharset();
  // Starts with a character that the file also contains, to show that it is not entered a second
  // time.
  Kivo::SetUnicodeCharset(L"\u00E9");
  XMLParser p;
  ASSERT_TRUE(
      p.OpenFile(write("chars.xml", "\xEF\xBB\xBF<a>{z\xE2\x82\xAC\xC3\xA9\xF0\x9F\x98\x80}</a>")));
  // Only OpenFile has run, so the characters are gathered while opening. The result is in
  // ascending order, without duplicates and without "a" or "z": the lowest entry, "{", directly
  // follows "z". The surrogate pair is stored as two separate cells.
  EXPECT_EQ(Kivo::GetUnicodeCharset(), (KivoString{L'{', L'}', wchar_t(0xE9), wchar_t(0x20AC),
                                                   wchar_t(0xD83D), wchar_t(0xDE00)}));
  Kivo::SetUnicodeCharset(saved);
}

TEST_F(XMLFiles, HasAttribute) {
  XMLParser p;
  ASSERT_TRUE(p.OpenFile(write("attr.xml", "<a id=\"\"/>")));
  XMLElement el;
  ASSERT_TRUE(p.NextElement(&el));
  // Presence counts, not content: the attribute exists although its value is empty. Null arguments
  // give false.
  EXPECT_TRUE(p.HasAttribute(&el, L"id"));
  EXPECT_FALSE(p.HasAttribute(&el, L"x"));
  EXPECT_FALSE(p.HasAttribute(nullptr, L"id"));
  EXPECT_FALSE(p.NextElement(nullptr));
}

// The output starts with the UTF-8 mark and indents one tab per level. An element with text stays
// on one line, and one without content is written as a single self-closing tag.
TEST_F(XMLFiles, WriterLayout) {
  KivoString name = Kivo::StringToKivoString(tmp.file("out/w.xml"));
  {
    XMLWriter w;
    ASSERT_TRUE(w.OpenFile(name));
    EXPECT_TRUE(w.StartElement(L"Properties"));
    EXPECT_TRUE(w.StartElement(L"String"));
    EXPECT_TRUE(w.WriteAttribute(L"id", L"a"));
    EXPECT_TRUE(w.WriteElementText(L"x"));
    EXPECT_TRUE(w.StopElement());
    // Properties is still open at this point; closing the file writes its end tag.
    EXPECT_TRUE(w.CloseFile());
  }
  EXPECT_EQ(testsupport::readFile(tmp.file("out/w.xml")),
            "\xEF\xBB\xBF<Properties>\n\t<String id=\"a\">x</String>\n</Properties>\n");

  {
    XMLWriter w;  // closed by its destructor
    w.OpenFile(name);
    w.StartElement(L"top");
    // A name the writer considers invalid is still written, preceded by a warning comment at the
    // left margin. It is not a failure.
    w.StartElement(L"bad-name");
    // Attribute values are escaped by the writer, whereas element text goes out as given. That is
    // why "raw &lt;" below appears unchanged, and why callers must encode element text themselves.
    w.WriteAttribute(L"v", L"<\"q\" & \U0001F600>");
    w.StartElement(L"empty");
    w.StopElement();
    w.StopElement();
    w.StartElement(L"t");
    w.WriteElementText(L"raw &lt;");
  }
  EXPECT_EQ(testsupport::readFile(tmp.file("out/w.xml")),
            "\xEF\xBB\xBF<top>\n"
            "<!--  WARNING: bad-name is an Invalid Node Name. -->\n"
            "\t<bad-name v=\"&lt;&quot;q&quot; &amp; \xF0\x9F\x98\x80&gt;\">\n"
            "\t\t<empty/>\n"
            "\t</bad-name>\n"
            "\t<t>raw &lt;</t>\n"
            "</top>\n");
}

// The first refused call sets an error that stays: later calls return false and the file keeps its
// old content. Each row uses a new writer, because one that has failed cannot be used again.
TEST_F(XMLFiles, WriterFailures) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers and work only on the
    // writer passed in.
    bool (*calls)(XMLWriter&);
    std::string error;
  } cases[] = {
      {"attribute with nothing open", [](XMLWriter& w) { return w.WriteAttribute(L"a", L"b"); },
       "No Element Nodes Open for Writing Attributes."},
      {"attribute after the tag closed",
       [](XMLWriter& w) {
         w.StartElement(L"p");
         w.StartElement(L"q");
         // Writing text ends the start tag of q, so the attribute that follows comes too late.
         w.WriteElementText(L"x");
         return w.WriteAttribute(L"a", L"b");
       },
       "Attributes Section already closed for p"},
      {"stop without start", [](XMLWriter& w) { return w.StopElement(); },
       "Stop Element Calls do not match StartElement Calls."},
      {"text without element", [](XMLWriter& w) { return w.WriteElementText(L"x"); },
       "No Element Nodes Open for Writing Text."},
  };
  ASSERT_TRUE(testsupport::writeFile(tmp.file("fail.xml"), "old"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    XMLWriter w;
    w.OpenFile(Kivo::StringToKivoString(tmp.file("fail.xml")));
    EXPECT_FALSE(c.calls(w));
    EXPECT_TRUE(w.HasFailed());
    EXPECT_EQ(narrow(w.GetErrorText()), c.error);
    EXPECT_FALSE(w.StartElement(L"later"));
    EXPECT_FALSE(w.WriteElementText(L"later"));
    // The document lacks what was refused: it must not replace the file.
    EXPECT_FALSE(w.CloseFile());
    // Closing again must not turn the failure into a success.
    EXPECT_FALSE(w.CloseFile());
    EXPECT_EQ(testsupport::readFile(tmp.file("fail.xml")), "old");
  }

  XMLWriter unnamed;
  // Elements may be started without a file; the missing name is reported at closing.
  unnamed.StartElement(L"a");
  EXPECT_FALSE(unnamed.CloseFile());
  EXPECT_EQ(narrow(unnamed.GetErrorText()), "File not Open");

  // Closing twice writes once.
  KivoString once = Kivo::StringToKivoString(tmp.file("once.xml"));
  XMLWriter w;
  w.OpenFile(once);
  w.StartElement(L"a");
  EXPECT_TRUE(w.CloseFile());
  // Removing the file exposes a second write: if the next CloseFile wrote again, the file would be
  // back.
  std::remove(tmp.file("once.xml").c_str());
  EXPECT_TRUE(w.CloseFile());
  EXPECT_FALSE(testsupport::fileExists(tmp.file("once.xml")));

  // A file that cannot be replaced is reported, and the old one stays.
  ASSERT_TRUE(testsupport::writeFile(tmp.file("plain"), "old"));
  XMLWriter blocked;
  // "plain" is a regular file, so no path can exist below it and the write has to fail.
  blocked.OpenFile(Kivo::StringToKivoString(tmp.file("plain/x.xml")));
  blocked.StartElement(L"a");
  EXPECT_FALSE(blocked.CloseFile());
  EXPECT_FALSE(blocked.CloseFile()) << "a second close reports the same";
  EXPECT_EQ(testsupport::readFile(tmp.file("plain")), "old");
}

TEST_F(XMLFiles, WriterOutputReadsBack) {
  // Long text crosses the staging area many times; pairs must stay whole.
  const KivoString pair{wchar_t(0xD83D), wchar_t(0xDE00)};
  KivoString units;
  // Each round adds four cells, or seven bytes in UTF-8, which makes 1200 cells and 2100 bytes in
  // total.
  for (int i = 0; i < 300; ++i) units += L"\u00E9" + pair + L"a";
  KivoString name = Kivo::StringToKivoString(tmp.file("long.xml"));
  {
    XMLWriter w;
    w.OpenFile(name);
    w.StartElement(L"root");
    w.WriteAttribute(L"k", units);
    w.StartElement(L"s");
    // The text is encoded here and the attribute is not, following the writer's split of duties.
    // Both must read back as the same units.
    w.WriteElementText(Kivo::XMLEncodeString(units));
    ASSERT_TRUE(w.CloseFile());
  }
  XMLParser p;
  ASSERT_TRUE(p.OpenFile(name));
  XMLElement el;
  ASSERT_TRUE(p.NextElement(&el));
  EXPECT_EQ(el.mAttributeMap[L"k"], units);
  // Skips the start of s, so that the next item is its text.
  ASSERT_TRUE(p.NextElement(&el));
  ASSERT_TRUE(p.NextElement(&el));
  EXPECT_EQ(el.mKind, XMLElement::KindText);
  EXPECT_EQ(el.mValue, units);
}

}  // namespace
