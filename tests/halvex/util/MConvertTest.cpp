/*
 * Table-driven checks of the hexadecimal, percent-encoding and base64 conversions. The rows use
 * EXPECT_EQ, so a failed row is recorded and the rest still run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "halvex/util/MConvert.h"

using Halvex::MConvert;

namespace {

// A character that is no hex digit still takes a place, with the value 0: "1;x" reads as 0x100 =
// 256, and the leading spaces of "  10" add nothing to 0x10.
TEST(MConvert, Hex2Dec) {
  struct Case {
    std::string text;
    unsigned long value;
  } cases[] = {
      {"1a", 26},
      {"FF", 255},
      {"1;x", 256},
      {"", 0},
      {"0", 0},
      {"fffffff", 0xFFFFFFF},
      {"  10", 16},
      {"ffffffffffffffff", ULONG_MAX},  // beyond a double's precision: saturates
      {std::string(400, 'f'), ULONG_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(MConvert::hex2dec(c.text), c.value) << c.text.size();
}

TEST(MConvert, UrlEncode) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a b&c", "a%20b%26c"},
      {"x=1,y", "x=1,y"},
      {"path/to", "path%2fto"},
      {"-._~!$'()*,;=", "-._~!$'()*,;="},
      {"+:?#[]@%", "%2b%3a%3f%23%5b%5d%40%25"},
      {"\xC3\xA9\n", "%c3%a9%0a"},
      {std::string("a\0b", 3), "a%00b"},
  };
  for (const Case& c : cases) EXPECT_EQ(MConvert::urlEncode(c.in), c.out);
  EXPECT_EQ(MConvert::char2hex(0xAB), "ab");
  EXPECT_EQ(MConvert::char2hex(0x05), "05");
}

TEST(MConvert, Base64) {
  struct Case {
    std::string plain, encoded;
  } cases[] = {
      {"", ""},        {"a", "YQ=="},        {"ab", "YWI="},
      {"abc", "YWJj"}, {"abcd", "YWJjZA=="}, {std::string("\xFF\x00\xFE", 3), "/wD+"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MConvert::base64_encode(c.plain), c.encoded);
    EXPECT_EQ(MConvert::base64_decode(c.encoded), c.plain);
  }
  // These two bytes need both special characters of the alphabet: the bits 111110 111111 1111(00)
  // are 62, 63 and 60, so "+/8" and one "=".
  const unsigned char raw[] = {0xFB, 0xFF};
  EXPECT_EQ(MConvert::base64_encode(raw, 2), "+/8=");
  EXPECT_EQ(MConvert::base64_encode(nullptr, 3), "");

  // Decoding stops at the first character outside the alphabet and keeps the bytes completed so
  // far.
  struct Invalid {
    std::string in, out;
  } invalid[] = {
      {"YWJj\nZGVm", "abc"},  // a line break ends it
      {"YWJjZGVm", "abcdef"},
      {"YW=Jj", "a"},  // "=" ends it
      {"YWJ", "ab"},   // three characters give two bytes
      {"YW", "a"},
      {"Y", ""},  // one character gives nothing
      {"*YWJj", ""},
      {"YWJj*ZGVm", "abc"},
  };
  for (const Invalid& c : invalid) EXPECT_EQ(MConvert::base64_decode(c.in), c.out) << c.in;
}

}  // namespace
