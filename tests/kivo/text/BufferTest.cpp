/*
 * Pins down the byte layout Buffer writes, how it reads bad or missing input, and its file
 * transfer. Writes append while reads advance a position of their own, so one buffer can serve
 * both. Numbers are stored low byte first, and strings follow a two-byte count, of bytes in
 * WriteString and of characters in WriteUTF8String. A read that runs out sets an error flag and
 * gives zero or what was decoded so far.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/util/StringUtils.h"
#include "tests/support/TestSupport.h"

using Kivo::Buffer;
using Kivo::KivoString;

namespace {

std::vector<unsigned char> bytesOf(const Buffer& b) {
  const unsigned char* p = b.GetDataPtr();
  return p ? std::vector<unsigned char>(p, p + b.GetDataLen()) : std::vector<unsigned char>();
}

Buffer bufferOf(std::vector<unsigned char> bytes) {
  Buffer b;
  b.SetData(bytes);
  return b;
}

// U+00E9 and U+20AC take 2 + 3 bytes but count as 2 characters, and the pair D83D DE00 joins to
// U+1F600, four bytes counted as 1.
TEST(Buffer, WrittenBytes) {
  struct Case {
    const char* what;
    void (*write)(Buffer&);
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"string abc", [](Buffer& b) { b.WriteString("abc"); }, {3, 0, 'a', 'b', 'c'}},
      {"utf8 e-acute euro",
       [](Buffer& b) { b.WriteUTF8String(L"\u00E9\u20AC"); },
       {2, 0, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}},
      {"utf8 pair is one character",
       [](Buffer& b) {
         b.WriteUTF8String(KivoString{wchar_t(0xD83D), wchar_t(0xDE00)});
       },
       {1, 0, 0xF0, 0x9F, 0x98, 0x80}},
      {"utf8 what the reader refuses",
       [](Buffer& b) {
         // False says that something was replaced, not that nothing was written: U+FFFF and the
         // lone surrogate each become U+FFFD (EF BF BD), and x follows.
         EXPECT_FALSE(b.WriteUTF8String(KivoString{wchar_t(0xFFFF), wchar_t(0xD800), L'x'}));
       },
       {3, 0, 0xEF, 0xBF, 0xBD, 0xEF, 0xBF, 0xBD, 'x'}},
      {"short long bool",
       [](Buffer& b) {
         b.WriteShort(-2);
         b.WriteLong(0x01020304);
         b.WriteBoolean(true);
         b.WriteBoolean(false);
       },
       {0xFE, 0xFF, 4, 3, 2, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Buffer b;
    c.write(b);
    EXPECT_EQ(bytesOf(b), c.bytes);
  }
}

TEST(Buffer, ReadValues) {
  Buffer b = bufferOf({0xFF, 0xFF, 1, 0, 0, 0, 7});
  EXPECT_EQ(b.ReadShort(), -1);
  EXPECT_EQ(b.ReadLong(), 1);
  EXPECT_TRUE(b.ReadBoolean());
  // Reaching the end is no error; the flag is set by the next read, which finds nothing.
  EXPECT_TRUE(b.AtEnd());
  EXPECT_FALSE(b.HasReadError());
  EXPECT_EQ(b.ReadByte(), 0);
  EXPECT_TRUE(b.HasReadError());

  Buffer empty;
  EXPECT_EQ(empty.ReadByte(), 0);
  EXPECT_EQ(empty.ReadString(), "");
  EXPECT_TRUE(empty.AtEnd());
  EXPECT_EQ(empty.GetDataPtr(), nullptr);
  EXPECT_EQ(empty.GetDataLen(), 0u);
}

TEST(Buffer, Utf8Strings) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    KivoString text;
    // Includes the two count bytes. Decoding stops in front of the bad character: for a, EF BF BF
    // that is 2 + 1 = 3, and the last three bytes remain readable.
    size_t consumed;
    bool error;
  } cases[] = {
      {"two characters", {2, 0, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}, L"\u00E9\u20AC", 7, false},
      {"above U+FFFF",
       {1, 0, 0xF0, 0x9F, 0x98, 0x80},
       KivoString{wchar_t(0xD83D), wchar_t(0xDE00)},
       6,
       false},
      {"stops before U+FFFF", {2, 0, 'a', 0xEF, 0xBF, 0xBF}, L"a", 3, true},
      {"stops at a surrogate", {2, 0, 'a', 0xED, 0xA0, 0x80}, L"a", 3, true},
      {"overlong", {1, 0, 0xC0, 0x80}, L"", 2, true},
      {"overlong three", {1, 0, 0xE0, 0x80, 0x80}, L"", 2, true},
      {"bad continuation", {1, 0, 0xC3, 0x41}, L"", 2, true},
      {"above U+10FFFF", {1, 0, 0xF4, 0x90, 0x80, 0x80}, L"", 2, true},
      {"cut short", {3, 0, 'a', 'b'}, L"ab", 4, true},
      {"lead cut short", {1, 0, 0xE2, 0x82}, L"", 2, true},
      {"count above 32767 is unsigned",
       {0x01, 0x80},
       L"",
       2,
       true},  // 32769 characters wanted, none there
      {"no count", {5}, L"", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Buffer b = bufferOf(c.bytes);
    EXPECT_EQ(b.ReadUTF8String(), c.text);
    EXPECT_EQ(b.HasReadError(), c.error);
    // What follows is read from right after the characters decoded.
    std::vector<unsigned char> rest(c.bytes.begin() + std::min(c.consumed, c.bytes.size()),
                                    c.bytes.end());
    std::vector<unsigned char> left;
    while (!b.AtEnd()) left.push_back(b.ReadByte());
    EXPECT_EQ(left, rest);
  }

  // A long string round-trips with its unsigned count.
  KivoString big(40000, L'\u00E9');
  // Makes 40001 characters, the pair counted once; a signed 16-bit count would turn negative. The
  // string written behind it reads correctly only if the first read stops exactly at its end.
  big += KivoString{wchar_t(0xD83D), wchar_t(0xDE00)};
  Buffer b;
  EXPECT_TRUE(b.WriteUTF8String(big));
  b.WriteString(std::string(40000, 'n'));
  EXPECT_EQ(b.ReadUTF8String(), big);
  EXPECT_EQ(b.ReadString(), std::string(40000, 'n'));
  EXPECT_TRUE(b.AtEnd());
  EXPECT_FALSE(b.HasReadError());

  // 65535 is the most a two-byte count can hold; the text is cut there and false reports the loss.
  Buffer tooLong;
  EXPECT_FALSE(tooLong.WriteUTF8String(KivoString(70000, L'z')));
  EXPECT_EQ(tooLong.ReadUTF8String(), KivoString(65535, L'z'));
}

TEST(Buffer, SetDataKeepsTheReadPosition) {
  Buffer b = bufferOf({1, 2, 3});
  b.ReadByte();
  b.ReadByte();
  // Two bytes were read, so reading goes on at index 2 of the new data, which is 30.
  b.SetData(std::vector<unsigned char>{10, 20, 30, 40});
  EXPECT_EQ(b.ReadByte(), 30);
  b.Clear();
  EXPECT_TRUE(b.AtEnd());
  EXPECT_EQ(b.GetDataLen(), 0u);
}

TEST(Buffer, Files) {
  testsupport::TempDir tmp;
  Buffer out;
  out.WriteString("payload");
  KivoString name = Kivo::StringToKivoString(tmp.file("made/on/demand.bin"));
  ASSERT_TRUE(Buffer::WriteBufferToFile(name, out));
  // The length is given because the literal holds a zero byte: 2 for the count and 7 for payload.
  EXPECT_EQ(testsupport::readFile(tmp.file("made/on/demand.bin")),
            std::string("\x07\x00payload", 9));

  Buffer in = bufferOf({9, 9});
  KivoString found;
  ASSERT_TRUE(Buffer::ReadBufferFromFile(name, in, found));
  EXPECT_EQ(found, name);
  EXPECT_EQ(in.ReadString(), "payload");

  // A failed read empties found but leaves the buffer's old bytes.
  Buffer untouched = bufferOf({9, 9});
  found = L"x";
  EXPECT_FALSE(
      Buffer::ReadBufferFromFile(Kivo::StringToKivoString(tmp.file("nope")), untouched, found));
  EXPECT_EQ(found, L"");
  EXPECT_EQ(bytesOf(untouched), (std::vector<unsigned char>{9, 9}));

  // A write that cannot complete leaves the old file whole.
  ASSERT_TRUE(testsupport::writeFile(tmp.file("block"), "old"));
  EXPECT_FALSE(Buffer::WriteBufferToFile(Kivo::StringToKivoString(tmp.file("block/x.bin")), out));
  EXPECT_EQ(testsupport::readFile(tmp.file("block")), "old");
  EXPECT_FALSE(Buffer::WriteBufferToFile(KivoString{wchar_t(0xDFFF)}, out));
}

}  // namespace
