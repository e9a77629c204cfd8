/*
 * Runs tables of literal inputs through the string utilities and compares return flags and results
 * with fixed expectations. The number parsers get outputs seeded with a value that no row expects,
 * so a parser that leaves its output alone on failure is caught. The character set behind the
 * multibyte checks is shared outside the test, so the test that changes it saves and restores it.
 * Tests that check messages create their LogCapture before the calls that log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "KivoRavez/util/StringUtils.h"
#include "tests/support/TestSupport.h"

using Kivo::KivoString;

namespace {

// The whole text must be a number: blanks, a fraction or trailing letters fail, and failure stores
// 0. A lone "-" succeeds as 0. Hex takes "0x" without a sign, while after a minus only the "x" is
// accepted: "-x1F" gives -31. Large values keep their low 32 bits, so 4294967297, which is 2^32 +
// 1, gives 1.
TEST(StringUtils, IntegerParsing) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"12", true, 12},
      {"-7", true, -7},
      {"0x10", true, 16},
      {"0x1F", true, 31},
      {"0X1f", true, 31},
      {"-x1F", true, -31},
      {"-0x1F", false, 0},
      {"-", true, 0},
      {"", false, 0},
      {"1.5", false, 0},
      {"12a", false, 0},
      {" 1", false, 0},
      {"1 ", false, 0},
      {"x10", false, 0},
      {"00x1", false, 0},
      {"0xg", false, 0},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},  // wraps in 32 bits
      {"4294967297", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int out = 99;
    EXPECT_EQ(Kivo::StringToInt(std::string(c.text), &out), c.ok);
    EXPECT_EQ(out, c.value);
    out = 99;
    // The wide overload must agree with the narrow one on each row, so both share the table and
    // the seed is set again in between.
    EXPECT_EQ(Kivo::StringToInt(Kivo::StringToKivoString(c.text), &out), c.ok);
    EXPECT_EQ(out, c.value);
  }
}

// The grammar is an optional minus, digits and at most one dot, which may lead or trail.
// Exponents, a plus sign and blanks fail and store 0.
TEST(StringUtils, DoubleParsing) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"3.25", true, 3.25},      {"-.5", true, -0.5},
      {"1e3", false, 0.0},       {"", false, 0.0},
      {"1.2.3", false, 0.0},     {"+1", false, 0.0},
      {" 1", false, 0.0},        {"7", true, 7.0},
      {"7.", true, 7.0},         {"0.000001", true, 0.000001},
      {"12.500000", true, 12.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double out = 99.0;
    EXPECT_EQ(Kivo::StringToDouble(std::string(c.text), &out), c.ok);
    // Values such as 0.000001 have no exact binary form, so a tolerance is needed; 1e-12 is still
    // a millionth of that smallest non-zero row.
    EXPECT_NEAR(out, c.value, 1e-12);
    out = 99.0;
    EXPECT_EQ(Kivo::StringToDouble(Kivo::StringToKivoString(c.text), &out), c.ok);
    EXPECT_NEAR(out, c.value, 1e-12);
  }
  // A lone "-" gives negative zero. Since -0.0 == 0.0 is true, only signbit can show that the sign
  // was kept.
  double minusZero = 1.0;
  EXPECT_TRUE(Kivo::StringToDouble(std::string("-"), &minusZero));
  EXPECT_EQ(minusZero, 0.0);
  EXPECT_TRUE(std::signbit(minusZero));
}

// In a run of blanks the encoder keeps the first and turns each later one into &nbsp;, so three
// blanks become one blank and two entities.
TEST(StringUtils, EntityCodec) {
  struct Case {
    KivoString plain;
    KivoString encoded;
  } roundTrips[] = {
      {L"a<b>&\"'", L"a&lt;b&gt;&amp;&quot;&apos;"},
      {L"line\nnext", L"line&cr;next"},
      {L"   ", L" &nbsp;&nbsp;"},
      {L"a b  c", L"a b &nbsp;c"},
      {L"&amp;", L"&amp;amp;"},
      {L"\U0001F600", L"\U0001F600"},
  };
  for (const Case& c : roundTrips) {
    EXPECT_EQ(Kivo::XMLEncodeString(c.plain), c.encoded);
    // Decoding gives U+00A0 for &nbsp;, not an ordinary blank, so text with two blanks in a row
    // does not return to its original form and is only checked one way.
    if (c.plain.find(L"  ") == KivoString::npos) {
      EXPECT_EQ(Kivo::XMLDecodeString(c.encoded), c.plain);
    }
  }
  struct Decode {
    KivoString in;
    KivoString out;
  } decodes[] = {
      {L"&lt;&amp;&gt;&quot;&apos;&nbsp;&cr;", L"<&>\"'\u00A0\n"},
      {L" &nbsp;&nbsp;", L" \u00A0\u00A0"},
      {L"&bogus;x", L"&x"},                                // an unknown name leaves "&" alone
      {L"a & b", L"a & b"},                                // no ";" after it
      {L"Tom & Jerry; friends", L"Tom & Jerry; friends"},  // not a name
      {L"&amp;amp;", L"&amp;"},                            // decoded once
      {L"&#233;", L"&#233;"},
      {L"&&lt;", L"&<"},
  };
  for (const Decode& d : decodes) {
    EXPECT_EQ(Kivo::XMLDecodeString(d.in), d.out) << Kivo::KivoStringToString(d.in);
  }
}

// Code points above U+FFFF are held as two surrogate cells, even where wchar_t could hold them
// whole. For U+1F600, subtracting 0x10000 leaves 0xF600; its upper bits 0x3D give 0xD83D and its
// lower ten bits 0x200 give 0xDE00.
TEST(StringUtils, Utf8RoundTripsAboveBmp) {
  struct Case {
    std::string utf8;
    KivoString units;
  } cases[] = {
      {"plain", L"plain"},
      {"\xC3\xA9\xE2\x82\xAC", L"\u00E9\u20AC"},
      {"\xF0\x9F\x98\x80", KivoString{wchar_t(0xD83D), wchar_t(0xDE00)}},
      {"a\xF4\x8F\xBF\xBFz", KivoString{L'a', wchar_t(0xDBFF), wchar_t(0xDFFF), L'z'}},
      {"\xEF\xBF\xBF", KivoString{wchar_t(0xFFFF)}},
  };
  for (const Case& c : cases) {
    KivoString wide = Kivo::StringToKivoString(c.utf8);
    EXPECT_EQ(wide, c.units);
    EXPECT_EQ(Kivo::StringToWString(c.utf8), c.units);
    EXPECT_EQ(Kivo::KivoStringToString(wide), c.utf8);
    std::string back;
    EXPECT_TRUE(Kivo::UTF8ToMultibyte(wide, back));
    EXPECT_EQ(back, c.utf8);
  }
  // A wide literal holding a whole code point in one cell converts too.
  EXPECT_EQ(Kivo::WStringToString(KivoString{wchar_t(0x1F600)}), "\xF0\x9F\x98\x80");
}

// A malformed sequence costs one U+FFFD and the text after it survives: E2 82 followed by "A"
// gives U+FFFD and "A". Stray continuation bytes count one by one. Some literals are split because
// a hex escape would otherwise swallow a following letter such as "b".
TEST(StringUtils, InvalidUtf8BecomesReplacementCharacter) {
  struct Case {
    std::string utf8;
    KivoString units;
  } cases[] = {
      {"a\xFF"
       "b",
       L"a\uFFFDb"},
      {"\xC3", L"\uFFFD"},  // cut short at the end
      {"\xE2\x82"
       "A",
       L"\uFFFDA"},                     // cut short before a letter
      {"\xC0\x80", L"\uFFFD"},          // overlong
      {"\xED\xA0\x80", L"\uFFFD"},      // a surrogate in UTF-8
      {"\xF4\x90\x80\x80", L"\uFFFD"},  // above U+10FFFF
      {"\x80\x80", L"\uFFFD\uFFFD"},    // stray continuation bytes
  };
  for (const Case& c : cases) EXPECT_EQ(Kivo::StringToKivoString(c.utf8), c.units);
}

TEST(StringUtils, WideToNarrowFailureIsNoText) {
  testsupport::LogCapture log;
  KivoString loneHigh{L'a', wchar_t(0xD800), L'b'};
  KivoString tooLarge{wchar_t(0x110000)};
  // The old text makes it visible that a failed conversion empties its output.
  std::string out = "old";
  EXPECT_FALSE(Kivo::WStringToString(loneHigh, out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(Kivo::WStringToString(tooLarge, out));
  EXPECT_EQ(Kivo::WStringToString(loneHigh), "");
  EXPECT_TRUE(log.contains("size error"));
  // The lenient form keeps the rest of the text.
  EXPECT_FALSE(Kivo::UTF8ToMultibyte(loneHigh, out));
  // The lone surrogate has become EF BF BD, the UTF-8 form of U+FFFD, though the call still
  // returned false.
  EXPECT_EQ(out,
            "a\xEF\xBF\xBD"
            "b");
}

TEST(StringUtils, MultibyteToUtf8ChecksTheCharacterSet) {
  const KivoString saved = Kivo::GetUnicodeCharset();
  Kivo::SetUnicodeCharset(L" 123456789,.\u00E9");
  testsupport::LogCapture log;
  KivoString out;
  // The letters and the "0" are not in the set just installed, yet they are accepted without a log
  // line. The accented letter passes because the set holds it.
  EXPECT_TRUE(Kivo::MultibyteToUTF8("Hello world 0", out));
  EXPECT_EQ(out, L"Hello world 0");
  EXPECT_TRUE(Kivo::MultibyteToUTF8("caf\xC3\xA9", out));
  EXPECT_EQ(out, L"caf\u00E9");
  EXPECT_TRUE(log.lines().empty());

  // A character outside the set makes the result false but is still converted. U+20AC is 8364 in
  // decimal; it occurs twice in the text and is reported once.
  EXPECT_FALSE(Kivo::MultibyteToUTF8Extended("\xE2\x82\xAC \xE2\x82\xAC", out));
  EXPECT_EQ(out, L"\u20AC \u20AC");
  auto lines = log.lines();
  int euro = 0;
  for (const std::string& l : lines)
    if (l.find("New character: 8364") != std::string::npos) ++euro;
  EXPECT_EQ(euro, 1);
  EXPECT_TRUE(log.contains("======== SysFont ReCreating ========="));

  log.clear();
  EXPECT_FALSE(Kivo::MultibyteToUTF8("a\xFF", out));
  EXPECT_TRUE(log.contains("INVALID UTF8: -1"));
  Kivo::SetUnicodeCharset(saved);
}

// Only ASCII letters change case; U+00C9 passes through lowering untouched.
TEST(StringUtils, CaseMapping) {
  EXPECT_EQ(Kivo::StringToLower(L"ABC xyz \u00C9"), L"abc xyz \u00C9");
  EXPECT_EQ(Kivo::StringToUpper(L"abc1"), L"ABC1");
  EXPECT_EQ(Kivo::Upper(L"yes"), L"YES");
  EXPECT_EQ(Kivo::Lower(L"On"), L"on");
}

TEST(StringUtils, Formatting) {
  std::string exact(160, 'x');
  EXPECT_EQ(Kivo::StrFormat("%s", exact.c_str()), exact);
  std::string longer(1000, 'y');
  EXPECT_EQ(Kivo::StrFormat("%s", longer.c_str()), longer);
  EXPECT_EQ(Kivo::StrFormat("%d-%s", 7, "z"), "7-z");
  // Output is capped, not refused: 2000000 characters come back as the first 1310719.
  std::string huge(2000000, 'h');
  EXPECT_EQ(Kivo::StrFormat("%s", huge.c_str()).size(), 1310719u);

  // In a wide format %s takes a wide string here, unlike the standard wide printf functions, where
  // that needs %ls.
  EXPECT_EQ(Kivo::StrFormat(L"<%s>", L"wide"), L"<wide>");
  // "%%" must be consumed as a pair; otherwise the "s" after it would be taken for a conversion
  // with no argument.
  EXPECT_EQ(Kivo::StrFormat(L"%d%%s", 5), L"5%s");
  KivoString wideLong(5000, L'w');
  EXPECT_EQ(Kivo::StrFormat(L"%s", wideLong.c_str()), wideLong);
  EXPECT_EQ(Kivo::StrFormat(L"%f", 1.5), L"1.500000");
}

}  // namespace
